// The customise sheet's Mouse page: the command a double-click runs in each registered view,
// set and cleared there.

#include "MenuPagesFixture.h"

#include "platform/afx/ListBox.h"
#include "platform/afx/ListCtrl.h"
#include "platform/controls/CommonControlTypes.h"
#include "toolkit/bars/RXKMMouseManager.h"
#include "toolkit/bars/ToolkitRes.h"

namespace {

class MousePageTest : public MenuPagesFixture {
protected:
    void SetUp() override {
        MenuPagesFixture::SetUp();
        m_workspace = std::make_unique<CRXKMWorkspace>();
        ASSERT_TRUE(m_workspace->EnableMouseManager());
        // Added out of order: the page lists them in ordinal order.
        ASSERT_TRUE(Mouse().AddView(2, L"Plan"));
        ASSERT_TRUE(Mouse().AddView(1, L"Gantt"));
        Mouse().SetViewDblClickCommand(1, 57600);
    }
    void TearDown() override {
        MenuPagesFixture::TearDown();
        m_workspace.reset();
    }
    static CRXKMMouseManager& Mouse() { return *RXKMGetMouseManager(); }
    static int CommandIndex(HWND page, UINT uiCmd) {
        HWND list = ::GetDlgItem(page, IDC_RXKBARRES_DBLCLICK_COMMANDS);
        const auto count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            if (static_cast<UINT>(::SendMessageW(list, LB_GETITEMDATA, i, 0)) == uiCmd) {
                return i;
            }
        }
        return -1;
    }
    static int SelectedCommand(HWND page) {
        return static_cast<int>(
            ::SendDlgItemMessageW(page, IDC_RXKBARRES_DBLCLICK_COMMANDS, LB_GETCURSEL, 0, 0));
    }
    static bool Checked(HWND page, int id) {
        return ::SendDlgItemMessageW(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // The page's list of views.
    static CListCtrl& Views(HWND page) {
        return *dynamic_cast<CListCtrl*>(
            CWnd::FromHandlePermanent(::GetDlgItem(page, IDC_RXKBARRES_VIEW_LIST)));
    }
    void SelectView(HWND page, int index) {
        Views(page).SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_harness.Pump();
    }
    std::unique_ptr<CRXKMWorkspace> m_workspace;
};

TEST_F(MousePageTest, AViewsDoubleClickCommandIsShownSetAndCleared) {
    OpenSheet(0x1F, L"Mouse");
    HWND page = Page(L"Mouse");
    CListCtrl& views = Views(page);
    ASSERT_EQ(views.GetItemCount(), 2);
    EXPECT_EQ(views.GetItemText(0, 0), CString(L"Gantt"));
    EXPECT_EQ(views.GetItemText(1, 0), CString(L"Plan"));
    EXPECT_EQ(views.GetItemData(0), 1U);

    // The first view is chosen: its command is selected in the list.
    const int newCommand = CommandIndex(page, 57600);
    ASSERT_GE(newCommand, 0);
    EXPECT_TRUE(Checked(page, IDC_RXKBARRES_USE_DBLCLICK));
    EXPECT_EQ(SelectedCommand(page), newCommand);
    EXPECT_TRUE(Enabled(page, IDC_RXKBARRES_DBLCLICK_COMMANDS));

    // "No double-click event" clears it.
    ::SendDlgItemMessageW(page, IDC_RXKBARRES_NO_DBLCLICK, BM_CLICK, 0, 0);
    EXPECT_EQ(Mouse().GetViewDblClickCommand(1), 0U);
    EXPECT_FALSE(Enabled(page, IDC_RXKBARRES_DBLCLICK_COMMANDS));
    EXPECT_EQ(SelectedCommand(page), -1);

    // The other view has none; a command chosen for it is its double-click command.
    SelectView(page, 1);
    EXPECT_TRUE(Checked(page, IDC_RXKBARRES_NO_DBLCLICK));
    ::SendDlgItemMessageW(page, IDC_RXKBARRES_USE_DBLCLICK, BM_CLICK, 0, 0);
    EXPECT_TRUE(Enabled(page, IDC_RXKBARRES_DBLCLICK_COMMANDS));
    const int close = CommandIndex(page, 57665);
    ASSERT_GE(close, 0);
    ChooseInList(page, IDC_RXKBARRES_DBLCLICK_COMMANDS, close);
    EXPECT_EQ(Mouse().GetViewDblClickCommand(2), 57665U);
    EXPECT_EQ(Mouse().GetViewDblClickCommand(1), 0U);

    // Back on the first view: nothing chosen there.
    SelectView(page, 0);
    EXPECT_TRUE(Checked(page, IDC_RXKBARRES_NO_DBLCLICK));
    SelectView(page, 1);
    EXPECT_EQ(SelectedCommand(page), close);
}

} // namespace
