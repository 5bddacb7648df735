/*
 * A frame window hosts a view, arranges control bars around it and links both to the document and
 * the application. Creation runs from LoadFrame through Create to OnCreate, which makes the view
 * and lays out the bars; InitialUpdateFrame then fills and shows it. Commands go to the active
 * view first, then to the frame, then to the application. Menu, title, layout and prompt changes
 * can be queued in m_nIdleFlags and the message ids, and OnIdleUpdateCmdUI carries them out.
 * Closing goes through OnClose, which may end in the document destroying the frame, and
 * PostNcDestroy finally deletes the object.
 */
#include "platform/afx/FrameWnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/ControlBar.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/DockState.h"
#include "platform/afx/Document.h"
#include "platform/afx/Menu.h"
#include "platform/afx/ThreadState.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/gdi/UserDraw.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_QUERYENDSESSION()
ON_WM_ENDSESSION()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_ACTIVATE()
ON_WM_ENABLE()
ON_MESSAGE(WM_ACTIVATETOPLEVEL, &CFrameWnd::OnActivateTopLevel)
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The thread's list holds plain pointers, so the destructor must take the frame out again or the
// list would dangle.
CFrameWnd::CFrameWnd() {
    platform::afx::State().frames.push_back(this);
}

CFrameWnd::~CFrameWnd() {
    auto& frames = platform::afx::State().frames;
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

// ---- Creation

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString strings;
    strings.LoadString(nIDResource);
    // The resource string has parts separated by newlines, of which the first is the title:
    // "Plans\nPlan" gives "Plans". A string without a newline is used whole.
    const int newline = strings.Find(L'\n');
    m_strTitle = newline < 0 ? strings : strings.Left(newline);

    const LPCWSTR name = MAKEINTRESOURCEW(nIDResource);
    // The resource id also names the menu, so a missing menu resource makes the whole load fail.
    // After a failure the frame may already have deleted itself, so nothing of it is touched
    // before returning.
    if (!Create(IconClass(nIDResource), m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, name,
                0, pContext))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    m_hAccelTable = ::LoadAcceleratorsW(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
    // With a context, the initial update is left to the caller, as InitialUpdateFrame does it once
    // the document is ready.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

// Returns null when the resource has no icon, and PreCreateWindow then supplies the default class.
// The brush is a system colour index plus one, the form in which a window class takes a colour in
// place of a brush handle.
LPCWSTR CFrameWnd::IconClass(UINT nIDResource) {
    const LPCWSTR name = MAKEINTRESOURCEW(nIDResource);
    HICON icon = ::LoadIconW(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
    return icon ? AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon)
                : nullptr;
}

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCWSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName) {
        menu = ::LoadMenuW(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
        if (!menu) {
            // No window exists yet, so no destroy message will come to delete the object.
            // PostNcDestroy does it here, and no member may be used after it.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  AfxCreationExtent(rect.left, rect.right),
                  AfxCreationExtent(rect.top, rect.bottom),
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext)) {
        // Only the local handle is used here, since a failed creation may already have deleted the
        // frame.
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The document's name goes in front of the program's in the caption.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return cs.lpszClass != nullptr;
}

int CFrameWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    return OnCreateHelper(lpCreateStruct,
                          static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams));
}

// Returning -1 makes window creation fail. The client view is made before RecalcLayout so that the
// layout finds a pane to size.
int CFrameWnd::OnCreateHelper(CREATESTRUCTW* lpcs, CCreateContext* pContext) {
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The idle prompt once the frame is up.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext* pContext) {
    // Without a context or a view class the frame simply has no view, which is not an error.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    // CreateObject returns a general object; a class that is not a window gives null here and
    // fails the creation.
    auto* view = dynamic_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!view)
        return nullptr;
    // A view that fails deletes itself in PostNcDestroy.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID,
                      pContext))
        return nullptr;
    return view;
}

// The frame owns itself: it must come from new, and a caller must not use its pointer once the
// window is destroyed.
void CFrameWnd::PostNcDestroy() {
    delete this;
}

// Destroying a window also destroys the menu attached to it. Putting the default menu back first
// spares the document's menu and lets the frame's own one go.
void CFrameWnd::OnDestroy() {
    // A shared menu (of a document) is not the frame's to destroy.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

// ---- Views

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (pViewNew == old)
        return;
    // The pointer is null while the old view is told, so a nested call that picks another view
    // shows up as non-null below and wins. bNotify silences only the new view's activation; the
    // old view is told in any case.
    m_pViewActive = nullptr;
    if (old)
        old->OnActivateView(FALSE, pViewNew, old);
    // The old view's deactivation may have chosen another view already.
    if (m_pViewActive)
        return;
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

// The order matters: the view becomes active without notice, gets its initial update, and is told
// of its activation only after the frame is shown, so it never activates before it has its data.
// If a view was already active, the local pointer stays null and no view is told.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* view = nullptr;
    if (!GetActiveView()) {
        view = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        if (view)
            SetActiveView(view, FALSE);
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (view)
            view->OnActivateFrame(WA_INACTIVE, this);
        // The first window of the program shows as the program was started.
        int show = -1;
        CWinApp* app = AfxGetApp();
        if (app && !app->m_pMainWnd) {
            // The start-up show command is used once; setting it to -1 makes later frames choose
            // their own.
            show = app->m_nCmdShow;
            app->m_nCmdShow = -1;
        }
        ActivateFrame(show);
        if (view)
            view->OnActivateView(TRUE, view, view);
    }
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

// With -1 a hidden frame is shown normally and a minimized one restored. A frame already visible
// keeps -1, so ShowWindow is skipped, but it still comes to the top.
void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    const bool toTop = nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE &&
                       nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_SHOWNA &&
                       nCmdShow != SW_SHOWNOACTIVATE;
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    if (toTop)
        ::BringWindowToTop(::GetLastActivePopup(m_hWnd));
}

// ---- Layout

void CFrameWnd::RecalcLayout(BOOL) {
    // Moving bars can bring size messages back here, and the flag stops the layout from running
    // inside itself.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // This layout also settles one that was queued for idle time.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    // The bars take their space first, and the pane gets what is left, less the widths in
    // m_rectBorder.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

// Negotiates space around the pane; the rectangle holds four widths for a request or a set, but a
// real area for a get. In an area 600 wide, left 100 and right 500 are granted, and 101 and 500
// are refused. A null rectangle with borderSet gives the space back, and unchanged widths cause no
// new layout.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    CRect available;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &available);
    switch (nBorderCmd) {
    case borderGet:
        *lpRectBorder = available;
        return TRUE;
    case borderRequest: {
        const CRect& widths = *lpRectBorder;
        return widths.left >= 0 && widths.top >= 0 && widths.right >= 0 && widths.bottom >= 0 &&
               widths.left + widths.right <= available.Width() &&
               widths.top + widths.bottom <= available.Height();
    }
    case borderSet: {
        const CRect widths = lpRectBorder ? CRect(*lpRectBorder) : CRect(0, 0, 0, 0);
        if (widths != m_rectBorder) {
            m_rectBorder = widths;
            RecalcLayout();
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify) {
    // Flags only accumulate, so a later call with FALSE does not cancel a notification already
    // asked for.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, and a layout for it would squeeze the bars and
    // the view to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (m_pViewActive)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

// On deactivation the window gaining the activation decides: if it belongs to this frame and
// answers FS_SYNCACTIVE with non-zero, the caption stays active. The view is activated only when
// the frame is gaining activation and is not minimized, but it hears of the frame's change either
// way.
void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // The frame looks active while the active window is the frame or one of its floating
    // windows that says so.
    CFrameWnd* top = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    CWnd* active = nState == WA_INACTIVE ? pWndOther : this;
    const bool stayActive = top && active &&
                            (active == top || (active->GetTopLevelOwner() == top &&
                                               active->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE)));
    if (top)
        top->NotifyFloatingWindows(stayActive ? FS_ACTIVATE : FS_DEACTIVATE);
    CView* view = GetActiveView();
    // A frame without a view of its own, such as one holding child frames, uses the view of its
    // active frame.
    if (!view && GetActiveFrame())
        view = GetActiveFrame()->GetActiveView();
    if (view) {
        if (nState != WA_INACTIVE && !bMinimized)
            view->OnActivateView(TRUE, view, view);
        view->OnActivateFrame(nState, this);
    }
}

// ---- Control bars

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    // The search accepts only windows with a permanent object, and a window with this id that is
    // no control bar gives null.
    return dynamic_cast<CControlBar*>(GetDescendantWindow(static_cast<int>(nID), TRUE));
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                           (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // Delaying pays when several bars change in a row, because one idle layout then serves them
    // all.
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout(FALSE);
}

// Fills the state from two places: bars inside the frame, and bars inside top-level windows owned
// by the frame, which count as floating. Earlier contents are dropped.
void CFrameWnd::GetDockState(CDockState& state) const {
    state.Clear();
    auto collect = [&](HWND root) {
        // Every bar among the window's descendants, parents before children.
        std::vector<HWND> pending{root};
        while (!pending.empty()) {
            HWND hWnd = pending.back();
            pending.pop_back();
            for (HWND child = ::GetWindow(hWnd, GW_CHILD); child;
                 child = ::GetWindow(child, GW_HWNDNEXT))
                pending.push_back(child);
            auto* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(hWnd));
            // Bars are looked up again by id in SetDockState, so one without an id could not be
            // found and is left out.
            if (!bar || bar->GetDlgCtrlID() == 0)
                continue;
            CControlBarInfo info;
            info.m_nBarID = static_cast<UINT>(bar->GetDlgCtrlID());
            info.m_bVisible = bar->IsVisible();
            info.m_bFloating = root != m_hWnd;
            info.m_bHorz = (bar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
            CRect rect;
            bar->GetWindowRect(&rect);
            // Docked positions are kept relative to the frame's client area and floating ones in
            // screen coordinates, so m_bFloating tells how to read m_pointPos.
            if (!info.m_bFloating)
                ScreenToClient(&rect);
            info.m_pointPos = rect.TopLeft();
            info.m_pBar = bar;
            state.m_arrBarInfo.push_back(info);
        }
    };
    collect(m_hWnd);
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (::GetWindow(hWnd, GW_OWNER) == m_hWnd)
            collect(hWnd);
    }
}

// Looks for each id first inside the frame, then in the windows it owns, and stops at the first
// match. Ids with no bar are skipped. Visibility changes only queue the layout, so the whole state
// costs one pass at idle time.
void CFrameWnd::SetDockState(const CDockState& state) {
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CControlBar* bar = GetControlBar(info.m_nBarID);
        // A floating bar lives in a window the frame owns.
        for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd && !bar;
             hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
            if (::GetWindow(hWnd, GW_OWNER) == m_hWnd)
                bar = dynamic_cast<CControlBar*>(CWnd::FromHandle(hWnd)->GetDescendantWindow(
                    static_cast<int>(info.m_nBarID), TRUE));
        }
        if (bar && bar->IsVisible() != info.m_bVisible)
            ShowControlBar(bar, info.m_bVisible, TRUE);
    }
    DelayRecalcLayout();
}

void CFrameWnd::LoadBarState(LPCWSTR lpszProfileName) {
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

void CFrameWnd::SaveBarState(LPCWSTR lpszProfileName) const {
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    if (CControlBar* bar = GetControlBar(pCmdUI->m_nID))
        pCmdUI->SetCheck(bar->IsVisible());
    else
        pCmdUI->ContinueRouting();
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* bar = GetControlBar(nID);
    if (!bar)
        return FALSE;
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    return TRUE;
}

// ---- Floating windows

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags) {
    CFrameWnd* top = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    if (!top)
        return;
    if (dwFlags & (FS_ACTIVATE | FS_DEACTIVATE)) {
        // A disabled frame, for example one behind a modal dialog, is drawn inactive even when
        // activation is asked for.
        const bool active = (dwFlags & FS_ACTIVATE) && top->IsWindowEnabled();
        if (active && top != this) {
            // The flag is set only around the message, so that handlers running inside the call
            // can tell it from an ordinary activation.
            m_nFlags |= WF_KEEPMINIACTIVE;
            top->SendMessage(WM_NCACTIVATE, TRUE);
            m_nFlags &= ~WF_KEEPMINIACTIVE;
        } else {
            top->SendMessage(WM_NCACTIVATE, active);
        }
    }
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        // The whole owner chain is followed, so a window owned by another floating window is also
        // reached. The break sends the status once per window.
        for (HWND owner = ::GetWindow(hWnd, GW_OWNER); owner;
             owner = ::GetWindow(owner, GW_OWNER)) {
            if (owner == top->m_hWnd) {
                ::SendMessageW(hWnd, WM_FLOATSTATUS, dwFlags, 0);
                break;
            }
        }
    }
}

LRESULT CFrameWnd::OnActivateTopLevel(WPARAM wParam, LPARAM lParam) {
    // A window of the frame other than the frame itself (such as a floating window) lost the
    // activation to, or gained it from, another application window.
    const HWND* pair = reinterpret_cast<const HWND*>(lParam);
    // When the frame itself changes state, OnActivate has that case. The low word is the
    // activation state; the high word carries the minimized flag and must be masked off.
    if (pair[0] != m_hWnd)
        NotifyFloatingWindows(LOWORD(wParam) == WA_INACTIVE ? FS_DEACTIVATE : FS_ACTIVATE);
    return 0;
}

void CFrameWnd::OnEnable(BOOL bEnable) {
    CWnd::OnEnable(bEnable);
    // Only a frame of its own tells its floating windows.
    if (!(GetStyle() & WS_CHILD) && !::GetWindow(m_hWnd, GW_OWNER))
        NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
}

// ---- Closing

void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!doc && !app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        // Closing the documents may have taken the main window already.
        if (!app->m_pMainWnd) {
            ::PostQuitMessage(0);
            return;
        }
    }
    // The last frame of a document closes the document, and the document its frames.
    if (doc && doc->m_bAutoDelete) {
        bool otherFrame = false;
        // One view in a different frame is enough to keep the document alive. Two views in this
        // same frame, as in a splitter, do not count.
        for (POSITION pos = doc->GetFirstViewPosition(); pos && !otherFrame;)
            otherFrame = doc->GetNextView(pos)->GetParentFrame() != this;
        if (!otherFrame) {
            // Closing the document destroys this frame as well, so the return must follow at once.
            doc->OnCloseDocument();
            return;
        }
        // The document lives on in another frame and gets the chance to prepare for losing this
        // one.
        doc->PreCloseFrame(this);
    }
    DestroyWindow();
}

// Only the main window asks about unsaved documents, so the user is not asked again by each other
// frame; those agree at once.
BOOL CFrameWnd::OnQueryEndSession() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd == this ? app->SaveAllModified() : TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding) {
    CWinApp* app = AfxGetApp();
    if (!bEnding || !app || app->m_pMainWnd != this || !app->m_pDocManager)
        return;
    // Each changed document was saved or given up when the user answered.
    for (POSITION templates = app->m_pDocManager->GetFirstDocTemplatePosition(); templates;) {
        CDocTemplate* docTemplate = app->m_pDocManager->GetNextDocTemplate(templates);
        for (POSITION docs = docTemplate->GetFirstDocPosition(); docs;)
            docTemplate->GetNextDoc(docs)->SetModifiedFlag(FALSE);
    }
}

// ---- Menus, accelerators, titles

HACCEL CFrameWnd::GetDefaultAccelerator() {
    if (CDocument* doc = GetActiveDocument()) {
        if (HACCEL accel = doc->GetDefaultAccelerator())
            return accel;
    }
    return m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // The base class goes first, so a key it consumes never becomes a frame accelerator.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL accel = GetDefaultAccelerator();
        return accel && ::TranslateAcceleratorW(m_hWnd, accel, pMsg);
    }
    return FALSE;
}

// The menu is chosen in order: the one passed in, the active document's, then the frame's default.
void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    if (!hMenuAlt) {
        if (CDocument* doc = GetActiveDocument())
            hMenuAlt = doc->GetDefaultMenu();
        if (!hMenuAlt)
            hMenuAlt = m_hMenuDefault;
    }
    ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
    // The last request before idle wins. Null is stored as it is, so the document's menu is looked
    // up at idle time, not now.
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // A frame without this style keeps its caption as it was set.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && doc ? static_cast<LPCWSTR>(doc->GetTitle())
                                                   : nullptr);
}

// For a frame titled "App" showing "Plan" as window 2, the caption is "Plan:2 - App" with the
// prefix style and "App - Plan:2" without it. A window number of 0 adds nothing, and a null name
// leaves only "App".
void CFrameWnd::UpdateFrameTitleForDocument(LPCWSTR lpszDocName) {
    CString document;
    if (lpszDocName) {
        document = lpszDocName;
        if (m_nWindow > 0) {
            CString number;
            number.Format(L":%d", m_nWindow);
            document += number;
        }
    }
    CString text;
    if (document.IsEmpty())
        text = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        text = document + L" - " + m_strTitle;
    else
        text = m_strTitle + L" - " + document;
    AfxSetWindowText(m_hWnd, text);
}

void CFrameWnd::DelayUpdateFrameTitle() {
    m_nIdleFlags |= idleTitle;
}

// Gives each item's handler a chance to enable, check or retitle it just before the menu shows.
// One CCmdUI is reused for all items, so its id and submenu are set anew for each. The system menu
// is skipped.
void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        // Zero marks a separator and -1 an item that opens a popup.
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup item stands for the command of its popup's first item; it is never
            // disabled for want of a handler.
            state.m_pSubMenu = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!state.m_pSubMenu)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            // System commands are never disabled for want of a handler.
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update that removed items (the recent-file list) moves the index back.
        const UINT count = pPopupMenu->GetMenuItemCount();
        // If a handler at index 4 shrinks the menu from 12 items to 10, the index drops to 2, then
        // passes over items that still carry the same id. An unsigned index that wraps below zero
        // returns to 0 with the loop's increment. Some items may be updated twice, but none after
        // the removed ones is missed.
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - count;
            while (state.m_nIndex < count &&
                   pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        // Taking the new count also brings in items that a handler added.
        state.m_nIndexMax = count;
    }
}

// ---- Status bar prompts

CWnd* CFrameWnd::GetMessageBar() {
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    // A string that cannot be loaded leaves the message empty, so an earlier prompt does not
    // linger.
    rMessage.Empty();
    CString text;
    if (!text.LoadString(nID))
        return;
    const int newline = text.Find(L'\n');
    rMessage = newline < 0 ? text : text.Left(newline);
}

// From "Open a file\nOpen" the tip is "Open", while GetMessageString gives "Open a file". A string
// without a newline gives an empty tip.
BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    // The tip of a command is the part of its string after the status-bar prompt.
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    // The id field may hold a window handle instead of a command, and the control's own id then
    // stands for the command.
    if (info->uFlags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    if (nID == 0 || nID > 0xFFFF)
        return FALSE;
    CString text;
    m_strToolTip.Empty();
    if (text.LoadString(static_cast<UINT>(nID))) {
        const int newline = text.Find(L'\n');
        if (newline >= 0)
            m_strToolTip = text.Mid(newline + 1);
    }
    // The control reads the pointer after this handler returns, so the text has to live in a
    // member, not in a local.
    info->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_strToolTip));
    *pResult = 0;
    // The tip shows over everything.
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    return TRUE;
}

void CFrameWnd::SetMessageText(LPCWSTR lpszText) {
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) {
    SendMessage(WM_SETMESSAGESTRING, nID);
}

// A text in lParam wins over the id in wParam; with neither, the bar is blanked. The ids are
// recorded even without a status bar, and the previous one is returned so that a caller can put it
// back.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT last = m_nIDLastMessage;
    if (CWnd* bar = GetMessageBar()) {
        // Declared outside the inner block because text may point into it until SetWindowText has
        // run.
        CString message;
        LPCWSTR text = reinterpret_cast<LPCWSTR>(lParam);
        if (!text && wParam) {
            GetMessageString(static_cast<UINT>(wParam), message);
            text = message;
        }
        bar->SetWindowText(text ? text : L"");
    }
    m_nIDLastMessage = static_cast<UINT>(wParam);
    // Both ids are set alike, so the idle handler sees nothing left to refresh.
    m_nIDTracking = static_cast<UINT>(wParam);
    return last;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

// Separators and popup items blank the prompt, a command shows its own, and closing the menu
// brings the idle prompt back. The comparison avoids rewriting a prompt that already stands.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    UINT tracking;
    if (nFlags == 0xFFFF && !hSysMenu)
        tracking = AFX_IDS_IDLEMESSAGE; // the menu closed
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        tracking = 0;
    else
        tracking = nItemID;
    if (tracking != m_nIDLastMessage)
        SetMessageText(tracking);
}

// Carries out what the Delay methods queued. The menu goes before the layout because a menu bar
// can change the height of the client area.
LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if (m_nIdleFlags & idleMenu) {
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout) {
        // The argument is worked out before the call, which matters because RecalcLayout clears
        // the notify flag.
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        ::UpdateWindow(m_hWnd);
    }
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    m_nIdleFlags = 0;
    return 0;
}

// ---- Commands

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CView* view = GetActiveView()) {
        if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Context help

BOOL CFrameWnd::CanEnterHelpMode() {
    // If any window of the thread has the mouse captured, a drag may be under way, and taking the
    // capture would break it off.
    return !m_bHelpMode && ::GetCapture() == nullptr;
}

// Runs its own message loop until a click picks a target, Escape is pressed, or the capture goes
// elsewhere. Paint, timer and other messages are still dispatched, so windows keep working
// meanwhile. Help opens only after the mode, capture and cursor are restored.
void CFrameWnd::OnContextHelp() {
    if (!CanEnterHelpMode())
        return;
    m_bHelpMode = TRUE;
    SetCapture();
    const HCURSOR previousCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_HELP));
    DWORD_PTR context = 0;
    bool done = false;
    // Mouse and key messages are the loop's own: the windows under the cursor must not act
    // on them while the user points at what they want help for.
    while (!done && ::GetCapture() == m_hWnd) {
        MSG msg{};
        // GetMessageW has already removed the quit message, so it is posted again with its exit
        // code.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit request belongs to the loop that runs the application.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN: {
            // Client coordinates of the window holding the mouse, or screen ones.
            POINT point{static_cast<short>(LOWORD(msg.lParam)),
                        static_cast<short>(HIWORD(msg.lParam))};
            // Non-client clicks already carry screen coordinates; only client clicks need
            // converting.
            if (msg.message == WM_LBUTTONDOWN)
                ::ClientToScreen(msg.hwnd, &point);
            context = HelpContextAt(point);
            done = true;
            break;
        }
        case WM_KEYDOWN:
            done = msg.wParam == VK_ESCAPE;
            break;
        default:
            if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) ||
                (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
                break;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // If another window took the capture, it is not this method's to release.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (previousCursor)
        ::SetCursor(previousCursor);
    m_bHelpMode = FALSE;
    // Escape, a lost capture and a quit all leave the context at 0, so they open no help; an
    // answer of -1 opens none either.
    if (context != 0 && context != static_cast<DWORD_PTR>(-1))
        WinHelp(context, HELP_CONTEXT);
}

// Asks the window under the point, then each parent up to the frame, and takes the first non-zero
// answer. Each window gets the point in its own client coordinates. If none answers, the frame's
// resource id plus the base gives the topic, or 0 when the frame has no id.
DWORD_PTR CFrameWnd::HelpContextAt(POINT screen) {
    for (HWND hWnd = ::WindowFromPoint(screen); hWnd; hWnd = ::GetParent(hWnd)) {
        POINT client = screen;
        ::ScreenToClient(hWnd, &client);
        const LRESULT id = ::SendMessageW(hWnd, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y));
        if (id != 0)
            return static_cast<DWORD_PTR>(id);
        if (hWnd == m_hWnd)
            break;
    }
    return m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}
