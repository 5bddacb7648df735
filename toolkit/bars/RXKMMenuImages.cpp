/*
 * Loads one strip of menu glyphs, derives three recoloured strips from it and draws single glyphs
 * out of the four. GetSize and Draw call Load themselves, so no set-up call is needed; a failed
 * load leaves g_loaded false and the next call tries again. After CleanUp the next use builds the
 * strips anew.
 */
#include "toolkit/bars/RXKMMenuImages.h"

#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/ToolkitRes.h"

#include <array>

namespace {

constexpr COLORREF kGlyphBackground = RGB(255, 0, 255);
constexpr std::array<COLORREF, 3> kTints = {RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0),
                                            RGB(0xFF, 0xFF, 0xFF)};

std::array<CRXKMToolBarImages, 4>& Strips() {
    static std::array<CRXKMToolBarImages, 4> strips;
    return strips;
}

bool g_loaded = false;

} // namespace

BOOL CRXKMMenuImages::Load() {
    if (g_loaded) {
        return TRUE;
    }
    auto& strips = Strips();
    CRXKMToolBarImages& black = strips[0];
    black.SetImageSize(CSize(9, 9));
    if (!black.Load(IDB_RXKBARRES_MENU_IMAGES)) {
        return FALSE;
    }
    if (black.GetTransparentColor() != kGlyphBackground) {
        black.SetTransparentColor(kGlyphBackground);
        black.CreateFadedCopy();
    }
    // Entry n of kTints goes to strip n + 1, so a strip's index equals its IMAGE_STATE: kTints[0],
    // the 0x80 grey, fills strip 1, ImageGray.
    for (std::size_t tint = 0; tint < kTints.size(); ++tint) {
        black.CopyTo(strips[tint + 1]);
        strips[tint + 1].MapColors(FALSE, RGB(0, 0, 0), kTints[tint]);
    }
    for (CRXKMToolBarImages& strip : strips) {
        strip.MapColors(FALSE);
    }
    g_loaded = true;
    return TRUE;
}

void CRXKMMenuImages::CleanUp() {
    if (!g_loaded) {
        return;
    }
    for (CRXKMToolBarImages& strip : Strips()) {
        strip.Clear();
    }
    g_loaded = false;
}

CSize CRXKMMenuImages::GetSize() {
    Load();
    return Strips()[0].GetImageSize();
}

BOOL CRXKMMenuImages::Draw(CDC* pDC, int id, const CPoint& ptImage, int state,
                           const CSize& sizeImage) {
    if (!Load()) {
        return FALSE;
    }
    const std::size_t tint = state >= ImageBlack && state <= ImageLtGray ? state : ImageWhite;
    CRXKMToolBarImages& strip = Strips()[tint];
    CRXKMDrawState ds;
    if (!strip.BeginDraw(ds, sizeImage.cx, sizeImage.cy)) {
        return FALSE;
    }
    const BOOL drawn = strip.Draw(pDC, ptImage.x, ptImage.y, id);
    // Runs even when the glyph was not drawn, since a successful BeginDraw is closed here.
    strip.EndDraw(ds);
    return drawn;
}
