// The editable list box as a user drives it: the caption buttons' keys, in-place editing of a
// new or a selected item, and the second click that renames where a drag does not.

#include "toolkit/customize/RXKMEditListBox.h"
#include "QueuedInput.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/Edit.h"
#include "platform/afx/ListCtrl.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/customize/RXKMButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the hooks in the order they ran, with the item index.
class RecordingList : public CRXKMEditListBox {
public:
    std::vector<std::wstring> calls;
    BOOL allowRemove = TRUE;

    void OnAfterAddItem(int iItem) override { calls.push_back(L"add " + Index(iItem)); }
    void OnAfterRenameItem(int iItem) override { calls.push_back(L"rename " + Index(iItem)); }
    void OnAfterMoveItemUp(int iItem) override { calls.push_back(L"up " + Index(iItem)); }
    void OnAfterMoveItemDown(int iItem) override { calls.push_back(L"down " + Index(iItem)); }
    BOOL OnBeforeRemoveItem(int iItem) override {
        calls.push_back(L"remove " + Index(iItem));
        return allowRemove;
    }

    CListCtrl& List() { return m_wndList; }

private:
    static std::wstring Index(int i) { return std::to_wstring(i); }
};

class EditListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Lists", WS_POPUP | WS_VISIBLE,
                                      CRect(100, 100, 420, 400), nullptr, 0));
        ASSERT_TRUE(m_list.Create(L"&Menu contents:", WS_CHILD | WS_VISIBLE,
                                  CRect(10, 10, 290, 250), &m_parent, 100));
        ASSERT_TRUE(m_list.SetStandardButtons());
        m_harness.Pump();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    void Run() { DeliverQueued(m_harness); }
    void Fill(std::initializer_list<const wchar_t*> texts) {
        for (const wchar_t* text : texts) {
            m_list.AddItem(text);
        }
        m_list.SelectItem(0);
        Run();
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            texts.emplace_back(m_list.GetItemText(i).GetString());
        }
        return texts;
    }
    HWND Editor() {
        CEdit* edit = m_list.List().GetEditControl();
        return edit != nullptr ? edit->GetSafeHwnd() : nullptr;
    }
    CPoint LabelPoint(int item) {
        CRect label;
        m_list.List().GetItemRect(item, label, LVIR_LABEL);
        m_list.List().ClientToScreen(label);
        return CPoint(label.left + 4, label.CenterPoint().y);
    }

    platform::testing::Harness m_harness;
    CWnd m_parent;
    RecordingList m_list;
};

// Insert appends an item in edit: a typed name keeps it (the add hook hears it), Escape or an
// empty name drops it again, and nothing is heard.
TEST_F(EditListBoxTest, InsertEditsANewItemThatOnlyANameKeeps) {
    struct Case {
        const wchar_t* typed;
        UINT end;
        std::vector<std::wstring> texts;
        std::vector<std::wstring> calls;
    };
    const Case cases[] = {
        {L"Editor", VK_RETURN, {L"First", L"Editor"}, {L"add 1"}},
        {L"Editor", VK_ESCAPE, {L"First"}, {}},
        {L"", VK_RETURN, {L"First"}, {}},
    };
    Fill({L"First"});
    for (const Case& c : cases) {
        m_list.calls.clear();
        m_list.List().SetFocus();
        m_harness.Key(VK_INSERT);
        Run();
        ASSERT_NE(Editor(), nullptr) << "Insert starts editing";
        EXPECT_EQ(m_list.GetCount(), 2);
        EXPECT_FALSE(m_list.GetButton(0)->IsWindowEnabled()) << "buttons are off while editing";
        m_harness.TypeText(c.typed);
        m_harness.Key(c.end);
        Run();
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(Texts(), c.texts) << "typed '" << std::wstring(c.typed) << "'";
        EXPECT_EQ(m_list.calls, c.calls);
        EXPECT_TRUE(m_list.GetButton(0)->IsWindowEnabled());
        // The next case starts from one item again.
        while (m_list.GetCount() > 1) {
            m_list.RemoveItem(1);
        }
    }
}

// Alt+Up and Alt+Down move the selected item with its data and keep it selected; at the ends
// of the list they do nothing.
TEST_F(EditListBoxTest, AltArrowsMoveTheSelectedItemButNotPastTheEnds) {
    Fill({L"A", L"B", L"C"});
    m_list.SetItemData(0, 11);
    m_list.List().SetFocus();

    m_harness.Key(VK_UP, platform::testing::kAlt);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_TRUE(m_list.calls.empty()) << "Alt+Up on the first item";

    m_harness.Key(VK_DOWN, platform::testing::kAlt);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"B", L"A", L"C"}));
    EXPECT_EQ(m_list.GetSelItem(), 1);
    EXPECT_EQ(m_list.GetItemData(1), 11u);
    EXPECT_EQ(m_list.calls, (std::vector<std::wstring>{L"down 1"}));

    m_list.SelectItem(2);
    m_list.calls.clear();
    m_harness.Key(VK_DOWN, platform::testing::kAlt);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"B", L"A", L"C"}));
    EXPECT_TRUE(m_list.calls.empty()) << "Alt+Down on the last item";

    m_harness.Key(VK_UP, platform::testing::kAlt);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"B", L"C", L"A"}));
    EXPECT_EQ(m_list.calls, (std::vector<std::wstring>{L"up 1"}));
}

// Delete asks the hook, removes the item and selects the one that takes its place, or the
// previous one at the end; a refusing hook keeps the item.
TEST_F(EditListBoxTest, DeleteSelectsTheItemThatTakesThePlace) {
    Fill({L"A", L"B", L"C"});
    m_list.SelectItem(1);
    m_list.List().SetFocus();
    m_harness.Key(VK_DELETE);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"A", L"C"}));
    EXPECT_EQ(m_list.GetSelItem(), 1) << "C took B's place";

    m_harness.Key(VK_DELETE);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"A"}));
    EXPECT_EQ(m_list.GetSelItem(), 0) << "the previous item at the end";

    m_list.allowRemove = FALSE;
    m_harness.Key(VK_DELETE);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"A"}));
    EXPECT_EQ(m_list.calls, (std::vector<std::wstring>{L"remove 1", L"remove 1", L"remove 0"}));
}

// A second click on the selected item renames it once the button comes up; a click that
// drags away before coming up does not, and neither does the first click on another item.
TEST_F(EditListBoxTest, SecondClickRenamesButADragDoesNot) {
    Fill({L"A", L"B"});
    m_list.List().SetFocus();
    Run();

    m_harness.Click(LabelPoint(1));
    Run();
    EXPECT_EQ(m_list.GetSelItem(), 1);
    EXPECT_EQ(Editor(), nullptr) << "the first click only selects";
    // Past the double-click time, so the next press is a click of its own.
    m_harness.Advance(1000);

    m_harness.Drag(LabelPoint(1), LabelPoint(1) + CPoint(0, 40));
    Run();
    EXPECT_EQ(Editor(), nullptr) << "a drag from the selected item";
    m_harness.Advance(1000);

    m_harness.Click(LabelPoint(1));
    Run();
    ASSERT_NE(Editor(), nullptr) << "the second click";
    m_harness.TypeText(L"Bee");
    m_harness.Key(VK_RETURN);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"A", L"Bee"}));
    EXPECT_EQ(m_list.calls, (std::vector<std::wstring>{L"rename 1"}));
}

// A double click in the empty list makes a new item; F2 renames the selected one.
TEST_F(EditListBoxTest, DoubleClickInTheEmptyListAndF2Edit) {
    CRect client;
    m_list.List().GetClientRect(client);
    m_list.List().ClientToScreen(client);
    m_harness.DoubleClick(client.CenterPoint());
    Run();
    ASSERT_NE(Editor(), nullptr);
    m_harness.TypeText(L"Fresh");
    m_harness.Key(VK_RETURN);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Fresh"}));

    m_list.SelectItem(0);
    m_harness.Key(VK_F2);
    Run();
    EXPECT_NE(Editor(), nullptr);
    m_harness.Key(VK_ESCAPE);
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Fresh"})) << "Escape keeps the old name";
    EXPECT_EQ(m_list.calls, (std::vector<std::wstring>{L"add 0"}));
}

// The caption buttons read the command and, in parentheses, the key that runs it; they sit at
// the right end of the caption row, the last one rightmost, and the list fills the rest.
TEST_F(EditListBoxTest, ButtonTipsNameTheirKeysAndTheButtonsCloseTheCaptionRow) {
    const wchar_t* tips[] = {L"New (Insert)", L"Delete (Delete)", L"Move Item Up (Alt+Up)",
                             L"Move Item Down (Alt+Down)"};
    ASSERT_EQ(m_list.GetButtonsCount(), 4);
    for (int i = 0; i < 4; ++i) {
        CString tip;
        CRXKMButton* button = m_list.GetButton(i);
        button->GetToolTipCtrl().GetText(tip, button, 1);
        EXPECT_EQ(std::wstring(tip.GetString()), tips[i]);
    }
    CRect client;
    m_list.GetClientRect(client);
    CRect last;
    m_list.GetButton(3)->GetWindowRect(last);
    m_list.ScreenToClient(last);
    EXPECT_EQ(last.right, client.right - 1);
    CRect list;
    m_list.List().GetWindowRect(list);
    m_list.ScreenToClient(list);
    EXPECT_EQ(list.top, m_list.GetCaptionRect().bottom);
    EXPECT_EQ(list.bottom, client.bottom);
}

// The button images' light grey is clear: the Delete image's cross stands on the face colour.
TEST_F(EditListBoxTest, ButtonImagesAreDrawnThroughTheirMask) {
    CRXKMButton* button = m_list.GetButton(1);
    button->Invalidate();
    button->UpdateWindow();
    m_harness.Pump();
    CRect client;
    button->GetClientRect(client);
    const CSize image = button->GetImageSize();
    const CRect rectImage(CPoint((client.Width() - image.cx) / 2, (client.Height() - image.cy) / 2),
                          image);
    const COLORREF face = RXKMGetGlobalData().clrFace;
    EXPECT_EQ(m_harness.ClientPixel(button->m_hWnd, rectImage.TopLeft()), face);
    EXPECT_GT(m_harness.CountClientPixels(button->m_hWnd, rectImage, RGB(255, 0, 0)), 0);
    EXPECT_EQ(m_harness.CountClientPixels(button->m_hWnd, rectImage, RGB(0, 0, 0)), 0);
}

} // namespace
