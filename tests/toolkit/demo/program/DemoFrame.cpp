/*
 * Builds the demo's main window and turns what happens in it into lines of text for one report
 * callback. CreateDemo creates the window, and OnCreate then makes the status bar, menu bar,
 * toolbars, tabbed toolbar and panes in that order; the saved layout is loaded only after that.
 * The text of the pane tree is remembered and compared after each layout, and at idle time once
 * that is asked for, so a tree line goes out only when it differs. The Describe methods read the
 * live bars each time and keep no copy. The callback may be empty, so it is tested before it is
 * used here.
 */
#include "tests/toolkit/demo/program/DemoFrame.h"

#include "tests/toolkit/demo/program/DemoPeriphery.h"

#include "tests/toolkit/demo/program/DemoPrintView.h"
#include "tests/toolkit/demo/program/DemoTabsView.h"
#include "tests/toolkit/demo/program/LookGallery.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Dc.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"
#include "tests/toolkit/demo/program/resources/resource.h"
#include "toolkit/bars/RXKMContextMenuManager.h"
#include "toolkit/bars/RXKMDropDownToolbarButton.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"
#include "toolkit/bars/RXKMMouseManager.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMToolbarComboBoxButton.h"
#include "toolkit/bars/RXKMToolbarEditBoxButton.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/customize/RXKMColorMenuButton.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"
#include "toolkit/docking/RXKMSlider.h"

#include <algorithm>
#include <string>
#include <utility>

#include <iterator>

// The first three command ranges have matching update ranges, so a new range of toolbar commands
// needs both entries if its state is to be set here; 32900 and 32901 have a command entry only.
// The sheet's range shares one handler that looks at nID, so kCustomizeSheetCommand must not be
// greater than kCustomizeHelpCommand.
BEGIN_MESSAGE_MAP(CDemoFrame, CRXKMMDIFrameWnd)
ON_WM_CREATE()
ON_WM_EXITSIZEMOVE()
ON_WM_DESTROY()
ON_COMMAND_RANGE(57600, 57609, &CDemoFrame::OnToolbarCommand)
ON_COMMAND_RANGE(57634, 57644, &CDemoFrame::OnToolbarCommand)
ON_COMMAND_RANGE(32806, 32880, &CDemoFrame::OnToolbarCommand)
ON_UPDATE_COMMAND_UI_RANGE(57600, 57609, &CDemoFrame::OnUpdateToolbarCommand)
ON_UPDATE_COMMAND_UI_RANGE(57634, 57644, &CDemoFrame::OnUpdateToolbarCommand)
ON_UPDATE_COMMAND_UI_RANGE(32806, 32880, &CDemoFrame::OnUpdateToolbarCommand)
ON_COMMAND_RANGE(32900, 32901, &CDemoFrame::OnToolbarCommand)
ON_COMMAND(CDemoFrame::kCustomiseCommand, &CDemoFrame::OnCustomise)
ON_COMMAND_RANGE(CDemoFrame::kCustomizeSheetCommand, CDemoFrame::kCustomizeHelpCommand,
                 &CDemoFrame::OnCustomizeSheet)
ON_REGISTERED_MESSAGE(RXKTOOLBAR_POPUPMENU, &CDemoFrame::OnToolbarContextMenu)
ON_COMMAND(CDemoFrame::kColourCommand, &CDemoFrame::OnColour)
ON_REGISTERED_MESSAGE(RXKTOOLBAR__GETDOCUMENTCOLORS, &CDemoFrame::OnGetDocumentColours)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CDemoFrame::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// The program's toolbars: resource, control id and the string of the name.
// The last one, once floating, can be closed and rolls up to its caption when the mouse leaves.
struct ToolbarSpec {
    UINT resource;
    UINT id;
    UINT name;
    // Style bits added to the bar's control bar style after it is created; 0 adds nothing.
    DWORD extra;
};

// The bars are created and docked in this order. Their ids run from 0xEA31 to 0xEA34, and OnCreate
// uses 0xEA35 to 0xEA37 for the tabbed toolbar and its two tabs, so a new entry must keep clear of
// those.
const ToolbarSpec kToolbars[] = {
    {128, 0xEA31, 1, 0},
    {174, 0xEA32, 160, 0},
    {176, 0xEA33, 161, 0},
    {178, 0xEA34, 162, RXKM_CBRS_CLOSE | RXKM_CBRS_ROLLUP},
};

// WS_CHILD, WS_VISIBLE, a gripper, docked at the top with a bottom border, prompts on hover,
// tool tips, and a length that follows its place.
constexpr DWORD kToolbarStyle = 0x50402834;
// The user tools' menu entry, then the ten commands of their range.
constexpr UINT kUserToolsEntry = 41100;

} // namespace

bool CDemoFrame::m_bPeriphery = false;
bool CDemoFrame::m_bReportPlaces = false;

CDemoFrame::CDemoFrame(std::function<void(const CString&)> report) : m_report(std::move(report)) {}

// The id ranges must not overlap: tear-off menus take 41000 to 41009, the user tools' entry is
// 41100 and the tools are 41101 to 41110. The double-click command 57600 lies in a range that
// OnToolbarCommand reports.
void CDemoFrame::EnablePeripheryManagers(CRXKMWorkspace& workspace) {
    workspace.EnableKeyboardManager();
    workspace.EnableMouseManager();
    workspace.EnableTearOffMenus(41000, 41009);
    workspace.EnableUserTools(kUserToolsEntry, kUserToolsEntry + 1, kUserToolsEntry + 10);
    if (workspace.EnableContextMenuManager()) {
        RXKMGetContextMenuManager()->AddMenu(L"Toolbars", IDR_DEMO_TOOLBARS);
    }
    if (CRXKMMouseManager* mouse = RXKMGetMouseManager()) {
        mouse->AddView(1, L"Plan");
        mouse->SetViewDblClickCommand(1, 57600);
    }
}

// The frame loads these menus in OnCreate and lends them to its document windows through
// m_hMenuShared, so it must keep them until it goes itself. A slot is null when its menu could not
// be loaded.
CDemoFrame::~CDemoFrame() {
    for (HMENU menu : m_documentMenus) {
        if (menu != nullptr) {
            ::DestroyMenu(menu);
        }
    }
}

BOOL CDemoFrame::CreateDemo(const CRect& rect) {
    // The customise sheet's New makes toolbars with these ids.
    m_Impl.m_uiUserToolbarFirst = kUserToolbarFirst;
    m_Impl.m_uiUserToolbarLast = kUserToolbarFirst + 9;
    if (!Create(nullptr, L"Pellmark toolkit demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect,
                nullptr, MAKEINTRESOURCEW(IDR_DEMO_FRAME))) {
        return FALSE;
    }
    if (m_bPeriphery && !AddPeripheryPieces(*this)) {
        return FALSE;
    }
    // The layout the last run left (floating bars included) comes back once the bars exist;
    // changes of the panes' trees are reported from then on.
    m_Impl.OnLoadFrame();
    m_shortcuts.ShowPages();
    // While this text is empty, ReportTreeIfChanged and RecalcLayout return without a report.
    // Setting it last keeps the layouts of the start-up silent and makes the restored layout the
    // one that later changes are compared with.
    m_strLastTree = m_panes.Describe();
    return TRUE;
}

// A return of -1 makes the window's creation fail, which CreateDemo passes on as FALSE.
int CDemoFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMMDIFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // The status bar first: the dock bars then lie inside it.
    const UINT indicators[] = {0};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 1)) {
        return -1;
    }
    m_wndStatusBar.SetPaneText(0, L"Ready");
    // Panes of every side may hide behind buttons at the frame's edges.
    if (!EnableDocking(CBRS_ALIGN_ANY) || !GetDockManager()->EnableAutoHideBars(CBRS_ALIGN_ANY)) {
        return -1;
    }
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_DEMO_FRAME));
    if (m_bPeriphery) {
        // A static member of the toolbar class, so one assignment covers all toolbars.
        CRXKMToolBar::m_bAltCustomization = TRUE;
        ::InsertMenuW(::GetSubMenu(::GetMenu(m_hWnd), 0), 2, MF_BYPOSITION | MF_STRING,
                      kCustomiseCommand, L"C&ustomise");
    }
    // The menu bar first: it takes the top row alone, above the toolbars.
    if (!m_wndMenuBar.Create(this, 0x50402808, AFX_IDW_MENUBAR)) {
        return -1;
    }
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar);
    // The order must match nKind in OpenDocument, which uses it as the index: 0 is the gallery, 1
    // the plan and 2 the tabs.
    const UINT documentMenus[] = {IDR_DEMO_GALLERY, IDR_DEMO_PLAN, IDR_DEMO_TABS};
    for (size_t i = 0; i < std::size(documentMenus); ++i) {
        m_documentMenus[i] =
            ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(documentMenus[i]));
    }
    for (const ToolbarSpec& spec : kToolbars) {
        // The lambdas capture the frame and build their line when called, so they describe the
        // bars as they are at that moment. They must not be called once the frame is gone.
        auto bar = std::make_unique<CDemoToolBar>(
            [this] {
                if (m_report) {
                    m_report(DescribeRows());
                }
            },
            m_report,
            [this] {
                if (m_report) {
                    m_report(DescribeButtons());
                }
            });
        if (!bar->Create(this, kToolbarStyle, spec.id) ||
            !bar->LoadToolBar(spec.resource, 0, 0, FALSE)) {
            return -1;
        }
        CString name;
        name.LoadString(spec.name);
        bar->SetWindowText(name);
        bar->EnableCustomizeButton(TRUE);
        bar->SetControlBarStyle(bar->GetControlBarStyle() | spec.extra);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(bar.get());
        // m_bars owns the bar, while the docking code was given a plain pointer. The order of this
        // list is also the order in which DescribeButtons names the bars.
        m_bars.push_back(std::move(bar));
    }
    if (m_bPeriphery && !CreatePeriphery()) {
        return -1;
    }
    // kToolbarStyle already holds the top alignment bit, 0x2000. The alignment bits are cleared
    // first, as adding the bottom bit alone would leave the bar with two sides.
    if (!m_tabbedToolbar.CreateEx(this, (kToolbarStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_BOTTOM,
                                  0xEA35, 1)) {
        return -1;
    }
    m_tabbedToolbar.SetWindowText(L"Tabbed toolbar");
    const std::pair<UINT, LPCWSTR> tabs[] = {{174, L"View"}, {176, L"Task"}};
    UINT id = 0xEA36;
    for (const auto& [resource, name] : tabs) {
        auto bar = std::make_unique<CRXKMToolBar>();
        if (!bar->Create(this, kToolbarStyle, id++) || !bar->LoadToolBar(resource, 0, 0, FALSE)) {
            return -1;
        }
        bar->SetWindowText(name);
        // The ids count up from 0xEA36, so the last argument is true for the View bar and false
        // for Task, which has 0xEA37.
        m_tabbedToolbar.AddTab(bar.get(), TRUE, bar->GetDlgCtrlID() == 0xEA36);
        m_tabbedBars.push_back(std::move(bar));
    }
    m_tabbedToolbar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_tabbedToolbar, RXKM_IDW_DOCKBAR_BOTTOM);
    m_panes.SetReport(m_report);
    // The panes come first because the shortcuts are given pane 0. If the panes fail, the second
    // call is not made.
    if (!m_panes.Create(this) || !m_shortcuts.Create(this, m_panes.GetPane(0))) {
        return -1;
    }
    return 0;
}

BOOL CDemoFrame::CreatePeriphery() {
    // Created without WS_VISIBLE, as this toolbar only supplies the buttons for the Views
    // drop-down below. That button is given its address, so it is a member and not a local.
    if (!m_dropDownSource.Create(this, WS_CHILD | CBRS_TOP, kDropDownSourceId) ||
        !m_dropDownSource.LoadToolBar(174, 0, 0, TRUE)) {
        return FALSE;
    }
    m_dropDownSource.SetOwner(this);
    auto bar = std::make_unique<CDemoToolBar>(
        [this] {
            if (m_report) {
                m_report(DescribeRows());
            }
        },
        m_report,
        [this] {
            if (m_report) {
                m_report(DescribeButtons());
            }
        });
    if (!bar->Create(this, kToolbarStyle, kPeripheryBarId)) {
        return FALSE;
    }
    bar->InsertButton(new CRXKMToolbarEditBoxButton(kEditCommand, -1, ES_AUTOHSCROLL, 120));
    auto* combo = new CRXKMToolbarComboBoxButton(kComboCommand, -1, CBS_DROPDOWN, 90);
    for (LPCWSTR zoom : {L"50%", L"100%", L"200%"}) {
        combo->AddItem(zoom);
    }
    // The index counts from 0, so the box starts with 100%.
    combo->SelectItem(1, FALSE);
    bar->InsertButton(combo);
    bar->InsertButton(new CRXKMDropDownToolbarButton(L"Views", &m_dropDownSource));
    bar->InsertButton(CreateColourButton());
    bar->SetWindowText(L"Periphery");
    bar->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(bar.get());
    m_bars.push_back(std::move(bar));
    return TRUE;
}

// Two bars named A and B, where A holds 57600, a separator and 57601 and B holds 32806, give
// "buttons A:57600,57601|B:32806". A bar without any button that counts still appears, as its name
// and a colon.
CString CDemoFrame::DescribeButtons() const {
    CString line = L"buttons ";
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const CDemoToolBar& bar = *m_bars[i];
        CString name;
        bar.GetWindowText(name);
        if (i > 0) {
            line += L"|";
        }
        line += name + L":";
        bool first = true;
        for (int b = 0; b < bar.GetButtonCount(); ++b) {
            const CRXKMToolbarButton* button = bar.GetButton(b);
            // Separators and buttons without a command of their own are left out; an id of -1
            // would otherwise print as 4294967295. The comma depends on the flag and not on the
            // index, since the first buttons may be skipped.
            if ((button->m_nStyle & TBBS_SEPARATOR) != 0 || button->m_nID == 0 ||
                button->m_nID == static_cast<UINT>(-1)) {
                continue;
            }
            CString id;
            id.Format(first ? L"%u" : L",%u", button->m_nID);
            line += id;
            first = false;
        }
    }
    return line;
}

// The mode belongs to the toolbar class, so one command switches it for all bars. The report names
// the state after the switch.
void CDemoFrame::OnCustomise() {
    const BOOL on = !CRXKMToolBar::IsCustomizeMode();
    CRXKMToolBar::SetCustomizeMode(on);
    if (m_report) {
        m_report(on ? L"customise on" : L"customise off");
    }
}

// Only one sheet is wanted at a time: if g_pWndCustomize is set, that sheet is activated and
// nothing is created. The help command opens the same sheet with the kNoHelp bit cleared and
// kContextHelp added.
void CDemoFrame::OnCustomizeSheet(UINT nID) {
    if (g_pWndCustomize != nullptr) {
        g_pWndCustomize->SetActiveWindow();
        return;
    }
    UINT flags = 0x1F;
    if (nID == kCustomizeHelpCommand) {
        flags = (flags & ~CRXKMToolbarCustomize::kNoHelp) | CRXKMToolbarCustomize::kContextHelp;
    }
    auto* sheet = new CRXKMToolbarCustomize(this, TRUE, flags);
    sheet->EnableUserDefinedToolbars(TRUE);
    if (!sheet->Create()) {
        delete sheet;
    }
}

void CDemoFrame::OnDestroy() {
    // Saved before the base class handles the message, while the frame's child windows still
    // exist.
    m_shortcuts.Save();
    CRXKMMDIFrameWnd::OnDestroy();
}

void CDemoFrame::ReportTreeIfChanged() {
    if (m_strLastTree.IsEmpty() || !m_report) {
        return;
    }
    const CString tree = m_panes.Describe();
    if (tree != m_strLastTree) {
        // Stored before it is sent, so if the callback leads to another layout, the same tree is
        // not reported twice.
        m_strLastTree = tree;
        m_report(tree);
        if (m_bReportPlaces) {
            m_report(DescribePlaces());
        }
    }
}

// Takes the present tree as the starting point, so only changes made after this call are reported.
// From then on the idle handler also catches changes that no layout of the frame followed.
void CDemoFrame::ReportTreesWhenIdle() {
    m_strLastTree = m_panes.Describe();
    m_bIdleReports = TRUE;
}

LRESULT CDemoFrame::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CRXKMMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    if (m_bIdleReports) {
        ReportTreeIfChanged();
    }
    return result;
}

void CDemoFrame::RecalcLayout(BOOL bNotify) {
    CRXKMMDIFrameWnd::RecalcLayout(bNotify);
    if (m_strLastTree.IsEmpty() || !m_report) {
        return;
    }
    ReportTreeIfChanged();
    // The flag is cleared at the first layout after the release, so the sizes go out once for each
    // release. They are sent without a comparison, whether or not the tree line changed.
    if (m_bSliderReleased) {
        m_bSliderReleased = FALSE;
        m_report(m_panes.DescribeSizes());
    }
}

BOOL CDemoFrame::PreTranslateMessage(MSG* pMsg) {
    // A slider moves its panes when the button goes up; the layout that follows reports them.
    if (pMsg->message == WM_LBUTTONUP &&
        dynamic_cast<CRXKMSlider*>(CWnd::FromHandlePermanent(pMsg->hwnd)) != nullptr) {
        m_bSliderReleased = TRUE;
    }
    return CRXKMMDIFrameWnd::PreTranslateMessage(pMsg);
}

// nKind must be 0, 1 or 2, as it indexes m_documentMenus unchecked. If the gallery or the tabs
// view cannot be created, the child window is destroyed again and the result is null.
CMDIChildWnd* CDemoFrame::OpenDocument(int nKind) {
    auto* child = new CRXKMMDIChildWnd;
    child->m_hMenuShared = m_documentMenus[nKind];
    if (!child->Create(nullptr, nKind == 0 ? L"Look gallery" : L"Plan1",
                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW,
                       CRect(0, 0, 400, 300), this)) {
        return nullptr;
    }
    CRect client;
    child->GetClientRect(client);
    if (nKind == 2) {
        auto* tabs = new CDemoTabsView;
        if (!tabs->CreateView(child, AFX_IDW_PANE_FIRST)) {
            child->DestroyWindow();
            return nullptr;
        }
        child->SetWindowText(L"Tabs and buttons");
    } else if (nKind == 0) {
        // Points to the gallery opened last, and goes back to null if its window cannot be
        // created.
        m_pGallery = new CLookGalleryWnd(m_report);
        if (!m_pGallery->CreateGallery(child, AFX_IDW_PANE_FIRST)) {
            m_pGallery = nullptr;
            child->DestroyWindow();
            return nullptr;
        }
    } else {
        auto* view = new CDemoPrintView;
        view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, child, AFX_IDW_PANE_FIRST);
        child->SetActiveView(view);
    }
    child->MDIMaximize();
    child->MDIActivate();
    child->BringWindowToTop();
    // The views have the id AFX_IDW_PANE_FIRST, to which a frame's layout gives the space its bars
    // leave, so this fits the view to the maximised child.
    child->RecalcLayout();
    return child;
}

// Rows are parted by "|" and the bars in a row by commas. With A in the first top row, B and C in
// the second and nothing at the left, the line is "rows top A|B,C left " with a space at its end.
CString CDemoFrame::DescribeRows() const {
    CString line = L"rows";
    auto* self = const_cast<CDemoFrame*>(this);
    for (const auto& [alignment, name] :
         {std::pair<DWORD, LPCWSTR>{CBRS_ALIGN_TOP, L"top"}, {CBRS_ALIGN_LEFT, L"left"}}) {
        CRXKMDockBar* dockBar = self->GetDockManager()->FindDockBarByAlignment(alignment, TRUE);
        line += L" ";
        line += name;
        line += L" ";
        bool firstRow = true;
        for (const CRXKMDockBarRow* row : dockBar->GetRows()) {
            if (!firstRow) {
                line += L"|";
            }
            firstRow = false;
            bool firstBar = true;
            for (const CRXKMControlBar* bar : row->GetBars()) {
                CString text;
                bar->GetWindowText(text);
                if (!firstBar) {
                    line += L",";
                }
                firstBar = false;
                line += text;
            }
        }
    }
    return line;
}

// Lists each visible bar as its title and the four edges of its rectangle. Docked bars are given
// in the frame's client coordinates, floating frames in screen coordinates. A window without a
// title appears under its class name.
CString CDemoFrame::DescribePlaces() const {
    auto* self = const_cast<CDemoFrame*>(this);
    const auto name = [](const CWnd* wnd) {
        CString text;
        wnd->GetWindowText(text);
        return text.IsEmpty() ? CString(wnd->GetRuntimeClass()->m_lpszClassName) : text;
    };
    std::vector<std::wstring> places;
    const auto add = [&places](const CString& title, const CRect& rect) {
        CString place;
        place.Format(L"%s %d %d %d %d", title.GetString(), rect.left, rect.top, rect.right,
                     rect.bottom);
        places.emplace_back(place.Str());
    };
    const auto addShown = [&](const CWnd* wnd) {
        if (wnd->IsWindowVisible()) {
            CRect rect;
            wnd->GetWindowRect(rect);
            ScreenToClient(rect);
            add(name(wnd), rect);
        }
    };
    CRXKMDockManager* manager = self->GetDockManager();
    for (const CRXKMBaseControlBar* bar : manager->GetControlBars()) {
        addShown(bar);
        // The toolbars in the dock bars' rows.
        if (const auto* dockBar = dynamic_cast<const CRXKMDockBar*>(bar)) {
            for (const CRXKMControlBar* docked : dockBar->GetDockedBars()) {
                addShown(docked);
            }
        }
    }
    for (const CRXKMMiniFrameWnd* mini : manager->GetMiniFrames()) {
        if (mini->IsWindowVisible()) {
            CRect rect;
            mini->GetWindowRect(rect);
            // A frame's own title follows how its panes came together; its rectangle counts.
            add(L"floating", rect);
        }
    }
    // Sorted as text, so the line does not depend on the order in which the dock manager keeps its
    // bars.
    std::sort(places.begin(), places.end());
    CString line = L"places";
    for (size_t i = 0; i < places.size(); ++i) {
        line += (i == 0 ? L" " : L"|") + CString(places[i].c_str());
    }
    return line;
}

// Called when the user's drag of the window or its border ends, so a whole drag gives one line,
// such as "frame 800 600". The size includes the window's borders and caption.
void CDemoFrame::OnExitSizeMove() {
    CRXKMMDIFrameWnd::OnExitSizeMove();
    CRect window;
    GetWindowRect(window);
    CString line;
    line.Format(L"frame %d %d", window.Width(), window.Height());
    if (m_report) {
        m_report(line);
    }
}

CRXKMColorMenuButton* CDemoFrame::CreateColourButton() {
    auto* button = new CRXKMColorMenuButton(kColourCommand, L"Fill");
    // The colours of the system's default palette, four rows of five.
    button->SetColumnsNumber(5);
    button->EnableAutomaticButton(L"Automatic", ::GetSysColor(COLOR_BTNTEXT));
    button->EnableOtherButton(L"More Colors...");
    button->EnableDocumentColors(L"Document's Colors");
    button->EnableTearOff(kColourBarId, 5, 2);
    // The button borrows the picture of command 32812.
    button->SetImage(CRXKMToolBar::GetDefaultImage(32812));
    button->m_bImage = TRUE;
    return button;
}

// Finds the button through the toolbars' list for the command, as the frame keeps no pointer to
// it. A COLORREF has blue in its high byte, so RGB(255, 153, 0) is reported as "colour 0099FF".
// Without a button the line says FFFFFF, the same as for white.
void CDemoFrame::OnColour() {
    CObList buttons;
    CRXKMToolBar::GetCommandButtons(kColourCommand, buttons);
    const auto* button =
        buttons.IsEmpty() ? nullptr : dynamic_cast<CRXKMColorMenuButton*>(buttons.GetHead());
    CString line;
    line.Format(L"colour %06X", button != nullptr ? button->GetColor() & 0xFFFFFF : 0xFFFFFF);
    if (m_report) {
        m_report(line);
    }
}

// lParam must point to the sender's vector; the colours are added behind whatever it already
// holds.
LRESULT CDemoFrame::OnGetDocumentColours(WPARAM /*wParam*/, LPARAM lParam) {
    // The plan's bar colours stand for the colours a document uses.
    auto* colours = reinterpret_cast<std::vector<COLORREF>*>(lParam);
    colours->push_back(RGB(0, 102, 204));
    colours->push_back(RGB(255, 153, 0));
    colours->push_back(RGB(51, 153, 51));
    return 0;
}

void CDemoFrame::OnToolbarCommand(UINT nID) {
    CString line;
    line.Format(L"command %u", nID);
    if (m_report) {
        m_report(line);
    }
}

void CDemoFrame::OnUpdateToolbarCommand(CCmdUI* pCmdUI) {
    // Nothing to paste, undo or redo in the demo; its plan shows the Gantt chart.
    pCmdUI->Enable(pCmdUI->m_nID != 57637 && pCmdUI->m_nID != 57643 && pCmdUI->m_nID != 57644);
    // Set at every update, and a click on the command is only reported, so the check mark stays.
    if (pCmdUI->m_nID == 32849) {
        pCmdUI->SetCheck(1);
    }
}

BOOL CDemoFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == TTN_SHOW && m_report) {
        m_report(L"tooltip " + CRXKMToolBar::GetLastTooltipText());
    }
    return CRXKMMDIFrameWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CDemoFrame::OnToolbarContextMenu(WPARAM, LPARAM lParam) {
    // RemoveMenu detaches the submenu without destroying it. It has to come before DestroyMenu,
    // which would otherwise destroy the submenu that the popup was given along with its parent.
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_DEMO_TOOLBARS));
    HMENU first = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
    if (first != nullptr) {
        ::RemoveMenu(menu, 0, MF_BYPOSITION);
        auto* popup = new CRXKMPopupMenu;
        // Each half of lParam is a signed 16-bit position. On a screen to the left of the main one
        // x can be negative: 0xFFF6 must be read as -10 and not as 65526, which the cast to short
        // ensures.
        popup->Create(this, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                      first, FALSE, TRUE);
    }
    if (menu != nullptr) {
        ::DestroyMenu(menu);
    }
    if (m_report) {
        m_report(L"toolbar menu");
    }
    return 0;
}

// Reports the entries just before the menu appears, with "-" for a separator, for example "menu
// Cut|Copy|-|Paste". The result is TRUE with or without a report.
BOOL CDemoFrame::BeforeShowPopupMenu(CRXKMPopupMenu* pMenu) {
    if (m_report && pMenu != nullptr) {
        CString line = L"menu ";
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
            const CRXKMToolbarButton* item = pMenu->GetMenuBar()->GetButton(i);
            if (i > 0) {
                line += L"|";
            }
            line += (item->m_nStyle & TBBS_SEPARATOR) != 0 ? CString(L"-") : item->m_strText;
        }
        m_report(line);
    }
    return TRUE;
}
