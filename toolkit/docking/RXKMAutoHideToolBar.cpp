/*
 * Runs the strip window that owns the buttons of auto-hidden panes and reacts to the mouse.
 * OnMouseMove starts a one-shot timer over a button, and OnTimer looks at the cursor again before
 * ShowAttachedWindow slides the pane out. The strip's life hangs on its buttons:
 * RemoveAutoHideWindow takes a button away and, with the last one, destroys the window, after
 * which PostNcDestroy deletes the object. Code that removes panes must therefore not touch the
 * strip afterwards without testing its window.
 */
#include "toolkit/docking/RXKMAutoHideToolBar.h"

#include "platform/afx/PaintDc.h"
#include "platform/user/User.h"
#include "toolkit/docking/RXKMAutoHideButton.h"
#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMDockingControlBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRXKMAutoHideToolBar, CRXKMControlBar)

BEGIN_MESSAGE_MAP(CRXKMAutoHideToolBar, CRXKMControlBar)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

const CRuntimeClass* CRXKMAutoHideToolBar::m_pAutoHideButtonRTS =
    RUNTIME_CLASS(CRXKMAutoHideButton);

CRXKMAutoHideToolBar::CRXKMAutoHideToolBar() = default;

// After OnNcDestroy the list is already empty; this serves a strip whose window was not created.
CRXKMAutoHideToolBar::~CRXKMAutoHideToolBar() {
    RemoveAllButtons();
}

CRXKMAutoHideButton* CRXKMAutoHideToolBar::AddAutoHideWindow(CRXKMDockingControlBar* pAutoHideWnd,
                                                             DWORD dwAlignment) {
    if (pAutoHideWnd == nullptr || m_pAutoHideButtonRTS == nullptr) {
        return nullptr;
    }
    CObject* object = m_pAutoHideButtonRTS->CreateObject();
    // The class in m_pAutoHideButtonRTS can be replaced, so the cast checks that it really makes
    // buttons; an object of another class is deleted here.
    auto* button = dynamic_cast<CRXKMAutoHideButton*>(object);
    if (button == nullptr) {
        delete object;
        return nullptr;
    }
    if (!button->Create(this, pAutoHideWnd, dwAlignment)) {
        delete button;
        return nullptr;
    }
    // The first button alone sizes the window, by growing it: a strip of 0x0 with a button of
    // 106x20 becomes 106x20. SWP_NOMOVE makes the zero position count for nothing.
    if (m_lstAutoHideButtons.empty()) {
        CRect window;
        GetWindowRect(window);
        const CSize size = button->GetSize();
        SetWindowPos(nullptr, 0, 0, window.Width() + size.cx, window.Height() + size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_lstAutoHideButtons.push_back(button);
    return button;
}

BOOL CRXKMAutoHideToolBar::RemoveAutoHideWindow(CRXKMDockingControlBar* pAutoHideWnd) {
    // A hover still waiting is called off even if the pane turns out not to be here, so the timer
    // cannot open a pane that is leaving.
    KillTimer(kHoverTimer);
    m_bReadyToDisplayAHWnd = FALSE;
    const auto at = std::find_if(
        m_lstAutoHideButtons.begin(), m_lstAutoHideButtons.end(),
        [pAutoHideWnd](CRXKMAutoHideButton* b) { return b->GetAutoHideWindow() == pAutoHideWnd; });
    if (at == m_lstAutoHideButtons.end()) {
        return FALSE;
    }
    CRXKMAutoHideButton* button = *at;
    if (m_pHighlightedButton == button) {
        m_pHighlightedButton = nullptr;
    }
    m_lstAutoHideButtons.erase(at);
    delete button;
    if (!m_lstAutoHideButtons.empty()) {
        return TRUE;
    }
    // The dock bar lets go of the strip and closes up the others before the window is destroyed,
    // so its row does not keep a pointer to a deleted strip.
    if (auto* dockBar = dynamic_cast<CRXKMAutoHideDockBar*>(m_pParentDockBar)) {
        dockBar->RemoveControlBar(this);
        CRect client;
        dockBar->GetClientRect(client);
        dockBar->OnResize(client);
    }
    // This ends in PostNcDestroy, which deletes the strip; nothing after it may use a member.
    DestroyWindow();
    return TRUE;
}

void CRXKMAutoHideToolBar::UnsetAutoHideForAll(CRXKMDockingControlBar* pFirstBarInGroup) {
    // Each pane takes its button with it, and the last one the strip: a snapshot is walked,
    // and the strip is looked at only while its window lives.
    const HWND self = GetSafeHwnd();
    std::vector<CRXKMDockingControlBar*> panes;
    for (CRXKMAutoHideButton* button : m_lstAutoHideButtons) {
        panes.push_back(button->GetAutoHideWindow());
    }
    for (CRXKMDockingControlBar* pane : panes) {
        if (!::IsWindow(self)) {
            return;
        }
        // The button is looked up again by its pane, because a pane that left earlier may have
        // changed the list.
        const auto at =
            std::find_if(m_lstAutoHideButtons.begin(), m_lstAutoHideButtons.end(),
                         [pane](CRXKMAutoHideButton* b) { return b->GetAutoHideWindow() == pane; });
        if (at != m_lstAutoHideButtons.end()) {
            (*at)->UnsetAutoHideMode(pFirstBarInGroup);
        }
    }
}

int CRXKMAutoHideToolBar::GetVisibleButtonCount() const {
    return static_cast<int>(std::count_if(m_lstAutoHideButtons.begin(), m_lstAutoHideButtons.end(),
                                          [](CRXKMAutoHideButton* b) { return b->IsVisible(); }));
}

// The rectangles start at (0, 0) for each CRXKMAutoHideButton, so where several visible buttons
// overlap, the order of the list decides.
CRXKMAutoHideButton* CRXKMAutoHideToolBar::ButtonFromPoint(CPoint point) {
    for (CRXKMAutoHideButton* button : m_lstAutoHideButtons) {
        if (button->IsVisible() && button->GetRect().PtInRect(point)) {
            return button;
        }
    }
    return nullptr;
}

CRXKMDockingControlBar* CRXKMAutoHideToolBar::GetFirstPane() const {
    return m_lstAutoHideButtons.empty() ? nullptr
                                        : m_lstAutoHideButtons.front()->GetAutoHideWindow();
}

void CRXKMAutoHideToolBar::UpdateVisibility() {
    auto* dockBar = dynamic_cast<CRXKMAutoHideDockBar*>(m_pParentDockBar);
    if (dockBar == nullptr) {
        return;
    }
    const BOOL any = GetVisibleButtonCount() > 0;
    // The row is asked for a change just when the window does not yet agree with its buttons.
    if (any != IsWindowVisible()) {
        dockBar->ShowBarInRow(this, any, FALSE);
    }
}

void CRXKMAutoHideToolBar::RemoveAllButtons() {
    for (CRXKMAutoHideButton* button : m_lstAutoHideButtons) {
        delete button;
    }
    m_lstAutoHideButtons.clear();
    m_pHighlightedButton = nullptr;
}

void CRXKMAutoHideToolBar::SetAutoHideFlag(int nFlag) {
    CRXKMControlBar::SetAutoHideFlag(nFlag);
    auto* dockBar = dynamic_cast<CRXKMAutoHideDockBar*>(m_pParentDockBar);
    // Turning the flag off leaves the other strips alone and neither lays out nor repaints the
    // row.
    if (nFlag == 0 || dockBar == nullptr) {
        return;
    }
    // One active strip a row: it alone shows its title.
    if (CRXKMDockBarRow* row = dockBar->FindRowOfBar(this)) {
        for (CRXKMControlBar* other : row->GetBars()) {
            if (other != this) {
                // The qualified call sets the base flag without entering this override again for
                // the other strip.
                other->CRXKMControlBar::SetAutoHideFlag(0);
                other->Invalidate();
            }
        }
    }
    // The flag decides whether a title adds to a strip's length, so the strips are arranged again
    // after the change.
    CRect client;
    dockBar->GetClientRect(client);
    dockBar->OnResize(client);
    Invalidate();
}

// Gives the window's present size; the direction asked for plays no part.
CSize CRXKMAutoHideToolBar::CalcSize(BOOL /*bVertDock*/) {
    CRect window;
    GetWindowRect(window);
    return window.Size();
}

CSize CRXKMAutoHideToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
    if (m_lstAutoHideButtons.empty()) {
        return CalcSize(FALSE);
    }
    // The last button sets the size, and the window is resized at once, so asking for the layout
    // has a side effect. Both arguments are ignored.
    const CSize size = m_lstAutoHideButtons.back()->GetSize();
    if (GetSafeHwnd() != nullptr) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return size;
}

void CRXKMAutoHideToolBar::OnPaint() {
    CPaintDC dc(this);
    for (CRXKMAutoHideButton* button : m_lstAutoHideButtons) {
        if (button->IsVisible()) {
            button->OnDraw(&dc);
        }
    }
}

void CRXKMAutoHideToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    CRXKMAutoHideButton* button = ButtonFromPoint(point);
    // The flag stops further moves from restarting the timer: the 400 ms run from the first move
    // over a button, not from the last.
    if (button != nullptr && !m_bReadyToDisplayAHWnd &&
        !button->GetAutoHideWindow()->IsWindowVisible()) {
        m_bReadyToDisplayAHWnd = TRUE;
        m_nDisplayAHWndTimerID = SetTimer(kHoverTimer, m_nShowAHWndDelay, nullptr);
    }
    CRXKMControlBar::OnMouseMove(nFlags, point);
}

void CRXKMAutoHideToolBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kHoverTimer) {
        CRXKMControlBar::OnTimer(nIDEvent);
        return;
    }
    // The mouse may have left during the delay, so its position now counts, not the one that
    // started the timer.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRXKMAutoHideButton* button = ButtonFromPoint(cursor);
    // A window timer repeats until it is killed.
    KillTimer(kHoverTimer);
    m_nDisplayAHWndTimerID = 0;
    // The flag is cleared before the pane is shown, so that the next move over a button can start
    // a new wait.
    const BOOL pending = m_bReadyToDisplayAHWnd;
    m_bReadyToDisplayAHWnd = FALSE;
    if (button != nullptr && pending && !button->GetAutoHideWindow()->IsWindowVisible()) {
        button->ShowAttachedWindow(TRUE);
    }
}

void CRXKMAutoHideToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (CRXKMAutoHideButton* button = ButtonFromPoint(point)) {
        button->GetAutoHideWindow()->SetFocus();
    }
    CRXKMControlBar::OnLButtonDown(nFlags, point);
}

void CRXKMAutoHideToolBar::OnNcDestroy() {
    // The timer is killed while the window handle is still valid.
    KillTimer(kHoverTimer);
    // A strip that goes before its panes (with the frame) leaves them no button to point at.
    for (CRXKMAutoHideButton* button : m_lstAutoHideButtons) {
        CRXKMDockingControlBar* pane = button->GetAutoHideWindow();
        // A pane that meanwhile belongs to another strip keeps its link to that one.
        if (pane != nullptr && pane->GetAutoHideStrip() == this) {
            pane->SetAutoHideStrip(nullptr, nullptr);
        }
    }
    RemoveAllButtons();
    // The base call comes last because it leads to PostNcDestroy, which deletes this object.
    CRXKMControlBar::OnNcDestroy();
}

void CRXKMAutoHideToolBar::PostNcDestroy() {
    // Made by the dock manager for one pane, the strip goes with its window.
    delete this;
}
