/*
 * Tests loading bitmaps, icons and cursors from the program's resources and from files. The tests
 * load an image by id, by name or by path, then read its size, pixels, mask and hot spot through
 * GDI. They also fix who owns the result: shared icons come back as the same handle and outlive
 * DestroyIcon, while unshared ones are new each time and must be destroyed. Failed loads must
 * return null and leave a particular error code, so the last error is cleared before each of them.
 */
#include "Canvas.h"

#include "platform/gdi/ResourceImageLoading.h"
#include "tests/platform/base/TempFolder.h"
#include "tests/platform/gdi/resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The structure starts zeroed, so a handle that GetObjectW rejects gives 0 × 0 and fails the size
// checks.
SIZE SizeOf(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// The icon's colour and mask bitmaps, deleted at the end.
struct IconParts {
    // GetIconInfo makes new copies of both bitmaps for the caller, so they must be deleted here,
    // while the icon itself stays with the test. Tests look at ok before they trust the parts.
    explicit IconParts(HICON icon) { ok = GetIconInfo(icon, &info); }
    ~IconParts() {
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // A copy would delete the same two bitmaps a second time.
    IconParts(const IconParts&) = delete;
    IconParts& operator=(const IconParts&) = delete;
    SIZE Size() const { return SizeOf(info.hbmColor); }
    // In an icon's mask a 1 bit, read as white, lets the background through; black marks the
    // opaque pixels.
    bool Transparent(int x, int y) const { return PixelOf(info.hbmMask, x, y) == kWhite; }

    BOOL ok = FALSE;
    ICONINFO info{};
};

// Returns the string by value, so that the caller can keep it alive while LoadImageW uses its
// c_str().
std::wstring Wide(const std::filesystem::path& path) {
    return path.wstring();
}

} // namespace

TEST(ResourceImageLoadingTest, BitmapResourceLoadsWithItsSizeAndColours) {
    // A null module and the program's own instance must find the same resource.
    for (HINSTANCE module : {HINSTANCE{}, platform::ProgramInstance()}) {
        HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCE(IDB_PALETTE));
        ASSERT_NE(bitmap, nullptr);
        SIZE size = SizeOf(bitmap);
        EXPECT_EQ(size.cx, 4);
        EXPECT_EQ(size.cy, 2);
        // The rows are stored bottom-up; the top row reads red, light grey, grey, blue.
        EXPECT_EQ(PixelOf(bitmap, 0, 0), kRed);
        EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(192, 192, 192));
        EXPECT_EQ(PixelOf(bitmap, 2, 0), RGB(128, 128, 128));
        EXPECT_EQ(PixelOf(bitmap, 3, 0), kBlue);
        EXPECT_EQ(PixelOf(bitmap, 0, 1), kBlue);
        DIBSECTION section{};
        // A plain load gives an ordinary bitmap, for which GetObjectW fills only the BITMAP part
        // and returns a smaller size.
        EXPECT_NE(GetObjectW(bitmap, sizeof(section), &section), int(sizeof(section)));
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST(ResourceImageLoadingTest, Map3DColorsTurnsTheGreysIntoTheButtonColours) {
    HBITMAP bitmap =
        static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCE(IDB_PALETTE), IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), kRed);
    // The flag replaces light grey (192) with the button face colour and grey (128) with its
    // shadow, and leaves other colours such as red alone.
    EXPECT_EQ(PixelOf(bitmap, 1, 0), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(PixelOf(bitmap, 2, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(PixelOf(bitmap, 2, 1), GetSysColor(COLOR_3DFACE));
    DIBSECTION section{};
    // Here LR_CREATEDIBSECTION was asked for, so the full structure comes back, unlike after the
    // plain load above.
    EXPECT_EQ(GetObjectW(bitmap, sizeof(section), &section), int(sizeof(section)));
    DeleteObject(bitmap);
}

TEST(ResourceImageLoadingTest, BitmapIsStretchedToARequestedSize) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, MAKEINTRESOURCE(IDB_PALETTE), IMAGE_BITMAP, 8, 6, 0));
    ASSERT_NE(bitmap, nullptr);
    SIZE size = SizeOf(bitmap);
    EXPECT_EQ(size.cx, 8);
    EXPECT_EQ(size.cy, 6);
    // From 4 × 2 to 8 × 6 each source pixel becomes a block 2 wide and 3 high. Pixel (1,2) still
    // belongs to source (0,0), (6,0) to (3,0), and (7,5) to (3,1).
    EXPECT_EQ(PixelOf(bitmap, 1, 2), kRed);
    EXPECT_EQ(PixelOf(bitmap, 7, 5), kRed);
    EXPECT_EQ(PixelOf(bitmap, 6, 0), kBlue);
    DeleteObject(bitmap);
}

TEST(ResourceImageLoadingTest, IconResourceTakesTheImageClosestToTheRequest) {
    // The icon holds a red 16 × 16, a green 32 × 32 and a blue 48 × 48 image.
    struct Case {
        // The requested size, with 0 leaving it to the flags; size and color are what must come
        // out. The colour shows which stored image was used, even after stretching.
        int cx, cy;
        UINT flags;
        int size;
        COLORREF color;
    } cases[] = {
        {16, 16, 0, 16, kRed},   {20, 20, 0, 20, kRed}, // stretched from the nearest image
        {30, 30, 0, 30, kGreen}, {0, 0, LR_DEFAULTSIZE, 32, kGreen},
        {44, 44, 0, 44, kBlue},  {64, 64, 0, 64, kBlue},
    };
    // The nearest image wins: 20 is 4 away from 16 but 12 from 32, so red is stretched to 20. For
    // 64 the largest image, 48, is enlarged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        HICON icon = static_cast<HICON>(
            LoadImageW(nullptr, MAKEINTRESOURCE(IDI_SIZES), IMAGE_ICON, c.cx, c.cy, c.flags));
        ASSERT_NE(icon, nullptr);
        IconParts parts(icon);
        ASSERT_TRUE(parts.ok);
        EXPECT_TRUE(parts.info.fIcon);
        EXPECT_EQ(parts.Size().cx, c.size);
        EXPECT_EQ(parts.Size().cy, c.size);
        // The middle is probed because it lies inside the picture at any size.
        EXPECT_EQ(PixelOf(parts.info.hbmColor, c.size / 2, c.size / 2), c.color);
        EXPECT_FALSE(parts.Transparent(0, 0));
        EXPECT_TRUE(DestroyIcon(icon));
    }
}

TEST(ResourceImageLoadingTest, LoadIconGivesOneSharedIconAtTheSystemSize) {
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(IDI_SIZES));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(LoadIconW(platform::ProgramInstance(), MAKEINTRESOURCE(IDI_SIZES)), nullptr);
    // Asking again must return the very same handle, not an equal copy.
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(IDI_SIZES)), icon);
    // Whoever destroys a shared icon leaves it for the others.
    EXPECT_TRUE(DestroyIcon(icon));
    // Reads the icon after DestroyIcon has reported success, which works only if the shared icon
    // is still there.
    IconParts parts(icon);
    ASSERT_TRUE(parts.ok);
    EXPECT_EQ(parts.Size().cx, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(PixelOf(parts.info.hbmColor, 3, 3), kGreen);
    // Unshared loads are new icons each time.
    HANDLE own = LoadImageW(nullptr, MAKEINTRESOURCE(IDI_SIZES), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
    EXPECT_NE(own, icon);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(own)));
    // An unshared icon is really gone after the first call, so the second one fails.
    EXPECT_FALSE(DestroyIcon(static_cast<HICON>(own)));
}

TEST(ResourceImageLoadingTest, CursorResourceKeepsItsHotSpot) {
    // The cursor holds a 16 × 16 image with its hot spot at (2, 4) and a 32 × 32 one at (5, 9).
    HCURSOR shared = platform::LoadCursorResource(nullptr, MAKEINTRESOURCE(IDC_AIM));
    // Cursors loaded this way are shared too: the same id gives the same handle.
    EXPECT_EQ(platform::LoadCursorResource(nullptr, MAKEINTRESOURCE(IDC_AIM)), shared);
    // At 16 the small image is taken with its own hot spot. At 64 the 32-pixel image is doubled
    // and the hot spot must grow with it, from (5,9) to (10,18).
    struct Case {
        HCURSOR cursor;
        int size;
        POINT hotspot;
    } cases[] = {
        {shared, 32, {5, 9}},
        {static_cast<HCURSOR>(
             LoadImageW(nullptr, MAKEINTRESOURCE(IDC_AIM), IMAGE_CURSOR, 16, 16, 0)),
         16,
         {2, 4}},
        {static_cast<HCURSOR>(
             LoadImageW(nullptr, MAKEINTRESOURCE(IDC_AIM), IMAGE_CURSOR, 64, 64, 0)),
         64,
         {10, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_NE(c.cursor, nullptr);
        IconParts parts(c.cursor);
        ASSERT_TRUE(parts.ok);
        // Tells a cursor from an icon; only for a cursor do the hot spot fields carry the point
        // stored in the resource.
        EXPECT_FALSE(parts.info.fIcon);
        EXPECT_EQ(parts.Size().cx, c.size);
        EXPECT_EQ(parts.info.xHotspot, DWORD(c.hotspot.x));
        EXPECT_EQ(parts.info.yHotspot, DWORD(c.hotspot.y));
    }
}

TEST(ResourceImageLoadingTest, MissingOrBrokenResourcesGiveNullAndTheReason) {
    // Each row names one way to fail and the error that tells it apart. A name that is not found
    // differs from data that is found but cannot be read, and both differ from arguments that make
    // no sense, such as a numeric id where a file path is needed.
    struct Case {
        const char* what;
        HINSTANCE module;
        LPCWSTR name;
        UINT type;
        UINT flags;
        LONG error;
    } cases[] = {
        {"no such bitmap", nullptr, MAKEINTRESOURCE(999), IMAGE_BITMAP, 0,
         ERROR_RESOURCE_NOT_FOUND},
        {"no such named bitmap", nullptr, L"NoSuchPicture", IMAGE_BITMAP, 0,
         ERROR_RESOURCE_NOT_FOUND},
        {"no such icon", nullptr, MAKEINTRESOURCE(999), IMAGE_ICON, LR_SHARED,
         ERROR_RESOURCE_NOT_FOUND},
        {"no such cursor", nullptr, MAKEINTRESOURCE(999), IMAGE_CURSOR, 0,
         ERROR_RESOURCE_NOT_FOUND},
        {"another module", reinterpret_cast<HINSTANCE>(0x5000), MAKEINTRESOURCE(IDB_PALETTE),
         IMAGE_BITMAP, 0, ERROR_RESOURCE_DATA_NOT_FOUND},
        {"pixels cut off", nullptr, MAKEINTRESOURCE(IDB_CUT_SHORT), IMAGE_BITMAP, 0,
         ERROR_INVALID_DATA},
        {"directory without entries", nullptr, MAKEINTRESOURCE(IDI_NO_ENTRIES), IMAGE_ICON, 0,
         ERROR_INVALID_DATA},
        {"image not a picture", nullptr, MAKEINTRESOURCE(IDI_JUNK_IMAGE), IMAGE_ICON,
         LR_DEFAULTSIZE, ERROR_INVALID_DATA},
        {"image missing", nullptr, MAKEINTRESOURCE(IDI_LOST_IMAGE), IMAGE_ICON, 0,
         ERROR_RESOURCE_NOT_FOUND},
        {"icon asked for as a cursor", nullptr, MAKEINTRESOURCE(IDI_SIZES), IMAGE_CURSOR, 0,
         ERROR_RESOURCE_NOT_FOUND},
        {"unknown image type", nullptr, MAKEINTRESOURCE(IDB_PALETTE), 7, 0,
         ERROR_INVALID_PARAMETER},
        {"resource id as a file", nullptr, MAKEINTRESOURCE(IDB_PALETTE), IMAGE_BITMAP,
         LR_LOADFROMFILE, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that an error left by the previous row cannot pass for this one's.
        SetLastError(0);
        EXPECT_EQ(LoadImageW(c.module, c.name, c.type, 0, 0, c.flags), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(c.error));
    }
    SetLastError(0);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NOT_FOUND));
    SetLastError(0);
    // The shorter loading functions must pass on the same reasons as LoadImageW.
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(IDI_JUNK_IMAGE)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
    SetLastError(0);
    // Icons and cursors are stored under different resource types, so an icon's id is not found
    // when a cursor is wanted.
    EXPECT_EQ(platform::LoadCursorResource(nullptr, MAKEINTRESOURCE(IDI_SIZES)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NOT_FOUND));
}

TEST(ResourceImageLoadingTest, LoadFromFileReadsBmpAndIcoFiles) {
    TempFolder folder;
    auto dib = platform::GetResourceBytes(RT_BITMAP, MAKEINTRESOURCE(IDB_PALETTE));
    // A bitmap resource is a .bmp file without its 14-byte file header, so the test puts one in
    // front to make a file.
    const std::uint32_t fileSize = static_cast<std::uint32_t>(14 + dib.size());
    std::vector<std::uint8_t> bmp = {'B', 'M'};
    // Three 32-bit fields, lowest byte first: the file size, a reserved zero, and where the pixels
    // start. That is 14 for the file header, 40 for the info header and 16 for the colour table,
    // together 70, written as 70, 0, 0, 0.
    for (std::uint32_t v : {fileSize, 0u, 14u + 40u + 16u})
        for (int k = 0; k < 4; ++k)
            bmp.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    bmp.insert(bmp.end(), dib.begin(), dib.end());
    std::wstring bmpPath = Wide(folder.Write("palette.bmp", bmp));

    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, bmpPath.c_str(), IMAGE_BITMAP, 0, 0,
                                                     LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(SizeOf(bitmap).cx, 4);
    EXPECT_EQ(SizeOf(bitmap).cy, 2);
    EXPECT_EQ(PixelOf(bitmap, 3, 0), kBlue);
    // The grey mapping must also work on an image that comes from a file.
    EXPECT_EQ(PixelOf(bitmap, 1, 0), GetSysColor(COLOR_3DFACE));
    DeleteObject(bitmap);

    // An .ico file of the icon resource's red 16 × 16 image.
    auto group = platform::GetResourceBytes(RT_GROUP_ICON, MAKEINTRESOURCE(IDI_SIZES));
    // Picks the id of the image closest to 16 × 16 from the icon's directory; that id then names
    // the RT_ICON resource holding the picture itself.
    int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, 16, 16, 0);
    auto image = platform::GetResourceBytes(RT_ICON, MAKEINTRESOURCE(id));
    ASSERT_FALSE(image.empty());
    // A 6-byte header (reserved, type 1 for icons, one image) and the start of its 16-byte entry:
    // 16 × 16, one plane, 24 bits per pixel. The loop below adds the entry's last two fields, the
    // image size and its offset, 6 + 16 = 22.
    std::vector<std::uint8_t> ico = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 24, 0};
    for (std::uint32_t v : {std::uint32_t(image.size()), 22u})
        for (int k = 0; k < 4; ++k)
            ico.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    ico.insert(ico.end(), image.begin(), image.end());
    std::wstring icoPath = Wide(folder.Write("red.ico", ico));
    HICON icon = static_cast<HICON>(
        LoadImageW(nullptr, icoPath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    ASSERT_NE(icon, nullptr);
    {
        IconParts parts(icon);
        // LR_DEFAULTSIZE asks for the system icon size, so the 16-pixel image is stretched on
        // loading.
        EXPECT_EQ(parts.Size().cx, GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(PixelOf(parts.info.hbmColor, 8, 8), kRed);
    }
    DestroyIcon(icon);

    // The paths are held as strings in the table, so they stay valid for the calls in the loop. A
    // file that exists but holds another kind of image gives the same error as one that is no
    // image.
    struct Case {
        std::wstring path;
        UINT type;
        LONG error;
    } failures[] = {
        {Wide(folder.Path() / "absent.bmp"), IMAGE_BITMAP, ERROR_FILE_NOT_FOUND},
        {Wide(folder.Write("text.bmp", {'h', 'e', 'l', 'l', 'o'})), IMAGE_BITMAP,
         ERROR_INVALID_DATA},
        {bmpPath, IMAGE_ICON, ERROR_INVALID_DATA},
        {icoPath, IMAGE_CURSOR, ERROR_INVALID_DATA},
    };
    for (const Case& c : failures) {
        SetLastError(0);
        EXPECT_EQ(LoadImageW(nullptr, c.path.c_str(), c.type, 0, 0, LR_LOADFROMFILE), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(c.error));
    }
}

TEST(ResourceImageLoadingTest, StandardIconsAreDrawnWithAMask) {
    struct Case {
        // The name is a number in the place of a pointer. The trace below prints it as an integer,
        // since printing it as text would read from that address.
        LPCWSTR name;
        POINT probe;
        COLORREF color;
    } cases[] = {
        {IDI_APPLICATION, {16, 20}, kWhite}, {IDI_APPLICATION, {16, 7}, RGB(0, 0, 128)},
        {IDI_ERROR, {16, 5}, kRed},          {IDI_ERROR, {16, 16}, kWhite},
        {IDI_QUESTION, {16, 24}, kBlue},     {IDI_QUESTION, {7, 16}, kWhite},
        {IDI_WARNING, {16, 24}, kBlack},     {IDI_WARNING, {10, 24}, RGB(255, 255, 0)},
        {IDI_INFORMATION, {16, 20}, kBlue},  {IDI_INFORMATION, {7, 16}, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(reinterpret_cast<ULONG_PTR>(c.name));
        HICON icon = LoadIconW(nullptr, c.name);
        ASSERT_NE(icon, nullptr);
        // Standard icons are shared as well, so a second load returns the same handle and the test
        // destroys none of them.
        EXPECT_EQ(LoadIconW(nullptr, c.name), icon);
        IconParts parts(icon);
        ASSERT_TRUE(parts.ok);
        EXPECT_EQ(parts.Size().cx, 32);
        // Opposite corners must let the background through while the centre is solid, so the mask
        // follows the drawn shape and does not cover the full square.
        EXPECT_TRUE(parts.Transparent(0, 0));
        EXPECT_TRUE(parts.Transparent(31, 31));
        EXPECT_FALSE(parts.Transparent(16, 16));
        EXPECT_EQ(PixelOf(parts.info.hbmColor, c.probe.x, c.probe.y), c.color);
    }
    // With an explicit size and no LR_SHARED this is a separate icon, which the test has to
    // destroy itself.
    HICON small = static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), 0));
    ASSERT_NE(small, nullptr);
    // These bitmaps are copies, so they can be deleted at the end of the test, after the icon has
    // been destroyed.
    IconParts parts(small);
    EXPECT_EQ(parts.Size().cx, 16);
    EXPECT_FALSE(parts.Transparent(8, 8));
    DestroyIcon(small);
}
