#pragma once
// What the toolkit frames share: the link to their dock manager, the window placement that
// returns on the next start, and the frame's part of saving and loading the user-interface
// state.

#include "platform/afx/FrameWnd.h"

#include <vector>

class CRXKMDockManager;
class CRXKMMenuBar;
class CRXKMPopupMenu;
class CRXKMToolBar;

class CRXKMFrameImpl {
public:
    explicit CRXKMFrameImpl(CFrameWnd* pFrame) : m_pFrame(pFrame) {}
    // Deletes the user and torn-off bars still held (their windows went with the frame).
    virtual ~CRXKMFrameImpl();
    CRXKMFrameImpl(const CRXKMFrameImpl&) = delete;
    CRXKMFrameImpl& operator=(const CRXKMFrameImpl&) = delete;

    void OnLoadFrame();
    // Outside customise mode, a menu bar whose menu is open leaves its menu mode.
    void OnDeactivateFrame();
    // Applies the stored placement to the creation structure: nothing stored means a
    // maximised start; a stored place on a monitor that is gone keeps the creation rectangle.
    void RestorePlacement(CREATESTRUCTW& cs);
    void OnCloseFrame();
    // The framework's own bar state of the frame, under the section's "ControlBars".
    void LoadFrameworkDockState(LPCWSTR lpszSectionName);
    void SaveFrameworkDockState(LPCWSTR lpszSectionName);
    // The dock manager's layout under the profile path, by the frame's resource id.
    void LoadDockState(LPCWSTR lpszProfileName);
    void ApplyDockState();
    void SaveDockState(LPCWSTR lpszProfileName);

    // A toolbar of the user's with the first free id of the range, floating in the middle of
    // the screen; with no free id (or no range) the limit is told and the answer is null.
    CRXKMToolBar* CreateUserToolbar(LPCWSTR lpszName);
    // Only a bar of the user list: its stored state goes, its window and object too.
    BOOL DeleteUserToolbar(CRXKMToolBar* pToolBar);
    BOOL IsUserToolbarId(const CWnd* pWnd) const;
    const std::vector<CRXKMToolBar*>& GetUserToolbars() const { return m_listUserDefinedToolbars; }
    // The stored toolbars of the range replace the present ones, docked where they were; an id
    // with nothing usable stored (missing or damaged) makes no bar.
    void LoadUserToolbars();
    // Bars of other frames, when asked, are left out.
    void SaveUserToolbars(BOOL bFrameBarsOnly = FALSE);

    // ---- Bars torn off from menus, owned here and kept under "ControlBars-TearOff-<n>"
    void AddTearOffBar(CRXKMToolBar* pBar);
    // Forgets the bar (the caller destroys it); FALSE when it is not a torn-off bar.
    BOOL RemoveTearOffBar(CWnd* pBar);
    const std::vector<CRXKMToolBar*>& GetTearOffBars() const { return m_listTearOffToolbars; }
    // The stored bars replace the present ones; loading stops at the first key that is missing
    // or damaged, or whose "State" is not a toolbar.
    void LoadTearOffBars();
    // The keys left from before go first; bars of other frames, when asked, keep their numbers.
    void SaveTearOffBars(BOOL bFrameBarsOnly = FALSE);

    // The menu bar takes the frame's menu as its default menu, and the frame shows no menu of
    // its own from then on.
    void AttachMenuBar(CRXKMMenuBar* pMenuBar);
    CRXKMMenuBar* GetMenuBar() const { return m_pMenuBar; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    void SetDefaultMenu(HMENU hMenu) { m_hDefaultMenu = hMenu; }
    // Alt released alone: the keyboard focus goes to the menu bar, or back to the frame when
    // the menu bar has it. FALSE without a menu bar.
    BOOL ToggleMenuBarFocus();
    // ---- While a toolkit popup menu is open
    // The keys go to the open popup menu (TRUE); the default flag, when given, is set.
    BOOL ProcessKeyDown(UINT nChar, BOOL* pbProcessAccel = nullptr);
    // Alt with a letter: the menu bar's mnemonics first, then those of the frame's other
    // visible toolbars (only print-preview bars during preview). TRUE: taken.
    BOOL ProcessMenuChar(UINT nChar);
    // A click on a popup's shadow or on the button that opened it closes the popup and is
    // swallowed; a click elsewhere outside closes the chain (unless a command runs) and goes
    // on. TRUE: swallowed.
    BOOL ProcessMouseClick(UINT uiMsg, CPoint point, HWND hwnd);
    // Moves outside the open popup are swallowed, except over the bars of its chain.
    BOOL ProcessMouseMove(CPoint point);
    // Makes the menu the one that gets the keys; the menu bar that opened the chain takes the
    // keyboard focus. Always TRUE.
    BOOL SetActivePopupMenu(CRXKMPopupMenu* pMenu);
    CRXKMPopupMenu* GetActivePopupMenu() const;
    // The routing of a frame's pre-translation while a popup menu is open; TRUE: consumed.
    BOOL PreTranslatePopupMessage(MSG* pMsg);

    CFrameWnd* GetFrame() const { return m_pFrame; }
    CRXKMDockManager* m_pDockManager = nullptr;
    UINT m_nIDDefaultResource = 0;
    // The ids the frame keeps for user toolbars, set before the frame loads; unset (the
    // default) it allows none.
    UINT m_uiUserToolbarFirst = static_cast<UINT>(-1);
    UINT m_uiUserToolbarLast = static_cast<UINT>(-1);

private:
    // Whether Alt with the key is an accelerator of the frame or its active frame.
    bool IsAccelerator(UINT nChar) const;
    CRXKMMenuBar* m_pMenuBar = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    CFrameWnd* m_pFrame;
    // A new user toolbar window with the id, not yet placed; null when it cannot be made.
    CRXKMToolBar* MakeUserToolbar(UINT uiId);
    // Where the user toolbars keep their state; empty: each bar's own default section.
    CString m_strBarStateProfile;
    std::vector<CRXKMToolBar*> m_listUserDefinedToolbars;
    std::vector<CRXKMToolBar*> m_listTearOffToolbars;
};
