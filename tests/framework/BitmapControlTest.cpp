// The bitmap control behind the control bridge: pictures from raw images, centred on the face.
#include "tests/platform/afx/AfxFixture.h"

#include "framework/BitmapControlImp.h"
#include "framework/ControlsFactory.h"
#include "framework/RawImage.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Wnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// A raw image of one colour whose rows are padded by `padding` bytes (the last row is not).
std::vector<std::uint8_t> Solid(int width, int height, int padding, COLORREF color) {
    // The buffer ends with the last pixel, not with a full stride. For 20 × 10 with 12 bytes of
    // padding the stride is 92, and the pixels take 92 × 9 + 80 = 908 bytes.
    const int stride = width * 4 + padding;
    std::vector<std::uint8_t> bytes(sizeof(RawImage) + stride * (height - 1) + width * 4, 0);
    RawImage header;
    header.width = width;
    header.height = height;
    header.stride = stride;
    std::memcpy(bytes.data(), &header, sizeof(header));
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            std::uint8_t* p = bytes.data() + sizeof(RawImage) + r * stride + c * 4;
            // Bytes are stored blue, green, red. The fourth stays at the 0 the vector was filled
            // with.
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
        }
    return bytes;
}

class BitmapControlTest : public AfxTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Pictures",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                    nullptr));
        // The child is 60 × 40, and the pixel positions in the tests are worked out from that
        // size.
        window =
            ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 40,
                              parent.GetSafeHwnd(), reinterpret_cast<HMENU>(3), nullptr, nullptr);
        picture.reset(GetControlsFactory()->CreateBitmapControlImp(window));
        RunPending();
    }
    void TearDown() override {
        // The control object goes before the window it was created on, which is destroyed together
        // with its parent.
        picture.reset();
        parent.DestroyWindow();
        RunPending();
    }

    CWnd parent;
    HWND window = nullptr;
    std::unique_ptr<CVNBitmapControlImp> picture;
};

TEST_F(BitmapControlTest, ARawImageShowsCentredOnTheFace) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(harness.ClientPixel(window, POINT{30, 20}), face) << "no picture yet";
    const auto red = Solid(20, 10, 12, RGB(200, 0, 0));
    picture->SetImage(reinterpret_cast<const RawImage*>(red.data()));
    RunPending();
    EXPECT_NE(picture->GetBitmapHandle(), nullptr);
    // Centred, the picture starts at (60 − 20) / 2 = 20 and (40 − 10) / 2 = 15, so it covers x 20
    // to 39 and y 15 to 24. The four points are its first and last pixel and one just outside on
    // the left and below.
    EXPECT_EQ(harness.ClientPixel(window, POINT{20, 15}), RGB(200, 0, 0));
    EXPECT_EQ(harness.ClientPixel(window, POINT{39, 24}), RGB(200, 0, 0));
    EXPECT_EQ(harness.ClientPixel(window, POINT{19, 15}), face);
    EXPECT_EQ(harness.ClientPixel(window, POINT{30, 25}), face);

    // An unusable image shows no picture.
    auto bad = Solid(2, 2, 0, RGB(0, 0, 0));
    // Two pixels need 8 bytes a row, so a stride of 4 makes the rows overlap and the image is
    // refused. The earlier picture goes as well.
    reinterpret_cast<RawImage*>(bad.data())->stride = 4;
    picture->SetImage(reinterpret_cast<const RawImage*>(bad.data()));
    RunPending();
    EXPECT_EQ(picture->GetBitmapHandle(), nullptr);
    EXPECT_EQ(harness.ClientPixel(window, POINT{30, 20}), face);
}

TEST_F(BitmapControlTest, AGivenBitmapStaysTheCallers) {
    // As a 32-bit pixel the lowest byte is blue, whereas in a COLORREF it is red, hence RGB(0, 0,
    // 255) below.
    std::vector<std::uint32_t> pixels(100 * 80, 0x000000FF);
    HBITMAP mine = CreateBitmap(100, 80, 1, 32, pixels.data());
    EXPECT_EQ(picture->SetBitmapHandle(mine), nullptr);
    RunPending();
    // Larger than the control: shrunk to 50 × 40, centred.
    EXPECT_EQ(harness.ClientPixel(window, POINT{30, 20}), RGB(0, 0, 255));
    // The height decides the scale, 40 / 80, so 50 of the 60 columns are used, x 5 to 54, and
    // column 2 still shows the face.
    EXPECT_EQ(harness.ClientPixel(window, POINT{2, 20}), GetSysColor(COLOR_BTNFACE));
    // Each call returns the bitmap set before it, which hands the caller its own handle back.
    EXPECT_EQ(picture->SetBitmapHandle(nullptr), mine);
    EXPECT_TRUE(DeleteObject(mine)) << "still alive: the control did not delete it";
}

} // namespace
