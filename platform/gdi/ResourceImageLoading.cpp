/*
 * Turns a request for a bitmap, icon or cursor into a handle, taking the image from a file, a
 * module's resources or a small set of icons drawn on the spot. The other loaders all go through
 * LoadImageW, which answers LR_SHARED requests from a table kept for the life of the process and
 * passes the rest to Load. Load checks the arguments, fills in default sizes and picks the source.
 * Failure is a null handle at every level.
 */
#include "platform/gdi/ResourceImageLoading.h"

#include "platform/base/FileBytes.h"
#include "platform/base/LastError.h"
#include "platform/base/Paths.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageLimits.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/gdi/UserDraw.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

template <class T> T Fail(LONG error) {
    SetLastError(error);
    return nullptr;
}

// The bytes of a resource of the module; nullopt (with FindResourceW's error) when missing.
std::optional<std::span<const BYTE>> ResourceBytes(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return std::nullopt;
    const void* data = LockResource(LoadResource(module, found));
    // The span refers to the resource memory itself, without a copy.
    return std::span<const BYTE>(static_cast<const BYTE*>(data), SizeofResource(module, found));
}

// Reads the whole file up to the image size limit. A file over the limit reports
// ERROR_INVALID_DATA; a missing one and a failed read both report ERROR_FILE_NOT_FOUND.
std::optional<std::vector<BYTE>> FileBytes(LPCWSTR path) {
    std::vector<BYTE> bytes;
    switch (platform::ReadFileBytes(platform::NativePath(path), platform::gdi::kMaxImageFileBytes,
                                    bytes)) {
    case platform::FileReadOutcome::Read:
        return bytes;
    case platform::FileReadOutcome::TooLarge:
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    case platform::FileReadOutcome::Missing:
    case platform::FileReadOutcome::Failed:
        break;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
}

// Takes two look-ups: the group resource lists the available images, the entry that suits cx × cy
// gives an id, and the resource with that id holds the image itself.
HICON IconFromResource(HINSTANCE module, LPCWSTR name, bool isIcon, int cx, int cy) {
    auto directory = ResourceBytes(module, name, isIcon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    if (!directory)
        return nullptr;
    // The look-up trusts the directory's count of 14-byte entries.
    std::size_t size = directory->size();
    // The header takes 6 bytes, with the count in bytes 4 and 5, low byte first; a count of 3
    // needs 6 + 42 = 48 bytes. The test for 6 comes first because reading the count touches those
    // bytes.
    if (size < 6 ||
        size < 6 + 14 * static_cast<std::size_t>((*directory)[4] | (*directory)[5] << 8))
        return Fail<HICON>(ERROR_INVALID_DATA);
    int id = LookupIconIdFromDirectoryEx(directory->data(), isIcon, cx, cy, 0);
    if (id == 0)
        return Fail<HICON>(ERROR_INVALID_DATA);
    auto image = ResourceBytes(module, MAKEINTRESOURCE(id), isIcon ? RT_ICON : RT_CURSOR);
    if (!image)
        return nullptr;
    return platform::CreateIconFromImageBytes(image->data(), image->size(), isIcon, cx, cy);
}

// A bitmap stretched to cx × cy where either is given; the original goes.
HBITMAP Sized(HBITMAP bitmap, int cx, int cy, UINT flags) {
    if (!bitmap || (cx <= 0 && cy <= 0))
        return bitmap;
    auto* copy =
        static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, cx, cy, flags & LR_CREATEDIBSECTION));
    // The original is deleted even if the copy failed, so the caller has one bitmap to own or
    // none.
    DeleteObject(bitmap);
    return copy;
}

// ---- The standard icons: a body with a mark on it, drawn on a 32-unit grid.

enum class Shape { Window, Disc, Triangle };
enum class Mark { TitleBar, Cross, Question, Bang, Info };

// One row of the table below: the integer name it answers to, the body with its fill, and the mark
// with its colour.
struct StandardIcon {
    WORD id;
    Shape shape;
    COLORREF body;
    Mark mark;
    COLORREF markColor;
};

constexpr StandardIcon kStandardIcons[] = {
    {32512, Shape::Window, RGB(255, 255, 255), Mark::TitleBar, RGB(0, 0, 128)},
    {32513, Shape::Disc, RGB(255, 0, 0), Mark::Cross, RGB(255, 255, 255)},
    {32514, Shape::Disc, RGB(255, 255, 255), Mark::Question, RGB(0, 0, 255)},
    {32515, Shape::Triangle, RGB(255, 255, 0), Mark::Bang, RGB(0, 0, 0)},
    {32516, Shape::Disc, RGB(255, 255, 255), Mark::Info, RGB(0, 0, 255)},
};

// String names never match. The result points into the constant table, so it needs no release.
const StandardIcon* FindStandardIcon(LPCWSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    auto it = std::find_if(std::begin(kStandardIcons), std::end(kStandardIcons),
                           [id](const StandardIcon& icon) { return icon.id == id; });
    return it == std::end(kStandardIcons) ? nullptr : it;
}

// Maps the 32-unit grid to the icon's real size. Multiplying before dividing keeps the precision:
// at 48 pixels, grid 2 to 30 becomes 3 to 45. The division truncates, so small sizes can bring
// neighbouring grid lines together.
class Grid {
public:
    Grid(HDC dc, int cx, int cy) : dc_(dc), cx_(cx), cy_(cy) {}
    int X(int v) const { return v * cx_ / 32; }
    int Y(int v) const { return v * cy_ / 32; }
    POINT P(int x, int y) const { return POINT{X(x), Y(y)}; }
    // Runs `draw` with a pen of the given colour and grid width and a brush of `fill`.
    template <class Draw> void With(COLORREF line, int width, COLORREF fill, Draw draw) const {
        // The width scales horizontally and is kept at 1 or more, since a one-unit line on a
        // 16-pixel icon would come out as 0.
        HPEN pen = CreatePen(PS_SOLID, std::max(1, X(width)), line);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ oldPen = SelectObject(dc_, pen);
        HGDIOBJ oldBrush = SelectObject(dc_, brush);
        draw();
        // The old objects go back first, because a pen or brush must not be deleted while it is
        // selected.
        SelectObject(dc_, oldPen);
        SelectObject(dc_, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    void Fill(int left, int top, int right, int bottom, COLORREF color) const {
        RECT rect{X(left), Y(top), X(right), Y(bottom)};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc_, &rect, brush);
        DeleteObject(brush);
    }

private:
    HDC dc_;
    int cx_, cy_;
};

// Called for the colour bitmap and again for the mask, so both get the same outline.
void DrawBody(HDC dc, const Grid& grid, const StandardIcon& icon, COLORREF line, COLORREF fill) {
    grid.With(line, 1, fill, [&] {
        switch (icon.shape) {
        case Shape::Window:
            Rectangle(dc, grid.X(2), grid.Y(4), grid.X(30), grid.Y(28));
            break;
        case Shape::Disc:
            Ellipse(dc, grid.X(2), grid.Y(2), grid.X(30), grid.Y(30));
            break;
        case Shape::Triangle: {
            const POINT corners[] = {grid.P(16, 2), grid.P(30, 28), grid.P(2, 28)};
            Polygon(dc, corners, 3);
            break;
        }
        }
    });
}

// Drawn on the colour bitmap only. The mask knows just the body, so a mark has to stay inside it
// to show properly.
void DrawMark(HDC dc, const Grid& grid, const StandardIcon& icon) {
    const COLORREF c = icon.markColor;
    switch (icon.mark) {
    case Mark::TitleBar:
        grid.Fill(3, 5, 29, 10, c);
        break;
    case Mark::Cross:
        grid.With(c, 4, c, [&] {
            MoveToEx(dc, grid.X(10), grid.Y(10), nullptr);
            LineTo(dc, grid.X(22), grid.Y(22));
            MoveToEx(dc, grid.X(22), grid.Y(10), nullptr);
            LineTo(dc, grid.X(10), grid.Y(22));
        });
        break;
    case Mark::Question: {
        // An open line for the curve of the question mark; the dot is filled separately below.
        const POINT hook[] = {grid.P(11, 12), grid.P(12, 8),  grid.P(16, 6), grid.P(20, 8),
                              grid.P(21, 12), grid.P(16, 16), grid.P(16, 19)};
        grid.With(c, 3, c, [&] { Polyline(dc, hook, 7); });
        grid.Fill(14, 22, 18, 26, c);
        break;
    }
    case Mark::Bang:
        grid.Fill(14, 9, 18, 20, c);
        grid.Fill(14, 22, 18, 26, c);
        break;
    case Mark::Info:
        grid.Fill(14, 6, 18, 10, c);
        grid.Fill(14, 12, 18, 26, c);
        break;
    }
}

HICON DrawStandardIcon(const StandardIcon& icon, int cx, int cy) {
    if (cx <= 0)
        cx = GetSystemMetrics(SM_CXICON);
    if (cy <= 0)
        cy = GetSystemMetrics(SM_CYICON);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP color = CreateBitmap(cx, cy, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(cx, cy, 1, 1, nullptr);
    const Grid grid(dc, cx, cy);
    const RECT all{0, 0, cx, cy};
    HGDIOBJ old = SelectObject(dc, color);
    // Pixels outside the body must be black: where the mask is set, the colour is combined with
    // the screen by XOR, and black leaves the screen unchanged.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawBody(dc, grid, icon, RGB(0, 0, 0), icon.body);
    DrawMark(dc, grid, icon);
    // The mask is set (the screen shows) everywhere but under the body.
    SelectObject(dc, mask);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawBody(dc, grid, icon, RGB(0, 0, 0), RGB(0, 0, 0));
    // Selecting the mask released the colour bitmap, and this releases the mask, so neither is in
    // the context when the icon is made.
    SelectObject(dc, old);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON result = CreateIconIndirect(&info);
    // The icon has its own copies of the bitmaps, so both are deleted here.
    DeleteObject(color);
    DeleteObject(mask);
    DeleteDC(dc);
    return result;
}

HANDLE Load(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    const bool fromFile = flags & LR_LOADFROMFILE;
    // A file needs a real path, so an integer name is refused together with LR_LOADFROMFILE.
    if (!name || (fromFile && IS_INTRESOURCE(name)) ||
        (type != IMAGE_BITMAP && type != IMAGE_ICON && type != IMAGE_CURSOR))
        return Fail<HANDLE>(ERROR_INVALID_PARAMETER);
    const bool isIcon = type == IMAGE_ICON;
    // Replaces only the sizes given as 0, each on its own; bitmaps ignore the flag.
    if (type != IMAGE_BITMAP && (flags & LR_DEFAULTSIZE)) {
        if (cx == 0)
            cx = GetSystemMetrics(isIcon ? SM_CXICON : SM_CXCURSOR);
        if (cy == 0)
            cy = GetSystemMetrics(isIcon ? SM_CYICON : SM_CYCURSOR);
    }
    if (fromFile) {
        auto bytes = FileBytes(name);
        if (!bytes)
            return nullptr;
        if (type == IMAGE_BITMAP)
            return Sized(platform::CreateBitmapFromBmpFile(bytes->data(), bytes->size(), flags), cx,
                         cy, flags);
        return platform::CreateIconFromIcoFile(bytes->data(), bytes->size(), isIcon, cx, cy);
    }
    if (type == IMAGE_BITMAP) {
        auto bytes = ResourceBytes(instance, name, RT_BITMAP);
        if (!bytes)
            return nullptr;
        return Sized(platform::CreateBitmapFromPackedDib(bytes->data(), bytes->size(), flags), cx,
                     cy, flags);
    }
    // Only icons without a module are drawn here; an id not in the table still goes through the
    // resource look-up.
    if (isIcon && !instance)
        if (const StandardIcon* standard = FindStandardIcon(name))
            return DrawStandardIcon(*standard, cx, cy);
    return IconFromResource(instance, name, isIcon, cx, cy);
}

using SharedKey = std::tuple<HINSTANCE, std::wstring, UINT, int, int, UINT>;

// Allocated once and never freed, so the table stays usable while static objects are being
// destroyed at exit.
std::map<SharedKey, HANDLE>& SharedImages() {
    static auto* images = new std::map<SharedKey, HANDLE>;
    return *images;
}

} // namespace

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    // A null name also goes to Load, which refuses it with ERROR_INVALID_PARAMETER.
    if (!(flags & LR_SHARED) || !name)
        return Load(instance, name, type, cx, cy, flags);
    // Integer names become text so that one key type serves both: 101 turns into "#101", and a
    // string spelled that way shares its entry.
    std::wstring nameKey = IS_INTRESOURCE(name)
                               ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                               : std::wstring(name);
    // The sizes are those asked for, before defaults are filled in, so 0 × 0 and the same size
    // given explicitly are separate entries.
    SharedKey key{instance, std::move(nameKey), type, cx, cy, flags};
    auto& shared = SharedImages();
    if (auto it = shared.find(key); it != shared.end())
        return it->second;
    HANDLE image = Load(instance, name, type, cx, cy, flags);
    // Only successes are stored, so a failed load is tried again next time. The handle is made
    // permanent because later calls with the same key return this very one.
    if (image) {
        platform::gdi::ObjectTable::Instance().Find(image)->MakePermanent();
        shared.emplace(std::move(key), image);
    }
    return image;
}

// Without LR_SHARED each call loads a new bitmap, which the caller owns.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, 0));
}

// Repeated calls with the same arguments return the same shared handle.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HICON>(
        LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

namespace platform {

// Shared like the icons, but a null instance finds no drawn image here, as the standard table
// serves icons only.
HCURSOR LoadCursorResource(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HCURSOR>(
        LoadImageW(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

} // namespace platform
