// The control bridge as a user works the test dialog: keys and clicks through the window
// system, answers read back through the wrappers.

#include "tests/framework/dialog/ControlsDialog.h"
#include "tests/framework/dialog/resources/resource.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/ColorButtonCtrlImpWin.h"
#include "framework/ComboBoxCtrlImpWin.h"
#include "framework/ControlsFactory.h"
#include "framework/DataTimePickerCtrlImpWin.h"
#include "framework/EditCtrlImpWin.h"
#include "framework/FloatingSpinEditControl.h"
#include "framework/ListBoxCtrlImpWin.h"
#include "framework/ScrollBarCtrlImpWin.h"
#include "framework/SpinEditCtrlImpWin.h"
#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/WinApp.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/gdi/UserDraw.h"
#include "platform/shell/Clipboard.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <climits>
#include <string>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

// Gives each test a fresh, visible dialog and destroys it afterwards. The input helpers run the
// pending messages before they return, so a test can check the result on its next line.
class ControlsDialogTest : public AfxTest {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test works on a
        // dialog that was not created. TearDown still runs.
        ASSERT_TRUE(dialog.Create(IDD_CONTROLS, nullptr));
        dialog.ShowWindow(SW_SHOW);
        RunPending();
    }
    void TearDown() override {
        // The window goes while the dialog object and the application are still alive, and the
        // messages left over are handled before either is destroyed.
        dialog.DestroyWindow();
        RunPending();
    }

    HWND Item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }
    // The spin edit's parts inside its container: the edit box first.
    HWND SpinPart(int index) const {
        // GW_CHILD gives the first child in Z order and GW_HWNDNEXT the one below it, so index 0
        // is the edit box and 1 the button. An index past the last child gives null, which the
        // tests check with ASSERT_NE.
        HWND part = ::GetWindow(Item(IDC_SPIN_EDIT), GW_CHILD);
        for (int i = 0; i < index && part != nullptr; ++i)
            part = ::GetWindow(part, GW_HWNDNEXT);
        return part;
    }
    // Turns a screen rectangle into the parent's client coordinates by subtracting the screen
    // position of the parent's client origin. With that origin at (100, 50), a window at screen
    // (184, 50) comes out at (84, 0).
    CRect RectIn(HWND window, HWND parent) const {
        CRect rect = harness.ScreenRect(window);
        const POINT client = Harness::ScreenPoint(parent, POINT{0, 0});
        rect.OffsetRect(-client.x, -client.y);
        return rect;
    }
    std::wstring TextOf(HWND window) const { return harness.Text(window); }
    void Focus(HWND window) {
        ::SetFocus(window);
        RunPending();
    }
    // Typed text goes to the window that has the focus, so a test calls Focus, or SetFocus on a
    // wrapper, beforehand.
    void Type(const std::wstring& text) {
        harness.TypeText(text);
        RunPending();
    }
    void Key(UINT key) {
        harness.Key(key);
        RunPending();
    }

    // Declared before the dialog, so the application object is constructed first and destroyed
    // last.
    CWinApp app{L"Controls"};
    ControlsDialog dialog;
};

TEST_F(ControlsDialogTest, SpinEditLaysOutItsPartsAndTakesKeys) {
    dialog.m_spin.MoveWindow(RECT{20, 30, 120, 50});
    RunPending();
    HWND edit = SpinPart(0);
    HWND button = SpinPart(1);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    // The container is 100 by 20. The edit takes 82 of the width, a gap of 2 follows, and the
    // button runs from 84 to 99, one pixel short of the right and bottom edges.
    EXPECT_EQ(RectIn(edit, Item(IDC_SPIN_EDIT)), CRect(0, 0, 82, 20));
    EXPECT_EQ(RectIn(button, Item(IDC_SPIN_EDIT)), CRect(84, 0, 99, 19));
    // The edit box repeats the container's id and the button takes the next number, so
    // IDC_SPIN_EDIT + 1 is in use inside the container.
    EXPECT_EQ(::GetDlgCtrlID(edit), IDC_SPIN_EDIT);
    EXPECT_EQ(::GetDlgCtrlID(button), IDC_SPIN_EDIT + 1);

    // Tab from the edit before it lands in the spin edit's own edit box.
    Focus(Item(IDC_EDIT));
    Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), edit);

    // 25 is clamped to 10; Up stays at 10; Return commits and still reaches the default button.
    dialog.m_spin.SelectAll();
    // With everything selected, the typed digits replace the old number instead of being added to
    // it.
    Type(L"25");
    Key(VK_UP);
    EXPECT_EQ(TextOf(edit), L"10");
    Key(VK_RETURN);
    EXPECT_EQ(dialog.m_spin.GetValue(), 10);
    EXPECT_EQ(dialog.m_defaultPresses, 1);

    // Letters become the minimum.
    dialog.m_spin.SelectAll();
    // Typing alone does not settle the value. Moving the focus away in the next step makes the
    // control read the text and replace it.
    Type(L"xy");
    Focus(Item(IDC_EDIT));
    EXPECT_EQ(TextOf(edit), L"1");
}

// Counts the change notifications of a spin edit.
class CountingListener : public IVNNumericSpinEditListener {
public:
    void OnValueChanged(CVNNumericSpinEditControl*) override { ++changes; }
    int changes = 0;
};

TEST_F(ControlsDialogTest, SpinValuesClampNotifyOnChangeAndStepsSaturate) {
    CVNNumericSpinEditControl& spin = dialog.m_spin;
    CountingListener listener;
    spin.SetListener(&listener);
    // In the reversed range 5..3 the minimum wins: 4 and 100 are both cut to 3 and then raised to
    // 5. The full integer range stands last on purpose, because the steps after the loop need it
    // to reach INT_MAX and INT_MIN.
    const struct {
        int minimum, maximum, set, expected;
    } cases[] = {
        {1, 10, 25, 10}, {1, 10, -3, 1}, {5, 3, 4, 5}, {5, 3, 100, 5}, {INT_MIN, INT_MAX, 7, 7},
    };
    for (const auto& c : cases) {
        spin.SetRange(c.minimum, c.maximum);
        spin.SetValue(c.set);
        EXPECT_EQ(spin.GetValue(), c.expected) << c.minimum << ".." << c.maximum << " " << c.set;
    }
    spin.SetValue(INT_MAX);
    // Taken after SetValue, which itself moves the value from 7 to INT_MAX and may notify. Only
    // the key press that follows is measured.
    const int changes = listener.changes;
    // The key counts as handled even though the value cannot move. One more step would overflow
    // the integer, so the value stays and no notification is sent.
    EXPECT_TRUE(spin.ProcessKey(VK_UP));
    EXPECT_EQ(spin.GetValue(), INT_MAX);
    EXPECT_EQ(listener.changes, changes);
    spin.SetValue(INT_MIN);
    EXPECT_TRUE(spin.ProcessKey(VK_DOWN));
    EXPECT_EQ(spin.GetValue(), INT_MIN);
    EXPECT_FALSE(spin.ProcessKey('A'));
    // The spin edit belongs to the fixture and outlives this local listener, so the pointer is
    // taken back before the listener goes out of scope.
    spin.SetListener(nullptr);
}

TEST_F(ControlsDialogTest, TheUpDownButtonCommitsTheTextThenSpins) {
    HWND edit = SpinPart(0);
    HWND button = SpinPart(1);
    Focus(edit);
    dialog.m_spin.SelectAll();
    Type(L"7");
    const CRect rect = harness.ScreenRect(button);
    // Two pixels below the top edge lies in the up half. The typed 7 has not been committed yet,
    // so reaching 8 shows that the text is read before the step is applied.
    harness.Click(POINT{rect.left + rect.Width() / 2, rect.top + 2});
    RunPending();
    EXPECT_EQ(TextOf(edit), L"8");
    harness.Click(POINT{rect.left + rect.Width() / 2, rect.bottom - 2});
    RunPending();
    EXPECT_EQ(TextOf(edit), L"7");
    EXPECT_EQ(dialog.m_defaultPresses, 0);
}

TEST_F(ControlsDialogTest, FloatingSpinEditFormatsWithItsUnit) {
    CVNFloatingSpinEditControl spin;
    ASSERT_TRUE(spin.Create(0, WS_CHILD | WS_VISIBLE, RECT{300, 10, 380, 30}, &dialog, 77));
    // The wrapper already has its window, so a second Create is refused.
    EXPECT_FALSE(spin.Create(0, WS_CHILD, RECT{0, 0, 10, 10}, &dialog, 78));
    spin.SetDoubleValue(2.5);
    CString text;
    spin.GetText(text);
    // No range has been set yet, and 2.5 does not get through: the text shows 0.0. The same call
    // gives 2.5 once the range is 0 to 10, so the range has to be set before the value.
    EXPECT_EQ(text, CString(L"0.0"));
    spin.SetDoubleRange(0, 10);
    spin.SetUnit(CString(L"cm"));
    spin.SetDoubleValue(2.5);
    spin.GetText(text);
    EXPECT_EQ(text, CString(L"2.5 cm"));
    // One step is 0.1, the last digit shown, so 2.5 becomes 2.6.
    EXPECT_TRUE(spin.ProcessKey(VK_UP));
    spin.GetText(text);
    EXPECT_EQ(text, CString(L"2.6 cm"));
    spin.SetText(CString(L"3.75 cm"));
    // The unit is accepted in the text and the value keeps its full precision. Only the display is
    // rounded to one decimal, so 3.75 is shown as 3.8.
    EXPECT_DOUBLE_EQ(spin.GetDoubleValue(), 3.75);
    spin.GetText(text);
    EXPECT_EQ(text, CString(L"3.8 cm"));
}

// Answers Escape itself, as an in-place editor does.
class EscapingCombo : public CVNComboBoxControl {
public:
    // Returning true marks the key as handled, which keeps Escape from pressing the dialog's
    // cancel button.
    bool ProcessKey(UINT key) override { return key == VK_ESCAPE; }
};

TEST_F(ControlsDialogTest, CreatedComboSearchesMovesAndHandsKeysToItsOwner) {
    CVNComboBoxControl& combo = dialog.m_combo;
    auto* imp = dynamic_cast<CVNComboBoxCtrlImp*>(combo.GetImp());
    ASSERT_NE(imp, nullptr);
    // The two searches are not interchangeable: for the same text this one answers row 1 and
    // FindStringExact answers row 0. A start of -5 is accepted and still searches from the top.
    EXPECT_EQ(imp->FindExactText(-5, CString(L"Abc")), 1);
    EXPECT_EQ(imp->FindStringExact(-1, CString(L"Abc")), 0);
    EXPECT_EQ(imp->FindExactText(3, CString(L"abc")), -1);
    CString text(L"kept");
    // A failed read returns -1 and leaves the caller's string as it was.
    EXPECT_EQ(combo.GetLBText(-1, text), -1);
    EXPECT_EQ(text, CString(L"kept"));
    EXPECT_GT(combo.GetLBText(2, text), 0);
    EXPECT_EQ(text, CString(L"Resource"));
    EXPECT_FALSE(combo.Create(0, WS_CHILD, RECT{0, 0, 5, 5}, &dialog, 99));

    combo.MoveWindow(RECT{10, 200, 130, 222});
    RunPending();
    // The combo box sits inside an owner window, and GetDlgItem looks only at direct children, so
    // the dialog cannot find it by its id. The handle has to come from the implementation.
    HWND comboWindow = dynamic_cast<CVNCtrlImpWin*>(combo.GetImp())->GetHwnd();
    HWND owner = ::GetParent(comboWindow);
    EXPECT_EQ(harness.ScreenRect(owner).Size(), CSize(120, 22));
    // The combo box's height counts its list: the list drops 100 pixels below the box.
    RECT dropped{};
    ::SendMessageW(comboWindow, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(harness.ScreenRect(comboWindow).Width(), 120);
    // The box is 22 high and the list adds 100, giving 122.
    EXPECT_EQ(CRect(dropped).Size(), CSize(120, 122));
    EXPECT_EQ(::GetDlgCtrlID(owner), 0);
    EXPECT_EQ(::GetDlgCtrlID(comboWindow), IDC_COMBO);

    EscapingCombo escaping;
    // Created rather than attached, so this combo box gets an owner window that offers its keys to
    // ProcessKey.
    ASSERT_TRUE(escaping.Create(0, WS_CHILD | WS_VISIBLE, RECT{300, 60, 400, 80}, &dialog, 88));
    escaping.AddString(CString(L"one"));
    escaping.SetFocus();
    RunPending();
    Key(VK_ESCAPE);
    EXPECT_EQ(dialog.m_cancelPresses, 0);
    // An attached combo box has no owner: Escape goes on to the dialog.
    CVNComboBoxControl attached;
    attached.Attach(comboWindow);
    attached.SetFocus();
    RunPending();
    Key(VK_ESCAPE);
    EXPECT_EQ(dialog.m_cancelPresses, 1);
}

TEST_F(ControlsDialogTest, TimeEditReadsTypedTimes) {
    // A dot, a dash or an h separates hours from minutes just as a colon does, so "8.5" is 8:05
    // and not half past eight. A blank does not: "8 30" keeps only the 8. 24:00 is the last valid
    // time. Rejected text stays as typed, and the hours in those rows are not compared.
    const struct {
        const wchar_t* typed;
        bool valid;
        const wchar_t* shown;
        double hours;
    } cases[] = {
        {L"8:30", true, L"08:30", 8.5},         {L"8.5", true, L"08:05", 8 + 5 / 60.0},
        {L"8-5", true, L"08:05", 8 + 5 / 60.0}, {L"8h5", true, L"08:05", 8 + 5 / 60.0},
        {L"12 : 45", true, L"12:45", 12.75},    {L"8 30", true, L"08:00", 8},
        {L"24:00", true, L"24:00", 24},         {L"7:60", false, L"7:60", 0},
        {L"-1:00", false, L"-1:00", 0},         {L"830", false, L"830", 0},
        {L"24:01", false, L"24:01", 0},
    };
    // In a dialog, Return belongs to the default button: leaving the box checks the text.
    HWND edit = Item(IDC_TIME_EDIT);
    for (const auto& c : cases) {
        dialog.m_time.Clear();
        // Emptied after the box is cleared, so that a notification caused by Clear does not count
        // for this row.
        dialog.m_timeNotifications.clear();
        Focus(edit);
        Type(c.typed);
        Focus(Item(IDC_EDIT));
        EXPECT_EQ(dialog.m_time.HasTime(), c.valid) << c.typed;
        EXPECT_EQ(TextOf(edit), c.shown) << c.typed;
        // GetTime gives a fraction of a day, so it is multiplied by 24 to compare hours.
        if (c.valid)
            EXPECT_NEAR(dialog.m_time.GetTime() * 24, c.hours, 1e-9) << c.typed;
        // This has to be fatal, because calling back() on an empty vector is undefined.
        ASSERT_FALSE(dialog.m_timeNotifications.empty()) << c.typed;
        // Leaving the box with a valid time ends in notification 1, and with rejected text in 2.
        EXPECT_EQ(dialog.m_timeNotifications.back(), c.valid ? 1u : 2u) << c.typed;
    }
}

TEST_F(ControlsDialogTest, TimeEditNotifiesChangesOnly) {
    HWND edit = Item(IDC_TIME_EDIT);
    // Only the fraction of the day counts: 0.75 * 24 is 18:00. The sign is dropped, so -1.25 gives
    // 0.25 and 06:00. 0.999999 is 1439.999 minutes, which rounds to 1440 and is shown as 24:00
    // rather than 00:00.
    dialog.m_time.SetTime(45231.75);
    EXPECT_EQ(TextOf(edit), L"18:00");
    dialog.m_time.SetTime(-1.25);
    EXPECT_EQ(TextOf(edit), L"06:00");
    dialog.m_time.SetTime(0.999999);
    EXPECT_EQ(TextOf(edit), L"24:00");
    // Times set by the program are not reported. Notifications come from what happens in the box.
    EXPECT_TRUE(dialog.m_timeNotifications.empty());

    // Return in the box itself (as an editor outside a dialog gets it) checks the text too.
    Focus(edit);
    ::SetWindowTextW(edit, L"9:15");
    ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    // The second Return finds the same time again and adds nothing.
    EXPECT_EQ(dialog.m_timeNotifications, std::vector<UINT>{1});
    // Emptied and left: the time disappears, once.
    ::SetWindowTextW(edit, L"");
    Focus(Item(IDC_EDIT));
    EXPECT_FALSE(dialog.m_time.HasTime());
    // Emptying the box is a change to a valid state, so it sends 1 and not the 2 of rejected text.
    EXPECT_EQ(dialog.m_timeNotifications, (std::vector<UINT>{1, 1}));
    Focus(edit);
    Focus(Item(IDC_EDIT));
    dialog.m_time.Clear();
    EXPECT_EQ(dialog.m_timeNotifications.size(), 2u);
}

TEST_F(ControlsDialogTest, DatePickerKeepsTheDateAndItsFormat) {
    const double date = 38353.0 + 14.5 / 24; // 1 January 2005, 14:30
    dialog.m_date.SetTime(date);
    // The tolerance is one second, as 1/86400 of a day.
    EXPECT_NEAR(dialog.m_date.GetTime(), date, 1.0 / 86400);
    auto* picker = dynamic_cast<CVNDataTimePickerCtrlImp*>(dialog.m_date.GetImp());
    ASSERT_NE(picker, nullptr);
    // The rows depend on their order. 7 is not a known format and is ignored, so the picker still
    // answers the 1 set by the row before.
    const struct {
        int set;
        int format;
    } formats[] = {{2, 2}, {0, 0}, {1, 1}, {7, 1}};
    for (const auto& f : formats) {
        picker->SetFormat(f.set);
        EXPECT_EQ(picker->GetFormat(), f.format) << f.set;
    }
    // The up-down bit alone is no time format.
    ::SetWindowLongW(Item(IDC_DATE), GWL_STYLE,
                     ::GetWindowLongW(Item(IDC_DATE), GWL_STYLE) | DTS_UPDOWN);
    // DTS_TIMEFORMAT includes the DTS_UPDOWN bit, so testing the style for any bit of that mask
    // would wrongly report a time format here.
    EXPECT_EQ(picker->GetFormat(), 1);
    CVNDataTimePickerCtrlImpWin windowless(nullptr);
    EXPECT_EQ(windowless.GetTime(), 0.0);
}

TEST_F(ControlsDialogTest, ColourButtonFacesShowTheirSwatch) {
    dialog.m_color->SetColor(RGB(0, 128, 255));
    ::InvalidateRect(Item(IDC_COLOR), nullptr, TRUE);
    RunPending();
    HWND enabled = Item(IDC_COLOR);
    HWND disabled = Item(IDC_COLOR_DISABLED);
    const CRect face = harness.ClientRect(enabled);
    const POINT centre{face.Width() / 2, face.Height() / 2};
    EXPECT_EQ(harness.ClientPixel(enabled, centre), RGB(0, 128, 255));
    // The pixels run from the centre outwards: the swatch, a black frame at x = 4, a grey line at
    // x = 2 and the highlight at the corner. The disabled button shows grey and highlight instead
    // of swatch and frame, yet GetColor still returns its red.
    EXPECT_EQ(harness.ClientPixel(enabled, POINT{4, centre.y}), RGB(0, 0, 0));
    EXPECT_EQ(harness.ClientPixel(enabled, POINT{2, centre.y}), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(harness.ClientPixel(enabled, POINT{0, 0}), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(harness.ClientPixel(disabled, centre), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(harness.ClientPixel(disabled, POINT{4, centre.y}), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(dialog.m_colorDisabled->GetColor(), RGB(255, 0, 0));
    auto fresh = GetControlsFactory()->CreateColorButtonImp(nullptr);
    EXPECT_EQ(fresh->GetColor(), RGB(0, 0, 0));
    // The raw pointer from the factory is owned here, so it is handed back.
    GetControlsFactory()->DestroyImp(fresh);
}

TEST_F(ControlsDialogTest, SimpleControlsForwardToTheirWindows) {
    // A check box checks; a push button shows pushed.
    EXPECT_EQ(dialog.m_check.GetCheck(), BST_CHECKED);
    CVNButtonControl push;
    push.Attach(Item(IDC_PUSH));
    // A push button has no check state, and BM_GETCHECK answers 0 for it. SetCheck therefore shows
    // up in the pushed state instead.
    push.SetCheck(1);
    EXPECT_NE(::SendMessageW(Item(IDC_PUSH), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(::SendMessageW(Item(IDC_PUSH), BM_GETCHECK, 0, 0), 0);

    EXPECT_EQ(dialog.m_progress.GetPos(), 600);
    EXPECT_EQ(dialog.m_progress.GetRangeMax(), 1000);

    CString text(L"kept");
    dialog.m_list->GetText(0, text);
    EXPECT_EQ(text, CString(L"Task"));
    dialog.m_list->GetText(3, text);
    EXPECT_EQ(text, CString(L"Task"));

    // The scroll bar answers the scrolling questions with its own range and position.
    dialog.m_scroll.SetRangeMin(5);
    dialog.m_scroll.SetRangeMax(50);
    int minimum = 0, maximum = 0, position = -1;
    // The return value is the position itself, the same 40 that is written to the last argument.
    EXPECT_EQ(dialog.m_scroll.GetScrollInfo(false, &minimum, &maximum, &position), 40);
    EXPECT_EQ(minimum, 5);
    EXPECT_EQ(maximum, 50);
    EXPECT_EQ(position, 40);
    position = -1;
    dialog.m_edit.GetScrollInfo(true, &minimum, &maximum, &position);
    EXPECT_EQ(position, -1);

    // The edit's clipboard commands need a selection; Clear takes the next character.
    auto* edit = dynamic_cast<CVNEditCtrlImp*>(dialog.m_edit.GetImp());
    ASSERT_NE(edit, nullptr);
    dialog.m_edit.SetText(CString(L"abcd"));
    // An empty selection after the "a". Copy and Cut have nothing to take, while Clear removes the
    // "b" and leaves "acd".
    edit->SetSel(1, 1);
    EXPECT_FALSE(edit->Copy());
    EXPECT_FALSE(edit->CanCut());
    EXPECT_TRUE(edit->Clear());
    dialog.m_edit.GetText(text);
    EXPECT_EQ(text, CString(L"acd"));
    edit->SetSel(0, 2);
    // Cut moves "ac" to the clipboard and leaves the caret at the start, so the Paste below
    // restores "acd".
    EXPECT_TRUE(edit->Cut());
    dialog.m_edit.GetText(text);
    EXPECT_EQ(text, CString(L"d"));
    EXPECT_TRUE(edit->CanPaste());
    EXPECT_TRUE(edit->Paste());
    dialog.m_edit.GetText(text);
    EXPECT_EQ(text, CString(L"acd"));

    // Attaching again releases the first implementation; the window stays.
    dialog.m_edit.Attach(Item(IDC_EDIT));
    dialog.m_edit.SetText(CString(L"again"));
    EXPECT_EQ(TextOf(Item(IDC_EDIT)), L"again");
    EXPECT_FALSE(dialog.m_edit.Create(0, WS_CHILD, RECT{0, 0, 5, 5}, &dialog, 5));
    dialog.m_edit.Detach();
    // A second Detach has nothing left to release and must do no harm.
    dialog.m_edit.Detach();
    EXPECT_TRUE(::IsWindow(Item(IDC_EDIT)));
}

TEST_F(ControlsDialogTest, GraphicsDrawOnAWindowAndOnItsDeviceContext) {
    HWND window = Item(IDC_EDIT);
    {
        // The block ends the drawing object's life before the pixel is read. In the second block
        // it must also end before ReleaseDC, since the object draws on that device context.
        CVNGdiPlusDraw draw(window);
        draw.BeginPath();
        draw.AddRectangle(0, 0, 6, 6);
        draw.FillPath(CVNBrush(CVNBrush::kSolid, RGB(255, 0, 0), 0));
    }
    EXPECT_EQ(harness.ClientPixel(window, POINT{3, 3}), RGB(255, 0, 0));
    HDC dc = ::GetDC(window);
    {
        CVNGdiPlusDraw draw(dc);
        draw.BeginPath();
        draw.AddRectangle(10, 0, 6, 6);
        draw.FillPath(CVNBrush(CVNBrush::kSolid, RGB(0, 0, 255), 0));
    }
    ::ReleaseDC(window, dc);
    EXPECT_EQ(harness.ClientPixel(window, POINT{13, 3}), RGB(0, 0, 255));
    // A graphics on no device draws nowhere and says so.
    CVNGdiPlusDraw nowhere(static_cast<CDC*>(nullptr));
    nowhere.BeginPath();
    nowhere.AddRectangle(0, 0, 5, 5);
    // GDI+ reports success as 0, so any other status means the fill failed.
    EXPECT_NE(nowhere.FillPath(CVNBrush()), 0);
}

TEST_F(ControlsDialogTest, ScrollingAWindowSendsTheAxisAskedFor) {
    // The probe window writes the messages it receives to the log, which is how the test sees what
    // ScrollTo sent.
    platform::testing::TestWindowClass windowClass(L"FrameworkScrollProbe", harness.Log());
    HWND window = windowClass.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, dialog.m_hWnd);
    CVNControl control;
    control.Attach(window);
    control.ScrollTo(false, 7);
    control.ScrollTo(true, 9);
    const auto horizontal = harness.Log().Find(WM_HSCROLL, window);
    const auto vertical = harness.Log().Find(WM_VSCROLL, window);
    ASSERT_EQ(horizontal.size(), 1u);
    ASSERT_EQ(vertical.size(), 1u);
    // The low word holds the scroll code and the high word the position, so the position travels
    // as 16 bits.
    EXPECT_EQ(horizontal[0].wParam, MAKEWPARAM(SB_THUMBPOSITION, 7));
    EXPECT_EQ(vertical[0].wParam, MAKEWPARAM(SB_THUMBPOSITION, 9));
    control.Detach();
    EXPECT_TRUE(::IsWindow(window));
}

TEST_F(ControlsDialogTest, CreatingWithoutAParentWindowAnswersFalse) {
    // A window object with no handle: the parent pointer is valid, so a check for a null pointer
    // alone would not catch it.
    CWnd noWindow;
    CVNFloatingSpinEditControl spin;
    EXPECT_FALSE(spin.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 20}, &noWindow, 5));
    CVNComboBoxControl combo;
    EXPECT_FALSE(combo.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 20}, &noWindow, 6));
}

TEST_F(ControlsDialogTest, WritesAPictureOfTheDialog) {
    // The folder is a macro from the build settings. The picture is not compared with anything;
    // the test only checks that it could be written.
    const std::string folder = PELLMARK_PICTURE_DIR;
    EXPECT_TRUE(
        harness.WriteWindowPng(dialog.m_hWnd, (folder + "/framework-controls.png").c_str()));
}

} // namespace
