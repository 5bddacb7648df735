// The value editors as a user types into them: texts parsed, refused or limited, and the
// values stepped with the arrow keys.

#include "tests/platform/afx/AfxFixture.h"

#include "grid/KTEditCompleteControl.h"
#include "grid/KTEditCostControl.h"
#include "grid/KTEditDurationControl.h"
#include "grid/KTEditNumericControl.h"
#include "grid/KTGridInplaceDateCtrl.h"

#include "app/KTFormatManager.h"

#include "platform/afx/WinApp.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <cmath>
#include <string>

namespace {

using platform::afx::testing::AfxTest;

// Gives the tests a real parent window, because the editors are child windows. Controls are locals
// of the test bodies, so they are destroyed when the body returns, before TearDown destroys their
// parent.
class KTEditControlsTest : public AfxTest {
protected:
    void SetUp() override {
        window = windowClass.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300});
        parent = CWnd::FromHandle(window);
    }
    void TearDown() override { ::DestroyWindow(window); }

    // Creates the control's window once.
    void Place(CVNSpinEditControl& control) {
        ASSERT_TRUE(
            control.Create(0, WS_CHILD | WS_VISIBLE, RECT{10, 10, 150, 30}, parent, ++nextId));
    }
    static std::wstring TextOf(CVNSpinEditControl& control) {
        CString text;
        control.GetText(text);
        return text.GetString();
    }
    // Types the text and presses Enter, as the grid's editor does before it saves.
    static bool Enter(CVNSpinEditControl& control, const std::wstring& text) {
        control.SetText(CString(text.c_str()));
        return control.ParseText();
    }

    CWinApp app{L"Editors"};
    // Must stay above windowClass, whose constructor takes it: members are built in the order
    // declared and destroyed in reverse.
    platform::testing::MessageLog log;
    platform::testing::TestWindowClass windowClass{L"EditorHost", log};
    HWND window = nullptr;
    CWnd* parent = nullptr;
    int nextId = 100;
};

TEST_F(KTEditControlsTest, CostSteps) {
    CKTFormatManager formats(nullptr);
    CKTEditCostControl cost(&formats);
    Place(cost);
    struct Case {
        double start;
        bool up;
        double expected;
    } cases[] = {
        {1234.5, true, 2200}, {2200, false, 1200}, {1200, false, 1100}, {0.05, true, 0.06},
        {0, false, 0},        {9.5, true, 11},     {1e12, true, 1e12},
    };
    // The step depends on the value's size and on the direction: 2200 goes down by 1000, but 1200
    // by 100. Results land on round numbers: 1234.5 goes up to 2200, not 2234.5, and 9.5 to 11,
    // not 10.5. The ends hold, as 0 goes no lower and 1e12 no higher.
    for (const Case& c : cases) {
        cost.SetCostValue(c.start);
        cost.ProcessKey(c.up ? VK_UP : VK_DOWN);
        EXPECT_NEAR(cost.GetCostValue(), c.expected, 1e-9) << c.start << (c.up ? " up" : " down");
    }
    cost.SetCostValue(2200);
    EXPECT_EQ(TextOf(cost), formats.FormatCost(2200));
}

TEST_F(KTEditControlsTest, CostTexts) {
    CKTEditCostControl cost; // no format manager: "%.2f $"
    Place(cost);
    struct Case {
        const wchar_t* text;
        bool accepted;
        double value; // after the text, starting from 7
    } cases[] = {
        {L"$ 12.50", true, 12.5}, {L"12.50 $", true, 12.5}, {L"$.5", true, 0.5},
        {L"1e308", true, 1e12},   {L"", false, 7},          {L"abc", false, 7},
        {L"inf", false, 7},       {L"nan", false, 7},       {L"1e999", false, 7},
        {L"-5", false, 7},        {L"$ -12.50", false, 7},
    };
    // Starting from 7 shows a refusal as a value left alone. 1e308 is still a finite number, so it
    // is accepted and limited to 1e12, while 1e999 overflows a double and is refused like inf. A
    // negative cost is refused, not raised to 0.
    for (const Case& c : cases) {
        cost.SetCostValue(7);
        EXPECT_EQ(Enter(cost, c.text), c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(cost.GetCostValue(), c.value) << c.text;
    }
    Enter(cost, L"nonsense");
    EXPECT_EQ(TextOf(cost), L"7.00 $") << "a refused text is replaced by the value";
}

TEST_F(KTEditControlsTest, DurationTexts) {
    CKTEditDurationControl duration;
    Place(duration);
    struct Case {
        const wchar_t* text;
        bool accepted;
        double value;
        int unit;
    } cases[] = {
        {L"3 mo", true, 3, 4},    {L"3 m", true, 3, 0},         {L"4", true, 4, 2},
        {L"2.5 w", true, 2.5, 3}, {L"60000 d", true, 50000, 2}, {L"1e308", true, 50000, 2},
        {L"-2 h", true, 0, 1},    {L"", false, 1, 2},           {L"abc", false, 1, 2},
        {L"inf d", false, 1, 2},  {L"1e999", false, 1, 2},
    };
    // Value and unit are both set again, or the unit read from one text would carry into the next.
    // "3 mo" and "3 m" must end in units 4 and 0, so the longer suffix may not be cut short at its
    // first letter. Numbers out of range are accepted and limited, 60000 to 50000 and -2 to 0,
    // where the cost control refuses a negative.
    for (const Case& c : cases) {
        duration.SetDurationValue(1);
        duration.SetUnit(2);
        EXPECT_EQ(Enter(duration, c.text), c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(duration.GetDurationValue(), c.value) << c.text;
        EXPECT_EQ(duration.GetUnit(), c.unit) << c.text;
    }
    duration.SetDurationValue(2.5);
    duration.SetUnit(2);
    duration.UpdateText();
    EXPECT_EQ(TextOf(duration), L"2.5 d");
    duration.ProcessKey(VK_UP);
    EXPECT_EQ(TextOf(duration), L"3.5 d");
}

TEST_F(KTEditControlsTest, CompleteTexts) {
    CKTEditCompleteControl complete;
    Place(complete);
    struct Case {
        const wchar_t* text;
        bool result;
        double value;
    } cases[] = {
        {L"50", true, 0.5},     {L"150", false, 1.0}, {L"-3", false, 0.0},
        {L"1e308", false, 1.0}, {L"", false, 0.25},   {L"nan", false, 0.25},
    };
    // The text is in percent and the value a fraction, so 50 becomes 0.5. A false result does not
    // mean that the value stayed: 150 and -3 are limited to 1.0 and 0.0 and still return false,
    // while an empty text or nan leaves 0.25.
    for (const Case& c : cases) {
        complete.SetCompleteValue(0.25);
        EXPECT_EQ(Enter(complete, c.text), c.result) << c.text;
        EXPECT_DOUBLE_EQ(complete.GetCompleteValue(), c.value) << c.text;
    }
    complete.SetCompleteValue(0.995);
    complete.ProcessKey(VK_UP);
    EXPECT_DOUBLE_EQ(complete.GetCompleteValue(), 1.0);
    complete.SetCompleteValue(0.05);
    complete.UpdateText();
    EXPECT_EQ(TextOf(complete), L"5.0%");
}

TEST_F(KTEditControlsTest, NumericLimitsApplyOnlyWhenSwitchedOn) {
    CKTEditNumericControl number;
    Place(number);
    number.SetStep(0.1);
    number.SetMinimum(0);
    number.SetMaximum(10);
    number.SetDoubleValue(9.95);
    number.ProcessKey(VK_UP);
    EXPECT_NEAR(number.GetDoubleValue(), 10.05, 1e-9) << "limits are off";
    // Switching the limits on corrects the value already held, 10.05 to 10, without waiting for
    // the next entry.
    number.SetLimits(true, true);
    EXPECT_DOUBLE_EQ(number.GetDoubleValue(), 10.0);
    EXPECT_EQ(TextOf(number), L"10.0");
    // Leading spaces and the trailing letter are skipped. -4.5 is then raised to the minimum and
    // the result is still true, where the complete control answers false.
    EXPECT_TRUE(Enter(number, L"  -4.5x"));
    EXPECT_DOUBLE_EQ(number.GetDoubleValue(), 0.0);
    number.SetDoubleValue(3);
    EXPECT_FALSE(Enter(number, L"inf"));
    EXPECT_DOUBLE_EQ(number.GetDoubleValue(), 3.0);
    EXPECT_EQ(TextOf(number), L"3.0");
}

TEST_F(KTEditControlsTest, DatePickerKeepsItsYears) {
    CKTGridInplaceDateCtrl picker(parent, nullptr, 200);
    std::tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = 11;
    date.tm_mday = 14;
    EXPECT_TRUE(picker.SetTime(date));
    std::tm read{};
    picker.GetTime(read);
    EXPECT_EQ(read.tm_year, date.tm_year);
    EXPECT_EQ(read.tm_mon, 11);
    EXPECT_EQ(read.tm_mday, 14);
    std::tm early = date;
    early.tm_year = 1500 - 1900;
    EXPECT_FALSE(picker.SetTime(early));
    picker.GetTime(read);
    EXPECT_EQ(read.tm_year, date.tm_year) << "a year out of range changes nothing";

    CKTGridInplaceDateCtrl unchecked(parent, nullptr, 201);
    unchecked.ModifyStyle(0, DTS_SHOWNONE);
    // The qualified name picks the base class's SetTime, whose null pointer means no date, a state
    // that DTS_SHOWNONE lets a picker hold.
    unchecked.CDateTimeCtrl::SetTime(nullptr);
    std::tm none{};
    // Not 0, so the check below shows that GetTime clears the field rather than leaving it alone.
    none.tm_year = 5;
    unchecked.GetTime(none);
    EXPECT_EQ(none.tm_year, 0);
    EXPECT_EQ(none.tm_mday, 0);
}

} // namespace
