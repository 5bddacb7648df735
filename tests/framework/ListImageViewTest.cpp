// The thumbnail list view: batches, thumbnails made from raw images, and its thread-safe form.
#include "tests/platform/afx/AfxFixture.h"

#include "framework/ControlsFactory.h"
#include "framework/ListImageViewImpWin.h"
#include "framework/ListImageViewImpWin_MThread.h"
#include "framework/RawImage.h"
#include "framework/TreeCtrlImp.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Mutex.h"
#include "platform/afx/SingleLock.h"
#include "platform/base/TextEncoding.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageList.h"
#include "platform/user/User.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// A raw image record with its pixels behind it, each pixel's blue byte its column and green
// byte its row; the last row holds only its own pixels, however wide the stride.
std::vector<std::uint8_t> MakeRaw(int width, int height, int stride) {
    // The last row counts without its padding: 20 by 10 with a stride of 96 takes 96 * 9 + 80 =
    // 944 bytes, not 960. Code that copies full strides would therefore read past the end. Empty
    // or negative sizes get a header only.
    const std::size_t pixels =
        height > 0 && width > 0 ? static_cast<std::size_t>(stride) * (height - 1) + width * 4 : 0;
    std::vector<std::uint8_t> bytes(sizeof(RawImage) + pixels, 0);
    RawImage header;
    header.width = width;
    header.height = height;
    header.stride = stride;
    std::memcpy(bytes.data(), &header, sizeof(header));
    for (int r = 0; r < height && width > 0; ++r)
        for (int c = 0; c < width; ++c) {
            std::uint8_t* p = bytes.data() + sizeof(RawImage) + r * stride + c * 4;
            // Counting from 1 keeps the first pixel apart from zeroed memory: column 0, row 0
            // holds blue 1 and green 1.
            p[0] = static_cast<std::uint8_t>(c + 1);
            p[1] = static_cast<std::uint8_t>(r + 1);
            p[2] = 0x80;
        }
    return bytes;
}

// The result points into the vector, so it is valid only while the vector lives and is not
// resized.
const RawImage* AsRaw(const std::vector<std::uint8_t>& bytes) {
    return reinterpret_cast<const RawImage*>(bytes.data());
}

struct Tag : CVNDBItemUserData {
    explicit Tag(std::string name) : name(std::move(name)) {}
    std::string name;
};

class ListImageViewTest : public AfxTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Thumbnails",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500, 400, nullptr,
                                    nullptr));
        // The static_cast does no check at run time; it relies on the factory making exactly this
        // class.
        view.reset(
            static_cast<CVNListImageViewImpWin*>(GetControlsFactory()->CreateListImageViewImp(
                0, WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 400, 300), &parent, 9)));
        ASSERT_NE(view->GetHwnd(), nullptr);
        view->SetImageSize(32, 32, 0, 0, 0);
        RunPending();
    }
    void TearDown() override {
        // The view is released while its parent window still exists.
        view.reset();
        parent.DestroyWindow();
        RunPending();
    }
    // Writes each item as [text:tag], so one string comparison checks order, text and data
    // together. An item without data, such as an unfilled one in a batch, shows as [].
    std::string Describe() {
        std::string out;
        for (int i = 0; i < view->GetItemCount(); ++i) {
            CString text;
            view->GetItemText(i, text);
            auto* tag = dynamic_cast<Tag*>(view->GetItemData(i));
            out += "[" + platform::WideToUtf8(static_cast<LPCWSTR>(text)) +
                   (tag ? ":" + tag->name : "") + "]";
        }
        return out;
    }
    // Asks the control itself for the image index instead of going through the view.
    int ImageOf(int index) {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = index;
        ::SendMessageW(view->GetHwnd(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }

    CWnd parent;
    std::unique_ptr<CVNListImageViewImpWin> view;
};

TEST_F(ListImageViewTest, ABatchOpensAGapAndFillsIt) {
    const auto raw = MakeRaw(32, 32, 128);
    for (const char* name : {"A", "B", "C"})
        view->InsertItem(view->GetItemCount(), CString(name), AsRaw(raw), new Tag(name));
    ASSERT_EQ(Describe(), "[A:A][B:B][C:C]");
    // Opens 2 empty items at index 1, which moves B from 1 to 3. The batch then fills indexes 1
    // and 2.
    view->BeginInsert(2, 1);
    EXPECT_EQ(Describe(), "[A:A][][][B:B][C:C]");
    view->SetItemAt(1, L"X", AsRaw(raw), new Tag("X"));
    view->SetItemAt(2, L"Y", AsRaw(raw), new Tag("Y"));
    EXPECT_EQ(view->EndInsert(0), 3);
    EXPECT_EQ(Describe(), "[A:A][X:X][Y:Y][B:B][C:C]");
    view->DeleteAllItems();
    EXPECT_EQ(view->GetItemCount(), 0);
}

TEST_F(ListImageViewTest, ABatchOnAnEmptyViewNumbersImagesFromZero) {
    const auto raw = MakeRaw(20, 10, 80);
    view->BeginInsert(3, -1);
    for (const char* name : {"one", "two", "three"})
        view->AddItem(CString(name), AsRaw(raw), new Tag(name));
    EXPECT_NE(view->EndInsert(0), 0);
    EXPECT_EQ(Describe(), "[one:one][two:two][three:three]");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ImageOf(i), i);
    // An item without an image is refused with -1.
    EXPECT_EQ(view->InsertItem(0, L"none", nullptr, nullptr), -1);
}

TEST_F(ListImageViewTest, ThumbnailsCentreTheImageOnWhite) {
    const auto raw = MakeRaw(20, 10, 96); // padded rows: only 80 bytes of each are pixels
    bool owned = false;
    // The 20 by 10 image is centred in 32 by 32, with margins of 6 at the sides and 11 above and
    // below. It covers columns 6 to 25 and rows 11 to 20, so (25, 20) is its last pixel, column 19
    // and row 9, with blue 20 and green 10.
    HBITMAP bitmap = view->MakeItemBitmap(AsRaw(raw), &owned, 0xFFFFFF);
    ASSERT_NE(bitmap, nullptr);
    // The flag tells the caller that the bitmap is its own to delete, as is done at the end.
    EXPECT_TRUE(owned);
    BITMAP info{};
    ASSERT_NE(GetObjectW(bitmap, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(info.bmHeight, 32);
    const auto* bits = static_cast<const std::uint8_t*>(info.bmBits);
    // Rows lie from the top down, 32 * 4 bytes each, with blue in the first byte of a pixel and
    // green in the second.
    const auto pixel = [&](int x, int y) { return bits + y * 32 * 4 + x * 4; };
    EXPECT_EQ(pixel(5, 11)[0], 0xFF) << "left of the image: white";
    EXPECT_EQ(pixel(6, 10)[0], 0xFF) << "above the image: white";
    EXPECT_EQ(pixel(6, 11)[0], 1);
    EXPECT_EQ(pixel(6, 11)[1], 1);
    EXPECT_EQ(pixel(25, 20)[0], 20);
    EXPECT_EQ(pixel(25, 20)[1], 10);
    EXPECT_EQ(pixel(26, 20)[0], 0xFF);
    DeleteObject(bitmap);
}

TEST_F(ListImageViewTest, UnusableImagesGiveNoThumbnail) {
    // Each case fails in one respect: a negative or zero size, a side of 20000, or a stride of 39
    // where 10 pixels need 40. The 20000 wide case has a matching stride, so it is refused for its
    // size alone.
    const struct {
        int width, height, stride;
    } cases[] = {{-1, 10, 40},      {10, -1, 40},    {0, 10, 40},
                 {20000, 1, 80000}, {10, 20000, 40}, {10, 10, 39}};
    for (const auto& c : cases) {
        // Only 64 bytes follow the header, far fewer than the large cases claim, so the refusal
        // has to come from the header before pixels are read.
        std::vector<std::uint8_t> bytes(sizeof(RawImage) + 64, 0);
        RawImage header;
        header.width = c.width;
        header.height = c.height;
        header.stride = c.stride;
        std::memcpy(bytes.data(), &header, sizeof(header));
        bool owned = false;
        EXPECT_EQ(view->MakeItemBitmap(AsRaw(bytes), &owned, 0xFFFFFF), nullptr)
            << c.width << "x" << c.height << " stride " << c.stride;
    }
}

TEST_F(ListImageViewTest, SelectAllNeedsAMultipleSelectionList) {
    const auto raw = MakeRaw(32, 32, 128);
    for (int i = 0; i < 3; ++i)
        view->InsertItem(i, L"x", AsRaw(raw), nullptr);
    view->SetMultiSelect(false);
    view->SelectAll();
    // With single selection, SelectAll selects nothing at all, not even one item.
    EXPECT_EQ(view->GetFirstSelected(), -1);
    view->SetMultiSelect(true);
    view->SelectAll();
    int index = -1;
    int selected = 0;
    // The call moves index on by reference, starting before the first item at -1; otherwise this
    // loop would not end.
    while (view->GetNextSelected(index) != -1)
        ++selected;
    EXPECT_EQ(selected, 3);
    view->DeselectAll();
    EXPECT_EQ(view->GetFirstSelected(), -1);
}

TEST_F(ListImageViewTest, HitTestsAnswerTheItemADropWouldPrecede) {
    const auto raw = MakeRaw(32, 32, 128);
    for (int i = 0; i < 3; ++i)
        view->InsertItem(i, L"item", AsRaw(raw), nullptr);
    RECT first{};
    RECT second{};
    RECT last{};
    ASSERT_TRUE(view->GetItemRect(0, &first));
    ASSERT_TRUE(view->GetItemRect(1, &second));
    ASSERT_TRUE(view->GetItemRect(2, &last));
    // The cases below assume that all three items share a row, so the test stops if the layout
    // wraps.
    ASSERT_EQ(first.top, second.top) << "one row";
    // On the thumbnail itself, which lies centred at the top of the item.
    const int middle = first.top + 18;
    // With exact set, the answer is the item under the point. Without it, the answer is the item a
    // drop would go in front of, and -1 means after the last one.
    const struct {
        POINT at;
        bool exact;
        int item;
    } cases[] = {
        {{(first.left + first.right) / 2, middle}, true, 0},
        {{(second.left + second.right) / 2, middle}, false, 1},
        {{last.right + 5, middle}, true, -1},
        {{last.right + 5, middle}, false, -1}, // right of the last row's last item
        {{first.left + 2, last.bottom + 40}, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view->HitTest(c.at, c.exact), c.item) << c.at.x << "," << c.at.y;
    // Checked only if the layout leaves a gap, since otherwise the point would already lie on the
    // second item.
    if (second.left > first.right + 1) {
        // Between two thumbnails of one row: the right-hand one.
        EXPECT_EQ(view->HitTest(POINT{first.right + 1, middle}, false), 1);
    }
}

TEST_F(ListImageViewTest, ThreadSafeOperationsWaitForTheNamedLock) {
    // Made without a window, so the item count is 0 and only the locking matters here.
    CVNListImageViewImpWin_MThread safe(nullptr);
    CMutex held(FALSE, CVNListImageViewImpWin_MThread::kMutexName);
    std::atomic<bool> done{false};
    // Declared outside the block so that it can be joined after the lock is released; joining
    // inside would wait forever for a thread that itself waits for the lock.
    std::thread holder;
    {
        CSingleLock lock(&held, TRUE);
        // Nested use on the holding thread does not deadlock.
        EXPECT_EQ(safe.GetItemCount(), 0);
        holder = std::thread([&] {
            safe.IsMultiSelect();
            done = true;
        });
        // Gives the other thread time to reach the lock. If it starts late, the flag is still
        // false, so a slow machine cannot make the check fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(done) << "the other thread waits for the lock";
    }
    // The lock was released at the end of the block, so the thread can finish, and joining it
    // first makes the flag's final value certain.
    holder.join();
    EXPECT_TRUE(done);
}

} // namespace
