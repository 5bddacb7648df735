#include "toolkit/docking/RXKMDragFrameImpl.h"

#include "platform/afx/FrameWnd.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

CRXKMDockManager* CRXKMDragFrameImpl::Init(CWnd* pDraggedWnd) {
    m_pDraggedWnd = pDraggedWnd;
    m_pDockManager = nullptr;
    CWnd* site = nullptr;
    if (auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(pDraggedWnd)) {
        site = RXKMGetParentFrame(mini);
    } else if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(pDraggedWnd)) {
        CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
        site = mini != nullptr ? static_cast<CWnd*>(RXKMGetParentFrame(mini))
                               : static_cast<CWnd*>(bar->GetDockSiteFrame());
    }
    if (site != nullptr) {
        m_pDockManager = CRXKMGlobalUtils::Instance().GetDockManager(site);
    }
    return m_pDockManager;
}
