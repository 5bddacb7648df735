// The list control behind the control bridge, on a real list view.
#include "tests/platform/afx/AfxFixture.h"

#include "framework/ControlsFactory.h"
#include "framework/ListCtrlImpWin.h"
#include "framework/TreeCtrlImp.h"

#include "platform/afx/AfxApi.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// Item data that writes down its deletion.
struct Named : CVNDBItemUserData {
    // Keeps a reference to the log, which must outlive the item because the destructor writes to
    // it.
    Named(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~Named() override { log.push_back(name); }
    std::vector<std::string>& log;
    std::string name;
};

TEST(ListBackgroundTest, PlacesThePictureCentredOrShrunk) {
    // Worked through: 50 by 20 in 200 by 100 leaves margins of (200 - 50) / 2 = 75 and (100 - 20)
    // / 2 = 40. In the third case 50 by 80 shrinks to 25 by 40, and the left margin of 37.5 is cut
    // to 37.
    const struct {
        int cw, ch, w, h;
        RECT at;
    } cases[] = {
        {200, 100, 50, 20, {75, 40, 125, 60}},  // fits: its own size, centred
        {100, 100, 200, 100, {0, 25, 100, 75}}, // too wide: halved, proportions kept
        {100, 40, 50, 80, {37, 0, 62, 40}},     // too high
        {50, 50, 50, 50, {0, 0, 50, 50}},
    };
    for (const auto& c : cases) {
        const RECT at = CVNListCtrlWnd::BackgroundPlacement(c.cw, c.ch, c.w, c.h);
        EXPECT_EQ(at.left, c.at.left) << c.cw << "x" << c.ch;
        EXPECT_EQ(at.top, c.at.top) << c.cw << "x" << c.ch;
        EXPECT_EQ(at.right, c.at.right) << c.cw << "x" << c.ch;
        EXPECT_EQ(at.bottom, c.at.bottom) << c.cw << "x" << c.ch;
    }
}

class ListControlTest : public AfxTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"List",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                                    nullptr));
        HWND window = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                        10, 10, 300, 200, parent.GetSafeHwnd(),
                                        reinterpret_cast<HMENU>(5), nullptr, nullptr);
        list.reset(GetControlsFactory()->CreateListCtrlImp(window));
        ASSERT_NE(list, nullptr);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 100;
        column.pszText = const_cast<LPWSTR>(L"Name");
        list->InsertColumn(0, &column);
        for (const wchar_t* text : {L"A", L"B", L"C"}) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            // The current count as index appends the item, so the data objects are named "0", "1"
            // and "2".
            item.iItem = list->GetItemCount();
            item.pszText = const_cast<LPWSTR>(text);
            const int index = list->InsertItem(&item);
            // The list takes over the object and deletes it with its item; the tests never delete
            // one themselves.
            list->SetItemData(index, new Named(log, std::to_string(index)));
        }
        RunPending();
    }
    void TearDown() override {
        list.reset();
        // Item data must be gone before the fixture's members are destroyed: the log is declared
        // last, so it goes first, and the items' destructors write to it.
        parent.DestroyWindow();
        RunPending();
    }

    CWnd parent;
    std::unique_ptr<CVNListCtrlImp> list;
    std::vector<std::string> log;
};

TEST_F(ListControlTest, DataOutsideTheItemsIsMinusOne) {
    // An index out of range gives this value and not null, so a null check alone does not catch
    // it, and it must not be dereferenced.
    const auto minusOne = reinterpret_cast<CVNDBItemUserData*>(static_cast<intptr_t>(-1));
    EXPECT_EQ(list->GetItemData(-1), minusOne);
    EXPECT_EQ(list->GetItemData(3), minusOne);
    EXPECT_NE(list->GetItemData(2), minusOne);
    EXPECT_EQ(list->GetHotItem(), -1);
}

TEST_F(ListControlTest, DeletingItemsDeletesTheirDataLastFirst) {
    EXPECT_TRUE(list->DeleteItem(1));
    EXPECT_EQ(log, std::vector<std::string>{"1"});
    EXPECT_TRUE(list->DeleteAllItems());
    // Names are fixed at insertion and do not shift when item 1 goes. The remaining "0" and "2"
    // are then deleted from the end.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_FALSE(list->DeleteAllItems()) << "an empty list";
}

TEST_F(ListControlTest, DestroyingTheWindowDeletesTheData) {
    parent.DestroyWindow();
    RunPending();
    // Only the number is checked here, since destroying the parent, without any call on the list,
    // must delete the data of all three items.
    EXPECT_EQ(log.size(), 3u);
}

} // namespace
