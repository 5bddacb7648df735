#pragma once
// The popup-menu routing a toolkit frame gives its menus, for a dialog or property page that
// opens toolkit popup menus: while such a menu is open a thread mouse hook closes it on presses
// outside the dialog, the dialog's keys and mouse messages go to the menu first, accelerator
// commands are counted (and close the menu or run a user tool), and the dialog's caption stays
// active while a window that belongs to it is. Only one menu is open at a time, process-wide.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

class CRXKMPopupMenu;
class CWnd;

class CRXKMDlgImpl {
public:
    explicit CRXKMDlgImpl(CWnd& dlg) : m_Dlg(dlg) {}
    // A dialog that goes while its menu is open closes the menu and takes the hook with it.
    virtual ~CRXKMDlgImpl();
    CRXKMDlgImpl(const CRXKMDlgImpl&) = delete;
    CRXKMDlgImpl& operator=(const CRXKMDlgImpl&) = delete;

    // The menu becomes the open one (installing the hook once); null removes the hook.
    void SetActiveMenu(CRXKMPopupMenu* pMenu);
    // A press at the screen point; TRUE: it was used up.
    BOOL ProcessMouseClick(CPoint point);
    BOOL PreTranslateMessage(MSG* pMsg);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void OnActivate(UINT nState, CWnd* pWndOther);
    // Turns the flag into the caption state to draw.
    void OnNcActivate(BOOL& bActive);

    // When the window is a toolkit dialog or property page, it gets the menu (or null).
    static void SetActiveMenuOf(CWnd* pWnd, CRXKMPopupMenu* pMenu);
    // The dialog whose menu this was lets it go (and its hook).
    static void OnMenuDestroyed(CRXKMPopupMenu* pMenu);
    static CRXKMPopupMenu* GetActiveMenu() { return m_pMenuDlgImpl; }
    static BOOL IsHookInstalled() { return m_hookMouse != nullptr; }

protected:
    static LRESULT DlgMouseProc(int nCode, WPARAM wParam, LPARAM lParam);
    // The open menu, while its window still exists.
    static CRXKMPopupMenu* OpenMenu();

    CWnd& m_Dlg;
    BOOL m_bKeepCaptionActive = FALSE;

    static CRXKMPopupMenu* m_pMenuDlgImpl;
    static HHOOK m_hookMouse;
    static CRXKMDlgImpl* m_pDlgImpl;
};
