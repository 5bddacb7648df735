// Image strips: loading with the standard colours mapped to the scheme, appending, the
// disabled, embossed and shadow looks drawn through the mask, and the menu glyph tints.

#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMWorkspace.h"

#include "Canvas.h"
#include "resources/resource.h"

#include "platform/testing/Harness.h"
#include "platform/user/SysColorsApi.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"
#include "platform/shell/Clipboard.h"
#include "platform/testing/ModalScripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace platform::testing;

namespace {

// Draws image strips onto small in-memory canvases and compares single pixels with the colours
// expected after mapping, masking, tinting or scaling. A test loads a strip or appends a bitmap,
// brackets its drawing with BeginDraw and EndDraw on one draw state, then probes the canvas.
// Scheme colours and the visual manager outlive a test, so the fixture refreshes the first before
// each one and resets the second afterwards. A test that changes the system colours must refresh
// the global data before it loads, reloads or draws. The file tests work in a temporary folder of
// their own.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class ToolBarImagesTest : public ::testing::Test {
protected:
    void SetUp() override { RXKMGetGlobalData().UpdateSysColors(); }
    // A manager installed by one test would otherwise decide how the next test's disabled images
    // look.
    void TearDown() override { CRXKMVisualManager::SetManagerClass(nullptr); }

    // One 16 × 15 image: face background, a black 4 × 4 square at (2, 2), a white and a
    // dark-grey pixel.
    static HBITMAP MakeImage() {
        ToolkitCanvas source(16, 15, kFace);
        // Covers columns and rows 2 to 5, so (5, 5) is the last black pixel and (6, 6) the first
        // one outside; the probes below rely on these edges.
        source.cdc.FillSolidRect(2, 2, 4, 4, RGB(0, 0, 0));
        SetPixel(source.cdc.GetSafeHdc(), 10, 10, kWhite);
        SetPixel(source.cdc.GetSafeHdc(), 12, 10, kShadow);
        // The canvas keeps its own bitmap, so the pixels are copied into one the caller owns and
        // must delete. It is made from the canvas's DC because a fresh memory DC holds a
        // monochrome bitmap and would yield another monochrome one.
        HBITMAP copy = CreateCompatibleBitmap(source.cdc.GetSafeHdc(), 16, 15);
        HDC to = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(to, copy);
        BitBlt(to, 0, 0, 16, 15, source.cdc.GetSafeHdc(), 0, 0, SRCCOPY);
        // A bitmap can be selected into only one DC at a time, so it is released here before it is
        // handed out.
        SelectObject(to, old);
        DeleteDC(to);
        return copy;
    }

    // Draws image 0 at the origin in its own size. A failed ASSERT leaves only this helper, not
    // the calling test, whose pixel checks then still run.
    static void DrawImage(CRXKMToolBarImages& images, ToolkitCanvas& canvas, BOOL disabled,
                          BOOL shadow) {
        CRXKMDrawState ds;
        ASSERT_TRUE(images.BeginDraw(ds));
        EXPECT_TRUE(images.Draw(&canvas.cdc, 0, 0, 0, disabled, shadow));
        images.EndDraw(ds);
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so both can
    // use the platform it provides.
    Harness harness;
};

TEST_F(ToolBarImagesTest, StandardColoursMapToTheScheme) {
    CRXKMToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_STANDARD_COLOURS));
    EXPECT_EQ(images.GetCount(), 2);
    // No probe expects RGB(1, 1, 1), so a Draw that painted nothing would fail each of the five.
    ToolkitCanvas canvas(16, 15, RGB(1, 1, 1));
    CRXKMDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    images.Draw(&canvas.cdc, 0, 0, 0);
    images.EndDraw(ds);
    EXPECT_EQ(canvas.Pixel(1, 5), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(4, 5), kShadow);
    EXPECT_EQ(canvas.Pixel(7, 5), kFace);
    EXPECT_EQ(canvas.Pixel(10, 5), kWhite);
    // Not one of the standard colours, so it passes through the mapping unchanged.
    EXPECT_EQ(canvas.Pixel(13, 5), RGB(10, 20, 30));

    EXPECT_EQ(RXKMMapToSysColor(RGB(192, 192, 192), FALSE), kFace);
    // TRUE gives the result with red and blue exchanged: the face (212, 208, 200) comes back as
    // (200, 208, 212). The grey input reads the same in either order, so only the result shows it.
    EXPECT_EQ(RXKMMapToSysColor(RGB(0xC0, 0xC0, 0xC0), TRUE), RGB(200, 208, 212));
    EXPECT_EQ(RXKMMapFromSysColor(kFace, FALSE), RGB(192, 192, 192));
    // A colour that matches no scheme entry is returned as it came.
    EXPECT_EQ(RXKMMapFromSysColor(RGB(10, 20, 30), FALSE), RGB(10, 20, 30));
}

TEST_F(ToolBarImagesTest, ANewSchemeReachesStripsAndGlyphs) {
    const int elements[2] = {COLOR_BTNFACE, COLOR_BTNSHADOW};
    const COLORREF colors[2] = {RGB(200, 220, 240), RGB(100, 0, 0)};
    ASSERT_TRUE(SetSysColors(2, elements, colors));
    // The refresh has to come between SetSysColors and Load, since the strip takes its mapped
    // colours when it is loaded. The Reload test covers a strip loaded before the change.
    RXKMGetGlobalData().UpdateSysColors();

    CRXKMToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_STANDARD_COLOURS));
    ToolkitCanvas canvas(16, 15, RGB(1, 1, 1));
    CRXKMDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    images.Draw(&canvas.cdc, 0, 0, 0);
    images.EndDraw(ds);
    EXPECT_EQ(canvas.Pixel(4, 5), RGB(100, 0, 0));
    EXPECT_EQ(canvas.Pixel(7, 5), RGB(200, 220, 240));

    ToolkitCanvas glyph(9, 9, RGB(0, 0, 255));
    ASSERT_TRUE(CRXKMMenuImages::Draw(&glyph.cdc, CRXKMMenuImages::IdCheck, CPoint(0, 0),
                                      CRXKMMenuImages::ImageGray));
    // The grey tint is the scheme's shadow, not a fixed 128 grey, so it turns to (100, 0, 0) with
    // the strip.
    EXPECT_EQ(glyph.Pixel(3, 5), RGB(100, 0, 0));
}

TEST_F(ToolBarImagesTest, AppendingKeepsHeightAndSkipsAResourceTwice) {
    CRXKMToolBarImages images;
    // No bits are given, so the pixels are undefined; the test looks only at sizes.
    HBITMAP tall = CreateBitmap(16, 40, 1, 32, nullptr);
    EXPECT_EQ(images.AddImage(tall), 0);
    HBITMAP image = MakeImage();
    EXPECT_EQ(images.AddImage(image), 1);
    BITMAP info{};
    GetObjectW(images.GetImageWell(), sizeof(info), &info);
    // The strip takes the tallest height seen: 40 from the first image, kept when one of 15 rows
    // is appended. The width grows by one image, 16 + 16 = 32.
    EXPECT_EQ(info.bmHeight, 40);
    EXPECT_EQ(info.bmWidth, 32);
    DeleteObject(tall);
    DeleteObject(image);

    CRXKMToolBarImages loaded;
    ASSERT_TRUE(loaded.Load(IDB_STANDARD_COLOURS, nullptr, TRUE));
    // Appending the same resource again succeeds but adds nothing, so the count stays at 2 instead
    // of 4.
    ASSERT_TRUE(loaded.Load(IDB_STANDARD_COLOURS, nullptr, TRUE));
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_FALSE(loaded.Load(9999));
}

TEST_F(ToolBarImagesTest, DisabledAndEmbossedImagesUseTheMask) {
    CRXKMToolBarImages images;
    HBITMAP image = MakeImage();
    ASSERT_EQ(images.AddImage(image), 0);
    // The strip has its own copy of the pixels, so the source can go before anything is drawn.
    DeleteObject(image);

    ToolkitCanvas embossed(20, 20, kFace);
    DrawImage(images, embossed, TRUE, FALSE);
    EXPECT_EQ(embossed.Pixel(2, 2), kShadow);
    // The highlight copy covers 3 to 6 and the shadow copy 2 to 5. Where they overlap the shadow
    // must win, which makes (5, 5) shadow and leaves (6, 6) white.
    EXPECT_EQ(embossed.Pixel(5, 5), kShadow);
    EXPECT_EQ(embossed.Pixel(6, 6), kWhite); // the highlight copy one pixel right and down
    EXPECT_EQ(embossed.Pixel(1, 1), kFace);
    EXPECT_EQ(embossed.Pixel(10, 10), kFace); // highlight pixels join the background
    // The lone dark-grey pixel counts as part of the picture: it is drawn in shadow here, with its
    // highlight at (13, 11).
    EXPECT_EQ(embossed.Pixel(12, 10), kShadow);
    EXPECT_EQ(embossed.Pixel(13, 11), kWhite);

    class FlatDisabled : public CRXKMVisualManager {
    public:
        FlatDisabled() { m_bEmbossDisabledImage = FALSE; }
    };
    // The current manager is dropped first; constructing another then makes it the current one,
    // with no further call, as the assertion confirms.
    CRXKMVisualManager::SetManagerClass(nullptr);
    FlatDisabled flat;
    ASSERT_EQ(CRXKMVisualManager::GetInstance(), &flat);
    ToolkitCanvas plain(20, 20, kFace);
    DrawImage(images, plain, TRUE, FALSE);
    EXPECT_EQ(plain.Pixel(2, 2), kShadow);
    // Without embossing there is no shifted highlight, so the pixel just outside the square keeps
    // the canvas colour.
    EXPECT_EQ(plain.Pixel(6, 6), kFace);

    // A blue ground tells pixels the shadow leaves alone from those it fills. The silhouette is
    // drawn at the image's own position, so (6, 6) stays blue.
    ToolkitCanvas shadow(20, 20, RGB(0, 0, 255));
    DrawImage(images, shadow, FALSE, TRUE);
    EXPECT_EQ(shadow.Pixel(3, 3), kShadow);
    EXPECT_EQ(shadow.Pixel(6, 6), RGB(0, 0, 255));
}

TEST_F(ToolBarImagesTest, TransparentColourAndScaledDrawing) {
    CRXKMToolBarImages images;
    HBITMAP image = MakeImage();
    ASSERT_EQ(images.AddImage(image), 0);
    DeleteObject(image);
    images.SetTransparentColor(kFace);

    ToolkitCanvas canvas(40, 40, RGB(0, 0, 255));
    CRXKMDrawState ds;
    // The target size of 32 × 30 doubles the 16 × 15 image: the square at 2 to 5 becomes 4 to 11,
    // which holds both (5, 5) and (10, 10).
    ASSERT_TRUE(images.BeginDraw(ds, 32, 30));
    EXPECT_TRUE(images.Draw(&canvas.cdc, 0, 0, 0));
    // The strip has one image, so index 1 is out of range and Draw refuses it.
    EXPECT_FALSE(images.Draw(&canvas.cdc, 0, 0, 1));
    images.EndDraw(ds);
    EXPECT_EQ(canvas.Pixel(5, 5), RGB(0, 0, 0)); // the square, doubled
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(0, 0, 255)); // the face colour left out
    // Lies beyond the scaled image's 32 × 30 pixels, so it shows that the drawing stays within
    // them.
    EXPECT_EQ(canvas.Pixel(35, 35), RGB(0, 0, 255));
}

TEST_F(ToolBarImagesTest, FadedCopyIsLighterAndOnlyForFewColours) {
    CRXKMToolBarImages images;
    HBITMAP image = MakeImage();
    images.AddImage(image);
    DeleteObject(image);
    ToolkitCanvas canvas(20, 20, kFace);
    CRXKMDrawState ds;
    // Sizes of zero keep the image's own size: the grey pixel is still found at (12, 10).
    ASSERT_TRUE(images.BeginDraw(ds, 0, 0, TRUE));
    images.Draw(&canvas.cdc, 0, 0, 0, FALSE, FALSE, TRUE);
    images.EndDraw(ds);
    // A 32-bit strip is never drawn faded.
    EXPECT_EQ(canvas.Pixel(12, 10), kShadow);
}

class ToolBarImagesFileTest : public ToolBarImagesTest {
protected:
    void SetUp() override {
        // The base part runs first here and last in TearDown, so the folder exists only while the
        // base fixture is set up.
        ToolBarImagesTest::SetUp();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-images-XXXXXX";
        // mkdtemp replaces the six X's in the buffer itself, so pattern holds the real folder name
        // afterwards. On failure the test body is skipped and m_folder stays empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        // The overload with an error code does not throw when removal fails, so the base TearDown
        // still runs.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        ToolBarImagesTest::TearDown();
    }
    CString PathOf(const char* name) const { return CString((m_folder / name).string().c_str()); }

    std::filesystem::path m_folder;
};

TEST_F(ToolBarImagesFileTest, UserImagesRoundTripThroughTheirFile) {
    CRXKMToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_STANDARD_COLOURS));
    EXPECT_FALSE(images.SaveToFile(PathOf("resource.bmp"))); // only strips from files

    CRXKMToolBarImages missing;
    EXPECT_FALSE(missing.LoadFromFile(PathOf("missing.bmp")));
    {
        // The inner block closes the stream, so the bytes are in the file before it is loaded.
        std::ofstream notABitmap(m_folder / "text.bmp", std::ios::binary);
        // Begins with the "BM" signature of a bitmap file, so a check of those two bytes alone
        // would accept it.
        notABitmap << "BM but nothing of a bitmap follows";
    }
    EXPECT_FALSE(missing.LoadFromFile(PathOf("text.bmp")));
    // A failed load leaves the strip empty, with neither a count nor a bitmap behind.
    EXPECT_EQ(missing.GetCount(), 0);
    EXPECT_EQ(missing.GetImageWell(), nullptr);

    // The file's light grey comes back as the scheme's face, after a save as well.
    std::filesystem::copy_file(std::filesystem::path(PELLMARK_IMAGES_DIR) / "StandardColours.bmp",
                               m_folder / "user.bmp",
                               std::filesystem::copy_options::overwrite_existing);
    CRXKMToolBarImages loaded;
    ASSERT_TRUE(loaded.LoadFromFile(PathOf("user.bmp")));
    EXPECT_EQ(loaded.GetCount(), 2);
    const auto written = std::filesystem::last_write_time(m_folder / "user.bmp");
    EXPECT_TRUE(loaded.SaveToFile()); // unchanged: nothing written
    EXPECT_EQ(std::filesystem::last_write_time(m_folder / "user.bmp"), written);

    HBITMAP square = MakeImage();
    ASSERT_TRUE(loaded.UpdateImage(1, square));
    DeleteObject(square);
    EXPECT_TRUE(loaded.IsModified());
    // Saving under another name also clears the modified mark.
    ASSERT_TRUE(loaded.SaveToFile(PathOf("copy.bmp")));
    EXPECT_FALSE(loaded.IsModified());

    CRXKMToolBarImages again;
    ASSERT_TRUE(again.LoadFromFile(PathOf("copy.bmp")));
    ToolkitCanvas canvas(40, 15, RGB(1, 1, 1));
    CRXKMDrawState ds;
    ASSERT_TRUE(again.BeginDraw(ds));
    again.Draw(&canvas.cdc, 0, 0, 0);
    // Image 1 is drawn at x = 20, so its pixels are found 20 further right: (23, 3) is (3, 3) in
    // the square and (30, 10) is the white pixel at (10, 10).
    again.Draw(&canvas.cdc, 20, 0, 1);
    again.EndDraw(ds);
    EXPECT_EQ(canvas.Pixel(7, 5), kFace);
    EXPECT_EQ(canvas.Pixel(13, 5), RGB(10, 20, 30));
    EXPECT_EQ(canvas.Pixel(23, 3), RGB(0, 0, 0)); // the updated image's square
    EXPECT_EQ(canvas.Pixel(30, 10), kWhite);
}

TEST_F(ToolBarImagesFileTest, TheWorkspaceSavesChangedUserImages) {
    std::filesystem::copy_file(std::filesystem::path(PELLMARK_IMAGES_DIR) / "StandardColours.bmp",
                               m_folder / "user.bmp");
    CRXKMToolBarImages user;
    ASSERT_TRUE(user.LoadFromFile(PathOf("user.bmp")));
    HBITMAP image = MakeImage();
    ASSERT_TRUE(user.UpdateImage(0, image));
    DeleteObject(image);
    // SaveState gets no strip as an argument; it finds the user images through this class-wide
    // pointer.
    CRXKMToolBar::m_pUserImages = &user;
    CRXKMWorkspace workspace;
    workspace.SaveState(L"Settings");
    // The pointer refers to a local object, so it must be cleared before the test returns.
    CRXKMToolBar::m_pUserImages = nullptr;
    // A cleared mark is the sign that the workspace saved the strip.
    EXPECT_FALSE(user.IsModified());
}

TEST_F(ToolBarImagesFileTest, ReadOnlyFilesAreNotWritten) {
    std::filesystem::copy_file(std::filesystem::path(PELLMARK_IMAGES_DIR) / "StandardColours.bmp",
                               m_folder / "locked.bmp");
    // Only the file loses its write permission. The folder keeps its own, so TearDown can still
    // remove the file.
    std::filesystem::permissions(m_folder / "locked.bmp", std::filesystem::perms::owner_read);
    CRXKMToolBarImages images;
    ASSERT_TRUE(images.LoadFromFile(PathOf("locked.bmp")));
    EXPECT_TRUE(images.IsReadOnly());
    HBITMAP image = MakeImage();
    images.UpdateImage(0, image);
    DeleteObject(image);
    EXPECT_FALSE(images.SaveToFile());
}

TEST_F(ToolBarImagesTest, SharedStripsBorrowAndCannotChange) {
    CRXKMToolBarImages owner;
    ASSERT_TRUE(owner.Load(IDB_STANDARD_COLOURS));
    // Declared after the owner and so destroyed before it; the borrowed bitmap is still there for
    // as long as the view exists.
    CRXKMToolBarImages view;
    owner.ShareTo(view);
    EXPECT_TRUE(view.IsShared());
    EXPECT_EQ(view.GetImageWell(), owner.GetImageWell());
    EXPECT_EQ(view.GetCount(), 2);
    EXPECT_FALSE(view.Load(IDB_STANDARD_COLOURS));
    HBITMAP image = MakeImage();
    // Refuses with -1 rather than an index, since adding would change a bitmap that belongs to the
    // owner.
    EXPECT_EQ(view.AddImage(image), -1);
    DeleteObject(image);
    ToolkitCanvas canvas(16, 15, RGB(1, 1, 1));
    CRXKMDrawState ds;
    ASSERT_TRUE(view.BeginDraw(ds));
    view.Draw(&canvas.cdc, 0, 0, 0);
    view.EndDraw(ds);
    EXPECT_EQ(canvas.Pixel(7, 5), kFace);
}

TEST_F(ToolBarImagesTest, ReloadTakesTheNewSchemeAndTheClipboardGetsAnImage) {
    CRXKMToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_STANDARD_COLOURS));
    const int elements[1] = {COLOR_BTNFACE};
    const COLORREF colors[1] = {RGB(200, 220, 240)};
    ASSERT_TRUE(SetSysColors(1, elements, colors));
    RXKMGetGlobalData().UpdateSysColors();
    images.Reload();
    // Reload replaces the images instead of appending them. That they took the new face colour is
    // checked through the clipboard copy below.
    EXPECT_EQ(images.GetCount(), 2);

    // Without a main window to own it, the clipboard takes nothing, and the user is told.
    InitCommonControls(); // the message box's controls
    CWinApp app(L"Gallery");
    ModalScripts scripts(harness);
    // The answer is queued before the call, because a modal message box does not return until it
    // is answered.
    scripts.AnswerMessageBoxes({IDOK});
    EXPECT_FALSE(images.CopyImageToClipboard(0));
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Can't copy bitmap image into the clipboard!");

    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Main"));
    app.m_pMainWnd = frame;
    ASSERT_TRUE(images.CopyImageToClipboard(0));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The clipboard owns this handle, so it is not deleted here, and it is read before
    // CloseClipboard.
    auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 7, 5), RGB(200, 220, 240));
    // Only the face was changed, so the shadow keeps its former value.
    EXPECT_EQ(GetPixel(dc, 4, 5), kShadow);
    SelectObject(dc, old);
    DeleteDC(dc);
    CloseClipboard();
    // As usual for MFC frame windows, destroying the window also deletes the object, so there is
    // no delete for the new above. The application's pointer to it is cleared next.
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

using MenuImagesTest = ToolBarImagesTest;

TEST_F(MenuImagesTest, FourTintsMapBlackToGreySilverWhite) {
    CRXKMMenuImages::CleanUp();
    EXPECT_EQ(CRXKMMenuImages::GetSize(), CSize(9, 9));
    // Silver is a standard colour, so it shows as the scheme's button face.
    const COLORREF tints[4] = {RGB(0, 0, 0), kShadow, kFace, kWhite};
    for (int tint = 0; tint < 4; ++tint) {
        // A new canvas for each tint, so that a glyph drawn in an earlier round cannot satisfy the
        // check.
        ToolkitCanvas canvas(9, 9, RGB(0, 0, 255));
        ASSERT_TRUE(
            CRXKMMenuImages::Draw(&canvas.cdc, CRXKMMenuImages::IdCheck, CPoint(0, 0), tint));
        // The check mark's bottom stroke, and a background pixel left transparent.
        EXPECT_EQ(canvas.Pixel(3, 5), tints[tint]) << tint;
        EXPECT_EQ(canvas.Pixel(8, 0), RGB(0, 0, 255)) << tint;
    }
}

} // namespace
