#include "ControlFixture.h"

#include "platform/gdi/UserDraw.h"

namespace platform::controls::testing {
namespace {

class ButtonTest : public ControlTest {
protected:
    HWND MakeButton(DWORD style, int id, const RECT& rect = CRect(10, 10, 110, 35),
                    LPCWSTR text = L"Button") {
        return Make(WC_BUTTONW, text, style, rect, id);
    }
};

TEST_F(ButtonTest, ClickingAPushButtonTellsTheParentOnce) {
    const HWND button = MakeButton(BS_PUSHBUTTON, 101);
    Click(button, {20, 10});
    EXPECT_EQ(CommandCodes(101), std::vector<UINT>{BN_CLICKED});
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonDoesNotClick) {
    const HWND button = MakeButton(BS_PUSHBUTTON, 101);
    harness.MoveTo(button, {20, 10});
    harness.Press();
    harness.Pump();
    EXPECT_NE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    harness.MoveTo(button, {300, 200});
    harness.Pump();
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0)
        << "the button looks pushed only while the pointer is over it";
    harness.MoveTo(button, {20, 10});
    harness.Pump();
    EXPECT_NE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    harness.MoveTo(button, {300, 200});
    harness.Release();
    harness.Pump();
    EXPECT_TRUE(CommandCodes(101).empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, AutomaticCheckBoxesCycleThroughTheirStates) {
    struct Case {
        DWORD style;
        std::vector<LRESULT> afterClicks;
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
        {BS_3STATE, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    int id = 200;
    for (const Case& c : cases) {
        ++id;
        const int top = 30 * (id - 200);
        const HWND box = MakeButton(c.style, id, CRect(10, top, 200, top + 20));
        std::vector<LRESULT> seen;
        for (std::size_t i = 0; i < c.afterClicks.size(); ++i) {
            Click(box, {5, 8});
            seen.push_back(SendMessageW(box, BM_GETCHECK, 0, 0));
        }
        EXPECT_EQ(seen, c.afterClicks) << "style " << c.style;
        EXPECT_EQ(CommandCodes(id).size(), c.afterClicks.size()) << "every click notifies";
    }
}

TEST_F(ButtonTest, CheckingARadioButtonUnchecksTheRestOfItsGroupOnly) {
    const HWND a = MakeButton(BS_AUTORADIOBUTTON | WS_GROUP, 1, CRect(10, 10, 150, 30), L"A");
    const HWND b = MakeButton(BS_AUTORADIOBUTTON, 2, CRect(10, 40, 150, 60), L"B");
    const HWND c = MakeButton(BS_AUTORADIOBUTTON, 3, CRect(10, 70, 150, 90), L"C");
    const HWND d = MakeButton(BS_AUTORADIOBUTTON | WS_GROUP, 4, CRect(10, 100, 150, 120), L"D");
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(d, BM_SETCHECK, BST_CHECKED, 0);

    Click(c, {5, 10});
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(d, BM_GETCHECK, 0, 0), BST_CHECKED) << "another group";
    EXPECT_EQ(CommandCodes(3), std::vector<UINT>{BN_CLICKED});

    // The checked radio button is the group's tab stop.
    EXPECT_TRUE(GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongW(a, GWL_STYLE) & WS_TABSTOP);

    Click(a, {5, 10});
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ButtonTest, PlainRadioButtonsLeaveCheckingToTheParent) {
    const HWND a = MakeButton(BS_RADIOBUTTON | WS_GROUP, 1, CRect(10, 10, 150, 30), L"A");
    const HWND b = MakeButton(BS_RADIOBUTTON, 2, CRect(10, 40, 150, 60), L"B");
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    Click(b, {5, 10});
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(CommandCodes(2), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonOnRelease) {
    const HWND box = MakeButton(BS_AUTOCHECKBOX, 7);
    SetFocus(box);
    harness.KeyDown(VK_SPACE);
    harness.Pump();
    EXPECT_NE(SendMessageW(box, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_TRUE(CommandCodes(7).empty());
    harness.KeyUp(VK_SPACE);
    harness.Pump();
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(CommandCodes(7), std::vector<UINT>{BN_CLICKED});
}

TEST_F(ButtonTest, ClickMessageActsLikeTheMouseAndIsIgnoredWhenDisabled) {
    const HWND box = MakeButton(BS_AUTOCHECKBOX, 7);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(CommandCodes(7), std::vector<UINT>{BN_CLICKED});
    EXPECT_EQ(GetCapture(), nullptr);

    EnableWindow(box, FALSE);
    SendMessageW(box, BM_CLICK, 0, 0);
    Click(box, {5, 8});
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(CommandCodes(7).size(), 1u);
}

TEST_F(ButtonTest, CheckAndStateMessagesFollowTheButtonType) {
    const HWND push = MakeButton(BS_PUSHBUTTON, 1);
    const HWND box = MakeButton(BS_CHECKBOX, 2, CRect(10, 40, 110, 60));
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageW(push, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETSTATE, 0, 0), BST_PUSHED);
    SendMessageW(push, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETSTATE, 0, 0), 0);

    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(box);
    EXPECT_EQ(SendMessageW(box, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);
    // A two-state box takes "indeterminate" as checked.
    SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(CommandCodes(2).empty()) << "setting the check is not a click";
}

TEST_F(ButtonTest, DialogCodesTellButtonKinds) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const Case& c : cases) {
        const HWND button = MakeButton(c.style, 1);
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
        DestroyWindow(button);
    }
    // The dialog manager moves the default between push buttons by their style.
    const HWND push = MakeButton(BS_PUSHBUTTON, 1);
    SendMessageW(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageW(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLongW(push, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(ButtonTest, DoubleClicksNotifyRadioButtonsAndRepeatPushButtons) {
    const HWND radio = MakeButton(BS_AUTORADIOBUTTON | WS_GROUP, 1, CRect(10, 10, 150, 30));
    const HWND push = MakeButton(BS_PUSHBUTTON, 2, CRect(10, 40, 150, 70));
    DoubleClick(radio, {5, 10});
    DoubleClick(push, {20, 10});
    EXPECT_EQ(CommandCodes(1), (std::vector<UINT>{BN_CLICKED, BN_DOUBLECLICKED}));
    EXPECT_EQ(CommandCodes(2), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(ButtonTest, NotifyStyleReportsFocusChanges) {
    const HWND a = MakeButton(BS_PUSHBUTTON | BS_NOTIFY, 1);
    const HWND b = MakeButton(BS_PUSHBUTTON, 2, CRect(10, 40, 110, 70));
    SetFocus(a);
    SetFocus(b);
    EXPECT_EQ(CommandCodes(1), (std::vector<UINT>{BN_SETFOCUS, BN_KILLFOCUS}));
    EXPECT_TRUE(CommandCodes(2).empty());
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToDrawWithTheirState) {
    const HWND button = MakeButton(BS_OWNERDRAW, 9);
    std::vector<DRAWITEMSTRUCT> draws;
    OnHost([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        draws.push_back(*item);
        FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
        return TRUE;
    });
    Render(button);
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    SetFocus(button);
    const auto pushed = Render(button);
    EnableWindow(button, FALSE);
    Render(button);

    ASSERT_EQ(draws.size(), 3u);
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.CtlType, ODT_BUTTON);
        EXPECT_EQ(draw.CtlID, 9u);
        EXPECT_EQ(draw.hwndItem, button);
        EXPECT_EQ(draw.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(CRect(draw.rcItem), CRect(0, 0, 100, 25));
    }
    EXPECT_EQ(draws[0].itemState, 0u);
    EXPECT_EQ(draws[1].itemState, ODS_SELECTED | ODS_FOCUS);
    EXPECT_TRUE(draws[2].itemState & ODS_DISABLED);
    EXPECT_EQ(pushed->Pixel(50, 12), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ButtonTest, PaintingShowsTheCheckAndTheDefaultFrame) {
    const HWND box = MakeButton(BS_AUTOCHECKBOX, 1, CRect(10, 10, 150, 30), L"Check");
    const HWND radio = MakeButton(BS_AUTORADIOBUTTON, 2, CRect(10, 40, 150, 60), L"Radio");
    const HWND def = MakeButton(BS_DEFPUSHBUTTON, 3, CRect(10, 70, 110, 95), L"OK");
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    const CRect boxArea(0, 3, 13, 17);

    EXPECT_EQ(Render(box)->Count(boxArea, ink), 0);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_GT(Render(box)->Count(boxArea, ink), 10) << "a check mark";
    EXPECT_EQ(Render(radio)->Count(CRect(0, 4, 12, 16), ink), 0);
    SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_GT(Render(radio)->Count(CRect(0, 4, 12, 16), ink), 4) << "a dot";

    const auto face = Render(def);

    EXPECT_EQ(face->Pixel(0, 0), RGB(0, 0, 0)) << "the default button's black frame";
    EXPECT_EQ(face->Pixel(99, 24), RGB(0, 0, 0));
    EXPECT_EQ(face->Pixel(50, 3), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(CRect(face->Ink(CRect(5, 5, 95, 20), GetSysColor(COLOR_BTNFACE))).IsRectEmpty())
        << "the text";
}

TEST_F(ButtonTest, ParentColoursCheckBoxesThroughCtlColorStatic) {
    const HWND box = MakeButton(BS_AUTOCHECKBOX, 1, CRect(10, 10, 150, 30), L"Check");
    const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HWND asked = nullptr;
    OnHost([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_CTLCOLORSTATIC)
            return std::nullopt;
        asked = reinterpret_cast<HWND>(lParam);
        return reinterpret_cast<LRESULT>(yellow);
    });
    EXPECT_EQ(Render(box)->Pixel(139, 2), RGB(255, 255, 0));
    EXPECT_EQ(asked, box);
    DeleteObject(yellow);
}

} // namespace
} // namespace platform::controls::testing
