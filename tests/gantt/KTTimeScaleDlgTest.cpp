// The "Timescale" dialog worked as its user would: lists picked, the count typed, OK pressed.
// Refusals show string 126 and leave the dialog open.

#include "tests/platform/afx/AfxFixture.h"

#include "gantt/KTTimeScaleDlg.h"

#include "app/KTDocumentCore.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "kernel/DateTimeParts.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/ControlTypes.h"
#include "platform/testing/DialogDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gantttest {
namespace {

using platform::testing::DialogDriver;

// Calls the static CheckTiers directly, so no dialog window is needed. Four pairs of units are
// tried on both sides of their limit: a week takes 7 days but not 8, and a month is measured at
// its longest, 31 days. Week under day fails even with a count of 1, because a single bottom tick
// is already longer than the top unit.
TEST(KTTimeScaleDlgTest, BottomTickNeverOutlastsTheTopUnit) {
    struct Case {
        int top;
        int bottom;
        int count;
        bool accepted;
    } cases[] = {
        {dsuWeek, dsuDay, 7, true},     {dsuWeek, dsuDay, 8, false},
        {dsuDay, dsuDay, 1, true},      {dsuDay, dsuDay, 2, false},
        {dsuMonth, dsuDay, 31, true},   {dsuMonth, dsuDay, 32, false},
        {dsuDay, dsuWeek, 1, false},    {dsuHour, dsuMinute, 60, true},
        {dsuYear, dsuQuarter, 4, true}, {dsuYear, dsuQuarter, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKTTimeScaleDlg::CheckTiers(c.top, c.bottom, c.count), c.accepted)
            << c.top << " " << c.bottom << " " << c.count;
    }
}

// CB_SETCURSEL changes the list without notifying its parent, so the CBN_SELCHANGE a user's click
// would cause is sent by hand. Without it the dialog would not react to the pick. The tests pass
// dsu values as the index, which relies on the unit lists being in the order of those values.
void Pick(const DialogDriver& dialog, int id, int index) {
    HWND list = dialog.Item(id);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog.Dialog(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

// Types the count into the spin edit that the dialog made over its placeholder.
void TypeCount(const DialogDriver& dialog, const wchar_t* text) {
    // The lookup goes down two levels: the placeholder is found by its id in the dialog, then the
    // edit by the same id among the placeholder's children.
    HWND edit = ::GetDlgItem(dialog.Item(CKTTimeScaleDlg::kBottomCount),
                             static_cast<int>(CKTTimeScaleDlg::kBottomCount));
    // A failed ASSERT leaves only this function; the script that called it carries on.
    ASSERT_NE(edit, nullptr);
    ::SetWindowTextW(edit, text);
}

// Answers CB_ERR, which is -1, when nothing is selected.
int Selected(const DialogDriver& dialog, int id) {
    return static_cast<int>(::SendMessageW(dialog.Item(id), CB_GETCURSEL, 0, 0));
}

class KTTimeScaleDlgWindowTest : public platform::afx::testing::AfxTest {
protected:
    KTTimeScaleDlgWindowTest() {
        // The scale is looked up for the project that is current after OnNewDocument, so this call
        // stays first.
        document.OnNewDocument();
        scale = document.GetTimeScaleManager()->GetTimeScale(
            document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent());
    }
    // Runs the dialog with the script; answers whether it ended with OK.
    bool Run(std::function<void(DialogDriver&)> script) {
        // The script is registered before DoModal because DoModal does not return until the dialog
        // has ended. A script therefore has to finish with a press that closes it.
        scripts.OnDialog(L"Timescale", std::move(script));
        // Each run makes a new dialog on the same scale, so a later run starts from what an
        // earlier OK stored.
        CKTTimeScaleDlg dialog(scale);
        return dialog.DoModal() == IDOK;
    }
    // Counts every message box since the test began, so a test with several runs compares
    // differences.
    int Refusals() const { return static_cast<int>(scripts.MessageBoxes().size()); }

    // Declared before the document so that it is constructed first and destroyed last.
    CWinApp app{L"TimeScaleDialog"};
    CKTDocumentCore document;
    CKTTimeScale* scale = nullptr;
};

TEST_F(KTTimeScaleDlgWindowTest, OkRefusesABottomTickLongerThanATopUnitAndKeepsTheDialogOpen) {
    struct Case {
        int top;
        const wchar_t* refused;
        const wchar_t* accepted;
    } const cases[] = {{dsuWeek, L"8", L"7"}, {dsuMonth, L"32", L"31"}};
    for (const Case& c : cases) {
        scripts.AnswerMessageBoxes({IDOK});
        int refusedBefore = Refusals();
        // Stays at -1 if the script never runs, which then fails the check for exactly one
        // refusal.
        int refusalsSeen = -1;
        EXPECT_TRUE(Run([&](DialogDriver& dialog) {
            Pick(dialog, CKTTimeScaleDlg::kTopUnits, c.top);
            Pick(dialog, CKTTimeScaleDlg::kBottomUnits, dsuDay);
            Pick(dialog, CKTTimeScaleDlg::kBottomAlign, 2);
            TypeCount(dialog, c.refused);
            dialog.Press(IDOK);
            // Read between the two presses, so it counts the first OK alone. The typing that
            // follows also needs the dialog to be still open.
            refusalsSeen = Refusals() - refusedBefore;
            TypeCount(dialog, c.accepted);
            dialog.Press(IDOK);
        }));
        EXPECT_EQ(refusalsSeen, 1);
        ASSERT_GE(Refusals(), 1);
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(scripts.MessageBoxes().back().text.rfind(L"Tier size mismatch: ", 0), 0u);
        EXPECT_EQ(scale->GetTopUnit(), c.top);
        EXPECT_EQ(scale->GetBottomUnit(), dsuDay);
        EXPECT_EQ(scale->GetBottomCount(), std::stoi(c.accepted));
        EXPECT_EQ(scale->GetBottomAlign(), 2);
    }
}

TEST_F(KTTimeScaleDlgWindowTest, UnitListsSnapBackAndTheCountRangeFollowsTheBottomUnit) {
    // One answer for each of the two picks that are refused.
    scripts.AnswerMessageBoxes({IDOK, IDOK});
    int topAfterSnap = -1;
    int bottomAfterSnap = -1;
    EXPECT_FALSE(Run([&](DialogDriver& dialog) {
        // Week over day: a top tier of hours would be finer than the bottom tier.
        Pick(dialog, CKTTimeScaleDlg::kTopUnits, dsuHour);
        topAfterSnap = Selected(dialog, CKTTimeScaleDlg::kTopUnits);
        // The top list is back at week by now, so a bottom tier of months would be the coarser
        // one.
        Pick(dialog, CKTTimeScaleDlg::kBottomUnits, dsuMonth);
        bottomAfterSnap = Selected(dialog, CKTTimeScaleDlg::kBottomUnits);
        dialog.Press(IDCANCEL);
    }));
    EXPECT_EQ(topAfterSnap, dsuWeek);
    EXPECT_EQ(bottomAfterSnap, dsuDay);
    EXPECT_EQ(Refusals(), 2);
    // Days count up to 365, any other bottom unit up to 100.
    EXPECT_TRUE(Run([&](DialogDriver& dialog) {
        // A year on top leaves room for the limited count: 400 becomes 365, which still fits, so
        // OK is accepted.
        Pick(dialog, CKTTimeScaleDlg::kTopUnits, dsuYear);
        TypeCount(dialog, L"400");
        dialog.Press(IDOK);
    }));
    EXPECT_EQ(scale->GetBottomCount(), 365);
    EXPECT_TRUE(Run([&](DialogDriver& dialog) {
        // The scale still holds 365 days here, yet day over day raises no refusal on the way to
        // minutes: a pick compares the units, and the count is judged on OK. The limited 100
        // minutes fit in a day.
        Pick(dialog, CKTTimeScaleDlg::kTopUnits, dsuDay);
        Pick(dialog, CKTTimeScaleDlg::kBottomUnits, dsuMinute);
        TypeCount(dialog, L"400");
        dialog.Press(IDOK);
    }));
    EXPECT_EQ(scale->GetBottomUnit(), dsuMinute);
    EXPECT_EQ(scale->GetBottomCount(), 100);
    EXPECT_EQ(Refusals(), 2) << "nothing more was refused";
}

} // namespace
} // namespace gantttest
