/*
 * Runs a main window whose documents live in child frames, sharing commands, keys, caption and
 * menu bar with the active one. OnCreateClient finds the Window popup and CreateClient makes the
 * MDI client, whose handle the other methods send their messages to. MDIGetActive asks the client
 * afresh at each call instead of caching a child; a null answer means the frame acts alone.
 * LoadFrame keeps the original menu bar, since children replace it while they are active and it
 * has to come back after the last.
 */
#include "platform/afx/MDIFrameWnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/Document.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/Menu.h"
#include "platform/user/MdiApi.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_SIZE()
ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    // The base call makes the window and its menu, so the handle can be read only after it, and
    // before a child has put up another menu.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The menu that shows while no child is active.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext*) {
    HMENU menuBar = lpcs->hMenu ? lpcs->hMenu : ::GetMenu(m_hWnd);
    // With File, Edit, Window and Help and no Window commands in them, the count is 4 and the
    // fallback takes position 2, the Window popup. A bar with fewer than two entries leaves it
    // null.
    HMENU windowMenu = GetWindowMenuPopup(menuBar);
    // Without Window commands the popup left of the last one (the usual place) is taken.
    if (!windowMenu && menuBar && ::GetMenuItemCount(menuBar) >= 2)
        windowMenu = ::GetSubMenu(menuBar, ::GetMenuItemCount(menuBar) - 2);
    return CreateClient(lpcs, CMenu::FromHandle(windowMenu));
}

BOOL CMDIFrameWnd::CreateClient(CREATESTRUCTW* lpCreateStruct, CMenu* pWindowMenu) {
    // The client numbers its children upwards from this id, and the same ids are the commands of
    // the child list in the Window menu.
    CLIENTCREATESTRUCT client{pWindowMenu ? pWindowMenu->m_hMenu : nullptr, AFX_IDM_FIRST_MDICHILD};
    DWORD style =
        WS_VISIBLE | WS_CHILD | WS_BORDER | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    // Scroll bars asked for the frame belong to the client.
    const DWORD scrollBars = static_cast<DWORD>(lpCreateStruct->style) & (WS_HSCROLL | WS_VSCROLL);
    if (scrollBars) {
        style |= scrollBars;
        // Taken off the frame, or both windows would have scroll bars.
        ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0, SWP_NOREDRAW | SWP_FRAMECHANGED);
    }
    // Made with no size, as the frame's layout places it by its pane id; for a child window the
    // menu argument carries that id.
    m_hWndMDIClient =
        ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr, style, 0, 0, 0, 0, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                          AfxGetInstanceHandle(), &client);
    if (!m_hWndMDIClient)
        return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (!hMenuBar)
        return nullptr;
    // Goes from the right, so the last popup that qualifies wins. One direct item with an id from
    // 0xE130 to 0xE13F is enough; separators (0) and nested popups (-1) fall outside that range.
    for (int item = ::GetMenuItemCount(hMenuBar) - 1; item >= 0; --item) {
        HMENU popup = ::GetSubMenu(hMenuBar, item);
        if (!popup)
            continue;
        const int count = ::GetMenuItemCount(popup);
        for (int index = 0; index < count; ++index) {
            const UINT id = ::GetMenuItemID(popup, index);
            if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST)
                return popup;
        }
    }
    return nullptr;
}

// Frames with an MDI client must use DefFrameProcW in place of DefWindowProcW. The client handle
// is null for messages that come before CreateClient has run.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// ---- The children

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    // On this path pbMaximized is not written, so callers should set their variable first, as
    // CMDIChildWnd::ActivateFrame does.
    if (!m_hWndMDIClient)
        return nullptr;
    auto hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWnd));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd),
                   0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

// A wParam of 0 starts from the active child; lParam gives the direction, zero for the next and
// nonzero for the previous.
void CMDIFrameWnd::MDINext() {
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, FALSE);
}

void CMDIFrameWnd::MDIPrev() {
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, TRUE);
}

void CMDIFrameWnd::MDICascade() {
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType) {
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange() {
    ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

// Returns the frame menu that was in place before. A null pFrameMenu leaves the menu as it is, and
// the bar needs a DrawMenuBar call to show the change.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    return CMenu::FromHandle(reinterpret_cast<HMENU>(
        ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU,
                       reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                       reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr))));
}

// Falls back to the frame itself, so the result is never null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

// ---- Titles and menus

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // CMDIChildWnd::DestroyWindow clears this bit for a while to hold the caption still.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CMDIChildWnd* child = MDIGetActive();
    // A maximised child shows in the frame's caption already.
    const bool childShows = child && !(child->GetStyle() & WS_MAXIMIZE);
    // For a maximised child this is null and so is the title passed on below, which keeps its name
    // from appearing twice.
    CDocument* doc = childShows ? child->GetActiveDocument() : nullptr;
    if (bAddToTitle && doc) {
        UpdateFrameTitleForDocument(doc->GetTitle());
        return;
    }
    // Reached with no title wanted or no document to name: a child that is not maximised then
    // lends its window text, and an empty text counts as none.
    const CString childTitle = childShows ? child->GetTitle() : CString();
    UpdateFrameTitleForDocument(childTitle.IsEmpty() ? nullptr : static_cast<LPCWSTR>(childTitle));
}

// An active child decides for itself, since its document or template may have a menu of its own.
// With none, the given menu or the frame's default goes up; the zero lParam leaves the Window
// popup unchanged.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    if (CMDIChildWnd* child = MDIGetActive()) {
        child->OnUpdateFrameMenu(TRUE, child, hMenuAlt);
        return;
    }
    ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU,
                   reinterpret_cast<WPARAM>(hMenuAlt ? hMenuAlt : m_hMenuDefault), 0);
}

// ---- Commands and keys

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CMDIChildWnd* child = MDIGetActive()) {
        // The first to return TRUE ends the routing, so a child's handler hides the frame's for
        // the same command.
        if (child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The list of children in the Window menu, and the system commands of a maximised child
    // shown with the frame's menu, are the MDI client's.
    if (!lParam && (LOWORD(wParam) & 0xF000) == 0xF000) {
        // A zero lParam means a menu or accelerator, not a control. SC_CLOSE, 0xF060, passes the
        // mask and goes to the client, while 0xE130 gives 0xE000 and is left unhandled.
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The child is asked before the key filter below, so it sees other messages too, and its
    // accelerators win over the frame's for the same key.
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (child->PreTranslateMessage(pMsg))
            return TRUE;
    }
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (m_hAccelTable && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    // The MDI keys (Ctrl+F4, Ctrl+F6) unless a view stands in for the children.
    return !GetActiveView() && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) &&
           ::TranslateMDISysAccel(m_hWndMDIClient, pMsg);
}

void CMDIFrameWnd::OnSize(UINT nType, int, int) {
    // The default would give the MDI client the whole client area, bars or not.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// Returning FALSE for an id it does not know lets the command go on to other handlers.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    default:
        return FALSE;
    }
}

// Serves New Window as well as the arranging commands, since they all need a child to work on.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* child = MDIGetActive();
    // Each step gives null when the one before did, so a missing child, document or template and a
    // failed creation all end in the same message.
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
    // The new frame is for the same document, with the active child passed along as the existing
    // frame.
    CFrameWnd* frame = docTemplate ? docTemplate->CreateNewFrame(doc, child) : nullptr;
    if (!frame) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    // Comes after creation, because the views must exist before they can get their initial update.
    docTemplate->InitialUpdateFrame(frame, doc);
}
