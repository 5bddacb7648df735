/*
 * Keeps a row of equally sized images in one wide bitmap, the strip, and loads, extends,
 * recolours, saves and draws it. Three bitmaps are derived from the strip: a black-and-white mask
 * and a disabled look, made when drawing needs them, and a faded copy, made when the strip
 * changes. A new strip goes in through ReplaceImageWell, which drops the mask and the disabled
 * look; the image count and the faded copy are renewed by separate calls afterwards. Drawing runs
 * as BeginDraw, any number of Draw calls, then EndDraw. The memory contexts used are static, so
 * the drawing of two strips must not be interleaved.
 */
#include "toolkit/bars/RXKMToolBarImages.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Wnd.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/Paths.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCopyBitmapToClipboard.h"
#include "toolkit/bars/RXKMDibSection.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

// Shared by all strips: the first object constructed creates the three contexts, and the
// destructor leaves them alone because other strips may still draw through them.
HDC CRXKMToolBarImages::m_hDCGlyphs = nullptr;
HDC CRXKMToolBarImages::m_hDCMono = nullptr;
HDC CRXKMToolBarImages::m_hDCDisabled = nullptr;

namespace {

// Brush where the mask is black, the destination kept where it is white.
constexpr DWORD kRopBrushWhereMaskBlack = 0x00B8074A;

// Pairs a fixed colour used in bitmaps with the index of the system colour that takes its place on
// screen.
struct StandardColor {
    COLORREF standard;
    int system;
};
// The order matters when mapping back, because two system colours can be equal. If face and
// highlight are both white, white maps back to 0xC0C0C0, as the face entry is met first.
constexpr std::array<StandardColor, 4> kStandardColors = {{
    {RGB(0x00, 0x00, 0x00), COLOR_BTNTEXT},
    {RGB(0x80, 0x80, 0x80), COLOR_BTNSHADOW},
    {RGB(0xC0, 0xC0, 0xC0), COLOR_BTNFACE},
    {RGB(0xFF, 0xFF, 0xFF), COLOR_BTNHIGHLIGHT},
}};

// Its own inverse for 24-bit colours: 0x00112233 becomes 0x00332211 and a second call restores it.
// The top byte comes out as zero.
COLORREF SwapRB(COLORREF color) {
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

BITMAP BitmapInfo(HBITMAP bitmap) {
    // Zeroed first, so a handle that cannot be queried gives a size of 0 by 0 instead of stray
    // values.
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return info;
}

// Copies `source` (or its left `width` × `height`) into `target` at x, y.
void CopyBitmap(HBITMAP target, int x, int y, HBITMAP source, int width, int height) {
    // Neither bitmap may be selected into another context at this moment, since GDI selects a
    // bitmap into one context at a time.
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, source);
    HGDIOBJ oldTo = SelectObject(to, target);
    BitBlt(to, x, y, width, height, from, 0, 0, SRCCOPY);
    // GDI may batch drawing calls. The flush finishes the copy before a caller reads or writes the
    // section's pixels directly through its pointer.
    GdiFlush();
    // The old objects go back in first, so both bitmaps are free for other contexts once the copy
    // returns.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
}

// A 32-bit copy of a bitmap, for pixel work.
HBITMAP Copy32(HBITMAP source, DWORD** bits) {
    const BITMAP info = BitmapInfo(source);
    // The caller owns the returned bitmap; a null result means that the section could not be
    // created. GDI converts the source's colour depth during the copy.
    HBITMAP copy = RXKMCreateDibSection32(info.bmWidth, info.bmHeight, bits);
    if (copy != nullptr) {
        CopyBitmap(copy, 0, 0, source, info.bmWidth, info.bmHeight);
    }
    return copy;
}

} // namespace

// Matches exactly: 0x808080 becomes the button shadow colour, while 0x818181 comes back unchanged.
// With bUseRGBQUAD the red and blue bytes are swapped on the way in and again on the way out, so
// the result keeps the caller's byte order.
COLORREF RXKMMapToSysColor(COLORREF color, BOOL bUseRGBQUAD) {
    const COLORREF standard = bUseRGBQUAD ? SwapRB(color) : color;
    for (const StandardColor& entry : kStandardColors) {
        if (entry.standard == standard) {
            const COLORREF system = GetSysColor(entry.system);
            return bUseRGBQUAD ? SwapRB(system) : system;
        }
    }
    return color;
}

// The reverse of RXKMMapToSysColor, compared with the system colours in force at the time of the
// call. The first matching entry wins, and a colour with no match is returned as it is.
COLORREF RXKMMapFromSysColor(COLORREF color, BOOL bUseRGBQUAD) {
    const COLORREF system = bUseRGBQUAD ? SwapRB(color) : color;
    for (const StandardColor& entry : kStandardColors) {
        if (GetSysColor(entry.system) == system) {
            return bUseRGBQUAD ? SwapRB(entry.standard) : entry.standard;
        }
    }
    return color;
}

void RXKMFillLightRect(CDC* pDC, const RECT& rect) {
    pDC->FillRect(&rect, &RXKMGetGlobalData().brLight);
}

CRXKMToolBarImages::CRXKMToolBarImages() {
    if (m_hDCGlyphs == nullptr) {
        m_hDCGlyphs = CreateCompatibleDC(nullptr);
        m_hDCMono = CreateCompatibleDC(nullptr);
        m_hDCDisabled = CreateCompatibleDC(nullptr);
        if (m_hDCGlyphs == nullptr || m_hDCMono == nullptr || m_hDCDisabled == nullptr) {
            AfxThrowResourceException();
        }
    }
    // The system's colour, which the global data holds too: the program's strips are static
    // objects, and making the global data this early would measure its fonts before the
    // program has started them.
    m_clrImageShadow = GetSysColor(COLOR_BTNSHADOW);
}

CRXKMToolBarImages::~CRXKMToolBarImages() {
    // Frees the strip, unless it is borrowed, together with the mask and the disabled look. The
    // faded copy is not covered by that call and is freed separately below.
    ReplaceImageWell(nullptr);
    if (m_hbmImageLight != nullptr) {
        DeleteObject(m_hbmImageLight);
    }
}

// Takes ownership of hbmp, which may be null but must not be the bitmap already held, as that one
// is deleted first. The mask and the disabled look show the old pixels, so they go too. The count
// and the faded copy stay as they were, and callers that need them current must renew them.
void CRXKMToolBarImages::ReplaceImageWell(HBITMAP hbmp) {
    // A shared strip only borrows its bitmap.
    if (m_hbmImageWell != nullptr && !m_bIsShared) {
        DeleteObject(m_hbmImageWell);
    }
    m_hbmImageWell = hbmp;
    if (m_hbmMask != nullptr) {
        DeleteObject(m_hbmMask);
        m_hbmMask = nullptr;
    }
    ReleaseDisabledStrip();
}

// Returns the mask of the whole strip, rebuilt when the background or highlight colour differs
// from the one it was made with. The object keeps ownership. The strip must exist and must not be
// selected into a context, because it is selected into a temporary one here.
HBITMAP CRXKMToolBarImages::StripMask() {
    // A transparent colour of -1 means that none was set, and the button face colour then counts
    // as background.
    const COLORREF background = m_clrTransparent == static_cast<COLORREF>(-1)
                                    ? RXKMGetGlobalData().clrFace
                                    : m_clrTransparent;
    const COLORREF highlight = RXKMGetGlobalData().clrHighlight;
    if (m_hbmMask != nullptr && m_clrMaskBackground == background &&
        m_clrMaskHighlight == highlight) {
        return m_hbmMask;
    }
    if (m_hbmMask != nullptr) {
        DeleteObject(m_hbmMask);
    }
    // The disabled look was drawn through the old mask, so it cannot outlive it.
    ReleaseDisabledStrip();
    const BITMAP info = BitmapInfo(m_hbmImageWell);
    m_hbmMask = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
    if (m_hbmMask == nullptr) {
        return nullptr;
    }
    m_clrMaskBackground = background;
    m_clrMaskHighlight = highlight;
    HDC strip = CreateCompatibleDC(nullptr);
    HDC mask = CreateCompatibleDC(nullptr);
    HGDIOBJ oldStrip = SelectObject(strip, m_hbmImageWell);
    HGDIOBJ oldMask = SelectObject(mask, m_hbmMask);
    // Background pixels become white, all others black; highlight pixels stay light in the
    // disabled look, so they join the background.
    SetBkColor(strip, background);
    // When a colour bitmap is copied to a monochrome one, pixels equal to the source's background
    // colour become 1 and the rest 0.
    BitBlt(mask, 0, 0, info.bmWidth, info.bmHeight, strip, 0, 0, SRCCOPY);
    SetBkColor(strip, highlight);
    // SRCPAINT ORs the second test into the first. With a 0xC0C0C0 background and a white
    // highlight, a grey pixel is 1 from the first pass, a white one becomes 1 here, and a dark red
    // one stays 0.
    BitBlt(mask, 0, 0, info.bmWidth, info.bmHeight, strip, 0, 0, SRCPAINT);
    SelectObject(strip, oldStrip);
    SelectObject(mask, oldMask);
    DeleteDC(strip);
    DeleteDC(mask);
    return m_hbmMask;
}

void CRXKMToolBarImages::SetImageSize(SIZE sizeImage) {
    m_sizeImage = sizeImage;
    UpdateCount();
}

// Whole images are counted and a remainder is ignored: a strip 100 pixels wide with 16-pixel
// images holds 6. A missing strip or a width of zero or less gives 0, which also keeps the
// division valid.
void CRXKMToolBarImages::UpdateCount() {
    if (m_hbmImageWell == nullptr || m_sizeImage.cx <= 0) {
        m_iCount = 0;
        return;
    }
    m_iCount = BitmapInfo(m_hbmImageWell).bmWidth / m_sizeImage.cx;
}

// Paints the image's shape, the black part of its mask, with a brush and leaves the other target
// pixels alone. The mask must already be selected into m_hDCMono, which BeginDraw does.
void CRXKMToolBarImages::DrawThroughMask(HDC target, int x, int y, int iImageIndex, bool bEmboss,
                                         HBRUSH brush) {
    const int width = m_sizeImage.cx;
    const int height = m_sizeImage.cy;
    const int xMask = iImageIndex * width;
    // The mask's black becomes black and its white white, so the raster operation sees it as is.
    const COLORREF oldText = SetTextColor(target, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(target, RGB(255, 255, 255));
    // The highlight copy goes down first, one pixel right and below, and the main shape is painted
    // over it. An embossed image therefore covers one extra column and row.
    if (bEmboss) {
        HGDIOBJ oldBrush = SelectObject(target, RXKMGetGlobalData().hbrHighlightSys);
        BitBlt(target, x + 1, y + 1, width, height, m_hDCMono, xMask, 0, kRopBrushWhereMaskBlack);
        SelectObject(target, oldBrush);
    }
    HGDIOBJ oldBrush = SelectObject(target, brush);
    BitBlt(target, x, y, width, height, m_hDCMono, xMask, 0, kRopBrushWhereMaskBlack);
    SelectObject(target, oldBrush);
    SetTextColor(target, oldText);
    SetBkColor(target, oldBk);
}

// Returns a strip with the disabled look of every image, kept until the embossing setting, the
// highlight or the shadow colour changes. Must run after the mask is selected into m_hDCMono,
// since the images are drawn through it.
HBITMAP CRXKMToolBarImages::DisabledStrip() {
    RXKMGlobalData& global = RXKMGetGlobalData();
    const BOOL emboss = CRXKMVisualManager::GetInstance()->IsEmbossDisabledImage();
    if (m_hbmDisabled != nullptr && m_bDisabledEmbossed == emboss &&
        m_clrDisabledHighlight == global.clrHighlight && m_clrDisabledShadow == global.clrShadow) {
        return m_hbmDisabled;
    }
    ReleaseDisabledStrip();
    // Each image gets a cell one pixel wider and higher, room for the embossed copy.
    const int cellWidth = m_sizeImage.cx + 1;
    const int cellHeight = m_sizeImage.cy + 1;
    DWORD* bits = nullptr;
    m_hbmDisabled = RXKMCreateDibSection32(cellWidth * m_iCount, cellHeight, &bits);
    if (m_hbmDisabled == nullptr) {
        return nullptr;
    }
    m_bDisabledEmbossed = emboss;
    m_clrDisabledHighlight = global.clrHighlight;
    m_clrDisabledShadow = global.clrShadow;
    // The key marks pixels that no image covers, so it must differ from both drawing colours. Two
    // colours can rule out at most two of the three candidates, which leaves one to choose.
    for (COLORREF key : {RGB(255, 0, 255), RGB(0, 255, 0), RGB(0, 0, 255)}) {
        if (key != global.clrHighlight && key != global.clrShadow) {
            m_clrDisabledKey = key;
            break;
        }
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_hbmDisabled);
    HBRUSH keyBrush = CreateSolidBrush(m_clrDisabledKey);
    const RECT all{0, 0, cellWidth * m_iCount, cellHeight};
    FillRect(dc, &all, keyBrush);
    DeleteObject(keyBrush);
    for (int i = 0; i < m_iCount; ++i) {
        DrawThroughMask(dc, i * cellWidth, 0, i, emboss != FALSE, global.hbrShadowSys);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return m_hbmDisabled;
}

// Clearing the handle makes repeated calls harmless and tells DisabledStrip to build a new one.
void CRXKMToolBarImages::ReleaseDisabledStrip() {
    if (m_hbmDisabled != nullptr) {
        DeleteObject(m_hbmDisabled);
        m_hbmDisabled = nullptr;
    }
}

// The offset counts images, not pixels; -1 means that no offset is recorded for the resource.
int CRXKMToolBarImages::GetResourceOffset(UINT uiResID) const {
    int offset = -1;
    return m_mapOrigResOffsets.Lookup(uiResID, offset) ? offset : -1;
}

// Replaces the strip, or appends to it when bAdd is set. A replacing load drops the old strip
// first, so a failure leaves none. Appending a resource already listed succeeds without adding its
// images twice.
BOOL CRXKMToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd) {
    if (m_bIsShared) {
        return FALSE;
    }
    if (!bAdd) {
        ReplaceImageWell(nullptr);
        m_lstOrigResIds.RemoveAll();
        m_mapOrigResOffsets.RemoveAll();
    } else if (m_lstOrigResIds.Find(uiResID) != nullptr) {
        return TRUE;
    }
    // Remembered so that Reload can fetch the same resources again.
    m_hInstImageWell = hinstRes ? hinstRes : AfxGetResourceHandle();
    auto loaded =
        static_cast<HBITMAP>(LoadImageW(m_hInstImageWell, MAKEINTRESOURCEW(uiResID), IMAGE_BITMAP,
                                        0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (loaded == nullptr) {
        return FALSE;
    }
    // This is the depth of the loaded resource, not of the strip, which AddImage always builds
    // with 32 bits. FinishLoading and BeginDraw decide by the source depth.
    m_nBitsPerPixel = BitmapInfo(loaded).bmBitsPixel;
    if (bAdd) {
        // Recorded before AddImage raises the count: with 10 images present, a resource of 5 gets
        // offset 10 and the count becomes 15.
        m_mapOrigResOffsets[uiResID] = m_iCount;
        const int added = AddImage(loaded);
        // AddImage copies the pixels and does not take the bitmap. In the replacing branch
        // ownership passes to the strip, so nothing is deleted there.
        DeleteObject(loaded);
        if (added < 0) {
            return FALSE;
        }
        m_lstOrigResIds.AddTail(uiResID);
    } else {
        ReplaceImageWell(loaded);
        m_lstOrigResIds.AddTail(uiResID);
    }
    FinishLoading();
    return TRUE;
}

// Colours are mapped before the faded copy is made, because that copy is taken from the strip and
// would otherwise show the unmapped colours.
void CRXKMToolBarImages::FinishLoading() {
    // The loader maps the greys of colour tables only; deeper bitmaps are mapped here.
    if (m_nBitsPerPixel > 8) {
        MapColors(FALSE);
    }
    UpdateCount();
    CreateFadedCopy();
}

// Joins the bitmap to the right end of the strip and returns the index of the last image, or -1 on
// failure. The caller keeps hbmp. The pixels may hold several images: adding 32 columns to a strip
// of ten 16-pixel images returns 11.
int CRXKMToolBarImages::AddImage(HBITMAP hbmp) {
    if (hbmp == nullptr || m_bIsShared) {
        return -1;
    }
    const BITMAP added = BitmapInfo(hbmp);
    const BITMAP old = m_hbmImageWell ? BitmapInfo(m_hbmImageWell) : BITMAP{};
    const int width = old.bmWidth + added.bmWidth;
    // An existing strip sets the height, so a 16-row bitmap added to a 15-row strip loses its
    // bottom row.
    const int height = m_hbmImageWell ? old.bmHeight : added.bmHeight;
    DWORD* bits = nullptr;
    HBITMAP strip = RXKMCreateDibSection32(width, height, &bits);
    if (strip == nullptr) {
        return -1;
    }
    if (m_hbmImageWell != nullptr) {
        CopyBitmap(strip, 0, 0, m_hbmImageWell, old.bmWidth, old.bmHeight);
    }
    CopyBitmap(strip, old.bmWidth, 0, hbmp, added.bmWidth, added.bmHeight);
    // Has to follow both copies, as it deletes the old strip they read from.
    ReplaceImageWell(strip);
    if (m_nBitsPerPixel == 0) {
        m_nBitsPerPixel = added.bmBitsPixel;
    }
    m_bModified = TRUE;
    UpdateCount();
    CreateFadedCopy();
    return m_iCount - 1;
}

// The image sizes and the transparent colour survive, so the object can be loaded again at once. A
// borrowing strip is left untouched.
void CRXKMToolBarImages::Clear() {
    if (m_bIsShared) {
        return;
    }
    m_hInstImageWell = nullptr;
    ReplaceImageWell(nullptr);
    if (m_hbmImageLight != nullptr) {
        DeleteObject(m_hbmImageLight);
        m_hbmImageLight = nullptr;
    }
    m_lstOrigResIds.RemoveAll();
    m_mapOrigResOffsets.RemoveAll();
    m_iCount = 0;
    m_bModified = FALSE;
    m_bUserImagesList = FALSE;
    m_strUDLPath.Empty();
}

// Makes an independent copy with its own pixels. The target is cleared before anything is read, so
// it must not be this object.
BOOL CRXKMToolBarImages::CopyTo(CRXKMToolBarImages& imageList) {
    if (imageList.m_bIsShared) {
        return FALSE;
    }
    imageList.Clear();
    imageList.m_bUserImagesList = m_bUserImagesList;
    imageList.m_strUDLPath = m_strUDLPath;
    imageList.m_bReadOnly = m_bReadOnly;
    imageList.m_sizeImage = m_sizeImage;
    imageList.m_sizeImageDest = m_sizeImageDest;
    imageList.m_hInstImageWell = m_hInstImageWell;
    imageList.m_bModified = m_bModified;
    imageList.m_clrTransparent = m_clrTransparent;
    imageList.m_nBitsPerPixel = m_nBitsPerPixel;
    if (m_hbmImageWell != nullptr) {
        DWORD* bits = nullptr;
        // The copy has 32 bits per pixel, while m_nBitsPerPixel carries over the depth of the
        // original source.
        imageList.ReplaceImageWell(Copy32(m_hbmImageWell, &bits));
        if (imageList.m_hbmImageWell == nullptr) {
            return FALSE;
        }
    }
    imageList.m_lstOrigResIds.AddTail(&m_lstOrigResIds);
    for (POSITION pos = m_lstOrigResIds.GetHeadPosition(); pos != nullptr;) {
        const UINT id = m_lstOrigResIds.GetNext(pos);
        int offset = 0;
        if (m_mapOrigResOffsets.Lookup(id, offset)) {
            imageList.m_mapOrigResOffsets[id] = offset;
        }
    }
    // Depends on the image size and strip set above.
    imageList.UpdateCount();
    imageList.CreateFadedCopy();
    return TRUE;
}

// With clrFrom at -1 the standard colours are replaced by system colours; otherwise pixels equal
// to clrFrom become clrTo, which must then be given. The faded copy is not renewed here, so it has
// to be made after this call.
BOOL CRXKMToolBarImages::MapColors(BOOL bSwapRB, COLORREF clrFrom, COLORREF clrTo) {
    if (m_hbmImageWell == nullptr) {
        return FALSE;
    }
    if (clrFrom != static_cast<COLORREF>(-1) && clrTo == static_cast<COLORREF>(-1)) {
        return FALSE;
    }
    DWORD* bits = nullptr;
    // Works on a copy and swaps it in at the end, so a failed allocation leaves the strip as it
    // was, and the mask made from the old colours is dropped.
    HBITMAP copy = Copy32(m_hbmImageWell, &bits);
    if (copy == nullptr) {
        return FALSE;
    }
    const BITMAP info = BitmapInfo(copy);
    const long count = static_cast<long>(info.bmWidth) * info.bmHeight;
    // Section words are 0x00RRGGBB, the swapped order of a COLORREF.
    for (long i = 0; i < count; ++i) {
        // The top byte is masked off, as it is no part of the colour and would make the exact
        // comparisons below fail.
        const COLORREF pixel = SwapRB(bits[i] & 0xFFFFFF);
        COLORREF mapped = pixel;
        if (clrFrom == static_cast<COLORREF>(-1)) {
            mapped = RXKMMapToSysColor(pixel, FALSE);
        } else if (pixel == (bSwapRB ? SwapRB(clrFrom) : clrFrom)) {
            mapped = bSwapRB ? SwapRB(clrTo) : clrTo;
        }
        bits[i] = SwapRB(mapped);
    }
    ReplaceImageWell(copy);
    return TRUE;
}

// Clears the list first, so a failed load leaves it empty. The image size is not taken from the
// file; it must be set for the count to be right.
BOOL CRXKMToolBarImages::LoadFromFile(LPCWSTR lpszBmpFileName) {
    if (m_bIsShared || lpszBmpFileName == nullptr) {
        return FALSE;
    }
    Clear();
    CString path(lpszBmpFileName);
    // A name without a folder is the program's own; "\" and ":" are characters of a name.
    if (path.Find(L'/') < 0) {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        path = CString(platform::SplitFilePath(program).folder) + path;
    }
    auto* loaded = static_cast<HBITMAP>(
        LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0,
                   LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (loaded == nullptr) {
        return FALSE;
    }
    ReplaceImageWell(loaded);
    m_bUserImagesList = TRUE;
    m_strUDLPath = path;
    const DWORD attributes = GetFileAttributesW(path);
    // The failure value has every bit set and would look read-only without the first test.
    m_bReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    m_nBitsPerPixel = BitmapInfo(loaded).bmBitsPixel;
    FinishLoading();
    return TRUE;
}

// Writes user image lists only. A null or empty name means the path the list was loaded from.
BOOL CRXKMToolBarImages::SaveToFile(LPCWSTR lpszBmpFileName) {
    if (!m_bUserImagesList || m_hbmImageWell == nullptr || m_bReadOnly || m_bIsShared) {
        return FALSE;
    }
    const CString target = lpszBmpFileName != nullptr && *lpszBmpFileName != L'\0'
                               ? CString(lpszBmpFileName)
                               : m_strUDLPath;
    // Unchanged images need no writing to their own file, but a different target is still written.
    if (!m_bModified && target == m_strUDLPath) {
        return TRUE;
    }
    // The whole file is built in memory first, so a failure to read the pixels leaves the file on
    // disk untouched.
    const std::vector<BYTE> bytes = BmpFileBytes();
    if (bytes.empty()) {
        return FALSE;
    }
    if (!platform::WriteFileAtomically(platform::NativePath(target.GetString()), bytes)) {
        return FALSE;
    }
    m_bModified = FALSE;
    return TRUE;
}

// Builds a complete BMP file: a 14-byte file header, the info header, a colour table for up to 8
// bits per pixel, then the pixels. An empty result means failure.
std::vector<BYTE> CRXKMToolBarImages::BmpFileBytes() const {
    // GetDIBits writes the colour table right behind the header, and 256 entries are room for the
    // largest one, at 8 bits.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    HDC dc = CreateCompatibleDC(nullptr);
    const BITMAP bitmap = BitmapInfo(m_hbmImageWell);
    info.header.biWidth = bitmap.bmWidth;
    info.header.biHeight = bitmap.bmHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitmap.bmPlanes * bitmap.bmBitsPixel);
    info.header.biCompression = BI_RGB;
    auto* bitmapInfo = reinterpret_cast<BITMAPINFO*>(&info);
    std::vector<BYTE> pixels;
    // The first call, without a buffer, fills in biSizeImage; the second reads the pixels into a
    // buffer of that size. The positive height asks for rows from bottom to top.
    if (GetDIBits(dc, m_hbmImageWell, 0, static_cast<UINT>(bitmap.bmHeight), nullptr, bitmapInfo,
                  DIB_RGB_COLORS) > 0) {
        pixels.resize(info.header.biSizeImage);
        if (GetDIBits(dc, m_hbmImageWell, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(),
                      bitmapInfo, DIB_RGB_COLORS) <= 0) {
            pixels.clear();
        }
    }
    DeleteDC(dc);
    if (pixels.empty()) {
        return {};
    }
    // Gives 2 entries for 1 bit, 16 for 4 bits and 256 for 8 bits. Deeper bitmaps have no table.
    const DWORD entries = info.header.biBitCount <= 8 ? 1u << info.header.biBitCount : 0u;
    info.header.biClrUsed = 0;
    std::vector<BYTE> bytes;
    const auto put = [&bytes](const void* data, std::size_t size) {
        const auto* begin = static_cast<const BYTE*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    };
    // Values are written byte by byte, low byte first, as the format demands, which also keeps
    // structure padding out of the file.
    const auto put16 = [&put](WORD value) {
        const BYTE le[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
        put(le, 2);
    };
    const auto put32 = [&put](DWORD value) {
        const BYTE le[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                            static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
        put(le, 4);
    };
    // The pixels start at 14 + 40 + 1024 = 1078 for an 8-bit bitmap and at 54 for a 32-bit one.
    const DWORD offset = 14 + sizeof(BITMAPINFOHEADER) + 4 * entries;
    // Written low byte first, this gives the letters BM that open a BMP file.
    put16(0x4D42);
    put32(offset + static_cast<DWORD>(pixels.size()));
    put16(0);
    put16(0);
    put32(offset);
    put32(info.header.biSize);
    put32(static_cast<DWORD>(info.header.biWidth));
    put32(static_cast<DWORD>(info.header.biHeight));
    put16(info.header.biPlanes);
    put16(info.header.biBitCount);
    put32(BI_RGB);
    put32(static_cast<DWORD>(pixels.size()));
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    // The colour table goes back to the standard colours the file was drawn in.
    for (DWORD i = 0; i < entries; ++i) {
        const RGBQUAD& entry = info.colors[i];
        const COLORREF standard =
            RXKMMapFromSysColor(RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue), FALSE);
        // Table entries are stored as blue, green, red and a zero byte, the reverse of a
        // COLORREF's colour order.
        const BYTE quad[4] = {GetBValue(standard), GetGValue(standard), GetRValue(standard), 0};
        put(quad, 4);
    }
    // GetDIBits has already padded each row to a multiple of four bytes, so the buffer is written
    // as it is.
    put(pixels.data(), pixels.size());
    return bytes;
}

// Replaces one image of a user list with the top left part of hbmp, cut to the image size. The
// caller keeps hbmp.
BOOL CRXKMToolBarImages::UpdateImage(int iImage, HBITMAP hbmp) {
    if (!m_bUserImagesList || m_bIsShared || hbmp == nullptr || iImage < 0 || iImage >= m_iCount) {
        return FALSE;
    }
    // The strip is copied so its kept mask and disabled look go with the old pixels.
    DWORD* bits = nullptr;
    HBITMAP strip = Copy32(m_hbmImageWell, &bits);
    if (strip == nullptr) {
        return FALSE;
    }
    CopyBitmap(strip, iImage * m_sizeImage.cx, 0, hbmp, m_sizeImage.cx, m_sizeImage.cy);
    ReplaceImageWell(strip);
    m_bModified = TRUE;
    // The strip's width has not changed, so the count still holds and only the faded copy needs
    // renewing.
    CreateFadedCopy();
    return TRUE;
}

// Lends this strip's bitmap to another object without copying it. The owner must outlive the
// borrower's use of it, and must share again after its strip is replaced, because the lent handle
// is deleted then.
void CRXKMToolBarImages::ShareTo(CRXKMToolBarImages& imageList) {
    if (imageList.m_bIsShared) {
        // What it borrowed before is given back, not freed.
        imageList.m_hbmImageWell = nullptr;
        imageList.m_bIsShared = FALSE;
    }
    // Runs while the sharing flag is off, since Clear does nothing on a shared object.
    imageList.Clear();
    imageList.m_sizeImage = m_sizeImage;
    imageList.m_sizeImageDest = m_sizeImageDest;
    imageList.m_bIsShared = TRUE;
    imageList.m_hbmImageWell = m_hbmImageWell;
    imageList.m_bUserImagesList = m_bUserImagesList;
    imageList.m_iCount = m_iCount;
    // Stops SaveToFile from writing images that belong to the owner.
    imageList.m_bReadOnly = TRUE;
    imageList.m_nBitsPerPixel = m_nBitsPerPixel;
    imageList.m_clrTransparent = m_clrTransparent;
}

// BeginDraw and EndDraw enclose the single draw, and EndDraw runs even if the index is out of
// range.
BOOL CRXKMToolBarImages::CopyImageToClipboard(int iImage) {
    return RXKMCopyBitmapToClipboard(m_sizeImage, [&](CDC& dc) {
        CRXKMDrawState ds;
        if (!BeginDraw(ds)) {
            return FALSE;
        }
        const BOOL drawn = Draw(&dc, 0, 0, iImage);
        EndDraw(ds);
        return drawn;
    });
}

// Loads the images again from their file or resources, which maps their greys to the current
// system colours. Edits to a user list that were not saved are lost.
void CRXKMToolBarImages::Reload() {
    if (m_bIsShared) {
        return;
    }
    if (m_bUserImagesList) {
        // A copy is needed, as loading clears m_strUDLPath before it reads the name.
        const CString path = m_strUDLPath;
        LoadFromFile(path);
    } else if (m_hInstImageWell != nullptr) {
        CList<UINT, UINT> resources;
        // Load refills the list of ids as it goes, so the loop walks over a copy.
        resources.AddTail(&m_lstOrigResIds);
        const HINSTANCE instance = m_hInstImageWell;
        ReplaceImageWell(nullptr);
        m_lstOrigResIds.RemoveAll();
        m_mapOrigResOffsets.RemoveAll();
        // Load takes each offset from the count, which ReplaceImageWell does not reset; left
        // alone, the first resource would start at the old total instead of 0.
        m_iCount = 0;
        for (POSITION pos = resources.GetHeadPosition(); pos != nullptr;) {
            Load(resources.GetNext(pos), instance, TRUE);
        }
    }
    UpdateCount();
    CreateFadedCopy();
    m_clrImageShadow = RXKMGetGlobalData().clrShadow;
}

// Makes the pale variant of the strip. The old one is freed first, so no outdated copy remains
// when the function returns FALSE, as it does without a strip or on displays of 8 bits or less.
BOOL CRXKMToolBarImages::CreateFadedCopy() {
    if (m_hbmImageLight != nullptr) {
        DeleteObject(m_hbmImageLight);
        m_hbmImageLight = nullptr;
    }
    if (m_hbmImageWell == nullptr || RXKMGetGlobalData().bitsPerPixel <= 8) {
        return FALSE;
    }
    DWORD* bits = nullptr;
    m_hbmImageLight = Copy32(m_hbmImageWell, &bits);
    if (m_hbmImageLight == nullptr) {
        return FALSE;
    }
    const BITMAP info = BitmapInfo(m_hbmImageLight);
    CDC dc;
    dc.Attach(CreateCompatibleDC(nullptr));
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), m_hbmImageLight);
    CRXKMDrawManager dm(dc);
    dm.HighlightRect(CRect(0, 0, info.bmWidth, info.bmHeight), 130,
                     m_clrTransparent == static_cast<COLORREF>(-1) ? RXKMGetGlobalData().clrFace
                                                                   : m_clrTransparent);
    // The copy must leave this context, or BeginDraw could not select it into its own.
    SelectObject(dc.GetSafeHdc(), old);
    DeleteDC(dc.Detach());
    return TRUE;
}

// Selects the strip, its mask and its disabled look into the shared contexts. A zero or negative
// size means the image's own. After TRUE the caller must call EndDraw with the same ds; after
// FALSE everything has already been undone.
BOOL CRXKMToolBarImages::BeginDraw(CRXKMDrawState& ds, int nWidth, int nHeight, BOOL bFade) {
    if (m_hbmImageWell == nullptr) {
        return FALSE;
    }
    // The faded copy is used just for sources of 1 to 4 bits per pixel.
    m_bFadedSelected =
        bFade && m_hbmImageLight != nullptr && m_nBitsPerPixel >= 1 && m_nBitsPerPixel <= 4;
    // The mask of the whole strip is made once and kept until the strip or the colours change;
    // it is made before the strip is selected, as a bitmap is selected into one context only.
    HBITMAP mask = StripMask();
    ds.hbmOldGlyphs =
        SelectObject(m_hDCGlyphs, m_bFadedSelected ? m_hbmImageLight : m_hbmImageWell);
    ds.hbmMonoOld = mask ? SelectObject(m_hDCMono, mask) : nullptr;
    // Comes after the mask is selected, because the disabled look is drawn from m_hDCMono.
    HBITMAP disabled = ds.hbmMonoOld ? DisabledStrip() : nullptr;
    ds.hbmOldDisabled = disabled ? SelectObject(m_hDCDisabled, disabled) : nullptr;
    if (ds.hbmOldGlyphs == nullptr || ds.hbmMonoOld == nullptr || ds.hbmOldDisabled == nullptr) {
        EndDraw(ds);
        return FALSE;
    }
    m_sizeImageDest =
        CSize(nWidth > 0 ? nWidth : m_sizeImage.cx, nHeight > 0 ? nHeight : m_sizeImage.cy);
    m_bStretch = m_sizeImageDest != m_sizeImage;
    // Images that are stretched or have a transparent colour are first composed in a work bitmap.
    // Others go straight to the target.
    if (m_bStretch || m_clrTransparent != static_cast<COLORREF>(-1)) {
        // A colour bitmap of its own: taking the screen's context for it would cost a pass
        // over the whole screen for every image drawn.
        m_dcMem = CreateCompatibleDC(nullptr);
        // The margin leaves room for the disabled cell, which is one pixel wider and higher: a 16
        // by 15 image gets a bitmap of 18 by 17.
        m_bmpMem = CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 32, nullptr);
        m_pBmpOriginal = SelectObject(m_dcMem, m_bmpMem);
    }
    return TRUE;
}

// Takes the bitmaps out of the shared contexts so that they can be deleted or selected elsewhere.
// Null entries are skipped, which lets BeginDraw call it after a partial failure, and resetting ds
// makes a second call harmless.
void CRXKMToolBarImages::EndDraw(CRXKMDrawState& ds) {
    if (ds.hbmOldGlyphs != nullptr) {
        SelectObject(m_hDCGlyphs, ds.hbmOldGlyphs);
    }
    if (ds.hbmMonoOld != nullptr) {
        SelectObject(m_hDCMono, ds.hbmMonoOld);
    }
    if (ds.hbmOldDisabled != nullptr) {
        SelectObject(m_hDCDisabled, ds.hbmOldDisabled);
    }
    ds = CRXKMDrawState{};
    if (m_dcMem != nullptr) {
        // A bitmap cannot be deleted while it is selected, so the original goes back first.
        SelectObject(m_dcMem, m_pBmpOriginal);
        DeleteObject(m_bmpMem);
        DeleteDC(m_dcMem);
        m_dcMem = nullptr;
        m_bmpMem = nullptr;
        m_pBmpOriginal = nullptr;
    }
    m_bStretch = FALSE;
    m_bFadedSelected = FALSE;
}

// Draws one image at x, y and must be called between BeginDraw and EndDraw. If both bDisabled and
// bShadow are set, the disabled look is drawn. Without a work bitmap a normal image is copied with
// its background.
BOOL CRXKMToolBarImages::Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bDisabled, BOOL bShadow,
                              BOOL bFaded) {
    if (iImageIndex < 0 || iImageIndex >= m_iCount) {
        return FALSE;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    // Shadows are left out on displays of 8 bits or less, which counts as success.
    if (bShadow && global.bitsPerPixel <= 8) {
        return TRUE;
    }
    HGDIOBJ swapped = nullptr;
    // BeginDraw selected the faded copy, but this image is wanted in full colour, so the strip is
    // put in for this one call.
    if (m_bFadedSelected && !bFaded) {
        swapped = SelectObject(m_hDCGlyphs, m_hbmImageWell);
    }
    const int width = m_sizeImage.cx;
    const int height = m_sizeImage.cy;
    HDC target = pDC->GetSafeHdc();
    int xTarget = x;
    int yTarget = y;
    const bool throughWork = m_dcMem != nullptr;
    if (throughWork) {
        target = m_dcMem;
        xTarget = 0;
        yTarget = 0;
        // A brush is made only for a colour other than the face colour, for which the global data
        // already holds one.
        const bool ownColor =
            m_clrTransparent != static_cast<COLORREF>(-1) && m_clrTransparent != global.clrFace;
        HBRUSH fill = ownColor ? CreateSolidBrush(m_clrTransparent) : nullptr;
        RECT work{0, 0, width + 2, height + 2};
        FillRect(target, &work, ownColor ? fill : global.brFace.operator HBRUSH());
        if (fill != nullptr) {
            DeleteObject(fill);
        }
    }
    // Cells lie width + 1 apart, so image 3 of a 16-pixel strip is read from x = 51.
    if (bDisabled) {
        // The disabled look of every image is made once per strip (DisabledStrip); here it is
        // only copied, its key colour left out.
        TransparentBlt(target, xTarget, yTarget, width + 1, height + 1, m_hDCDisabled,
                       iImageIndex * (width + 1), 0, width + 1, height + 1, m_clrDisabledKey);
    } else if (bShadow) {
        HBRUSH shadowBrush = CreateSolidBrush(m_clrImageShadow);
        DrawThroughMask(target, xTarget, yTarget, iImageIndex, false, shadowBrush);
        DeleteObject(shadowBrush);
    } else {
        BitBlt(target, xTarget, yTarget, width, height, m_hDCGlyphs, iImageIndex * width, 0,
               SRCCOPY);
    }
    if (throughWork) {
        // The colour that filled the work bitmap is left out, so the target shows through there
        // and wherever the image itself has that colour.
        const COLORREF leftOut =
            m_clrTransparent == static_cast<COLORREF>(-1) ? global.clrFace : m_clrTransparent;
        TransparentBlt(pDC->GetSafeHdc(), x, y, m_sizeImageDest.cx, m_sizeImageDest.cy, m_dcMem, 0,
                       0, width, height, leftOut);
    }
    // Puts the faded copy back for the next Draw call, and lets EndDraw find the context as
    // BeginDraw left it.
    if (swapped != nullptr) {
        SelectObject(m_hDCGlyphs, swapped);
    }
    return TRUE;
}
