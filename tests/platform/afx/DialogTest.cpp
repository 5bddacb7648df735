// Dialogs of the class library as their user works them: values in the controls when the
// dialog opens, read back on OK, checked before it closes, left alone on Cancel; and what each
// window a program opens over its frame, a dialog or any other, tells window managers.

#include "AfxFixture.h"
#include "resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MiniFrameWnd.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/PropertySheet.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/Desktop.h"
#include "platform/user/MenuApi.h"
#include "platform/user/Window.h"
#include "platform/user/WindowKinds.h"
#include "platform/user/WindowTree.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform::afx::testing {
namespace {

// Plays a user working the class library's dialogs. A test hands a script or a window-open
// callback to the harness first and opens the dialog afterwards, because a modal call returns only
// once that script or callback has closed the dialog. SettingsDialog is the usual subject: its
// data exchange moves six members to and from the controls, and its event list shows what it heard
// and when. DialogTest supplies the application and a visible frame that serves as owner. The last
// tests turn from values to windows: where each dialog opens, and what kind, owner and modality
// each top-level window reports.
class SettingsDialog : public CDialog {
public:
    explicit SettingsDialog(CWnd* parent = nullptr) : CDialog(IDD_SETTINGS, parent) {}

    CString m_name = L"Ada";
    int m_count = 3;
    double m_ratio = 1.5;
    int m_enabled = 1;
    int m_size = 1;
    int m_color = 0;
    std::vector<std::string> events;

    // Fills the colour list before the base class runs, because the base class does the first data
    // exchange and that selects entry m_color. With the list still empty there would be no entry 0
    // to select.
    BOOL OnInitDialog() override {
        for (LPCWSTR color : {L"Red", L"Green", L"Blue"})
            SendDlgItemMessage(IDC_COLORS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(color));
        events.emplace_back("init");
        return CDialog::OnInitDialog();
    }

protected:
    // Serves both directions: pDX says whether members go to controls or come back. Each DDV check
    // has to follow the DDX call of its own field, since a failed check puts the focus on the
    // control exchanged last. A failure also ends the exchange, so with "12x" as the count the
    // name has been read already but the ratio and everything after it keep their old values.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 20);
        DDX_Text(pDX, IDC_COUNT, m_count);
        // Both ends belong to the range: 1 and 99 pass, 0 is reported.
        DDV_MinMaxInt(pDX, m_count, 1, 99);
        DDX_Text(pDX, IDC_RATIO, m_ratio);
        DDX_Check(pDX, IDC_ENABLED, m_enabled);
        // Takes the first button of the group; m_size is the zero-based position of the checked
        // one. The initial 1 therefore checks IDC_MEDIUM, and a checked IDC_LARGE is read back as
        // 2.
        DDX_Radio(pDX, IDC_SMALL, m_size);
        DDX_CBIndex(pDX, IDC_COLORS, m_color);
    }
    void OnNameChanged() { events.emplace_back("name changed"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SettingsDialog, CDialog)
ON_EN_CHANGE(IDC_NAME, &SettingsDialog::OnNameChanged)
END_MESSAGE_MAP()

using backend::WindowKind;
using backend::WindowType;

// Brings a handle to the 64-bit form in which WindowKind holds its owner. A null handle becomes 0,
// the value expected for a window without an owner.
std::uint64_t Id(HWND hwnd) {
    return static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(hwnd));
}

// A handle the window tree does not know, null included, yields a default WindowKind, so a missing
// window ends in a comparison instead of a null dereference.
WindowKind KindOf(HWND hwnd) {
    const user::Window* window = user::Desktop::Get().Tree().Find(hwnd);
    return window ? user::KindOf(*window) : WindowKind{};
}

// The index counts from zero. CB_SETCURSEL sends the dialog no selection notification, so the
// choice reaches m_color only through the exchange on OK.
void Select(const DialogDriver& dialog, int id, WPARAM index) {
    ::SendMessageW(dialog.Item(id), CB_SETCURSEL, index, 0);
}

class DialogTest : public AfxTest {
protected:
    // The order matters: the library is initialised before any window is made, and the frame
    // becomes m_pMainWnd before a test runs, because a SettingsDialog built without a parent takes
    // the main window as its owner. Pending messages are worked off last so that tests start with
    // a settled frame.
    DialogTest() {
        char program[] = "dialogs";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        frame = new CFrameWnd;
        frame->LoadFrame(IDR_MAINFRAME);
        frame->ShowWindow(SW_SHOW);
        app.m_pMainWnd = frame;
        RunPending();
    }
    // Destroying the window is enough, as a CFrameWnd made with new deletes itself with its
    // window. This runs before the member app is destroyed, so the application still exists
    // meanwhile.
    ~DialogTest() override { frame->DestroyWindow(); }

    CWinApp app{L"Dialogs"};
    CFrameWnd* frame = nullptr;
};

TEST_F(DialogTest, OkReadsTheControlsBackIntoTheVariables) {
    SettingsDialog dialog;
    bool ownerWasDisabled = false;
    // Only registered here; the script runs inside DoModal below. The locals it captures by
    // reference must therefore live until DoModal has returned.
    scripts.OnDialog(L"Settings", [&](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_NAME), L"Ada");
        EXPECT_EQ(d.Text(IDC_COUNT), L"3");
        EXPECT_EQ(d.Text(IDC_RATIO), L"1.5");
        EXPECT_TRUE(d.IsChecked(IDC_ENABLED));
        EXPECT_TRUE(d.IsChecked(IDC_MEDIUM));
        EXPECT_FALSE(d.IsChecked(IDC_SMALL));
        // Has to be asked while the dialog is up, since the owner is enabled again by the time
        // DoModal returns.
        ownerWasDisabled = !::IsWindowEnabled(frame->m_hWnd);
        d.SetText(IDC_NAME, L"Grace");
        // Blanks around a number are accepted: " 42 " is read as 42.
        d.SetText(IDC_COUNT, L" 42 ");
        d.SetText(IDC_RATIO, L"0.25");
        d.Check(IDC_ENABLED, false);
        // Unchecking Medium and checking Large leaves exactly one button of the group set, so the
        // position read back is unambiguous: the third button, 2.
        d.Check(IDC_MEDIUM, false);
        d.Check(IDC_LARGE, true);
        // Entry 2 is Blue, the third string OnInitDialog added.
        Select(d, IDC_COLORS, 2);
        d.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(::IsWindowEnabled(frame->m_hWnd));
    // The window is gone but the object is not, so the checks below can only be reading what the
    // exchange stored in the members.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_name, L"Grace");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_DOUBLE_EQ(dialog.m_ratio, 0.25);
    EXPECT_EQ(dialog.m_enabled, 0);
    EXPECT_EQ(dialog.m_size, 2);
    EXPECT_EQ(dialog.m_color, 2);
    // Filling the controls told nobody; the user's typing did.
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "name changed"}));
}

TEST_F(DialogTest, CancelLeavesTheVariablesAlone) {
    SettingsDialog dialog;
    scripts.OnDialog(L"Settings", [](DialogDriver& d) {
        // 77 lies within 1 to 99 and would pass the check, so only Cancel can explain why m_count
        // is still 3.
        d.SetText(IDC_COUNT, L"77");
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_count, 3);
    EXPECT_EQ(dialog.m_name, L"Ada");
}

TEST_F(DialogTest, BadValuesAreReportedAndKeepTheDialogOpen) {
    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* message;
    };
    // Each case spoils one field and leaves the others at their valid defaults. 99999999999 does
    // not fit an int and is reported as no integer at all, neither wrapped round nor measured
    // against the range. The name has 27 characters where 20 are allowed.
    const Case cases[] = {
        {IDC_COUNT, L"12x", L"Please enter an integer."},
        {IDC_COUNT, L"0", L"Please enter an integer between 1 and 99."},
        {IDC_COUNT, L"99999999999", L"Please enter an integer."},
        {IDC_RATIO, L"half", L"Please enter a number."},
        {IDC_NAME, L"a name that is far too long", L"Please enter no more than 20 characters."},
    };
    for (const Case& c : cases) {
        SettingsDialog dialog;
        bool stayedOpen = false;
        int focusAfter = 0;
        scripts.OnDialog(L"Settings", [&](DialogDriver& d) {
            d.SetText(c.id, c.text);
            // Raises the message box, which is answered from the queue. That queue is filled
            // further down, but still before DoModal starts this script.
            d.Press(IDOK);
            stayedOpen = ::IsWindowVisible(d.Dialog()) != FALSE;
            focusAfter = ::GetDlgCtrlID(::GetFocus());
            // Put right, the dialog closes.
            d.SetText(c.id, c.id == IDC_NAME ? L"Bea" : L"5");
            // The replacement 5 suits both numeric fields: it lies within the count's range and is
            // a valid ratio.
            d.Press(IDOK);
        });
        scripts.AnswerMessageBoxes({IDOK});
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.text;
        EXPECT_TRUE(stayedOpen) << c.text;
        ASSERT_FALSE(scripts.MessageBoxes().empty());
        // The script object is shared by all rounds of the loop, so the last box is the one that
        // belongs to this case.
        EXPECT_EQ(scripts.MessageBoxes().back().text, c.message);
        EXPECT_EQ(scripts.MessageBoxes().back().caption, L"Dialogs");
        // The field to put right has the focus.
        EXPECT_EQ(focusAfter, c.id) << c.text;
    }
}

TEST_F(DialogTest, EnterPressesOkAndEscapeCancels) {
    SettingsDialog dialog;
    scripts.OnDialog(L"Settings", [&](DialogDriver& d) {
        ::SetFocus(d.Item(IDC_NAME));
        // End puts the caret behind "Ada", so the exclamation mark is appended and the result is
        // "Ada!".
        harness.Key(VK_END);
        harness.TypeText(L"!");
        // The key goes to the edit control that has the focus, yet must press the default button.
        // Pressing OK through the driver would bypass the key handling tested here.
        harness.Key(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, L"Ada!");

    SettingsDialog other;
    scripts.OnDialog(L"Settings", [&](DialogDriver&) { harness.Key(VK_ESCAPE); });
    EXPECT_EQ(other.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, ModelessDialogsLiveUntilDestroyed) {
    SettingsDialog dialog;
    // Create returns at once and runs no loop of its own, which is why the test can work the
    // controls directly and why the frame stays enabled.
    ASSERT_TRUE(dialog.Create(IDD_SETTINGS, frame));
    dialog.ShowWindow(SW_SHOW);
    RunPending();
    EXPECT_TRUE(::IsWindowEnabled(frame->m_hWnd));
    EXPECT_EQ(harness.Text(::GetDlgItem(dialog.m_hWnd, IDC_NAME)), L"Ada");
    ::SetWindowTextW(::GetDlgItem(dialog.m_hWnd, IDC_NAME), L"Eve");
    // Runs DoDataExchange in the reading direction on demand. It answers FALSE if a field cannot
    // be read or fails its check.
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_name, L"Eve");
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// Places itself while it initialises.
class PlacedDialog : public SettingsDialog {
public:
    // Moves the window before the base class initialises it. The zero width and height are ignored
    // because of SWP_NOSIZE. Centring must notice the move and leave the dialog at (10, 20).
    BOOL OnInitDialog() override {
        SetWindowPos(nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return SettingsDialog::OnInitDialog();
    }
};

TEST_F(DialogTest, DialogsOpenCentredOnTheirOwnerUnlessTheyPlaceThemselves) {
    // The frame covers (200, 150) to (800, 650), so its centre is (500, 400). One pixel of
    // difference is allowed below because odd sizes do not halve evenly.
    frame->MoveWindow(200, 150, 600, 500);
    SettingsDialog centred;
    ASSERT_TRUE(centred.Create(IDD_SETTINGS, frame));
    CRect owner;
    CRect dialog;
    ::GetWindowRect(frame->m_hWnd, &owner);
    ::GetWindowRect(centred.m_hWnd, &dialog);
    EXPECT_LE(std::abs(dialog.CenterPoint().x - owner.CenterPoint().x), 1);
    EXPECT_LE(std::abs(dialog.CenterPoint().y - owner.CenterPoint().y), 1);
    centred.DestroyWindow();

    PlacedDialog placed;
    ASSERT_TRUE(placed.Create(IDD_SETTINGS, frame));
    ::GetWindowRect(placed.m_hWnd, &dialog);
    EXPECT_EQ(dialog.TopLeft(), CPoint(10, 20));
    placed.DestroyWindow();
}

// Whoever makes it (the class library from a template, the common print dialog, a property
// sheet, a message box), a dialog opens centred on its owner, and whole on the screen when
// the owner hangs over the screen's corner.
TEST_F(DialogTest, EveryKindOfDialogOpensCentredOnItsOwnerAndWholeOnTheScreen) {
    // Holds functions, not dialogs, because each kind is opened anew for both owner positions.
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"template", [&] { SettingsDialog(frame).DoModal(); }},
        {"print", [&] { CPrintDialog(FALSE, PD_ALLPAGES, frame).DoModal(); }},
        {"print setup", [&] { CPrintDialog(TRUE, 0, frame).DoModal(); }},
        {"property sheet",
         [&] {
             // The sheet keeps a pointer to the page. Declared first, the page is destroyed last
             // and outlives the sheet.
             CPropertyPage page(IDD_PAGE_GENERAL);
             CPropertySheet sheet(L"Sheet", frame);
             sheet.AddPage(&page);
             sheet.DoModal();
         }},
        {"message box", [&] { frame->MessageBox(L"Where am I?", L"Dialogs", MB_OKCANCEL); }},
    };
    const CRect screen(0, 0, 1280, 1024);
    // The second owner ends at (1500, 1300), beyond the screen, and its centre is (1200, 1050),
    // already below the bottom edge at 1024. A dialog centred there would be cut off and has to be
    // pushed back.
    for (const CRect& owner : {CRect(200, 150, 800, 650), CRect(900, 800, 1500, 1300)}) {
        frame->MoveWindow(owner);
        for (const auto& [kind, open] : kinds) {
            SCOPED_TRACE(std::string(kind) +
                         (screen.PtInRect(owner.BottomRight()) ? "" : ", corner"));
            CRect shown;
            // Registered before open(), which blocks in the dialog's own loop. The window is
            // recognised by its owner, since titles and classes differ between the kinds.
            // WM_COMMAND is posted, not sent, so the callback has returned before the dialog
            // begins to close.
            harness.WhenWindowOpens(
                [&](HWND window) { return ::GetWindow(window, GW_OWNER) == frame->m_hWnd; },
                [&](HWND window) {
                    ::GetWindowRect(window, &shown);
                    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
                });
            open();
            ASSERT_FALSE(shown.IsRectEmpty()) << "no dialog opened";
            // Tells the two owners apart: (800, 650) is on the screen, (1500, 1300) is not.
            if (screen.PtInRect(owner.BottomRight())) {
                EXPECT_LE(std::abs(shown.CenterPoint().x - owner.CenterPoint().x), 1);
                EXPECT_LE(std::abs(shown.CenterPoint().y - owner.CenterPoint().y), 1);
            } else {
                // Pushed back just as far as needed: the dialog ends flush with the screen's lower
                // right corner.
                EXPECT_EQ(shown.BottomRight(), screen.BottomRight());
            }
        }
    }
}

// What each kind of top-level window tells a window manager: its type, the window it belongs
// to and whether it holds that window's input. A tiling window manager gave every dialog,
// message box and floating window a tile of its own when all of them said they were ordinary
// windows of nobody's.
TEST_F(DialogTest, EachWindowTellsWindowManagersWhatItIsAndWhoseItIs) {
    const HWND main = frame->GetSafeHwnd();
    std::map<std::string, WindowKind> seen;
    seen["main window"] = KindOf(main);
    // Notes the kind of the first window of the class that opens, inside whatever loop runs
    // then, and lets `end` close it.
    const auto noteWhenOpen = [&](const std::string& what, const wchar_t* className,
                                  std::function<void(HWND)> end) {
        harness.WhenWindowOpens(
            [className](HWND hwnd) {
                wchar_t name[32] = {};
                ::GetClassNameW(hwnd, name, 32);
                return std::wstring_view(name) == className;
            },
            [&seen, what, end](HWND hwnd) {
                seen[what] = KindOf(hwnd);
                end(hwnd);
            });
    };

    // Modal: a dialog, a message box, a context menu and a menu dropped beside what it keeps
    // clear, each noted while its loop runs.
    CDialog settings(IDD_SETTINGS, frame);
    scripts.OnDialog(L"Settings", [&](DialogDriver& d) {
        seen["modal dialog"] = KindOf(d.Dialog());
        d.Press(IDCANCEL);
    });
    settings.DoModal();
    noteWhenOpen("message box", WC_DIALOG,
                 [](HWND hwnd) { ::PostMessageW(hwnd, WM_COMMAND, IDOK, 0); });
    ::MessageBoxW(main, L"Saved.", L"Kinds", MB_OK);
    const HMENU menu = ::GetSubMenu(::LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME)), 0);
    // "#32768" is the system's class name for menu windows. EndMenu ends the menu's loop, without
    // which TrackPopupMenu would not return.
    noteWhenOpen("context menu", L"#32768", [](HWND) { ::EndMenu(); });
    ::TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, main, nullptr);
    noteWhenOpen("menu dropped from a bar", L"#32768", [](HWND) { ::EndMenu(); });
    // The area to keep clear spans x 100 to 160 and y 80 to 100, and the menu is asked for at
    // (100, 100), right below it, as under a button of a menu bar. This area is what turns the
    // expected type from PopupMenu into DropdownMenu.
    TPMPARAMS beside{sizeof(TPMPARAMS), CRect(100, 80, 160, 100)};
    ::TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_VERTICAL, 100, 100, main, &beside);

    CDialog modeless;
    ASSERT_TRUE(modeless.Create(IDD_SETTINGS, frame));
    seen["modeless dialog"] = KindOf(modeless.GetSafeHwnd());
    auto* palette = new CMiniFrameWnd;
    ASSERT_TRUE(palette->Create(nullptr, L"Palette", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                CRect(10, 10, 200, 120), frame));
    seen["mini frame"] = KindOf(palette->GetSafeHwnd());
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(frame));
    seen["tooltip"] = KindOf(tip.GetSafeHwnd());
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 200), frame, 1));
    // The list is a top-level window of its own, found by its class and noted while it is dropped.
    // Its expected owner is the main window, although the combo box is only a child in it.
    combo.ShowDropDown(TRUE);
    seen["drop-down list"] = KindOf(harness.FindByClass(WC_COMBOLBOXW));
    combo.ShowDropDown(FALSE);
    CDateTimeCtrl date;
    ASSERT_TRUE(date.Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 150, 60), frame, 2));
    ::SendMessageW(date.GetSafeHwnd(), WM_KEYDOWN, VK_F4, 0);
    // The date control hands out its calendar only while it is dropped, so the question comes
    // between F4 and Escape.
    seen["drop-down calendar"] =
        KindOf(reinterpret_cast<HWND>(::SendMessageW(date.GetSafeHwnd(), DTM_GETMONTHCAL, 0, 0)));
    ::SendMessageW(date.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    CWnd splash;
    // Made without an owner, so it must report 0 as its owner and Splash as its type.
    ASSERT_TRUE(splash.CreateEx(WS_EX_NOACTIVATE, AfxRegisterWndClass(0), nullptr, WS_POPUP,
                                CRect(300, 300, 500, 400), nullptr, 0));
    seen["splash screen"] = KindOf(splash.GetSafeHwnd());

    // Only the modal dialog and the message box count as modal. The menus run a loop of their own
    // too, but must not claim to hold the main window's input.
    const struct {
        const char* what;
        WindowType type;
        bool owned; // belongs to the main window
        bool modal;
    } rows[] = {
        {"main window", WindowType::Normal, false, false},
        {"modal dialog", WindowType::Dialog, true, true},
        {"message box", WindowType::Dialog, true, true},
        {"modeless dialog", WindowType::Dialog, true, false},
        {"mini frame", WindowType::Utility, true, false},
        {"context menu", WindowType::PopupMenu, true, false},
        {"menu dropped from a bar", WindowType::DropdownMenu, true, false},
        {"tooltip", WindowType::Tooltip, true, false},
        {"drop-down list", WindowType::Combo, true, false},
        {"drop-down calendar", WindowType::Combo, true, false},
        {"splash screen", WindowType::Splash, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Checked before the lookup below, because operator[] would quietly insert a default kind
        // for a window that never opened.
        ASSERT_TRUE(seen.count(row.what)) << "never opened";
        const WindowKind& kind = seen[row.what];
        EXPECT_EQ(kind.type, row.type);
        EXPECT_EQ(kind.owner, row.owned ? Id(main) : 0);
        EXPECT_EQ(kind.modal, row.modal);
    }
    // The splash screen has no owner, so destroying the frame would not take it along.
    splash.DestroyWindow();
    palette->DestroyWindow();
    modeless.DestroyWindow();
}

} // namespace
} // namespace platform::afx::testing
