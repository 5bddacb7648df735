/*
 * Carries out the steps both in-place frames add to activation, layout, idle update and
 * destruction. The frame override moves with activation: OnActivate records the previous frame's
 * window and installs this frame, and RestoreOverride puts the recorded one back on deactivation
 * or destruction. OnCreateControlBars swaps the framework's container wrapper for a toolkit one,
 * which AfterIdleUpdateCmdUI then finds through m_pMainFrame.
 */
#include "toolkit/bars/RXKMOleIPFrameImpl.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/OleCntrFrameWnd.h"
#include "platform/afx/OleIPFrameWnd.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMFrameImpl.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMOleCntrFrameWnd.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPrintPreviewView.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/docking/RXKMDockManager.h"

#include <vector>

CRXKMOleIPFrameImpl::CRXKMOleIPFrameImpl(COleIPFrameWnd* pFrame, CRXKMFrameImpl& impl,
                                         CRXKMDockManager& dockManager)
    : m_pFrame(pFrame), m_impl(impl), m_dockManager(dockManager) {}

void CRXKMOleIPFrameImpl::RestoreOverride() {
    // Another frame that became the override in the meantime keeps it; this also makes a second
    // call, from OnDestroy after a deactivation, do nothing.
    if (RXKMGetFrameOverride() != m_pFrame) {
        return;
    }
    // A window handle is recorded instead of a pointer, so a frame destroyed since then yields
    // null here rather than a dangling pointer, and the override is cleared.
    auto* previous =
        m_hwndLastTopLevelFrame != nullptr
            ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_hwndLastTopLevelFrame))
            : nullptr;
    RXKMSetFrameOverride(previous);
}

void CRXKMOleIPFrameImpl::OnActivate(UINT nState) {
    if (nState == WA_INACTIVE) {
        if (!CRXKMToolBar::IsCustomizeMode()) {
            m_impl.OnDeactivateFrame();
        }
        if (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu()) {
            menu->SendMessage(WM_CLOSE);
        }
        RestoreOverride();
        return;
    }
    if (nState == WA_CLICKACTIVE) {
        m_pFrame->UpdateWindow();
    }
    // Activated again while it is the override, the frame keeps the one it took over from:
    // recording itself would leave the override on it after it is gone.
    CFrameWnd* current = RXKMGetFrameOverride();
    if (current != m_pFrame) {
        m_hwndLastTopLevelFrame = current != nullptr ? current->GetSafeHwnd() : nullptr;
    }
    RXKMSetFrameOverride(m_pFrame);
}

void CRXKMOleIPFrameImpl::OnDestroy() {
    if (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu()) {
        menu->SendMessage(WM_CLOSE);
    }
    RestoreOverride();
    m_impl.OnDeactivateFrame();
    if (m_pFrame->m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
        // Cleared so that no later code uses or destroys the freed table.
        m_pFrame->m_hAccelTable = nullptr;
    }
    // Switched off before the children go, so that their removal sets off no docking layout.
    m_dockManager.EnableLayout(FALSE);
    // Handles are gathered first because destroying a child would break the walk along its
    // siblings.
    std::vector<HWND> children;
    for (CWnd* child = m_pFrame->GetWindow(GW_CHILD); child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        children.push_back(child->GetSafeHwnd());
    }
    for (HWND child : children) {
        if (::IsWindow(child) && ::GetParent(child) == m_pFrame->GetSafeHwnd()) {
            ::DestroyWindow(child);
        }
    }
}

void CRXKMOleIPFrameImpl::AfterRecalcLayout() {
    m_dockManager.RecalcLayout();
    auto* preview = dynamic_cast<CRXKMPrintPreviewView*>(m_pFrame->GetActiveView());
    if (preview != nullptr && m_dockManager.IsPrintPreviewValid()) {
        const CRect rect = m_dockManager.GetClientAreaRect();
        preview->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                              SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void CRXKMOleIPFrameImpl::AfterIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    // Null as well when there is no main frame or it is still the framework's own type.
    auto* container = dynamic_cast<CRXKMOleCntrFrameWnd*>(m_pFrame->m_pMainFrame);
    if (container == nullptr) {
        return;
    }
    CRXKMDockManager* containerDock = container->GetDockManager();
    containerDock->SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
    for (CRXKMBaseControlBar* bar : containerDock->GetControlBars()) {
        if (bar->GetSafeHwnd() != nullptr) {
            bar->SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
        }
    }
}

BOOL CRXKMOleIPFrameImpl::OnCreateControlBars(CFrameWnd* pWndFrame) {
    // Already a toolkit frame, as after an earlier call, so there is nothing to swap.
    if (dynamic_cast<CRXKMOleCntrFrameWnd*>(pWndFrame) != nullptr) {
        return TRUE;
    }
    auto* framework = dynamic_cast<COleCntrFrameWnd*>(pWndFrame);
    if (framework == nullptr || framework->GetSafeHwnd() == nullptr) {
        return TRUE;
    }
    // The framework's wrapper lets the window go; the toolkit's takes it over.
    const HWND container = framework->UnsubclassWindow();
    // The frame must not keep pointing at the wrapper deleted next; UnsubclassWindow has left the
    // window itself alive.
    if (m_pFrame->m_pMainFrame == framework) {
        m_pFrame->m_pMainFrame = nullptr;
    }
    delete framework;
    auto* toolkit = new CRXKMOleCntrFrameWnd(m_pFrame);
    toolkit->SubclassWindow(container);
    // PreCreateWindow sets this for a window being created, but is not run when an existing one is
    // subclassed.
    toolkit->GetDockManager()->SetFrameWnd(toolkit);
    m_pFrame->m_pMainFrame = toolkit;
    return TRUE;
}
