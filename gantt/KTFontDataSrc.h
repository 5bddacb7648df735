#pragma once
// What the draw layer needs of the host's font provider until the view's own provider lands:
// the current regular font, which follows the view's zoom and printing.

class CVNFontData;

class IKTFontDataSrc {
public:
    virtual ~IKTFontDataSrc() = default;
    virtual const CVNFontData* GetRegularFont() const = 0;
};
