// The text label, the scrolled picture and the hyperlink of dialogs.
#include "RecordingGraphics.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/HLinkStatic.h"
#include "framework/HLinkStaticImpWin.h"
#include "framework/ImageControl.h"
#include "framework/ImageControlImpWin.h"
#include "framework/ScrolledBitmapControl.h"
#include "framework/ScrolledBitmapControlImp.h"
#include "framework/TextLabel.h"
#include "framework/TextLabelImp.h"
#include "framework/VNBrush.h"
#include "framework/WebAddressOpener.h"

#include "platform/afx/AfxApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

// A picture of the given size in a frame of the given size, without windows.
class FramedPicture : public CVNScrolledBitmapControlImp {
public:
    // UpdateSizes runs in the constructor body, once both members are set, so the size overrides
    // below can already answer with the final values.
    FramedPicture(SIZE frame, SIZE picture) : m_frame(frame), m_size(picture) { UpdateSizes(); }
    void GetClientRect(RECT* rect) override { *rect = RECT{0, 0, m_frame.cx, m_frame.cy}; }
    void Refresh() override { ++refreshes; }
    void GetClientSize(SIZE* size) override { *size = m_frame; }
    void GetImageSize(SIZE* size) override { *size = m_size; }
    int refreshes = 0;

private:
    SIZE m_frame;
    SIZE m_size;
};

// The expected positions repeat every 400 pixels, the picture's 300 plus the frame's 100: -301
// gives 99, and so does -701. At -300 the picture lies just above the frame, while -700 gives 100,
// just below it; both hide it completely. A positive offset such as 20 is taken as it is.
TEST(ScrolledBitmapTest, APictureLeavingTheTopReentersFromTheBottom) {
    FramedPicture picture(SIZE{100, 100}, SIZE{100, 300});
    const struct {
        int offset, top;
    } cases[] = {{0, 0},       {-150, -150}, {-300, -300}, {-301, 99},
                 {-699, -299}, {-700, 100},  {-701, 99},   {20, 20}};
    for (const auto& c : cases) {
        picture.SetOffset(c.offset);
        EXPECT_EQ(picture.PictureTop(), c.top) << c.offset;
    }
    // Eight offsets give eight refreshes, so neither the constructor's UpdateSizes nor reading
    // PictureTop may ask for a repaint of its own.
    EXPECT_EQ(picture.refreshes, 8);
}

TEST(ScrolledBitmapTest, UncoveredStripsAreFilledWithTheBackground) {
    // Each strip is listed as x, y, width and height in a frame of 120 by 100. For the 80 by 50
    // picture at offset 10, the right strip starts at 80 and is 40 wide, the top strip is 10 high,
    // and the bottom one starts at 10 + 50 = 60 and is 40 high. The right strip takes the full
    // height and the other two the full width, so they overlap in the corners.
    const struct {
        SIZE picture;
        int offset;
        std::vector<std::string> strips;
    } cases[] = {
        {{120, 300}, 0, {}},
        {{80, 300}, 0, {"AddRectangle 80 0 40 100"}},
        {{120, 300}, 30, {"AddRectangle 0 0 120 30"}},
        {{120, 300}, -250, {"AddRectangle 0 50 120 50"}},
        {{80, 50},
         10,
         {"AddRectangle 80 0 40 100", "AddRectangle 0 0 120 10", "AddRectangle 0 60 120 40"}},
    };
    for (const auto& c : cases) {
        FramedPicture picture(SIZE{120, 100}, c.picture);
        picture.SetBackColor(RGB(1, 2, 3));
        picture.SetOffset(c.offset);
        RecordingGraphics graphics;
        picture.Paint(graphics);
        std::vector<std::string> expected;
        // When the picture covers the whole frame, Paint must record no call at all, not even an
        // empty path. Otherwise all strips share one path and a single fill.
        if (!c.strips.empty()) {
            expected.push_back("BeginPath");
            expected.insert(expected.end(), c.strips.begin(), c.strips.end());
            expected.push_back("CloseFigure");
            // The recorder prints a colour as alpha, red, green and blue, so RGB(1, 2, 3) becomes
            // ff010203.
            expected.push_back("FillPath 1 ff010203 ff010203");
        }
        EXPECT_EQ(graphics.calls, expected) << c.picture.cx << "x" << c.picture.cy;
    }
}

TEST(ScrolledBitmapTest, AnUnboundWrapperDoesNothing) {
    CVNScrolledBitmapControl control;
    // The 7 is a marker: an unbound wrapper must leave the output as it was instead of clearing
    // it.
    SIZE size{7, 7};
    control.GetImageSize(&size);
    control.SetOffset(-5);
    control.LoadImage(1);
    control.SetBackColor(0);
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(control.GetImp(), nullptr);
}

// A hyperlink that counts its repaints.
class CountingLink : public CVNHLinkStaticImpWin {
public:
    void Refresh() override {
        // Counting comes first and the base call still does the real repaint, so the link behaves
        // on screen as it would without the counter.
        ++refreshes;
        CVNHLinkStaticImpWin::Refresh();
    }
    int refreshes = 0;
};

class Opener : public IVNWebAddressOpener {
public:
    // Records the address instead of opening it. The text is copied into a std::wstring, so the
    // record does not depend on the caller's string living on.
    bool OpenWebAddress(const CString& address) override {
        opened.emplace_back(static_cast<LPCWSTR>(address));
        return true;
    }
    std::vector<std::wstring> opened;
};

class StaticControlsTest : public AfxTest {
protected:
    void SetUp() override {
        // The window class gets an arrow cursor but no background brush, so the parent does not
        // paint the button face itself. The label test relies on this to tell an opaque label from
        // a transparent one.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)),
                                    L"Statics", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                    nullptr, nullptr));
        // The three statics stand at y = 50, 90 and 130, each 30 high, so a move from one to the
        // next really leaves the first. Only item 3 is transparent. Item 4, to their right, is the
        // 120 by 80 area for the image control.
        for (int id : {1, 2, 3})
            ::CreateWindowExW(id == 3 ? WS_EX_TRANSPARENT : 0, L"Static", L"Text",
                              WS_CHILD | WS_VISIBLE, 10, 10 + 40 * id, 150, 30,
                              parent.GetSafeHwnd(), reinterpret_cast<HMENU>(id), nullptr, nullptr);
        ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 200, 10, 120, 80,
                          parent.GetSafeHwnd(), reinterpret_cast<HMENU>(4), nullptr, nullptr);
        SetWebAddressOpener(&opener);
        RunPending();
    }
    void TearDown() override {
        // The opener is a member of the fixture, so the registered pointer has to be cleared
        // before the fixture is destroyed.
        SetWebAddressOpener(nullptr);
        parent.DestroyWindow();
        RunPending();
    }
    HWND Item(int id) const { return ::GetDlgItem(parent.GetSafeHwnd(), id); }

    CWnd parent;
    Opener opener;
};

TEST_F(StaticControlsTest, TheLinkRepaintsOnceOnHoverAndOpensItsTarget) {
    CountingLink link;
    ASSERT_TRUE(link.SubclassDlgItem(1, &parent));
    link.SetNormalColor(GraphicsColor(RGB(0, 0, 255)));
    link.SetHoverColor(GraphicsColor(RGB(255, 0, 0)), false);
    link.SetText(L"Pellmark online", L"https://example.org/pellmark");
    // Three moves within the same item count as one entry, and only entering or leaving may
    // repaint. The counter runs from construction, so the colour and text setters above must not
    // go through Refresh either.
    harness.MoveTo(Item(1), POINT{5, 5});
    harness.MoveTo(Item(1), POINT{8, 6});
    harness.MoveTo(Item(1), POINT{12, 6});
    RunPending();
    EXPECT_TRUE(link.IsHovering());
    EXPECT_EQ(link.refreshes, 1);
    harness.MoveTo(Item(2), POINT{5, 5});
    RunPending();
    EXPECT_FALSE(link.IsHovering());
    EXPECT_EQ(link.refreshes, 2);

    // Click wants screen coordinates, hence the conversion from a point inside the item.
    harness.Click(Harness::ScreenPoint(Item(1), POINT{5, 5}));
    RunPending();
    EXPECT_EQ(opener.opened, std::vector<std::wstring>{L"https://example.org/pellmark"});
    // With an empty target the click is still delivered but must open nothing, so the count stays
    // at the one address from before.
    link.SetText(L"No target", L"");
    harness.Click(Harness::ScreenPoint(Item(1), POINT{5, 5}));
    RunPending();
    EXPECT_EQ(opener.opened.size(), 1u);
    // The static outlives this local object, since the parent is destroyed only in TearDown, so
    // the link lets go of the window first.
    link.ReleaseWindow();
}

TEST_F(StaticControlsTest, TheLinkCursorShowsOverTheLinkOnly) {
    CVNHLinkStatic link;
    ASSERT_TRUE(link.SubclassDlgItem(1, &parent, RGB(255, 0, 0), RGB(0, 0, 255)));
    const HCURSOR linkCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(927));
    // Without this check a missing cursor resource would give null, and the comparison below could
    // pass on two null handles.
    ASSERT_NE(linkCursor, nullptr);
    harness.MoveTo(Item(1), POINT{5, 5});
    RunPending();
    EXPECT_EQ(::GetCursor(), linkCursor);
    // Item 2 is a plain static that was never subclassed, so the cursor has to fall back to the
    // arrow.
    harness.MoveTo(Item(2), POINT{5, 5});
    RunPending();
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    link.ReleaseWindow();
}

TEST_F(StaticControlsTest, TheLabelPaintsTheFaceUnlessTransparent) {
    CVNTextLabel opaque;
    CVNTextLabel clear;
    opaque.Attach(Item(2));
    clear.Attach(Item(3));
    {
        // The buffer is overwritten and then destroyed before the label paints, so a label that
        // had stored only the pointer would read the wrong name or freed memory.
        std::wstring face = L"DejaVu Sans";
        opaque.GetImp()->SetFontName(face.c_str());
        face.assign(40, L'x'); // the label keeps its own copy
    }
    opaque.SetText(L"Label");
    opaque.SetTextColor(RGB(200, 0, 0));
    RunPending();
    // The point lies near the lower right corner of the 150 by 30 label, away from the short text,
    // so it shows the background alone.
    EXPECT_EQ(harness.ClientPixel(Item(2), POINT{140, 25}), GetSysColor(COLOR_BTNFACE));
    // The exact glyph pixels depend on font rendering, so it is enough that some pixel near the
    // text has the pure text colour.
    EXPECT_GT(harness.CountClientPixels(Item(2), RECT{0, 0, 60, 20}, RGB(200, 0, 0)), 0);
    EXPECT_NE(harness.ClientPixel(Item(3), POINT{140, 25}), GetSysColor(COLOR_BTNFACE));
    opaque.Detach();
    clear.Detach();
    opaque.SetText(L"after"); // unbound: nothing
}

// The last argument is the number handed to SetPaintCallback. Here it is the side of the red
// square, so 10 fills the pixels from 0 to 9 in both directions.
void PaintRed(IVNGraphics& graphics, CVNImageControlImp*, int user) {
    graphics.BeginPath();
    graphics.AddRectangle(0, 0, user, user);
    graphics.FillPath(CVNBrush(CVNBrush::kSolid, RGB(255, 0, 0), RGB(255, 0, 0)));
}

TEST_F(StaticControlsTest, TheImageControlShowsItsPictureOnItsBackground) {
    constexpr UINT kPicture = 4400;
    CVNImageControl image;
    ASSERT_TRUE(image.SubclassDlgItem(4, &parent));
    SIZE size{};
    image.GetClientSize(&size);
    EXPECT_EQ(size.cx, 120);
    EXPECT_EQ(size.cy, 80);
    image.SetBackColor(RGB(0, 0, 0));
    image.Invalidate();
    RunPending();
    EXPECT_EQ(harness.ClientPixel(Item(4), POINT{0, 0}), RGB(0, 0, 0)) << "background only";

    // A failed load reports false and must not keep the following loads from working.
    EXPECT_FALSE(image.LoadImage(9999));
    EXPECT_TRUE(image.LoadImage(kPicture));
    EXPECT_TRUE(image.LoadImage(kPicture)) << "the first picture is replaced";
    image.GetImageSize(&size);
    EXPECT_EQ(size.cx, 2);
    image.Invalidate();
    RunPending();
    // The picture is two pixels wide and is drawn unscaled from the top left corner: (0, 0) and
    // (1, 1) show its own colours, while (50, 50) still shows the black background.
    EXPECT_EQ(harness.ClientPixel(Item(4), POINT{0, 0}), RGB(0, 0, 255));
    EXPECT_EQ(harness.ClientPixel(Item(4), POINT{1, 1}), RGB(0, 255, 0));
    EXPECT_EQ(harness.ClientPixel(Item(4), POINT{50, 50}), RGB(0, 0, 0));

    image.SetPaintCallback(PaintRed, 10);
    image.Invalidate();
    RunPending();
    EXPECT_EQ(harness.ClientPixel(Item(4), POINT{0, 0}), RGB(255, 0, 0)) << "the owner draws";
    // Clearing the callback must bring back the loaded picture, which shows that the callback
    // replaced only the drawing and not the image.
    image.SetPaintCallback(nullptr, 0);
    image.Invalidate();
    RunPending();
    EXPECT_EQ(harness.ClientPixel(Item(4), POINT{0, 0}), RGB(0, 0, 255));

    // The rectangle holds edges, not a size: 110 - 10 gives the width 100 and 60 - 10 the height
    // 50.
    image.MoveWindow(RECT{10, 10, 110, 60});
    RunPending();
    image.GetClientSize(&size);
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 50);
    image.Unsubclass();
}

} // namespace
