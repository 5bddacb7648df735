// The workspace sheet as its user works it: the currency samples following the symbol and
// digits, the default working week's shifts read by the calendar's rules, and what OK leaves.

#include "DialogFixture.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTWorkspacePropController.h"

#include "app/KTDefaultCalendar.h"
#include "app/KTDocumentProperty.h"
#include "app/KTFormatManager.h"

#include "kernel/KTKernelProperty.h"

#include "platform/afx/PropertySheetTypes.h"
#include "platform/user/DialogTypes.h"

#include <functional>
#include <vector>

namespace {

// Runs the real sheet through scripts: Open registers a script, loads the document's property and
// shows the sheet, and the script then types into controls, changes page and presses a button.
// Results are checked afterwards in the document, the kernel, the recorded message boxes and the
// listener counters. A script can reach only the controls of the page currently shown, so it must
// switch page before it looks up a control there.
class FormatCounter : public CKTFormatManagerListener {
public:
    void OnFormatChanged() override { ++changes; }
    int changes = 0;
};

class WeekStartCounter : public CKTDocumentPropertyListener {
public:
    void OnWeekStartChanged(LONG) override { ++changes; }
    int changes = 0;
};

class WorkspacePropDlgTest : public DialogTest {
protected:
    CKTWorkspacePropController* Controller() {
        return factory.Get<CKTWorkspacePropController>(dckWorkspaceProperties);
    }
    // The script is registered before Show because it runs while the sheet is up. Tests read
    // locals captured by reference as soon as this returns, so Show must not return before the
    // script has finished. Loading the property on each call makes a second Open start from the
    // document's current values.
    void Open(std::function<void(DialogDriver&)> script) {
        scripts.OnDialog(L"Workspace properties", std::move(script));
        Controller()->SetDocumentProperty(document.GetDocumentProperty());
        Controller()->Show();
    }
    // Controls are children of the page window, not of the sheet, so lookups start from the
    // current page.
    static HWND Page(const DialogDriver& dialog) {
        return reinterpret_cast<HWND>(SendMessageW(dialog.Dialog(), PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    static HWND Item(const DialogDriver& dialog, int id) { return GetDlgItem(Page(dialog), id); }
    // Page indexes count from zero, so 1 selects the second page. Messages are delivered before
    // the caller looks up a control there.
    static void ShowCalendarPage(const DialogDriver& dialog) {
        SendMessageW(dialog.Dialog(), PSM_SETCURSEL, 1, 0);
        dialog.Deliver();
    }
    static std::vector<std::wstring> Samples(HWND combo) {
        std::vector<std::wstring> samples;
        const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // CB_GETLBTEXT takes no buffer size, so a sample must fit in 63 characters and its
            // terminator.
            wchar_t text[64] = {};
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            samples.emplace_back(text);
        }
        return samples;
    }
    CKTDefaultCalendar& Calendar() { return *document.GetDocumentProperty()->GetDefaultCalendar(); }
};

TEST_F(WorkspacePropDlgTest, SamplesFollowTheSymbolAndDigitsAndOkKeepsUntouchedHours) {
    Kernel()->BeginUpdate();
    Kernel()->GetKernelProperty()->SetHoursPerDay(7.5);
    Kernel()->EndUpdate();
    FormatCounter counter;
    document.GetFormatManager()->AddListener(&counter);
    std::vector<std::wstring> samples;
    Open([&](DialogDriver& dialog) {
        // The text belongs to the control's first child window, so that child gets the focus and
        // the digits.
        HWND digits = GetWindow(Item(dialog, IDC_DECIMAL_DIGITS), GW_CHILD);
        SetFocus(digits);
        SetWindowTextW(digits, L"1");
        SetFocus(Item(dialog, IDC_CURRENCY_SYMBOL));
        SetWindowTextW(Item(dialog, IDC_CURRENCY_SYMBOL), L"EUR");
        // Moving the focus on makes the symbol field lose it, as when a user tabs away; the
        // samples are read only after the messages are delivered.
        SetFocus(Item(dialog, IDC_CURRENCY_POSITION));
        dialog.Deliver();
        samples = Samples(Item(dialog, IDC_CURRENCY_POSITION));
        // A sheet normally creates a page when it is first shown, so this visit brings the second
        // page into the OK, and the 7.5 hours must still come through unrounded.
        ShowCalendarPage(dialog);
        dialog.Press(IDOK);
    });
    // One digit gives 1.2, shown with the symbol before, after, before with a space, and after
    // with a space.
    EXPECT_EQ(samples, (std::vector<std::wstring>{L"EUR1.2", L"1.2EUR", L"EUR 1.2", L"1.2 EUR"}));
    // Symbol and digits both changed, yet the listener is told once.
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(document.GetFormatManager()->GetCurrencySymbol(), L"EUR");
    EXPECT_DOUBLE_EQ(Kernel()->GetKernelProperty()->GetHoursPerDay(), 7.5);
}

TEST_F(WorkspacePropDlgTest, OkWithoutEditsTellsNoListenerAndANewWeekStartTellsItsListenersOnce) {
    FormatCounter counter;
    document.GetFormatManager()->AddListener(&counter);
    WeekStartCounter weekStarts;
    document.GetDocumentProperty()->AddListener(&weekStarts);
    const int before = Version();
    Open([&](DialogDriver& dialog) {
        ShowCalendarPage(dialog);
        dialog.Press(IDOK);
    });
    EXPECT_EQ(Version(), before);
    EXPECT_EQ(counter.changes, 0);
    EXPECT_EQ(weekStarts.changes, 0);

    Open([&](DialogDriver& dialog) {
        ShowCalendarPage(dialog);
        // CB_SETCURSEL sends the parent no selection notification, so the new day has to be picked
        // up from the combo box itself. Index 1 is stored as weekStartDay 1.
        SendMessageW(Item(dialog, IDC_WEEK_START), CB_SETCURSEL, 1, 0);
        dialog.Press(IDOK);
    });
    EXPECT_EQ(document.GetDocumentProperty()->GetProp()->weekStartDay, 1);
    EXPECT_EQ(weekStarts.changes, 1);
    EXPECT_EQ(counter.changes, 0);
}

TEST_F(WorkspacePropDlgTest, ShiftsAreReadByTheCalendarsRulesAndAWrongOneStoresNothing) {
    using Shifts = std::vector<std::pair<const wchar_t*, const wchar_t*>>;
    // Touching shifts are refused: a start of 12:00 after a finish of 12:00 is not later. A blank
    // row ends the list, so 13:00 to 17:00 after it is not stored. 24:00 is accepted as a finish
    // and becomes 1.0.
    const struct {
        Shifts typed;
        const wchar_t* message; // null: stored
        // Times are fractions of a day, so 12:00 is 12.0 / 24, or 0.5.
        std::vector<std::pair<double, double>> stored;
    } cases[] = {
        {{{L"25:00", L"12:00"}}, L"Cannot parse string: 25:00", {}},
        {{{L"12:00", L"08:00"}}, L"The start must be  than the finish", {}},
        {{{L"08:00", L"12:00"}, {L"12:00", L"13:00"}},
         L"The start of a shift must be later than the end of the previous shift",
         {}},
        {{{L"08:00", L"12:00"}, {L"07:00", L"13:00"}},
         L"The start of a shift must be later than the end of the previous shift",
         {}},
        {{{L"08:00", L"12:00"}, {L"", L""}, {L"13:00", L"17:00"}},
         nullptr,
         {{8.0 / 24, 12.0 / 24}}},
        {{{L"13:00", L"24:00"}}, nullptr, {{13.0 / 24, 1.0}}},
    };
    for (const auto& c : cases) {
        // The cases share one document and one list of message boxes, so the starting state is
        // taken afresh for each.
        const auto loaded = Calendar().GetProp()->intervals;
        const int before = Version();
        const std::size_t boxes = scripts.MessageBoxes().size();
        if (c.message != nullptr)
            scripts.AnswerMessageBoxes({IDOK});
        bool refused = false;
        Open([&](DialogDriver& dialog) {
            ShowCalendarPage(dialog);
            // All five rows are written, the unused ones with empty text, so that no shift loaded
            // from the calendar remains among the typed ones.
            for (int shift = 0; shift < 5; ++shift) {
                const bool given = shift < static_cast<int>(c.typed.size());
                // The control ids run downwards in pairs: for shift 2 the start is
                // IDC_SHIFT_FROM_1 - 4 and the finish is IDC_SHIFT_FROM_1 - 5.
                SetWindowTextW(Item(dialog, IDC_SHIFT_FROM_1 - 2 * shift),
                               given ? c.typed[shift].first : L"");
                SetWindowTextW(Item(dialog, IDC_SHIFT_FROM_1 - 2 * shift - 1),
                               given ? c.typed[shift].second : L"");
            }
            dialog.Press(IDOK);
            // A refusal leaves the sheet on the calendar page, waiting for the user.
            refused = scripts.MessageBoxes().size() > boxes;
            if (refused) {
                EXPECT_NE(Item(dialog, IDC_WEEK_START), nullptr) << "on the calendar page";
                // The refused sheet is still open, and Open can return only once it is closed.
                dialog.Press(IDCANCEL);
            }
        });
        if (c.message != nullptr) {
            EXPECT_TRUE(refused) << c.message;
            // Exactly one box is expected; asserting it also guards the call to back() below.
            ASSERT_EQ(scripts.MessageBoxes().size(), boxes + 1);
            EXPECT_EQ(scripts.MessageBoxes().back().text, c.message);
            EXPECT_EQ(Version(), before);
            EXPECT_EQ(Calendar().GetProp()->intervals, loaded);
            continue;
        }
        EXPECT_FALSE(refused);
        // The assertion stops the test on a wrong count, which keeps the index into c.stored
        // within range.
        ASSERT_EQ(Calendar().GetWorkingIntervalCount(), static_cast<int>(c.stored.size()));
        for (int i = 0; i < Calendar().GetWorkingIntervalCount(); ++i) {
            // The times have gone through text and back to fractions, so they are compared with a
            // small tolerance.
            EXPECT_NEAR(Calendar().GetWorkingInterval(i).first, c.stored[i].first, 1e-9);
            EXPECT_NEAR(Calendar().GetWorkingInterval(i).second, c.stored[i].second, 1e-9);
        }
    }
}

} // namespace
