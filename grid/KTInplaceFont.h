#pragma once
// The font an in-place editor's window was last given: made from the grid's font data, sent to
// the window, and freed when the next one replaces it or the editor goes.

#include "framework/VNFontData.h"

#include "platform/base/WinTypes.h"

class CWnd;

class CKTInplaceFont {
public:
    CKTInplaceFont() = default;
    CKTInplaceFont(const CKTInplaceFont&) = delete;
    CKTInplaceFont& operator=(const CKTInplaceFont&) = delete;
    ~CKTInplaceFont();

    // Nothing without a window or a font.
    void Apply(CWnd& window, const CVNFontData* font);

private:
    HFONT m_font = nullptr;
};
