// The working-time dialog as its user works it: a weekday column clicked on the real window,
// shifts typed, Apply, the kernel calendar and undo; wrong times refused with their messages;
// the window's pixels.

#include "DialogFixture.h"

#include "tests/grid/ScreenPixels.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTCalendarCtrlWindow.h"
#include "dialogs/KTCalendarDlg.h"
#include "dialogs/KTCalendarDlgController.h"
#include "dialogs/KTShiftReader.h"

#include "app/KTDefaultCalendar.h"
#include "app/KTDocumentProperty.h"

#include "framework/TimeEditControl.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"

#include "platform/gdi/UserDraw.h"
#include "platform/user/DialogTypes.h"

#include <functional>

namespace {

// Works the modal dialog against the kernel's default calendar. Run registers a script and then
// blocks until that script has closed the dialog, so input and checks on the controls happen
// inside the script. The stored shifts, the document version and the message boxes are compared
// after Run returns. The last two tests borrow the open dialog to check the time edit's rounding
// and the pixels of the month control.
constexpr wchar_t kCaption[] = L"Edit Calendar Dialog";
constexpr int kMonday = 1;

class CalendarDlgTest : public DialogTest {
protected:
    IKTCalendarMS* Calendar() { return Kernel()->GetCalendarManager()->GetDefaultCalendar(); }
    // Each pair is start and end as fractions of a day, 08:00 being 8.0 / 24. A weekday without
    // shifts gives an empty list.
    std::vector<std::pair<double, double>> Shifts(int weekday) {
        std::vector<std::pair<double, double>> shifts;
        for (int index = 0; index < Calendar()->GetShiftCount(weekday); ++index)
            shifts.emplace_back(Calendar()->GetShift(weekday, index).from,
                                Calendar()->GetShift(weekday, index).to);
        return shifts;
    }
    // Runs the dialog on the workspace calendar, week from Monday, with a script.
    void Run(const std::function<void(DialogDriver&)>& script) {
        // Registered before DoModal, which does not return until the dialog is closed, so a script
        // has to end with a press that closes it. Each call builds a new dialog, so texts left in
        // an earlier one do not carry over.
        scripts.OnDialog(kCaption, script);
        CKTCalendarDlg dialog(Kernel(), nullptr);
        dialog.SetWeekStart(1);
        dialog.SetDefaultCalendar(*document.GetDocumentProperty()->GetDefaultCalendar());
        dialog.DoModal();
    }
    // The "M" header of a week from Monday: the first column.
    void ClickMondayHeader(DialogDriver& dialog) {
        HWND month = dialog.Item(IDC_CALENDAR_MONTH);
        harness.Click(platform::testing::Harness::ScreenPoint(month, POINT{10, 30}));
        dialog.Deliver();
    }
    // Each text typed into its edit, leaving the edit as a user does.
    void Type(DialogDriver& dialog, const std::vector<std::pair<int, std::wstring>>& texts) {
        for (const auto& [id, text] : texts) {
            SetFocus(dialog.Item(id));
            // Selects the whole old text so that the Delete key empties the edit; otherwise the
            // typed text would join it. An empty text stops there, which is how a test makes an
            // empty row.
            SendMessageW(dialog.Item(id), EM_SETSEL, 0, -1);
            harness.Key(VK_DELETE);
            if (!text.empty())
                harness.TypeText(text);
            dialog.Deliver();
        }
        // Each SetFocus in the loop takes the focus from the edit before it; this one does so for
        // the last edit.
        SetFocus(dialog.Item(IDC_CALENDAR_COMBO));
        dialog.Deliver();
    }
};

TEST_F(CalendarDlgTest, MondaysShiftsAreAppliedAsOneStepAndOneUndoRestoresThem) {
    const auto before = Shifts(kMonday);
    const int version = Version();
    Run([&](DialogDriver& dialog) {
        ClickMondayHeader(dialog);
        EXPECT_TRUE(dialog.IsChecked(IDC_DEFAULT));
        EXPECT_EQ(dialog.Text(1124), L"08:00");
        // The edit ids run downwards: 1124 and 1123 are start and end of the first row, 1122 and
        // 1121 of the second. Typing alone has to move the choice from default to non-default.
        Type(dialog, {{1124, L"08:00"}, {1123, L"12:00"}, {1122, L"13:00"}, {1121, L"16:00"}});
        EXPECT_TRUE(dialog.IsChecked(IDC_NONDEFAULT));
        dialog.Press(IDC_CALENDAR_APPLY);
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDC_CALENDAR_APPLY)));
        dialog.Press(IDCANCEL);
    });
    EXPECT_EQ(Shifts(kMonday), (std::vector<std::pair<double, double>>{{8.0 / 24, 12.0 / 24},
                                                                       {13.0 / 24, 16.0 / 24}}));
    // Four edits and one Apply make a single version step, so one Undo brings all of Monday back.
    EXPECT_EQ(Version(), version + 1);
    Undo()->Undo();
    EXPECT_EQ(Shifts(kMonday), before);
}

TEST_F(CalendarDlgTest, OkWithoutEditsWritesNothing) {
    const int version = Version();
    Run([&](DialogDriver& dialog) {
        ClickMondayHeader(dialog);
        dialog.Press(IDOK);
    });
    // Selecting a weekday is no edit, so OK leaves the version as it was.
    EXPECT_EQ(Version(), version);
}

TEST_F(CalendarDlgTest, WrongTimesAreRefusedWithTheirMessagesAndTheDialogStays) {
    const auto before = Shifts(kMonday);
    // Only the edits named here are typed. Equal times, such as 08:00 to 08:00 or a second shift
    // starting at 12:00 when the first ends then, are refused with the same message as times in
    // the wrong order.
    struct Case {
        std::vector<std::pair<int, std::wstring>> texts;
        const wchar_t* message;
    } cases[] = {
        {{{1124, L"25:00"}}, L"Incorrect time format"},
        {{{1124, L"08:00"}, {1123, L"8h"}}, L"Incorrect time format"},
        {{{1124, L"12:00"}, {1123, L"08:00"}},
         L"The start of a shift must be later than the end of the previous shift"},
        {{{1124, L"08:00"}, {1123, L"08:00"}},
         L"The start of a shift must be later than the end of the previous shift"},
        {{{1124, L"08:00"}, {1123, L"12:00"}, {1122, L"12:00"}, {1121, L"16:00"}},
         L"The start of a shift must be later than the end of the previous shift"},
        {{{1124, L"08:00"}, {1123, L"12:00"}, {1122, L"07:00"}, {1121, L"13:00"}},
         L"The start of a shift must be later than the end of the previous shift"},
    };
    for (const Case& c : cases) {
        // The answer is set up before the dialog runs, because the box opens during the press of
        // OK. The list of boxes grows from case to case, so its size is taken first and only the
        // difference counts.
        scripts.AnswerMessageBoxes({IDOK});
        const std::size_t shown = scripts.MessageBoxes().size();
        bool stayed = false;
        Run([&](DialogDriver& dialog) {
            ClickMondayHeader(dialog);
            Type(dialog, c.texts);
            dialog.Press(IDOK);
            stayed = IsWindow(dialog.Dialog()) != FALSE;
            dialog.Press(IDCANCEL);
        });
        ASSERT_EQ(scripts.MessageBoxes().size(), shown + 1) << c.message;
        EXPECT_EQ(scripts.MessageBoxes().back().text, c.message);
        EXPECT_TRUE(stayed);
    }
    EXPECT_EQ(Shifts(kMonday), before);
}

TEST_F(CalendarDlgTest, RowsAfterAnEmptyRowAreIgnoredAndMidnightEndsAShift) {
    Run([&](DialogDriver& dialog) {
        ClickMondayHeader(dialog);
        // The second row is empty, so 01:00 to 02:00 in the third is dropped; if it were read, it
        // would overlap the first shift and be refused.
        Type(dialog, {{1124, L"13:00"},
                      {1123, L"24:00"},
                      {1122, L""},
                      {1121, L""},
                      {1120, L"01:00"},
                      {1119, L"02:00"}});
        dialog.Press(IDOK);
    });
    EXPECT_EQ(Shifts(kMonday), (std::vector<std::pair<double, double>>{{13.0 / 24, 1.0}}));
    // Shown again as the end of the day, and kept when written back.
    Run([&](DialogDriver& dialog) {
        ClickMondayHeader(dialog);
        EXPECT_EQ(dialog.Text(1123), L"24:00");
        // Only the start is retyped: the end has to come back from its text 24:00 as 1.0.
        Type(dialog, {{1124, L"12:00"}});
        dialog.Press(IDOK);
    });
    EXPECT_EQ(Shifts(kMonday), (std::vector<std::pair<double, double>>{{12.0 / 24, 1.0}}));
}

TEST_F(CalendarDlgTest, ShiftTimesSurviveTheTimeEditAndTheReader) {
    // A 72nd of a day is 20 minutes, so the last two are 08:20 and 08:40. Such sums need not hit
    // the minute exactly in a double, and cutting off the remainder could show a minute too few.
    struct Case {
        double time;
        const wchar_t* text;
    } cases[] = {
        {8.0 / 24, L"08:00"},
        {12.0 / 24, L"12:00"},
        {13.0 / 24, L"13:00"},
        {(16 * 60 + 59) / 1440.0, L"16:59"},
        {(23 * 60 + 59) / 1440.0, L"23:59"},
        {1.0, L"24:00"},
        {8.0 / 24 + 1.0 / 72, L"08:20"},
        {8.0 / 24 + 2.0 / 72 + 1e-9, L"08:40"},
    };
    Run([&](DialogDriver& dialog) {
        HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD, 0, 0, 60, 20, dialog.Dialog(),
                                    nullptr, nullptr, nullptr);
        CVNTimeEditControl time;
        time.Attach(edit);
        for (const Case& c : cases) {
            time.SetTime(c.time);
            wchar_t text[16] = {};
            GetWindowTextW(edit, text, 16);
            EXPECT_STREQ(text, c.text);
            // The text is read as the end of a shift from 00:00, which works because each time in
            // the table is later than that.
            const ShiftReadResult read = ReadShifts({{L"00:00", text}});
            ASSERT_EQ(read.code, srOk) << c.text;
            EXPECT_NEAR(read.shifts[0].second, c.time, 0.5 / 1440.0) << c.text;
        }
        // Detached while the window still exists, so the control is not left bound to a destroyed
        // handle.
        time.Detach();
        DestroyWindow(edit);
        dialog.Press(IDCANCEL);
    });
}

TEST_F(CalendarDlgTest, TheWindowShowsTheSelectionAndAPressedArrow) {
    Run([&](DialogDriver& dialog) {
        HWND month = dialog.Item(IDC_CALENDAR_MONTH);
        ClickMondayHeader(dialog);
        harness.Pump();
        RECT client;
        GetClientRect(month, &client);
        const int width = client.right;
        const auto pixels = ClientPixels(harness, month);
        auto at = [&](const std::vector<std::uint32_t>& image, int x, int y) {
            return image[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF;
        };
        auto pixelOf = [](int index) {
            // A COLORREF holds red in its lowest byte and the image holds blue there, so the two
            // change places.
            const COLORREF colour = GetSysColor(index);
            return static_cast<std::uint32_t>((GetRValue(colour) << 16) | (GetGValue(colour) << 8) |
                                              GetBValue(colour));
        };
        // For a client 166 high, the point checked below is y = 40 + 125 * 2 / 6 + 3 = 84, just
        // inside the third row, which starts at 82.
        const std::uint32_t highlightPixel = pixelOf(COLOR_HIGHLIGHT);
        // A Monday cell (first column, third row) in the highlight colour.
        EXPECT_EQ(at(pixels, 5, 40 + (client.bottom - 41) * 2 / 6 + 3), highlightPixel);
        // The previous-month arrow held down: its button sunken, in the highlight colour with
        // the shadow along its top.
        harness.MoveTo(platform::testing::Harness::ScreenPoint(month, POINT{25, 9}));
        // Held without a release so that the pressed look can be read. The pointer is moved away
        // before the button is let go, so that the arrow does not step the month.
        harness.Press();
        dialog.Deliver();
        harness.Pump();
        const auto pressed = ClientPixels(harness, month);
        EXPECT_EQ(at(pressed, 20, 5), highlightPixel);
        EXPECT_EQ(at(pressed, 25, 2), pixelOf(COLOR_BTNSHADOW));
        EXPECT_NE(at(pixels, 20, 5), highlightPixel) << "not before the press";
        harness.MoveTo(platform::testing::Harness::ScreenPoint(month, POINT{100, 100}));
        harness.Release();
        dialog.Deliver();
        dialog.Press(IDCANCEL);
    });
}

} // namespace
