// The button appearance dialog: which controls a button's kind allows, the checks of OK, the
// text's accelerator part, the image grid's keys, and the toolbar commands that open it.

#include "ToolBarFixture.h"

#include "platform/testing/ModalScripts.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMUserToolsManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/ButtonAppearanceDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using platform::testing::DialogDriver;
using platform::testing::ModalScripts;

// The tests open a modal dialog and drive it by script: the action is registered under the
// dialog's title first, and while the dialog runs it works the controls and presses the button
// that closes it. Three tests build the dialog themselves through Run and look at the button
// afterwards. The last sends the bar its own commands instead, which find the user strip through
// the static m_pUserImages.
class ButtonAppearanceTest : public ToolBarFixture {
protected:
    void SetUp() override {
        ToolBarFixture::SetUp();
        m_bar = AddToolBar(128, 0xEA31);
        // A user strip of two images in a file of its own.
        std::filesystem::copy_file(std::filesystem::path(PELLMARK_IMAGES_DIR) /
                                       "StandardColours.bmp",
                                   m_folder / "user.bmp");
        ASSERT_TRUE(m_user.LoadFromFile(CString((m_folder / "user.bmp").string().c_str())));
        // m_readOnly stands for the read-only strip in the table of kinds: with it New and Edit
        // are disabled, while the grid still works.
        m_user.ShareTo(m_readOnly);
    }
    // Customise mode and m_pUserImages are static, so they would outlast this test. The pointer
    // may still refer to m_user, a member that dies with the fixture, and has to be cleared here.
    void TearDown() override {
        CRXKMToolBar::SetCustomizeMode(FALSE);
        CRXKMToolBar::m_pUserImages = nullptr;
        ToolBarFixture::TearDown();
    }

    // The action must be registered before DoModal, which returns only once the dialog is closed.
    // It therefore has to end with a press that closes the dialog, and the result is that button's
    // id, such as IDOK or IDCANCEL.
    INT_PTR Run(CRXKMToolbarButton* button, CRXKMToolBarImages* images, BOOL menu,
                std::function<void(DialogDriver&)> action) {
        m_scripts.OnDialog(L"Button Appearance", std::move(action));
        CButtonAppearanceDlg dlg(button, images, m_bar, 0, menu);
        return dlg.DoModal();
    }

    ProbeToolBar* m_bar = nullptr;
    CRXKMToolBarImages m_user;
    CRXKMToolBarImages m_readOnly;
    ModalScripts m_scripts{m_harness};
};

// Every case gets a fresh button and its own dialog, whose nine controls are read into a string of
// ones and zeros and compared with the expected one.
TEST_F(ButtonAppearanceTest, TheButtonsKindDecidesWhatCanBeChosen) {
    // The manager lives until the end of the test because one case asks its tool for the command
    // id only when that case runs.
    CRXKMUserToolsManager tools(32900, 32901, 32910);
    CRXKMUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(tool, nullptr);
    enum Strip { kNone, kWritable, kReadOnly };
    struct Case {
        const char* name;
        std::function<CRXKMToolbarButton*()> make;
        Strip strip;
        BOOL menu;
        // Enabled: image only, text only, image and text, text box, grid, New, Edit, user
        // image, default image.
        std::string enabled;
    };
    const auto standard = [] {
        auto* button = new CRXKMToolbarButton(57600, CRXKMToolBar::GetDefaultImage(57600), L"&New");
        return button;
    };
    // Image 1 is the second and last picture of the user strip.
    const auto userImage = [] {
        auto* button = new CRXKMToolbarButton(57600, -1, L"&New");
        button->m_bUserButton = TRUE;
        button->SetImage(1);
        return button;
    };
    // Read the digits from the left: "111000011" allows the three styles, user image and default
    // image, and disables the text box, grid, New and Edit. In a menu the same button gives
    // "011100000", so image only is off and the text box is on.
    const Case cases[] = {
        {"standard image on a toolbar", standard, kWritable, FALSE, "111000011"},
        {"in a menu: never image only", standard, kWritable, TRUE, "011100000"},
        {"locked: no other image", [] { return new CRXKMToolbarButton(57600, 3, L"N", 0, 1); },
         kWritable, FALSE, "111000000"},
        {"user image, writable strip", userImage, kWritable, FALSE, "111011111"},
        {"user image, read-only strip", userImage, kReadOnly, FALSE, "111010011"},
        {"no strip and no image: text only",
         [] {
             auto* button = new CRXKMToolbarButton(40999, -1, L"Odd");
             button->m_bImage = FALSE;
             button->m_bText = TRUE;
             return button;
         },
         kNone, FALSE, "010100000"},
        {"a user tool in a menu keeps its text",
         [tool] { return new CRXKMToolbarButton(tool->GetCommandId(), -1, L"Tool"); }, kWritable,
         TRUE, "000000001"},
        {"text only disables the images",
         [] {
             auto* button =
                 new CRXKMToolbarButton(57600, CRXKMToolBar::GetDefaultImage(57600), L"&New");
             button->m_bImage = FALSE;
             button->m_bText = TRUE;
             return button;
         },
         kWritable, FALSE, "111100000"},
    };
    // The order must match the digits of Case::enabled, since digit n is the state of ids[n]; a
    // control added here needs a digit in every case.
    const int ids[] = {
        IDC_RXKBARRES_IMAGE,       IDC_RXKBARRES_TEXT,         IDC_RXKBARRES_IMAGE_TEXT,
        IDC_RXKBARRES_BUTTON_TEXT, IDC_RXKBARRES_BUTTONS_LIST, IDC_RXKBARRES_ADD_IMAGE,
        IDC_RXKBARRES_EDIT_IMAGE,  IDC_RXKBARRES_USER_IMAGE,   IDC_RXKBARRES_DEFAULT_IMAGE};
    for (const Case& c : cases) {
        std::unique_ptr<CRXKMToolbarButton> button(c.make());
        CRXKMToolBarImages* strip =
            c.strip == kNone ? nullptr : (c.strip == kWritable ? &m_user : &m_readOnly);
        // Filled while the dialog is open. Should the dialog not appear, the string stays empty
        // and the comparison fails.
        std::string enabled;
        Run(button.get(), strip, c.menu, [&](DialogDriver& d) {
            for (int id : ids) {
                enabled += ::IsWindowEnabled(d.Item(id)) ? '1' : '0';
            }
            d.Press(IDCANCEL);
        });
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
}

TEST_F(ButtonAppearanceTest, OkRefusesAMissingImageOrTextAndKeepsTheAcceleratorPart) {
    // The tab divides the label from the accelerator; the dialog edits only the label.
    CRXKMToolbarButton button(57603, CRXKMToolBar::GetDefaultImage(57603), L"&Save\tCtrl+S");
    // A user image chosen but none picked.
    m_scripts.AnswerMessageBoxes({IDOK, IDOK});
    // IDCANCEL as the result proves that neither press of OK closed the dialog.
    EXPECT_EQ(Run(&button, &m_user, FALSE,
                  [](DialogDriver& d) {
                      d.Press(IDC_RXKBARRES_USER_IMAGE);
                      d.Press(IDOK);
                      // Still open: text only with an empty text is refused as well. The
                      // user's click takes the focus from the grid, which goes disabled.
                      ::SetFocus(d.Item(IDC_RXKBARRES_TEXT));
                      d.Press(IDC_RXKBARRES_TEXT);
                      d.SetText(IDC_RXKBARRES_BUTTON_TEXT, L"");
                      d.Press(IDOK);
                      d.Press(IDCANCEL);
                  }),
              IDCANCEL);
    // Checked with ASSERT because the next lines index both messages.
    ASSERT_EQ(m_scripts.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_scripts.MessageBoxes()[0].text, L"You should select an image!");
    EXPECT_EQ(m_scripts.MessageBoxes()[1].text, L"You should enter a text!");
    // Cancel changed nothing.
    EXPECT_TRUE(button.m_bImage);
    EXPECT_FALSE(button.m_bText);
    EXPECT_EQ(button.m_strText, L"&Save\tCtrl+S");

    // The text box shows the part before the tab; OK puts the accelerator part back.
    std::wstring shown;
    // The same button serves again, which works because the cancelled run left it as it was.
    EXPECT_EQ(Run(&button, &m_user, FALSE,
                  [&](DialogDriver& d) {
                      shown = d.Text(IDC_RXKBARRES_BUTTON_TEXT);
                      d.Press(IDC_RXKBARRES_IMAGE_TEXT);
                      d.SetText(IDC_RXKBARRES_BUTTON_TEXT, L"Keep");
                      d.Press(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(shown, L"&Save");
    EXPECT_EQ(button.m_strText, L"Keep\tCtrl+S");
    EXPECT_TRUE(button.m_bImage);
    EXPECT_TRUE(button.m_bText);
}

TEST_F(ButtonAppearanceTest, AUserImagePickedInTheGridBecomesTheButtonsImage) {
    CRXKMToolbarButton button(57600, CRXKMToolBar::GetDefaultImage(57600), L"&New");
    // The start value -2 differs from the -1 that stands for no selection, so a script that did
    // not run can be told from an empty grid.
    int home = -2;
    int end = -2;
    EXPECT_EQ(Run(&button, &m_user, FALSE,
                  [&](DialogDriver& d) {
                      d.Press(IDC_RXKBARRES_USER_IMAGE);
                      HWND grid = d.Item(IDC_RXKBARRES_BUTTONS_LIST);
                      ::SetFocus(grid);
                      const auto selected = [&] {
                          auto* list = dynamic_cast<CButtonsList*>(CWnd::FromHandlePermanent(grid));
                          return list->GetSelectedButton() != nullptr
                                     ? list->GetSelectedButton()->GetImage()
                                     : -1;
                      };
                      m_harness.Key(VK_END);
                      // The key has to be handled before the selection is read, or the earlier
                      // choice would be seen.
                      d.Deliver();
                      end = selected();
                      m_harness.Key(VK_HOME);
                      d.Deliver();
                      home = selected();
                      // With two images End gives 1, Home gives 0 and Right moves from 0 to 1. OK
                      // must then store 1, the last selection and not the one Home made.
                      m_harness.Key(VK_RIGHT);
                      d.Deliver();
                      d.Press(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(home, 0);
    EXPECT_TRUE(button.m_bUserButton);
    EXPECT_EQ(button.GetImage(), 1);
}

TEST_F(ButtonAppearanceTest, TheCustomiseMenuOpensItAndCancelKeepsTheButton) {
    // These commands create the dialog themselves, so the strip cannot be passed in as Run does.
    CRXKMToolBar::m_pUserImages = &m_user;
    CRXKMToolBar::SetCustomizeMode(TRUE);
    // A command with no image: Image asks for one, and Cancel puts the flags back.
    const int index = m_bar->InsertButton(new CRXKMToolbarButton(40999, -1, L"Odd"), 0);
    ASSERT_EQ(index, 0);
    CRXKMToolbarButton* odd = m_bar->GetButton(0);
    odd->m_bImage = FALSE;
    odd->m_bText = TRUE;
    // The commands act on the selected button, so the new one at index 0 is selected by hand.
    m_bar->m_iSelected = 0;
    // No result of DoModal is available here; the counter shows that the command opened the dialog
    // once.
    int opened = 0;
    m_scripts.OnDialog(L"Button Appearance", [&](DialogDriver& d) {
        ++opened;
        d.Press(IDCANCEL);
    });
    // SendMessage returns after the command is handled, dialog included, so the flags can be
    // checked at once.
    m_bar->SendMessage(WM_COMMAND, ID_RXKBARRES_TOOLBAR_IMAGE);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(odd->m_bImage);
    EXPECT_TRUE(odd->m_bText);

    // Button Appearance: a user image chosen there shows on the bar.
    m_scripts.OnDialog(L"Button Appearance", [&](DialogDriver& d) {
        d.Press(IDC_RXKBARRES_IMAGE_TEXT);
        d.Press(IDC_RXKBARRES_USER_IMAGE);
        auto* list = dynamic_cast<CButtonsList*>(
            CWnd::FromHandlePermanent(d.Item(IDC_RXKBARRES_BUTTONS_LIST)));
        // The image is picked directly, without keys, as the grid's keys have their own test. The
        // style is set to image and text first, so both must be drawn afterwards.
        list->SelectImage(0);
        d.Press(IDOK);
    });
    m_bar->SendMessage(WM_COMMAND, ID_RXKBARRES_TOOLBAR_APPEARANCE);
    EXPECT_TRUE(odd->m_bUserButton);
    EXPECT_EQ(odd->GetImage(), 0);
    EXPECT_TRUE(odd->IsDrawImage());
    EXPECT_TRUE(odd->IsDrawText());

    // A new menu goes in only on OK.
    const int count = m_bar->GetButtonCount();
    // Cancel must leave the count alone; the same command ended with OK adds exactly one button.
    m_scripts.OnDialog(L"Button Appearance", [](DialogDriver& d) { d.Press(IDCANCEL); });
    m_bar->SendMessage(WM_COMMAND, ID_RXKBARRES_TOOLBAR_NEW_MENU);
    EXPECT_EQ(m_bar->GetButtonCount(), count);
    m_scripts.OnDialog(L"Button Appearance", [](DialogDriver& d) {
        d.SetText(IDC_RXKBARRES_BUTTON_TEXT, L"My Menu");
        d.Press(IDOK);
    });
    m_bar->SendMessage(WM_COMMAND, ID_RXKBARRES_TOOLBAR_NEW_MENU);
    ASSERT_EQ(m_bar->GetButtonCount(), count + 1);
    // Looking the button up through m_iSelected also checks that the selection is on the new menu.
    auto* menu = dynamic_cast<CRXKMToolbarMenuButton*>(m_bar->GetButton(m_bar->m_iSelected));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_strText, L"My Menu");
}

} // namespace
