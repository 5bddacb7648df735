/*
 * Runs the control wrappers and the controls factory with no window behind them, so no dialog or
 * fixture is needed. The first test default-constructs the wrappers, calls them, and gathers their
 * answers in one table of actual and expected values that a single loop compares. The second test
 * passes nullptr to the factory and checks what the resulting implementations answer on their own.
 * The two layers can differ: progress StepIt gives 0 from an empty wrapper but -1 from a
 * windowless implementation.
 */
#include "framework/ButtonControl.h"
#include "framework/ComboBoxControl.h"
#include "framework/ControlsFactory.h"
#include "framework/DataTimePickerControl.h"
#include "framework/EditControl.h"
#include "framework/FocusedButtonControl.h"
#include "framework/NumericSpinEditControl.h"
#include "framework/ProgressControl.h"
#include "framework/ProgressCtrlImpWin.h"
#include "framework/ScrollBarControl.h"
#include "framework/SliderCtrlImpWin.h"
#include "framework/TimeEditControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

// Every wrapper without an implementation answers its fixed default and touches no window.
TEST(ControlBridgeTest, EmptyWrappersAnswerTheirDefaults) {
    CVNControl control;
    // A marker value: GetText has nothing to copy and must leave the string alone, which the
    // "text" row checks later.
    CString text(L"kept");
    control.GetText(text);
    RECT rect{1, 2, 3, 4};
    control.GetClientRect(&rect);
    control.MoveWindow(RECT{0, 0, 5, 5});
    // Starting at 7 shows which outputs GetScrollInfo writes: minimum and maximum become 0, while
    // position is left at 7.
    int minimum = 7, maximum = 7, position = 7;
    CVNButtonControl button;
    CVNEditControl edit;
    CVNProgressControl progress;
    CVNComboBoxControl combo;
    CVNDataTimePickerControl picker;
    CVNTimeEditControl timeEdit;
    CVNScrollBarControl scrollBar;
    CVNNumericSpinEditControl spin;
    CVNFocusedButtonControl focused;
    focused.LoadBitmaps(1, 2, 3);
    edit.SetSel(0, 1);
    // Braced initialisers are evaluated in order, and the rows rely on it. The GetScrollInfo row
    // must come before the three that read its outputs. Booleans and integers widen to long long
    // so that one comparison serves them all.
    const struct {
        const char* what;
        long long answer;
        long long expected;
    } cases[] = {
        {"IsEnabled", control.IsEnabled(), false},
        {"IsVisible", control.IsVisible(), false},
        {"GetScrollPos", control.GetScrollPos(true), 0},
        {"GetScrollInfo", control.GetScrollInfo(true, &minimum, &maximum, &position), 0},
        {"GetScrollInfo min", minimum, 0},
        {"GetScrollInfo max", maximum, 0},
        {"GetScrollInfo position", position, 7},
        {"text", text == CString(L"kept"), true},
        {"client rect", rect.right, 3},
        {"Create", control.Create(0, 0, RECT{}, nullptr, 1), false},
        {"GetCheck", button.GetCheck(), 0},
        {"GetButtonImp", button.GetButtonImp() == nullptr, true},
        {"progress GetRangeMax", progress.GetRangeMax(), INT_MAX},
        {"progress SetPos", progress.SetPos(3), 0},
        {"progress GetPos", progress.GetPos(), 0},
        {"progress SetStep", progress.SetStep(3), 0},
        {"progress StepIt", progress.StepIt(), 0},
        {"combo GetCount", combo.GetCount(), -1},
        {"combo SetCurSel", combo.SetCurSel(0), -1},
        {"combo GetCurSel", combo.GetCurSel(), -1},
        {"combo AddString", combo.AddString(CString(L"a")), -1},
        {"combo DeleteString", combo.DeleteString(0), -1},
        {"combo SetItemData", combo.SetItemData(0, 1), -1},
        {"combo GetItemData", combo.GetItemData(0), -1},
        {"combo GetLBText", combo.GetLBText(0, text), -1},
        {"combo ProcessKey", combo.ProcessKey(27), false},
        {"picker GetTime", picker.GetTime() == 0.0, true},
        {"time GetTime", timeEdit.GetTime() == 0.0, true},
        {"time ValidateText", timeEdit.ValidateText(), false},
        {"time HasTime", timeEdit.HasTime(), false},
        {"scroll SetPos", scrollBar.SetPos(4), 0},
        {"spin SetReadOnly true", spin.SetReadOnly(true), true},
        {"spin SetReadOnly false", spin.SetReadOnly(false), false},
        {"spin GetModify", spin.GetModify(), false},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every wrong row by its name.
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, c.expected) << c.what;
}

TEST(ControlBridgeTest, TheFactoryMakesWindowlessObjectsThatAnswerAsSuch) {
    CVNControlsFactory* factory = GetControlsFactory();
    // Null is accepted here, so a caller may hand over an implementation it never had.
    factory->DestroyImp(nullptr);
    EXPECT_EQ(factory->CreateUnsupportedImp(0, 0, RECT{}, nullptr, 1), nullptr);
    EXPECT_EQ(factory->CreateTreeImp(nullptr), nullptr);
    // The factory passes ownership to the caller. The smart pointer deletes the object even if an
    // expectation fails.
    std::unique_ptr<CVNProgressCtrlImp> progress(factory->CreateProgressImp(nullptr));
    EXPECT_EQ(progress->GetRangeMin(), -1);
    EXPECT_EQ(progress->StepIt(), -1);
    EXPECT_EQ(progress->SetRange32(0, 5), 0);
    EXPECT_FALSE(progress->Create(0, 0, RECT{0, 0, 5, 5}, nullptr, 1));
    // The slider answers 0 for its range maximum, unlike the progress minimum of -1, so the two
    // have no common "no window" value.
    std::unique_ptr<CVNSliderCtrlImp> slider(factory->CreateSliderImp(nullptr));
    EXPECT_EQ(slider->GetRangeMax(), 0);
    EXPECT_EQ(slider->SetRange(1, 2), 0);
    EXPECT_FALSE(slider->IsEnabled());
}

} // namespace
