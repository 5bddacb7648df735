#pragma once
// The demo's main window: a toolkit MDI frame with a status bar (one stretch pane), a menu bar
// (the frame's menu, and one menu per kind of document window), the program's four toolbars
// docked at the top and three kinds of document window, opened maximised: the look gallery, an
// empty plan, and the tab controls with a row of toolkit buttons, and at the bottom a tabbed
// toolbar. It says when a drag of a bar ends ("rows top …|… left …", the bars' names per row),
// when a bar floats or docks again, when the frame was sized ("frame W H"), which toolbar command
// ran ("command N") and which tool tip showed ("tooltip TEXT"). Its docking panes (DemoPanes)
// report their groups' trees when they change ("tree …") and their sizes when a slider was
// dragged ("resized …"). Panes of every side may auto-hide: a pane says when it hid behind its
// button ("hidden …"), when it has slid back into its edge ("slid in …") and when it has slid
// out again ("shown …"). With the periphery on it
// also has a toolbar with an edit box, a combo box and a drop-down button, a Customise command
// in File, and Alt-drags of buttons; a drag that moved buttons reports every toolbar's commands
// ("buttons Main Toolbar:57600,…|View:…").

#include "tests/toolkit/demo/program/DemoPanes.h"
#include "tests/toolkit/demo/program/DemoShortcuts.h"
#include "tests/toolkit/demo/program/DemoToolBar.h"
#include "toolkit/bars/RXKMDropDownToolBar.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/docking/RXKMTabbedToolbar.h"

#include <functional>
#include <memory>
#include <vector>

class CLookGalleryWnd;
class CRXKMColorMenuButton;
class CRXKMWorkspace;

class CDemoFrame : public CRXKMMDIFrameWnd {
public:
    explicit CDemoFrame(std::function<void(const CString&)> report);
    ~CDemoFrame() override;

    BOOL CreateDemo(const CRect& rect);
    // Every optional manager of the workspace on, the tear-off range included, with the demo's
    // context menu and one view registered.
    static void EnablePeripheryManagers(CRXKMWorkspace& workspace);
    // Set before the frame is created: the periphery bar, the Customise command, Alt-drags.
    static bool m_bPeriphery;
    static constexpr UINT kCustomiseCommand = 32910;
    // View's "Customize..." opens the customise sheet; the second one with context help.
    static constexpr UINT kCustomizeSheetCommand = 32911;
    static constexpr UINT kCustomizeHelpCommand = 32912;
    static constexpr UINT kUserToolbarFirst = 0xEB00;
    static constexpr UINT kEditCommand = 32900;
    static constexpr UINT kComboCommand = 32901;
    static constexpr UINT kPeripheryBarId = 0xEA3A;
    static constexpr UINT kDropDownSourceId = 0xEA3B;
    // The colour menu button of the periphery bar and the bar its popup tears off into.
    static constexpr UINT kColourCommand = 32902;
    static constexpr UINT kColourBarId = 0xEA3C;
    CString DescribeButtons() const;
    // 0: the look gallery, 1: an empty plan, 2: tab controls and buttons.
    CMDIChildWnd* OpenDocument(int nKind);
    CLookGalleryWnd* GetGallery() const { return m_pGallery; }
    // The menu of a kind of document window (see OpenDocument).
    HMENU GetDocumentMenu(int nKind) const { return m_documentMenus[nKind]; }
    CDemoToolBar* GetBar(size_t nIndex) const { return m_bars[nIndex].get(); }
    size_t GetBarCount() const { return m_bars.size(); }
    CRXKMStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CRXKMMenuBar& GetMenuBar() { return m_wndMenuBar; }
    CString DescribeRows() const;
    // Where everything of the docking layout stands ("places A 0 0 10 10|B …"): every shown bar
    // of the layout (dock bars and their toolbars, sliders, panes, the caption bar) in the
    // frame's client coordinates and every shown floating frame on the screen, sorted, so that
    // two runs compare.
    CString DescribePlaces() const;
    // Set before the frame is made: each changed tree is followed by the places.
    static bool m_bReportPlaces;
    // Once the demo said it is ready, trees changed without a layout of the frame (a pane
    // floated, say) are told when the demo is next idle.
    void ReportTreesWhenIdle();
    const CDemoPanes& GetPanes() const { return m_panes; }
    CDemoShortcuts& GetShortcuts() { return m_shortcuts; }
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Says which items a popup menu opens with ("menu A|B|-|C").
    BOOL BeforeShowPopupMenu(CRXKMPopupMenu* pMenu) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnExitSizeMove();
    afx_msg void OnDestroy();
    afx_msg void OnToolbarCommand(UINT nID);
    afx_msg void OnUpdateToolbarCommand(CCmdUI* pCmdUI);
    afx_msg void OnCustomise();
    afx_msg void OnColour();
    afx_msg LRESULT OnGetDocumentColours(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomizeSheet(UINT nID);
    // The View menu's first part as the toolbars' context menu, at the point in lParam.
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    // Panes floated or docked without a layout of the frame are told here, once idle.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::function<void(const CString&)> m_report;
    CRXKMStatusBar m_wndStatusBar;
    CRXKMMenuBar m_wndMenuBar;
    // The menus of the three kinds of document window, shared by their windows.
    HMENU m_documentMenus[3] = {};
    std::vector<std::unique_ptr<CDemoToolBar>> m_bars;
    // The periphery: the source of the drop-down button (never shown) and the bar.
    CRXKMDropDownToolBar m_dropDownSource;
    BOOL CreatePeriphery();
    // Fill colours: automatic, the default palette, the document's colours and more; the
    // popup tears off into a colour bar.
    CRXKMColorMenuButton* CreateColourButton();
    CLookGalleryWnd* m_pGallery = nullptr;
    CDemoPanes m_panes;
    CDemoShortcuts m_shortcuts;
    // At the bottom: a tabbed toolbar of two toolbars.
    CRXKMTabbedToolbar m_tabbedToolbar;
    std::vector<std::unique_ptr<CRXKMToolBar>> m_tabbedBars;
    CString m_strLastTree;
    // Says the panes' trees when they changed since they were last said.
    void ReportTreeIfChanged();
    BOOL m_bIdleReports = FALSE;
    BOOL m_bSliderReleased = FALSE;
};
