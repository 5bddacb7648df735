#pragma once
// The toolkit's button bar. What exists of it so far is its class-wide part: the user options
// every toolbar and popup menu follows, saved and loaded as one registry section, the command
// usage counter, the lists of basic and forbidden commands, the customise mode, and the
// window messages through which bars, frames and the customise sheet talk.

#include "platform/base/List.h"
#include "platform/base/WinTypes.h"
#include "toolkit/bars/CmdUsageCount.h"

class CRXKMToolBarImages;

// Registered once at start-up under exactly these names (two of them misspelled, as every
// module of the process must spell them alike).
extern const UINT RXKTOOLBAR_POPUPMENU;
extern const UINT RXKTOOLBAR_CUSTOMIZE;
extern const UINT RXKTOOLBAR_CREATE;
extern const UINT RXKTOOLBAR_DELETE;
extern const UINT RXKTOOLBAR_CUSTOMIZEHELP;
extern const UINT RXKTOOLBAR_RESETTOOLBAR;
extern const UINT RXKTOOLBAR_RESETMENU;
extern const UINT RXKTOOLBAR_SHOWREGULARMENU;
extern const UINT RXKTOOLBAR_RESETCONTEXTMENU;
extern const UINT RXKTOOLBAR_RESETKEYBAORD;
extern const UINT RXKM_TOLBARCHANGEALIGN;

class CRXKMToolBar {
public:
    // "%sRXKToolbarParameters" under the profile path (section "RXKToolBars" by default).
    static BOOL SaveParameters(LPCWSTR lpszProfileName);
    static BOOL LoadParameters(LPCWSTR lpszProfileName);

    static void SetLargeIcons(BOOL bLargeIcons);
    static BOOL IsLargeIcons() { return m_bLargeIcons; }

    static BOOL IsCustomizeMode() { return m_bCustomizeMode; }
    // FALSE when the mode is unchanged.
    static BOOL SetCustomizeMode(BOOL bSet);
    static BOOL IsBasicCommand(UINT uiCmd);
    static void AddBasicCommand(UINT uiCmd);
    static BOOL IsCommandRarelyUsed(UINT uiCmd);

    // The menu text colour (−1: the global text colour); not saved.
    static COLORREF GetMenuTextColor();

    static BOOL m_bShowTooltips;
    static BOOL m_bShowShortcutKeys;
    static int m_AnimationType;
    static BOOL m_bRecentlyUsedMenus;
    static BOOL m_bMenuShadows;
    static BOOL m_bShowAllMenusAfterDelay;
    static COLORREF m_clrMenuText;
    static CCmdUsageCount m_UsageCount;
    static CList<UINT, UINT> m_lstBasicCommands;
    static CList<UINT, UINT> m_lstUnpermittedCommands;
    // The strip of images the user drew, kept in its own file; none unless the application
    // sets one.
    static CRXKMToolBarImages* m_pUserImages;

    // How far a checked button's light interior stays inside its border, and the colour of a
    // hot button's text (−1: the global text colour).
    static constexpr int m_nInteriorInset = 1;
    static COLORREF m_clrTextHot;

protected:
    static BOOL m_bLargeIcons;
    static BOOL m_bCustomizeMode;
};
