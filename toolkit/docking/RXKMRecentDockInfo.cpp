/*
 * Records where a docking pane last stood, in two independent halves, one docked and one floating,
 * so that a change to one leaves the other ready for the way back. The pane's present state
 * decides which half a store writes: a floating frame is looked for first, then a slider, and with
 * neither the floating half is reset. Copying between bars works by the same halves. Handles and
 * row serials stand in for pointers, because the things they name may be destroyed in between.
 */
#include "toolkit/docking/RXKMRecentDockInfo.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"

void CRXKMRecentDockInfo::StoreDockInfo(CRXKMBarContainer* pRecentContainer,
                                        CRXKMBaseTabbedBar* pTabbedBar) {
    auto* pane = dynamic_cast<CRXKMDockingControlBar*>(m_pOwner);
    if (pane == nullptr) {
        return;
    }
    // The slider is asked of the tabbed bar when one is given, but the record is still made for
    // the pane itself.
    CRXKMDockingControlBar* unit =
        pTabbedBar != nullptr ? static_cast<CRXKMDockingControlBar*>(pTabbedBar) : pane;
    if (CRXKMMiniFrameWnd* mini = pane->GetParentMiniFrame()) {
        // Read before the member is overwritten, since the frame that was left is found by
        // comparing the two handles.
        const HWND previous = m_hRecentMiniFrame;
        m_hRecentMiniFrame = mini->GetSafeHwnd();
        m_recentMiniFrameInfo.StoreDockInfo(pRecentContainer, pane, pTabbedBar);
        mini->ScreenToClient(m_recentMiniFrameInfo.m_rectDockedRect);
        mini->GetWindowRect(m_rectRecentFloatingRect);
        // Storing again in the same frame posts nothing. The message is posted, not sent, so the
        // check runs after the current operation.
        if (previous != nullptr && previous != m_hRecentMiniFrame && ::IsWindow(previous)) {
            // The frame the pane has just left goes once it is empty.
            static const UINT checkEmpty = ::RegisterWindowMessageW(L"RXKMMSG_CHECKEMPTYMINIFRAME");
            ::PostMessageW(previous, checkEmpty, 0, 0);
        }
        return;
    }
    if (CRXKMSlider* slider = unit->GetSlider()) {
        m_recentSliderInfo.StoreDockInfo(pRecentContainer, pane, pTabbedBar);
        if (CFrameWnd* frame = pane->GetDockSiteFrame()) {
            frame->ScreenToClient(m_recentSliderInfo.m_rectDockedRect);
        }
        m_rectRecentDockedInFrame = m_recentSliderInfo.m_rectDockedRect;
        m_hRecentDefaultSlider = slider->GetSafeHwnd();
        // The mask keeps only the side bits: 0x2004 is stored as 0x2000.
        m_dwRecentAlignmentToFrame = slider->GetCurrentAlignment() & 0xF000;
        return;
    }
    // Neither floating nor docked in a group: the floating half forgets its frame and node, and
    // the docked half stays as it was.
    m_hRecentMiniFrame = nullptr;
    m_recentMiniFrameInfo.StoreDockInfo(nullptr, pane, nullptr);
}

CRXKMSlider* CRXKMRecentDockInfo::GetRecentDefaultSlider() const {
    return m_hRecentDefaultSlider != nullptr
               ? dynamic_cast<CRXKMSlider*>(CWnd::FromHandlePermanent(m_hRecentDefaultSlider))
               : nullptr;
}

void CRXKMRecentDockInfo::SetInfo(BOOL bDocked, const CRXKMRecentDockInfo& other) {
    if (bDocked) {
        m_dwRecentAlignmentToFrame = other.m_dwRecentAlignmentToFrame;
        m_rectRecentDocked = other.m_rectRecentDocked;
        m_rectRecentDockedInFrame = other.m_rectRecentDockedInFrame;
        m_hRecentDefaultSlider = other.m_hRecentDefaultSlider;
        m_recentSliderInfo.SetInfo(other.m_recentSliderInfo);
    } else {
        m_rectRecentFloatingRect = other.m_rectRecentFloatingRect;
        m_hRecentMiniFrame = other.m_hRecentMiniFrame;
        m_recentMiniFrameInfo.SetInfo(other.m_recentMiniFrameInfo);
    }
}

void CRXKMRecentDockInfo::SetRecentRow(const CRXKMDockBarRow* pRow) {
    // Serial 0 stands for no row, which is why IsRecentRow refuses it before comparing.
    m_nRecentRowSerial = pRow != nullptr ? pRow->GetSerial() : 0;
}

BOOL CRXKMRecentDockInfo::IsRecentRow(const CRXKMDockBarRow* pRow) const {
    return pRow != nullptr && m_nRecentRowSerial != 0 && pRow->GetSerial() == m_nRecentRowSerial;
}
