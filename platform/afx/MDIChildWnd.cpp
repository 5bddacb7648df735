/*
 * Runs a child frame by way of the MDI client: creation, destruction and activation are WM_MDI
 * messages sent to that window, which keeps the list of children. LoadFrame collects the shared
 * menu, accelerators and title and hands them on to Create, whose creation context travels inside
 * the MDI record until OnCreate unpacks it. When the client reports a change of active child,
 * OnMDIActivate brings the view, the captions and the menu bar up to date in that order. The main
 * frame is looked up through GetMDIFrame at each use and can be null, for which the callers here
 * test.
 */
#include "platform/afx/MDIChildWnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Document.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/afx/WinThread.h"
#include "platform/user/MdiApi.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    // Without a context, or with a template of another kind, the cast gives null and the menu and
    // accelerators stay as they were.
    if (auto* docTemplate =
            dynamic_cast<CMultiDocTemplate*>(pContext ? pContext->m_pNewDocTemplate : nullptr)) {
        m_hMenuShared = docTemplate->m_hMenuShared;
        m_hAccelTable = docTemplate->m_hAccelTable;
    }
    CString strings;
    strings.LoadString(nIDResource);
    // The string's first field is the title: "Report\nRep\nReport files" gives "Report", and a
    // string with no newline is used whole.
    const int newline = strings.Find(L'\n');
    const CString title = newline < 0 ? strings : strings.Left(newline);
    // The child shows its document type's icon, as the frame shows the program's.
    return Create(IconClass(nIDResource), title, dwDefaultStyle | WS_CHILD, rectDefault,
                  dynamic_cast<CMDIFrameWnd*>(pParentWnd), pContext);
}

BOOL CMDIChildWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (!pParentWnd)
        pParentWnd =
            dynamic_cast<CMDIFrameWnd*>(AfxGetThread() ? AfxGetThread()->m_pMainWnd : nullptr);
    // With no window there will be no WM_NCDESTROY, so the cleanup that ends a window's life is
    // called by hand here. The object may be gone afterwards; touch no member before returning.
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
        PostNcDestroy();
        return FALSE;
    }
    // The client's size must be right before the child is placed in it.
    pParentWnd->RecalcLayout();
    m_strTitle = lpszWindowName;
    // The structure has height before width and y before x, hence the vertical values first.
    CREATESTRUCTW cs{pContext,
                     AfxGetInstanceHandle(),
                     nullptr,
                     pParentWnd->m_hWnd,
                     AfxCreationExtent(rect.top, rect.bottom),
                     AfxCreationExtent(rect.left, rect.right),
                     rect.top,
                     rect.left,
                     static_cast<LONG>(dwStyle),
                     lpszWindowName,
                     lpszClassName,
                     0};
    // The class may change the record here, so what follows reads from cs and not from the
    // arguments.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Made hidden; shown (and so activated) below as it asked.
    MDICREATESTRUCTW mcs{cs.lpszClass,
                         cs.lpszName,
                         cs.hInstance,
                         cs.x,
                         cs.y,
                         cs.cx,
                         cs.cy,
                         static_cast<DWORD>(cs.style) & ~(WS_MAXIMIZE | WS_VISIBLE),
                         reinterpret_cast<LPARAM>(cs.lpCreateParams)};
    // The client makes the window inside the SendMessageW call, so the hook must be in place
    // before it for this object to receive the window's first messages.
    HookWindowCreate();
    auto hWnd = reinterpret_cast<HWND>(::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0,
                                                      reinterpret_cast<LPARAM>(&mcs)));
    // A false answer means the hook was never used and no window was attached, so the cleanup
    // falls to this method. Had a window been attached and then failed, its own WM_NCDESTROY would
    // have done it, which is why the null test below just returns.
    if (!UnhookWindowCreate())
        PostNcDestroy();
    if (!hWnd)
        return FALSE;
    // cs still has the WS_VISIBLE and WS_MAXIMIZE bits that were masked out of the MDI record.
    if (cs.style & WS_VISIBLE) {
        ::BringWindowToTop(hWnd);
        // Minimised is tested first and wins when both bits are set.
        if (cs.style & WS_MINIMIZE)
            ShowWindow(SW_SHOWMINIMIZED);
        else if (cs.style & WS_MAXIMIZE)
            ShowWindow(SW_SHOWMAXIMIZED);
        else
            ShowWindow(SW_SHOWNORMAL);
        pParentWnd->MDIActivate(this);
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

// Supplies a window class when the caller named none, and fails only when none could be
// registered. COLOR_WINDOW + 1 is how a class names a system colour in place of a brush.
BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return cs.lpszClass != nullptr;
}

int CMDIChildWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    // Made by the MDI client: the creation context rides in the MDI creation record.
    auto* mcs = static_cast<MDICREATESTRUCTW*>(lpCreateStruct->lpCreateParams);
    return OnCreateHelper(lpCreateStruct,
                          mcs ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr);
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    // The main frame's caption stays as it is while the child goes, then shows what is left.
    CMDIFrameWnd* frame = GetMDIFrame();
    HWND frameWnd = frame ? frame->m_hWnd : nullptr;
    // With FWS_ADDTOTITLE cleared, the main frame's OnUpdateFrameTitle returns at once, so the
    // activation of the next child during the destroy does not touch the caption.
    const LONG style = frameWnd ? ::GetWindowLongW(frameWnd, GWL_STYLE) : 0;
    if (frameWnd)
        ::SetWindowLongW(frameWnd, GWL_STYLE, style & ~static_cast<LONG>(FWS_ADDTOTITLE));
    // This object may be deleted along with its window, so the lines below use local variables
    // only.
    MDIDestroy();
    if (frameWnd && ::IsWindow(frameWnd)) {
        ::SetWindowLongW(frameWnd, GWL_STYLE, style);
        frame->OnUpdateFrameTitle(TRUE);
    }
    return TRUE;
}

// The parent of a child frame is the MDI client, and the client's parent is the main frame, hence
// two steps up. The result is null when that window has no CMDIFrameWnd object.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    HWND client = ::GetParent(m_hWnd);
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client)));
}

CWnd* CMDIChildWnd::GetMessageBar() {
    CMDIFrameWnd* frame = GetMDIFrame();
    return frame != nullptr ? frame->GetMessageBar() : nullptr;
}

void CMDIChildWnd::MDIDestroy() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// The client answers by sending WM_MDIACTIVATE to the child that loses activation and the one that
// gains it, which is what reaches OnMDIActivate.
void CMDIChildWnd::MDIActivate() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore() {
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// An MDI child must end in DefMDIChildProcW: it acts on WM_SIZE, WM_SETFOCUS and WM_SYSCOMMAND
// among others to keep the client's state right.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    CMDIFrameWnd* frame = GetMDIFrame();
    // Taken before the window is shown, so that the end of the method can tell a first showing
    // from a later one.
    const bool wasVisible = (GetStyle() & WS_VISIBLE) != 0;
    // -1 means the caller has no wish. If nothing below applies it stays -1 and the base class
    // decides.
    if (nCmdShow == -1) {
        // A new child keeps to how the active one was shown.
        BOOL maximized = FALSE;
        if (frame)
            frame->MDIGetActive(&maximized);
        const DWORD style = GetStyle();
        if (maximized || (style & WS_MAXIMIZE))
            nCmdShow = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE)
            nCmdShow = SW_SHOWMINIMIZED;
    }
    CFrameWnd::ActivateFrame(nCmdShow);
    if (!frame)
        return;
    // Hiding or minimising must not make this the active child.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE)
        frame->MDIActivate(this);
    ::SendMessageW(frame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    if (!wasVisible && (GetStyle() & WS_VISIBLE)) {
        OnUpdateFrameMenu(TRUE, this, nullptr);
        frame->DrawMenuBar();
    }
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(bAddToTitle);
    // The main frame's caption is brought up to date in either case; the child's own changes only
    // when it has the style bit and a title is wanted.
    if (!(GetStyle() & FWS_ADDTOTITLE) || !bAddToTitle)
        return;
    CDocument* doc = GetActiveDocument();
    CString text = doc ? doc->GetTitle() : m_strTitle;
    // Window 2 of "Report" becomes "Report:2"; a number of 0 or less adds nothing.
    if (m_nWindow > 0) {
        CString number;
        number.Format(L":%d", m_nWindow);
        text += number;
    }
    AfxSetWindowText(m_hWnd, text);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return;
    // The menu is chosen in order: the caller's, the document's default when activating, then the
    // template's shared one.
    if (!hMenuAlt && bActive) {
        if (CDocument* doc = GetActiveDocument())
            hMenuAlt = doc->GetDefaultMenu();
    }
    if (!hMenuAlt)
        hMenuAlt = m_hMenuShared;
    // Three outcomes: activation puts the chosen menu up, losing activation with no successor
    // restores the main frame's, and anything else only refreshes. When another child takes over,
    // that child sets its own menu.
    if (hMenuAlt && bActive) {
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt),
                       reinterpret_cast<LPARAM>(frame->GetWindowMenuPopup(hMenuAlt)));
    } else if (hMenuAlt && !bActive && !pActivateWnd) {
        // The last child is going: the main frame's own menu comes back.
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDISETMENU,
                       reinterpret_cast<WPARAM>(frame->m_hMenuDefault),
                       reinterpret_cast<LPARAM>(frame->GetWindowMenuPopup(frame->m_hMenuDefault)));
    } else {
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

void CMDIChildWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    OnUpdateFrameMenu(TRUE, this, hMenuAlt);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    HACCEL accel = GetDefaultAccelerator();
    CMDIFrameWnd* frame = GetMDIFrame();
    // The command goes to the main frame's window, whose routing offers it to the active child
    // first.
    return accel && frame && ::TranslateAcceleratorW(frame->m_hWnd, accel, pMsg);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximised or not decides what the main frame's caption shows.
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
    CView* view = GetActiveView();
    if (!bActivate && view)
        view->OnActivateView(FALSE, view, view);
    // False only when this child loses activation and no other gains it, so the title is then left
    // out.
    OnUpdateFrameTitle(bActivate || pActivateWnd);
    CMDIFrameWnd* frame = GetMDIFrame();
    // The view becomes active only if the main frame is the active window, so a program in the
    // background does not activate it.
    if (bActivate && view && frame && ::GetActiveWindow() == frame->m_hWnd)
        view->OnActivateView(TRUE, view, view);
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (frame)
        frame->DrawMenuBar();
}
