// The colour dialog worked from the keyboard: typed red, green and blue values, arrows in the
// grid of basic colours, custom colours kept only when the user confirms.

#include "CommDlgFixture.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <array>

namespace platform::commdlg::testing {
namespace {

class ColorDialogTest : public CommDlgTest {
protected:
    CHOOSECOLORW Record(DWORD flags, COLORREF initial = 0) {
        CHOOSECOLORW cc{};
        cc.lStructSize = sizeof(cc);
        cc.rgbResult = initial;
        cc.lpCustColors = custom.data();
        cc.Flags = flags;
        return cc;
    }
    BOOL Run(CHOOSECOLORW& cc, std::function<void(DialogDriver&)> work) {
        scripts.OnDialog(L"Color", std::move(work));
        return ::ChooseColorW(&cc);
    }
    static std::array<std::wstring, 3> Fields(const DialogDriver& d) {
        return {d.Text(COLOR_RED), d.Text(COLOR_GREEN), d.Text(COLOR_BLUE)};
    }

    std::array<COLORREF, 16> custom = [] {
        std::array<COLORREF, 16> colors{};
        colors.fill(RGB(255, 255, 255));
        return colors;
    }();
};

TEST_F(ColorDialogTest, TypedValuesBecomeTheChosenColor) {
    CHOOSECOLORW cc = Record(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR, RGB(10, 20, 30));
    std::array<std::wstring, 3> shown;
    ASSERT_TRUE(Run(cc, [&](DialogDriver& d) {
        shown = Fields(d);
        // The label's mnemonic leads to the field, whose text is then replaced.
        harness.Key('R', kAlt);
        harness.TypeText(L"200");
        harness.Key('U', kAlt);
        harness.TypeText(L"999");
        harness.Key(VK_RETURN);
    }));
    EXPECT_EQ(shown, (std::array<std::wstring, 3>{L"10", L"20", L"30"}));
    EXPECT_EQ(cc.rgbResult, RGB(200, 20, 255));
    EXPECT_EQ(::CommDlgExtendedError(), 0u);
}

TEST_F(ColorDialogTest, ArrowsInTheBasicColorsChooseOne) {
    // Black is among the basic colours, selected when the dialog opens without a colour.
    CHOOSECOLORW cc = Record(CC_FULLOPEN);
    std::array<std::wstring, 3> afterHome;
    ASSERT_TRUE(Run(cc, [&](DialogDriver& d) {
        harness.Key(VK_UP);
        harness.Key(VK_HOME);
        d.Deliver();
        afterHome = Fields(d);
        harness.Key(VK_RIGHT);
        harness.Key(VK_DOWN);
        harness.Key(VK_DOWN);
        harness.Key(VK_RETURN);
    }));
    // The first cell is the lightest red; two rows down and one right is pure orange.
    EXPECT_EQ(afterHome, (std::array<std::wstring, 3>{L"255", L"127", L"127"}));
    EXPECT_EQ(cc.rgbResult, RGB(255, 128, 0));
}

TEST_F(ColorDialogTest, CustomColorsAreWrittenBackOnOkOnly) {
    CHOOSECOLORW cancelled = Record(CC_RGBINIT, RGB(1, 2, 3));
    EXPECT_FALSE(Run(cancelled, [&](DialogDriver&) {
        harness.Key('A', kAlt);
        harness.Key(VK_ESCAPE);
    }));
    EXPECT_EQ(::CommDlgExtendedError(), 0u);
    EXPECT_EQ(cancelled.rgbResult, RGB(1, 2, 3));
    EXPECT_EQ(custom[0], RGB(255, 255, 255));

    CHOOSECOLORW cc = Record(CC_RGBINIT, RGB(1, 2, 3));
    ASSERT_TRUE(Run(cc, [&](DialogDriver&) {
        harness.Key('A', kAlt);
        harness.Key('R', kAlt);
        harness.TypeText(L"4");
        harness.Key('A', kAlt);
        // Enter from a field, as the button pressed last would take it for itself.
        harness.Key('G', kAlt);
        harness.Key(VK_RETURN);
    }));
    EXPECT_EQ(custom[0], RGB(1, 2, 3));
    EXPECT_EQ(custom[1], RGB(4, 2, 3));
    EXPECT_EQ(custom[2], RGB(255, 255, 255));
    EXPECT_EQ(cc.rgbResult, RGB(4, 2, 3));
}

TEST_F(ColorDialogTest, ABadRecordIsAnError) {
    CHOOSECOLORW cc = Record(0);
    cc.lStructSize = 4;
    EXPECT_FALSE(::ChooseColorW(&cc));
    EXPECT_EQ(::CommDlgExtendedError(), CDERR_STRUCTSIZE);
    cc = Record(0);
    cc.lpCustColors = nullptr;
    EXPECT_FALSE(::ChooseColorW(&cc));
    EXPECT_EQ(::CommDlgExtendedError(), CDERR_INITIALIZATION);
}

} // namespace
} // namespace platform::commdlg::testing
