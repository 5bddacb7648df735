/*
 * Holds the one shared set of system colours, brushes, fonts, text heights and small-icon size
 * used for drawing bars, with helpers that paint a parent's background and find a window's frame.
 * The set is filled when RXKMGetGlobalData is first called; the Update methods read the system
 * again and replace what was there. UpdateFonts ends with UpdateTextMetrics, since the heights are
 * measured from the new fonts. The frame lookups walk up the parent chain, but a frame override,
 * while set, decides the top-level answer.
 */
#include "toolkit/bars/RXKMGlobalData.h"

#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/Wnd.h"
#include "platform/base/FileApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/shell/ShellFileInfo.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMMenuImages.h"

#include <array>
#include <cstring>
#include <cwchar>

namespace {

// Being called at all proves that the family exists, so the first call sets the flag and returns 0
// to end the enumeration.
int FoundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FontFamilyInstalled(HDC dc, LPCWSTR family) {
    bool found = false;
    EnumFontFamiliesW(dc, family, FoundFamily, reinterpret_cast<LPARAM>(&found));
    return found;
}

NONCLIENTMETRICSW NonClientMetrics() {
    NONCLIENTMETRICSW metrics{};
    // The system call reads cbSize to tell which layout of the structure it is given, so it is set
    // beforehand.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return metrics;
}

void SetFace(LOGFONTW& font, LPCWSTR face) {
    // Copies at most 31 characters and ends the name itself, because wcsncpy adds no terminator to
    // a longer one. For a shorter name it fills the rest with zeros, so nothing of an earlier face
    // remains when the structure is reused.
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
}

// An 8 × 8 one-pixel checkerboard of face and highlight, as a packed one-bit DIB.
HBRUSH CreateCheckerBrush(COLORREF face, COLORREF highlight) {
    // The brush call expects the colour table and the pixel rows directly behind the header, so
    // the order of these members matters.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
        DWORD rows[8];
    } dib{};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 8;
    dib.header.biHeight = 8;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 1;
    dib.header.biCompression = BI_RGB;
    const COLORREF table[2] = {face, highlight};
    for (int i = 0; i < 2; ++i) {
        dib.colors[i].rgbRed = GetRValue(table[i]);
        dib.colors[i].rgbGreen = GetGValue(table[i]);
        dib.colors[i].rgbBlue = GetBValue(table[i]);
    }
    for (int row = 0; row < 8; ++row) {
        // Eight one-bit pixels fill one byte, and each DIB row is padded to four. 0xAA is 10101010
        // and 0x55 is 01010101, so the colours swap places from row to row.
        dib.rows[row] = (row % 2 == 0) ? 0xAA : 0x55;
    }
    return CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
}

// The difference is taken as int, so a highlight darker than the face works too: 192 and 255 give
// 192 + 31 = 223, while 255 and 192 give 255 - 31 = 224.
BYTE HalfWay(BYTE face, BYTE highlight) {
    return static_cast<BYTE>(face + (highlight - face) / 2);
}

} // namespace

RXKMGlobalData& RXKMGetGlobalData() {
    static RXKMGlobalData data;
    return data;
}

RXKMGlobalData::RXKMGlobalData() {
    UpdateSysColors();
    UpdateFonts();
    UpdateSmallIconSize();
}

RXKMGlobalData::~RXKMGlobalData() {
    CleanUp();
}

void RXKMGlobalData::UpdateSysColors() {
    {
        HDC screen = GetDC(nullptr);
        bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
        ReleaseDC(nullptr, screen);
    }
    clrFace = GetSysColor(COLOR_BTNFACE);
    clrShadow = GetSysColor(COLOR_BTNSHADOW);
    clrHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrText = GetSysColor(COLOR_BTNTEXT);
    clrWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
    clrDarkShadow = GetSysColor(COLOR_3DDKSHADOW);
    clrLight = GetSysColor(COLOR_3DLIGHT);
    clrGrayText = GetSysColor(COLOR_GRAYTEXT);
    clrSelection = GetSysColor(COLOR_HIGHLIGHT);
    clrSelectionText = GetSysColor(COLOR_HIGHLIGHTTEXT);

    hbrHighlightSys = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    hbrShadowSys = GetSysColorBrush(COLOR_BTNSHADOW);

    // These wrappers hold brushes owned by the system, so the old handle is detached, not deleted.
    // brLight is created here and therefore has to be deleted before it is replaced.
    brFace.Detach();
    brFace.Attach(GetSysColorBrush(COLOR_BTNFACE));
    brSelection.Detach();
    brSelection.Attach(GetSysColorBrush(COLOR_HIGHLIGHT));
    brDarkShadow.Detach();
    brDarkShadow.Attach(GetSysColorBrush(COLOR_3DDKSHADOW));

    brLight.DeleteObject();
    // With 256 colours or fewer the midpoint colour may not be available, so the two colours are
    // mixed as a pattern instead.
    if (bitsPerPixel <= 8) {
        brLight.Attach(CreateCheckerBrush(clrFace, clrHighlight));
    } else {
        brLight.CreateSolidBrush(RGB(HalfWay(GetRValue(clrFace), GetRValue(clrHighlight)),
                                     HalfWay(GetGValue(clrFace), GetGValue(clrHighlight)),
                                     HalfWay(GetBValue(clrFace), GetBValue(clrHighlight))));
    }
    CRXKMMenuImages::CleanUp();
}

void RXKMGlobalData::UpdateFonts() {
    for (CFont* font : {&fontRegular, &fontStatus, &fontBold, &fontUnderline, &fontVertical,
                        &fontVerticalUp, &fontMarlett}) {
        font->DeleteObject();
    }
    HDC screen = GetDC(nullptr);
    NONCLIENTMETRICSW metrics = NonClientMetrics();
    LOGFONTW font{};
    font.lfHeight = metrics.lfMenuFont.lfHeight;
    font.lfWeight = metrics.lfMenuFont.lfWeight;
    font.lfItalic = metrics.lfMenuFont.lfItalic;
    font.lfCharSet = static_cast<BYTE>(GetTextCharsetInfo(screen, nullptr, 0));
    // Western, default and symbol menus get the face every classic bar was drawn with.
    if (metrics.lfMenuFont.lfCharSet <= SYMBOL_CHARSET) {
        SetFace(font, FontFamilyInstalled(screen, L"Tahoma") ? L"Tahoma" : L"MS Sans Serif");
    } else {
        SetFace(font, metrics.lfMenuFont.lfFaceName);
    }
    fontRegular.CreateFontIndirect(&font);

    metrics = NonClientMetrics();
    // The same LOGFONTW is altered from font to font: the status font changes weight and slant but
    // keeps the menu font's height and face.
    font.lfWeight = metrics.lfStatusFont.lfWeight;
    font.lfItalic = metrics.lfStatusFont.lfItalic;
    fontStatus.CreateFontIndirect(&font);

    font.lfWeight = metrics.lfMenuFont.lfWeight;
    font.lfItalic = metrics.lfMenuFont.lfItalic;
    font.lfUnderline = TRUE;
    fontUnderline.CreateFontIndirect(&font);
    font.lfUnderline = FALSE;
    font.lfWeight = FW_BOLD;
    fontBold.CreateFontIndirect(&font);

    // Marlett needs the symbol character set; the text one is kept aside and put back for the
    // vertical fonts below.
    const BYTE charSet = font.lfCharSet;
    font.lfCharSet = SYMBOL_CHARSET;
    font.lfWeight = 0;
    font.lfHeight = GetSystemMetrics(SM_CYMENUCHECK) - 1;
    SetFace(font, L"Marlett");
    fontMarlett.CreateFontIndirect(&font);
    font.lfCharSet = charSet;

    LOGFONTW gui{};
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui) != 0) {
        font.lfHeight = gui.lfHeight;
        font.lfWeight = gui.lfWeight;
        font.lfItalic = gui.lfItalic;
        SetFace(font, L"Arial");
        // Angles count in tenths of a degree, counter-clockwise: an escapement of 2700 makes text
        // run downwards, 900 upwards.
        font.lfOrientation = 900;
        font.lfEscapement = 2700;
        fontVertical.CreateFontIndirect(&font);
        font.lfEscapement = 900;
        fontVerticalUp.CreateFontIndirect(&font);
    }
    ReleaseDC(nullptr, screen);
    UpdateTextMetrics();
}

void RXKMGlobalData::UpdateTextMetrics() {
    HDC screen = GetDC(nullptr);
    TEXTMETRICW metrics{};
    HGDIOBJ old = SelectObject(screen, fontRegular.GetSafeHandle());
    GetTextMetricsW(screen, &metrics);
    textHeight = metrics.tmHeight + 2;
    // Without a vertical font, textHeightVertical keeps its earlier value. The heights include two
    // extra pixels, so a tmHeight of 13 gives 15.
    if (fontVertical.GetSafeHandle() != nullptr) {
        SelectObject(screen, fontVertical.GetSafeHandle());
        GetTextMetricsW(screen, &metrics);
        textHeightVertical = metrics.tmHeight + 2;
    }
    // The fonts must not stay selected in the DC, or they could not be deleted at the next update.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
}

void RXKMGlobalData::UpdateSmallIconSize() {
    SHFILEINFOW info{};
    auto list = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
        L"", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
        SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES | SHGFI_SHELLICONSIZE | SHGFI_SMALLICON));
    // The image list belongs to the system and is not destroyed here; if it or its icon size
    // cannot be had, the system metrics serve.
    if (list == nullptr || !ImageList_GetIconSize(list, &cxSmallIcon, &cySmallIcon)) {
        cxSmallIcon = GetSystemMetrics(SM_CXSMICON);
        cySmallIcon = GetSystemMetrics(SM_CYSMICON);
    }
}

void RXKMGlobalData::CleanUp() {
    brLight.DeleteObject();
    for (CFont* font :
         {&fontRegular, &fontStatus, &fontBold, &fontUnderline, &fontVertical, &fontVerticalUp}) {
        font->DeleteObject();
    }
}

BOOL RXKMGlobalData::DrawParentBackground(CWnd* pWnd, CDC* pDC, const RECT* rectClip) {
    if (pWnd == nullptr || pDC == nullptr || pWnd->GetParent() == nullptr) {
        return FALSE;
    }
    if (rectClip != nullptr) {
        CRgn clip;
        clip.CreateRectRgnIndirect(rectClip);
        pDC->SelectClipRgn(&clip);
    }
    // The visual-styles library is absent here, so the parent always erases for the control.
    CWnd* parent = pWnd->GetParent();
    // Shifts the origin so that the parent, drawing in its own coordinates, hits the right part of
    // the control. For a control at (10, 20) in its parent, the parent's point (10, 20) lands on
    // the control's (0, 0).
    POINT origin{0, 0};
    MapWindowPoints(pWnd->GetSafeHwnd(), parent->GetSafeHwnd(), &origin, 1);
    POINT previous{};
    OffsetWindowOrgEx(pDC->GetSafeHdc(), origin.x, origin.y, &previous);
    const BOOL result = static_cast<BOOL>(
        parent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0));
    SetWindowOrgEx(pDC->GetSafeHdc(), previous.x, previous.y, nullptr);
    // The DC leaves without a clip region, even if it came with one of its own.
    pDC->SelectClipRgn(nullptr);
    return result;
}

CFrameWnd* RXKMGetParentFrame(CWnd* pWnd) {
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    // The search starts at the parent, so a frame passed in is not its own answer.
    // RXKMGetTopLevelFrame relies on this to move outwards at each step.
    for (CWnd* current = pWnd->GetParent(); current != nullptr; current = current->GetParent()) {
        if (current->IsFrameWnd()) {
            return static_cast<CFrameWnd*>(current);
        }
    }
    return nullptr;
}

namespace {

CFrameWnd* g_pFrameOverride = nullptr;

} // namespace

CFrameWnd* RXKMGetFrameOverride() {
    return g_pFrameOverride;
}

void RXKMSetFrameOverride(CFrameWnd* pFrame) {
    g_pFrameOverride = pFrame;
}

CFrameWnd* RXKMGetTopLevelFrame(CWnd* pWnd) {
    // The override comes before the checks on pWnd, so it answers even for null. Otherwise the
    // outermost frame wins: from a view in a child frame the loop goes on to the main frame.
    if (g_pFrameOverride != nullptr) {
        return g_pFrameOverride;
    }
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    CFrameWnd* frame =
        pWnd->IsFrameWnd() ? static_cast<CFrameWnd*>(pWnd) : RXKMGetParentFrame(pWnd);
    while (frame != nullptr) {
        CFrameWnd* outer = RXKMGetParentFrame(frame);
        if (outer == nullptr) {
            break;
        }
        frame = outer;
    }
    return frame;
}

UINT RXKMImageListColorFlag(int nBitsPerPixel) {
    switch (nBitsPerPixel) {
    case 8:
        return ILC_COLOR8;
    case 16:
        return ILC_COLOR16;
    case 24:
        return ILC_COLOR24;
    case 32:
        return ILC_COLOR32;
    // Any other depth, 15 for example, gets the four-bit list.
    default:
        return ILC_COLOR4;
    }
}
