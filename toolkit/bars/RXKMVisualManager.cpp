#include "toolkit/bars/RXKMVisualManager.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Wnd.h"
#include "platform/user/User.h"

IMPLEMENT_DYNCREATE(CRXKMVisualManager, CObject)

namespace {

CRXKMVisualManager* g_pVisManager = nullptr;
const CRuntimeClass* g_pRTIDefault = nullptr;

void RedrawMainWindow(UINT extraFlags) {
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->GetSafeHwnd() != nullptr) {
        RedrawWindow(main->GetSafeHwnd(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | extraFlags);
    }
}

} // namespace

CRXKMVisualManager::CRXKMVisualManager(BOOL bIsTemporary) : m_bIsTemporary(bIsTemporary) {
    if (!bIsTemporary && g_pVisManager == nullptr) {
        g_pVisManager = this;
    }
}

CRXKMVisualManager::~CRXKMVisualManager() {
    if (!m_bIsTemporary && g_pVisManager == this) {
        g_pVisManager = nullptr;
    }
}

CRXKMVisualManager* CRXKMVisualManager::GetInstance() {
    if (g_pVisManager == nullptr) {
        CObject* created = g_pRTIDefault ? g_pRTIDefault->CreateObject() : nullptr;
        auto* manager = dynamic_cast<CRXKMVisualManager*>(created);
        if (manager == nullptr) {
            delete created;
            manager = new CRXKMVisualManager;
        }
        g_pVisManager = manager;
    }
    return g_pVisManager;
}

void CRXKMVisualManager::SetManagerClass(const CRuntimeClass* pRTI) {
    if (pRTI != nullptr && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CRXKMVisualManager))) {
        return;
    }
    g_pRTIDefault = pRTI;
    delete g_pVisManager;
    g_pVisManager = nullptr;
    RedrawAll();
}

void CRXKMVisualManager::RedrawAll() {
    RedrawMainWindow(0);
}

void CRXKMVisualManager::SetLook2000(BOOL bLook2000) {
    m_bLook2000 = bLook2000;
    RedrawMainWindow(RDW_FRAME);
    RedrawAll();
}
