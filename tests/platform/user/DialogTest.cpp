/*
 * Runs the dialog manager's calls against a small person form and checks what the user and the
 * program would see: focus, button states, commands, returned data and failures. PersonProc copies
 * a Person into the controls at the start and back out on OK. Modal tests set up a script or a
 * caption callback first, because DialogBoxParamW does not return until the dialog ends and the
 * script has to act from inside its loop. Modeless tests open the same form through the fixture
 * and pump the queue themselves after each key.
 */
#include "TestControls.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Gdi.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ModalScripts.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/DialogApi.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/User.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// The data behind one dialog. Its address travels as the creation lParam and is kept in DWLP_USER,
// so the object has to outlive the dialog that uses it. The commands vector records the id of each
// WM_COMMAND in order of arrival, which lets tests check that a key gave exactly one command or
// none.
struct Person {
    std::wstring name = L"Ann";
    int age = 30;
    bool member = false;
    std::vector<int> commands;
};

// The fields are copied out before EndDialog on OK; Cancel ends the dialog without touching name,
// age or member. Both leave their own id as the dialog's result.
INT_PTR PersonProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* person = reinterpret_cast<Person*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        // Stored before the controls are filled: a control that notifies its parent while its text
        // is set re-enters this procedure, and the WM_COMMAND case works through the stored
        // pointer.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // The value read at the top predates the store, so the local pointer is taken from lParam
        // for the rest of this message.
        person = reinterpret_cast<Person*>(lParam);
        SetDlgItemTextW(dialog, IDC_NAME, person->name.c_str());
        SetDlgItemInt(dialog, IDC_AGE, static_cast<UINT>(person->age), TRUE);
        CheckRadioButton(dialog, IDC_DAY, IDC_MONTH, IDC_WEEK);
        // TRUE leaves the choice of focus to the dialog manager, which picks the first tab stop;
        // several tests start from that.
        return TRUE;
    case WM_COMMAND: {
        // The notification code in the high word is ignored, so any notification from a control is
        // recorded like a click.
        const int id = LOWORD(wParam);
        person->commands.push_back(id);
        if (id == IDOK) {
            wchar_t name[64] = {};
            // Room for 63 characters and the terminator; a longer name is cut.
            GetDlgItemTextW(dialog, IDC_NAME, name, 64);
            person->name = name;
            BOOL translated = FALSE;
            person->age = static_cast<int>(GetDlgItemInt(dialog, IDC_AGE, &translated, TRUE));
            person->member = IsDlgButtonChecked(dialog, IDC_MEMBER) == BST_CHECKED;
            EndDialog(dialog, IDOK);
        } else if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        frame = frames.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 600));
    }

    // A modeless dialog, shown, with the program's loop feeding it.
    HWND OpenModeless() {
        // The fixture's own person is the dialog's data, so tests can read its commands while the
        // dialog is still open.
        const HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), frame,
                                               PersonProc, reinterpret_cast<LPARAM>(&person));
        EXPECT_TRUE(dialog);
        ShowWindow(dialog, SW_SHOW);
        return dialog;
    }
    // Handles what is queued and returns once the queue is empty, where a GetMessage loop would
    // wait for more.
    void RunLoop(HWND dialog) {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message the dialog manager has used must not be dispatched as well, or a Tab or
            // Enter would be handled a second time by the focused control.
            if (!IsDialogMessageW(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    void Press(HWND dialog, UINT vk, UINT modifiers = kNone) {
        harness.Key(vk, modifiers);
        RunLoop(dialog);
    }
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }

    // Declared first because the window class below takes its log: it is constructed before its
    // users and destroyed after them.
    Harness harness;
    TestControls controls;
    TestWindowClass frames{L"DialogOwner", harness.Log()};
    HWND frame = nullptr;
    Person person;
};

TEST_F(Dialogs, ModalDialogFilledByScriptReturnsItsData) {
    ModalScripts scripts(harness);
    bool ownerDisabled = false;
    scripts.OnDialog(L"Person", [&](DialogDriver& dialog) {
        // Read inside the script, since the owner is enabled again by the time DialogBoxParamW
        // returns.
        ownerDisabled = !IsWindowEnabled(frame);
        EXPECT_EQ(dialog.Text(IDC_NAME), L"Ann") << "WM_INITDIALOG ran first";
        dialog.SetText(IDC_NAME, L"Bob");
        dialog.SetText(IDC_AGE, L"42");
        dialog.Check(IDC_MEMBER);
        dialog.Press(IDOK);
    });
    const INT_PTR result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), frame, PersonProc,
                                           reinterpret_cast<LPARAM>(&person));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(person.name, L"Bob");
    EXPECT_EQ(person.age, 42);
    EXPECT_TRUE(person.member);
    EXPECT_TRUE(ownerDisabled) << "the owner is disabled while the dialog runs";
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(GetActiveWindow(), frame) << "the owner is active again";
    EXPECT_EQ(harness.FindByText(L"Person"), nullptr) << "the dialog is gone";
    // A script still pending would mean that the dialog it waited for was not served.
    EXPECT_EQ(harness.PendingScripts(), 0);
}

TEST_F(Dialogs, TypedInputAndEnterPressTheDefaultButton) {
    harness.WhenCaption(L"Person", [&](HWND dialog) {
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME)) << "the first tab stop has the focus";
        // The low word is the start and the high word the end of the selection: 0 to 0xFFFF
        // reaches from the first character past the end of the text.
        EXPECT_EQ(static_cast<DWORD>(TestControls::LastSelection(GetFocus())),
                  static_cast<DWORD>(MAKELONG(0, 0xFFFF)))
            << "an edit given the focus has its text selected";
        harness.Key(VK_TAB);
        // The age field starts with 30 and the digit lands behind it, so OK reads 307. Enter is
        // pressed with the focus in an edit, which makes the default button answer.
        harness.TypeText(L"7");
        harness.Key(VK_RETURN);
    });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), frame, PersonProc,
                              reinterpret_cast<LPARAM>(&person)),
              IDOK);
    EXPECT_EQ(person.age, 307) << "the typed digit went to the age field";
}

TEST_F(Dialogs, EscapeAndTheCloseBoxCancel) {
    harness.WhenCaption(L"Person", [&](HWND) { harness.Key(VK_ESCAPE); });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), frame, PersonProc,
                              reinterpret_cast<LPARAM>(&person)),
              IDCANCEL);
    // Closing arrives at PersonProc as an IDCANCEL command, since the procedure itself has no
    // WM_CLOSE case.
    harness.WhenCaption(L"Person", [&](HWND dialog) { SendMessageW(dialog, WM_CLOSE, 0, 0); });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), frame, PersonProc,
                              reinterpret_cast<LPARAM>(&person)),
              IDCANCEL);
    EXPECT_EQ(person.name, L"Ann");
}

TEST_F(Dialogs, TabAndShiftTabFollowTheTabStops) {
    const HWND dialog = OpenModeless();
    // Nine tab stops, with the first repeated at the end so that the step from the last one back
    // to the start is checked too.
    const std::vector<int> order = {IDC_NAME,  IDC_AGE, IDC_MEMBER, IDC_DAY,   IDC_WEEK,
                                    IDC_MONTH, IDOK,    IDCANCEL,   IDC_APPLY, IDC_NAME};
    EXPECT_EQ(FocusId(), order.front());
    for (std::size_t i = 1; i < order.size(); ++i) {
        Press(dialog, VK_TAB);
        EXPECT_EQ(FocusId(), order[i]) << "after " << i << " tabs";
    }
    // The test uses i before the decrement: with ten entries the body runs for 8 down to 0, nine
    // steps back from the repeated IDC_NAME to the first one.
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        Press(dialog, VK_TAB, kShift);
        EXPECT_EQ(FocusId(), order[i]);
    }
    // The focus is on IDC_NAME here, so a single Tab has to pass both the disabled age field and
    // the hidden check box.
    EnableWindow(GetDlgItem(dialog, IDC_AGE), FALSE);
    ShowWindow(GetDlgItem(dialog, IDC_MEMBER), SW_HIDE);
    Press(dialog, VK_TAB);
    EXPECT_EQ(FocusId(), IDC_DAY) << "disabled and hidden controls are passed over";
    // Moving the focus, even across radio and push buttons, must not issue a command.
    EXPECT_TRUE(person.commands.empty());
}

TEST_F(Dialogs, ArrowsMoveWithinTheGroupAndCheckRadioButtons) {
    const HWND dialog = OpenModeless();
    // WM_INITDIALOG checked IDC_WEEK, so the focus starts on a radio button that is not the
    // checked one.
    SetFocus(GetDlgItem(dialog, IDC_DAY));
    Press(dialog, VK_DOWN);
    EXPECT_EQ(FocusId(), IDC_WEEK);
    Press(dialog, VK_RIGHT);
    EXPECT_EQ(FocusId(), IDC_MONTH);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MONTH), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_WEEK), BST_UNCHECKED);
    Press(dialog, VK_DOWN);
    EXPECT_EQ(FocusId(), IDC_DAY) << "the group wraps";
    Press(dialog, VK_UP);
    EXPECT_EQ(FocusId(), IDC_MONTH);

    // IDC_APPLY is the last of OK, Cancel and Apply, so one step right has to come round to OK.
    SetFocus(GetDlgItem(dialog, IDC_APPLY));
    Press(dialog, VK_RIGHT);
    EXPECT_EQ(FocusId(), IDOK) << "the last group runs to the end of the dialog and wraps";
}

TEST_F(Dialogs, EnterPressesTheFocusedOrTheDefaultButton) {
    const HWND dialog = OpenModeless();
    // Keeps just the bits that tell a plain push button from a default one; the other style bits
    // would spoil the comparison.
    auto styleOf = [&](int id) {
        return static_cast<DWORD>(GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
    };
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));

    // OK is the default at this point, so a command from IDC_APPLY shows that a focused push
    // button comes before it.
    SetFocus(GetDlgItem(dialog, IDC_APPLY));
    Press(dialog, VK_RETURN);
    EXPECT_EQ(person.commands, std::vector<int>{IDC_APPLY});

    // Moving the focus onto a push button makes it the default while it has the focus.
    Press(dialog, VK_TAB);
    EXPECT_EQ(FocusId(), IDC_NAME);
    // Shift+Tab from the first stop wraps back to IDC_APPLY, this time through the dialog manager,
    // which moves the default style along.
    Press(dialog, VK_TAB, kShift);
    EXPECT_EQ(styleOf(IDC_APPLY), BS_DEFPUSHBUTTON);
    EXPECT_EQ(styleOf(IDOK), BS_PUSHBUTTON);
    // The focus goes on to an edit, which cannot be a default button, so the style returns to OK.
    Press(dialog, VK_TAB);
    EXPECT_EQ(styleOf(IDC_APPLY), BS_PUSHBUTTON);
    EXPECT_EQ(styleOf(IDOK), BS_DEFPUSHBUTTON);

    // The focus is in the name field now, so the next Enter depends on the default id alone.
    ASSERT_TRUE(SendMessageW(dialog, DM_SETDEFID, IDC_APPLY, 0));
    EXPECT_EQ(styleOf(IDC_APPLY), BS_DEFPUSHBUTTON);
    EXPECT_EQ(styleOf(IDOK), BS_PUSHBUTTON);
    person.commands.clear();
    Press(dialog, VK_RETURN);
    EXPECT_EQ(person.commands, std::vector<int>{IDC_APPLY}) << "the new default answers Enter";

    // The one command left from the Enter above is still there, so a size of 1 means Escape added
    // nothing.
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    const int beeps = harness.Beeps();
    Press(dialog, VK_ESCAPE);
    EXPECT_EQ(person.commands.size(), 1u) << "a disabled Cancel button gives no cancel";
    EXPECT_EQ(harness.Beeps(), beeps + 1);
}

TEST_F(Dialogs, MnemonicsMoveToLabelledControlsAndPressButtons) {
    const HWND dialog = OpenModeless();
    // Starts from a button, away from the age field, so that arriving there is the mnemonic's
    // doing.
    SetFocus(GetDlgItem(dialog, IDOK));
    Press(dialog, 'G', kAlt);
    EXPECT_EQ(FocusId(), IDC_AGE) << "a label leads to the control after it";

    Press(dialog, 'A', kAlt);
    EXPECT_EQ(person.commands, std::vector<int>{IDC_APPLY}) << "a push button is pressed";
    EXPECT_EQ(FocusId(), IDC_AGE) << "pressing by mnemonic leaves the focus";

    // The age edit has the focus and would take a plain letter as text, so the focus goes back to
    // a button first.
    SetFocus(GetDlgItem(dialog, IDOK));
    Press(dialog, 'M');
    EXPECT_EQ(FocusId(), IDC_MEMBER) << "without Alt where the focus takes no characters";
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MEMBER), BST_CHECKED);

    SetFocus(GetDlgItem(dialog, IDC_NAME));
    Press(dialog, 'M');
    EXPECT_EQ(FocusId(), IDC_NAME) << "an edit takes the character itself";
    wchar_t name[16] = {};
    GetDlgItemTextW(dialog, IDC_NAME, name, 16);
    // Without Shift the key gives a small m, added after the initial Ann.
    EXPECT_EQ(std::wstring(name), L"Annm");
}

TEST_F(Dialogs, ControlsArePlacedInDialogUnitsOfTheDialogFont) {
    const HWND dialog = OpenModeless();
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    const CSize units = platform::user::FontBaseUnits(font);
    EXPECT_GT(units.cx, 3);
    EXPECT_GT(units.cy, 8);

    // The OK button's place in the template, in dialog units; it has to be changed together with
    // IDD_PERSON.
    RECT okRect{90, 100, 140, 114};
    ASSERT_TRUE(MapDialogRect(dialog, &okRect));
    // Four horizontal or eight vertical units make one base unit, and adding half the divisor
    // rounds to the nearest pixel. With a base width of 7, 90 units are 630 / 4 = 157.5, and (630
    // + 2) / 4 gives 158.
    EXPECT_EQ(okRect.left, (90 * units.cx + 2) / 4);
    EXPECT_EQ(okRect.bottom, (114 * units.cy + 4) / 8);
    RECT placed{};
    GetWindowRect(GetDlgItem(dialog, IDOK), &placed);
    // The window rectangle is in screen coordinates; both corners are moved into the dialog's
    // client area, where MapDialogRect's result applies.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(CRect(placed), CRect(okRect));

    RECT client{};
    GetClientRect(dialog, &client);
    // The template's size describes the client area, so caption and borders come on top and the
    // window rectangle would not match.
    RECT size{0, 0, 200, 120};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(CRect(client).Size(), CRect(size).Size());
    EXPECT_NE(GetDialogBaseUnits(), 0);
    EXPECT_FALSE(MapDialogRect(frame, &size)) << "not a dialog";
}

TEST_F(Dialogs, ItemIntegersAreReadStrictly) {
    const HWND dialog = OpenModeless();
    struct Case {
        const wchar_t* text;
        bool isSigned;
        bool translated;
        UINT value;
    };
    // Blanks around a number are accepted, trailing letters and a lone minus are not. The limits
    // lie at the edge of 32 bits: 2147483647 is the last signed value and 4294967295 the last
    // unsigned one, and one more fails with 0.
    const Case cases[] = {
        {L"42", true, true, 42},
        {L"  42 ", true, true, 42},
        {L"-5", true, true, static_cast<UINT>(-5)},
        {L"-5", false, false, 0},
        {L"12abc", true, false, 0},
        {L"", true, false, 0},
        {L"-", true, false, 0},
        {L"2147483647", true, true, 2147483647u},
        {L"2147483648", true, false, 0},
        {L"-2147483648", true, true, 0x80000000u},
        {L"4294967295", false, true, 4294967295u},
        {L"4294967296", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        SetDlgItemTextW(dialog, IDC_AGE, c.text);
        // Preset to the opposite of the expected answer, so the check fails if the call leaves the
        // flag unwritten.
        BOOL translated = !c.translated;
        EXPECT_EQ(GetDlgItemInt(dialog, IDC_AGE, &translated, c.isSigned), c.value);
        EXPECT_EQ(translated != FALSE, c.translated);
    }
    // The value is passed as unsigned, and the TRUE makes it appear as -12 and not as 4294967284.
    ASSERT_TRUE(SetDlgItemInt(dialog, IDC_AGE, static_cast<UINT>(-12), TRUE));
    wchar_t text[16] = {};
    GetDlgItemTextW(dialog, IDC_AGE, text, 16);
    EXPECT_EQ(std::wstring(text), L"-12");
    EXPECT_FALSE(SetDlgItemInt(dialog, 9999, 1, FALSE));
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog, 9999, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
}

TEST_F(Dialogs, ButtonHelpersCheckAndRead) {
    const HWND dialog = OpenModeless();
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_WEEK), BST_CHECKED);
    // The radio buttons are addressed as an id range from first to last, so checking IDC_DAY also
    // clears IDC_WEEK, which WM_INITDIALOG had checked.
    ASSERT_TRUE(CheckRadioButton(dialog, IDC_DAY, IDC_MONTH, IDC_DAY));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_DAY), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_WEEK), BST_UNCHECKED);
    ASSERT_TRUE(CheckDlgButton(dialog, IDC_MEMBER, BST_CHECKED));
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_MEMBER, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(CheckDlgButton(dialog, 9999, BST_CHECKED));
    // A missing control reads as 0, the same value as BST_UNCHECKED, so the result alone does not
    // tell the two apart.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 9999), 0u);
}

TEST_F(Dialogs, PagesInsideADialogJoinItsTabOrder) {
    const HWND dialog = OpenModeless();
    const HWND page = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_PAGE), dialog, nullptr, 0);
    ASSERT_TRUE(page);
    ShowWindow(page, SW_SHOW);
    // With this style the search for the next tab stop goes into the page's children; without it
    // the page would count as a single control.
    EXPECT_TRUE(GetWindowLongW(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    SetFocus(GetDlgItem(dialog, IDC_APPLY));
    Press(dialog, VK_TAB);
    // Compared by handle because the page and the dialog both have an IDC_NAME and an IDC_MEMBER,
    // which FocusId could not tell apart.
    EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_NAME));
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_MEMBER));
    Press(dialog, VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME)) << "and back to the dialog's first";
}

// A control of a modeless dialog (or of a page inside it) opens a message box or a modal dialog
// owned by the dialog, as a button's command asking first does: once it ends, the control has
// the focus again, not the dialog's first tab stop.
TEST_F(Dialogs, TheControlThatOpenedAModalWindowHasTheFocusAgain) {
    const HWND dialog = OpenModeless();
    const HWND page = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_PAGE), dialog, nullptr, 0);
    ASSERT_TRUE(page);
    ShowWindow(page, SW_SHOW);
    ModalScripts scripts(harness);
    // Data of its own for the modal dialog, so its commands stay out of the person that belongs to
    // the modeless one.
    Person inner;
    struct Case {
        const char* what;
        HWND control;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a message box over the dialog's button", GetDlgItem(dialog, IDC_APPLY),
         [&] {
             // The answer is lined up first, since MessageBoxW blocks until someone gives it.
             scripts.AnswerMessageBoxes({IDYES});
             EXPECT_EQ(MessageBoxW(dialog, L"Sure?", L"Apply", MB_YESNO | MB_ICONQUESTION), IDYES);
         }},
        {"a modal dialog over the page's check box", GetDlgItem(page, IDC_MEMBER),
         [&] {
             scripts.OnDialog(L"Person", [](DialogDriver& modal) { modal.Press(IDCANCEL); });
             EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), dialog, PersonProc,
                                       reinterpret_cast<LPARAM>(&inner)),
                       IDCANCEL);
         }},
    };
    for (const Case& c : cases) {
        SetFocus(c.control);
        c.open();
        // Lets messages left over from closing the modal window run before the focus is judged.
        RunLoop(dialog);
        EXPECT_EQ(GetActiveWindow(), dialog) << c.what;
        EXPECT_EQ(GetFocus(), c.control) << c.what;
    }
}

TEST_F(Dialogs, BadTemplatesAndCallsFailCleanly) {
    SetLastError(0);
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(9999), frame, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NOT_FOUND));
    // A dialog that cannot be created gives -1, while an owner that is no window gives 0, as
    // checked further down.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(9999), frame, nullptr, 0), -1);
    // A failed modal call must not leave its owner disabled.
    EXPECT_TRUE(IsWindowEnabled(frame));

    // An older-form template with one control of a class nobody registered.
    auto build = [](DWORD style) {
        // The header in words: style, extended style, one control, position, a size of 100 by 50,
        // then empty menu, class and title. Without DS_SETFONT no font follows. These 12 words
        // make 24 bytes, so the control entry starts on the four-byte boundary it needs without
        // padding.
        std::vector<WORD> words = {static_cast<WORD>(style),
                                   static_cast<WORD>(style >> 16),
                                   0,
                                   0,
                                   1,
                                   0,
                                   0,
                                   100,
                                   50,
                                   0,
                                   0,
                                   0};
        // The control entry: 0x5000 is the high word of WS_CHILD | WS_VISIBLE, then come the
        // extended style, position 5, 5, size 40 by 10 and the id 77. The class name follows as
        // text.
        words.insert(words.end(), {0, 0x5000, 0, 0, 5, 5, 40, 10, 77});
        for (wchar_t ch : std::wstring(L"Missing"))
            words.push_back(static_cast<WORD>(ch));
        // Ends the class name, then gives an empty title and no creation data.
        words.insert(words.end(), {0, 0, 0});
        return words;
    };
    const auto strict = build(WS_POPUP);
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(strict.data()),
                                         frame, nullptr, 0),
              nullptr);
    // DS_NOFAILCREATE keeps the dialog when a control cannot be created; the control is simply
    // absent, so looking up 77 finds nothing.
    const auto tolerant = build(WS_POPUP | DS_NOFAILCREATE);
    const HWND made = CreateDialogIndirectParamW(
        nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(tolerant.data()), frame, nullptr, 0);
    ASSERT_TRUE(made);
    EXPECT_EQ(GetDlgItem(made, 77), nullptr);

    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), reinterpret_cast<HWND>(12345),
                              PersonProc, reinterpret_cast<LPARAM>(&person)),
              0)
        << "an owner that is no window";
    EXPECT_FALSE(EndDialog(frame, 1)) << "not a dialog";
}

TEST_F(Dialogs, ModalDialogOpensAnotherModalDialog) {
    ModalScripts scripts(harness);
    Person inner;
    scripts.OnDialog(L"Person", [&](DialogDriver& outer) {
        // The second dialog opens from inside the first one's loop.
        ModalScripts nested(harness);
        // The second dialog has the same caption and procedure as the first; only the Person it
        // was given sets their data apart.
        nested.OnDialog(L"Person", [](DialogDriver& second) { second.Press(IDCANCEL); });
        EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), outer.Dialog(), PersonProc,
                                  reinterpret_cast<LPARAM>(&inner)),
                  IDCANCEL);
        // The outer dialog was disabled as the owner of the second one and has to be usable again
        // before its OK is pressed.
        EXPECT_TRUE(IsWindowEnabled(outer.Dialog()));
        outer.Press(IDOK);
    });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_PERSON), frame, PersonProc,
                              reinterpret_cast<LPARAM>(&person)),
              IDOK);
    // The outer OK went to the fixture's person, so the inner one saw nothing but its own Cancel.
    EXPECT_EQ(inner.commands, std::vector<int>{IDCANCEL});
}

} // namespace
