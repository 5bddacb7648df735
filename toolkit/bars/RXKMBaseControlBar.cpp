/*
 * Common base of the bars: it creates the window, answers where the bar sits, stores its state and
 * routes its messages. CreateBar records the dock site frame, and most layout and docking calls
 * later go through that frame to its dock manager. A bar inside a mini frame is laid out by the
 * mini frame instead, which is why the layout methods look for one first. Visibility has two
 * sources, the window itself and m_bRecentVisibleState, and the latter is what loading fills in.
 */
#include "toolkit/bars/RXKMBaseControlBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/base/Archive.h"
#include "platform/base/Resources.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CRXKMBaseControlBar, CWnd)

BOOL CRXKMBaseControlBar::m_bBarsInDialog = FALSE;
int CRXKMBaseControlBar::m_nDefaultDragMode = 2;

BEGIN_MESSAGE_MAP(CRXKMBaseControlBar, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CRXKMBaseControlBar::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_HELPHITTEST, &CRXKMBaseControlBar::OnHelpHitTest)
END_MESSAGE_MAP()

CRXKMBaseControlBar::~CRXKMBaseControlBar() {
    // Derived parts are already gone when this runs, so virtual calls made during the destruction
    // end in this class. A derived class that needs its own handlers then must destroy the window
    // in its own destructor.
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
}

BOOL CRXKMBaseControlBar::IsDocked() const {
    // A bar floats alone in a mini frame; among several bars of one it still counts as
    // docked. The floating bit is what floating sets once the mini frame holds the bar.
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        // With three bars in one mini frame each of them answers TRUE; with one bar it answers
        // FALSE. The floating bit is not consulted here.
        return mini->GetControlBarCount() != 1;
    }
    return (m_dwStyle & CBRS_FLOATING) == 0;
}

BOOL CRXKMBaseControlBar::IsTabbed() const {
    // Only the direct parent counts, so a bar nested deeper inside a tab window is not tabbed.
    return GetSafeHwnd() != nullptr && dynamic_cast<CRXKMBaseTabWnd*>(GetParent()) != nullptr;
}

BOOL CRXKMBaseControlBar::IsBarVisible() const {
    if (GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    // The window of an inactive tab is hidden although its bar is in use, so a tabbed bar answers
    // for the whole tab window.
    if (IsTabbed()) {
        return GetParent()->IsWindowVisible();
    }
    // While a dock state is being restored the windows are not yet shown or hidden as saved, so
    // the remembered value answers instead.
    if (CRXKMDockManager::m_bRestoringDockState) {
        return m_bRecentVisibleState;
    }
    // The style bit is the bar's own, so a bar under a hidden parent still counts as visible here.
    // IsWindowVisible would answer for the parents too.
    return (GetStyle() & WS_VISIBLE) != 0;
}

CFrameWnd* CRXKMBaseControlBar::GetDockSiteFrame() const {
    if (m_pDockSite == nullptr && GetSafeHwnd() != nullptr) {
        CWnd* parent = GetParent();
        if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CDialog))) {
            // This const query has a side effect: finding a dialog as the parent sets a flag
            // shared by all bars, which nothing here clears. The dialog is not returned, so the
            // result stays null.
            m_bBarsInDialog = TRUE;
        }
    }
    return m_pDockSite;
}

CPoint CRXKMBaseControlBar::GetMessageCursor() {
    const DWORD pos = ::GetMessagePos();
    // Screen coordinates are negative on monitors left of or above the primary one, so the words
    // must be read as signed: 0xFFF6 means -10, not 65526.
    return {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
}

int CRXKMBaseControlBar::GetDragMode() const {
    // A mode of 0 means the bar has none of its own and follows the shared default.
    return m_dragMode == 0 ? m_nDefaultDragMode : m_dragMode;
}

HICON CRXKMBaseControlBar::GetBarIcon(BOOL bBigIcon) {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
}

BOOL CRXKMBaseControlBar::CanFloat() const {
    const BOOL bit = (m_dwControlBarStyle & RXKM_CBRS_FLOAT) != 0;
    if (!IsTabbed()) {
        return bit;
    }
    auto* tabs = static_cast<CRXKMBaseTabWnd*>(GetParent());
    const int tab = tabs->FindTabByWindow(this);
    // For a tabbed bar the tab decides whether it may be pulled out. The bar's own bit counts only
    // when the tab window does not list it.
    return tab < 0 ? bit : tabs->IsTabDetachable(tab);
}

void CRXKMBaseControlBar::SetAlignment(DWORD dwAlignment) {
    const DWORD old = m_dwStyle;
    // The old alignment bits are removed before the new ones go in, otherwise two sides could be
    // set at once. The hook gets the complete old style, not just its alignment.
    m_dwStyle = dwAlignment | (old & ~CBRS_ALIGN_ANY);
    OnAfterChangeAlignment(old);
}

void CRXKMBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL /*bActivate*/) {
    // Showing must not activate the bar, or it would take the focus from the window in use.
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // With bDelay the layout stays as it was, so the caller has to adjust it, for example once
    // after changing several bars.
    if (!bDelay) {
        AdjustDockingLayout();
    }
}

CRXKMMiniFrameWnd* CRXKMBaseControlBar::GetParentMiniFrame() const {
    if (GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    // The search climbs the whole parent chain, since a bar may sit in a tab window or another bar
    // inside the mini frame.
    for (CWnd* wnd = GetParent(); wnd != nullptr; wnd = wnd->GetParent()) {
        if (auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(wnd)) {
            return mini;
        }
    }
    return nullptr;
}

CString CRXKMBaseControlBar::StateKey(LPCWSTR lpszFormatPrefix, LPCWSTR lpszDefaultSection,
                                      LPCWSTR lpszProfileName, int nIndex, UINT uiID) const {
    // An id of -1 stands for the bar's own control id, which needs an existing window.
    const int id = uiID == UINT(-1) ? GetDlgCtrlID() : static_cast<int>(uiID);
    CString name;
    if (nIndex == -1) {
        name.Format(L"%s-%d", lpszFormatPrefix, id);
    } else {
        // The index is appended in hexadecimal: id 59392 with index 10 ends in "-59392a", and with
        // index -1 in "-59392". LoadState and SaveState must be given the same id and index to
        // meet at one key.
        name.Format(L"%s-%d%x", lpszFormatPrefix, id, nIndex);
    }
    return RXKMGetRegistryKey(lpszDefaultSection, lpszProfileName, name);
}

BOOL CRXKMBaseControlBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistry reg(FALSE, TRUE);
    if (!reg.Open(StateKey(L"RXKMBaseControlBar", L"RXKMBaseControlBars", lpszProfileName, nIndex,
                           uiID))) {
        return FALSE;
    }
    // Loading only remembers the visibility; the window is neither shown nor hidden here.
    reg.Read(L"IsVisible", m_bRecentVisibleState);
    SetStateRestored(TRUE);
    return TRUE;
}

BOOL CRXKMBaseControlBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistry reg(FALSE, FALSE);
    if (reg.CreateKey(StateKey(L"RXKMBaseControlBar", L"RXKMBaseControlBars", lpszProfileName,
                               nIndex, uiID))) {
        reg.Write(L"IsVisible", IsBarVisible());
    }
    return TRUE;
}

HDWP CRXKMBaseControlBar::SetWindowPosInParent(CRect rect, BOOL bRepaint, HDWP hdwp) {
    CWnd* parent = GetParent();
    CRect current;
    GetWindowRect(current);
    if (parent != nullptr) {
        // The rectangle asked for is in the parent's client coordinates while GetWindowRect
        // answers in screen coordinates, so they compare only after this conversion.
        parent->ScreenToClient(current);
    }
    if (current == rect) {
        // A bar already in place is not added to the batch, and the caller's handle goes back
        // unchanged.
        return hdwp;
    }
    if (hdwp != nullptr) {
        // DeferWindowPos may move the batch to a new handle, so the caller must go on with the
        // handle returned here.
        return SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
    }
    MoveWindow(rect, bRepaint);
    return nullptr;
}

HDWP CRXKMBaseControlBar::SetBarWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy,
                                          UINT nFlags, HDWP hdwp) {
    if (hdwp != nullptr) {
        HDWP deferred =
            ::DeferWindowPos(hdwp, GetSafeHwnd(),
                             pWndInsertAfter != nullptr ? pWndInsertAfter->GetSafeHwnd() : nullptr,
                             x, y, cx, cy, nFlags);
        if (deferred != nullptr) {
            return deferred;
        }
    }
    SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
    return hdwp;
}

BOOL CRXKMBaseControlBar::CreateBar(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                                    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                    DWORD dwControlBarStyle, CCreateContext* pContext) {
    // The control-bar style bits travel in the low word of the window style.
    m_dwStyle |= dwStyle & CBRS_ALL;
    // Both style fields are set before the window exists, so handlers that run during its creation
    // already see them.
    m_dwControlBarStyle = dwControlBarStyle;
    if (m_lpszTemplateName != nullptr) {
        if (!CreateFromTemplate(pParentWnd, nID)) {
            // The control-bar bits are taken out again because Windows would read the same low
            // bits as ordinary window styles.
            return FALSE;
        }
    } else if (!CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~CBRS_ALL, rect,
                               pParentWnd, nID, pContext)) {
        return FALSE;
    }
    // The dock site is the parent when that is a frame, otherwise the frame found above it. It is
    // set last, so handlers running during creation cannot rely on it.
    m_pDockSite = pParentWnd != nullptr && pParentWnd->IsFrameWnd()
                      ? static_cast<CFrameWnd*>(pParentWnd)
                      : RXKMGetParentFrame(pParentWnd);
    return TRUE;
}

BOOL CRXKMBaseControlBar::CreateFromTemplate(CWnd* pParentWnd, UINT nID) {
    HINSTANCE instance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC resource = ::FindResourceW(instance, m_lpszTemplateName, RT_DIALOG);
    const auto* dialogTemplate =
        resource != nullptr
            ? static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(instance, resource)))
            : nullptr;
    if (dialogTemplate == nullptr) {
        return FALSE;
    }
    // An extended template starts with its version and the 0xFFFF mark; its style follows
    // the help id and the extended style.
    const auto* words = reinterpret_cast<const WORD*>(dialogTemplate);
    DWORD style = dialogTemplate->style;
    if (words[1] == 0xFFFF) {
        // The version and mark take words 0 and 1, the help id words 2 and 3, the extended style
        // words 4 and 5, so the style starts at word 6. Copying the bytes avoids reading a DWORD
        // through a WORD pointer.
        std::memcpy(&style, words + 6, sizeof(style));
    }
    CREATESTRUCTW cs{};
    cs.style = static_cast<LONG>(style);
    cs.hwndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    // PreCreateWindow can refuse the creation, but what it changes in cs has no effect, because
    // the dialog is built from the template itself.
    if (!PreCreateWindow(cs) || !CreateDlgIndirect(dialogTemplate, pParentWnd)) {
        return FALSE;
    }
    // The dialog class would erase in the dialog colour; a bar takes the face colour.
    ::SetClassLongPtrW(GetSafeHwnd(), GCLP_HBRBACKGROUND,
                       reinterpret_cast<LONG_PTR>(::GetSysColorBrush(COLOR_BTNFACE)));
    // CreateDlgIndirect takes no control id, so it is set afterwards; StateKey and OnHelpHitTest
    // read it later.
    SetDlgCtrlID(static_cast<int>(nID));
    CRect window;
    GetWindowRect(window);
    m_sizeDialog = window.Size();
    return TRUE;
}

CSize CRXKMBaseControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // The value 32767 asks for all the length there is. A stretched horizontal bar answers (32767,
    // 0), a vertical one (0, 32767), and without stretching both are 0; derived bars have to
    // supply their real thickness.
    return {bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0};
}

void CRXKMBaseControlBar::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(client);
    CRect clip;
    pDC->GetClipBox(clip);
    CRXKMVisualManager::GetInstance()->OnFillBarBackground(pDC, this, client, clip, FALSE);
}

void CRXKMBaseControlBar::AdjustDockingLayout(HDWP hdwp) {
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        // The mini frame does its own layout, so hdwp goes unused on this path.
        mini->RecalcLayout();
        return;
    }
    if (CRXKMDockManager* manager = GetFrameDockManager()) {
        manager->AdjustDockingLayout(hdwp);
    }
}

void CRXKMBaseControlBar::RecalcParentLayout() {
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        mini->RecalcLayout();
    } else if (CFrameWnd* frame = GetDockSiteFrame()) {
        frame->RecalcLayout();
    }
}

CRXKMDockManager* CRXKMBaseControlBar::GetFrameDockManager() const {
    CFrameWnd* frame = GetDockSiteFrame();
    return frame == nullptr ? nullptr : CRXKMGlobalUtils::Instance().GetDockManager(frame);
}

BOOL CRXKMBaseControlBar::AddBarToFrame(CRXKMBaseControlBar* pBar) {
    CRXKMDockManager* manager = GetFrameDockManager();
    return manager != nullptr && manager->AddControlBar(pBar, TRUE, FALSE, FALSE);
}

void CRXKMBaseControlBar::RemoveBarFromFrame(CRXKMBaseControlBar* pBar, BOOL bDestroy,
                                             BOOL bAdjustLayout, BOOL bAutoHide) {
    if (CRXKMDockManager* manager = GetFrameDockManager()) {
        manager->RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide);
    }
}

BOOL CRXKMBaseControlBar::IsPointNearFrameDockSite(CPoint point, DWORD& dwAlignment,
                                                   BOOL& bOuter) const {
    CRXKMDockManager* manager = GetFrameDockManager();
    // Without a dock manager the answer is FALSE and both output arguments stay untouched, so they
    // may be read only after TRUE.
    return manager != nullptr && manager->IsPointNearDockSite(point, dwAlignment, bOuter);
}

CRXKMBaseControlBar*
CRXKMBaseControlBar::ControlBarFromPointInFrame(CPoint point, int nSensitivity, BOOL bExact,
                                                const CRuntimeClass* pRTCBarType) const {
    CRXKMDockManager* manager = GetFrameDockManager();
    // Hidden bars count: a dock bar stays hidden until a bar docks in it, and a side where
    // nothing is docked yet must still take the bar dragged there.
    return manager == nullptr ? nullptr
                              : manager->FindControlBarAtPoint(point, nSensitivity, bExact,
                                                               pRTCBarType, FALSE, nullptr);
}

BOOL CRXKMBaseControlBar::InsertBarInFrame(CRXKMBaseControlBar* pBar, CRXKMBaseControlBar* pAnchor,
                                           BOOL bAfter) {
    CRXKMDockManager* manager = GetFrameDockManager();
    return manager != nullptr && manager->InsertControlBar(pBar, pAnchor, bAfter);
}

void CRXKMBaseControlBar::OnPaint() {
    // The paint DC is made even for a hidden bar, since it validates the update region; without
    // that Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (IsWindowVisible()) {
        DoPaint(&dc);
    }
}

BOOL CRXKMBaseControlBar::OnEraseBkgnd(CDC* /*pDC*/) {
    // Answering TRUE leaves the background to DoPaint, which fills it in the same pass as the rest
    // and so avoids flicker.
    return TRUE;
}

void CRXKMBaseControlBar::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
    Default();
}

LRESULT CRXKMBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/) {
    // A bar that cannot be seen skips the update, also when only its dock bar is hidden.
    if (!IsWindowVisible() ||
        (m_pParentDockBar != nullptr && !m_pParentDockBar->IsWindowVisible())) {
        return 0;
    }
    // The owner comes before the parent, so a bar handed to another owner takes its command states
    // from there.
    CWnd* target = GetOwner() != nullptr ? GetOwner() : GetParent();
    CFrameWnd* frame = target != nullptr && target->IsFrameWnd() ? static_cast<CFrameWnd*>(target)
                                                                 : RXKMGetParentFrame(this);
    if (frame != nullptr) {
        OnUpdateCmdUI(frame, static_cast<BOOL>(wParam));
    }
    return 0;
}

LRESULT CRXKMBaseControlBar::OnHelpHitTest(WPARAM /*wParam*/, LPARAM lParam) {
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const INT_PTR hit = OnToolHitTest(point, nullptr);
    if (hit != -1) {
        // The ranges keep tools and bars apart: a hit of 0xE100 gives 0x1E100, and a bar with id
        // 0xE800 gives 0x5E800. A result of 0 says there is no help target.
        return hit + 0x10000;
    }
    const int id = GetDlgCtrlID();
    return id != 0 ? id + 0x50000 : 0;
}

void CRXKMBaseControlBar::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The alignment goes first and the visibility second; loading reads them in the same order
        // and with the same sizes, so both branches must change together.
        ar << static_cast<DWORD>(m_dwStyle & CBRS_ALIGN_ANY) << static_cast<int>(IsBarVisible());
    } else {
        DWORD dwAlignment = 0;
        int bVisible = 0;
        ar >> dwAlignment >> bVisible;
        m_dwStyle |= dwAlignment;
        m_bRecentVisibleState = bVisible;
    }
}

BOOL CRXKMBaseControlBar::PreTranslateMessage(MSG* pMsg) {
    // The order sets the priority: the bar's own handling, then each frame from the nearest
    // outwards, then PreTranslateInput. The frames come before the dialog keys so that their
    // accelerators are not swallowed as dialog input.
    if (CWnd::PreTranslateMessage(pMsg)) {
        return TRUE;
    }
    CWnd* pOwner = GetOwner();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pOwner);
    if (pFrame == nullptr && pOwner != nullptr) {
        pFrame = pOwner->GetParentFrame();
    }
    for (; pFrame != nullptr; pFrame = pFrame->GetParentFrame()) {
        if (pFrame->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
    }
    return PreTranslateInput(pMsg);
}

LRESULT CRXKMBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM: {
        LRESULT result = 0;
        // The bar's own message map has the first chance; only what it leaves unhandled goes to
        // the owner.
        if (OnWndMsg(message, wParam, lParam, &result)) {
            return result;
        }
        CWnd* pOwner = GetOwner();
        if (pOwner == nullptr) {
            // Without an owner the message takes the normal path through the base class below.
            break;
        }
        result = pOwner->SendMessage(message, wParam, lParam);
        // A tool tip the owner gave no text at all falls back on the bar's own answer.
        const auto* pInfo = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
        // The message test must stay first. For WM_COMMAND, for instance, lParam can be a window
        // handle, and reading it as a structure would fail.
        if (message == WM_NOTIFY && pInfo != nullptr && pInfo->hdr.code == TTN_NEEDTEXTW &&
            pInfo->szText[0] == L'\0' && pInfo->lpszText == nullptr && pInfo->hinst == nullptr) {
            result = DefWindowProc(message, wParam, lParam);
        }
        return result;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
