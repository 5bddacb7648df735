#pragma once
// A view's fonts: three sets of four (large, regular, bold, bold italic) from one face, one
// for the screen, one for the printer and one for pages printed at a scale.

#include "framework/VNFontData.h"

#include <array>
#include <memory>
#include <string>

class IKTFontDataSrc {
public:
    // Each getter once with an explicit set and once with the set the source has selected.
    virtual CVNFont* GetLargeFont(bool printSet) = 0;
    virtual CVNFont* GetLargeFont() = 0;
    virtual CVNFont* GetRegularFont(bool printSet) = 0;
    virtual CVNFont* GetRegularFont() = 0;
    virtual CVNFont* GetBoldFont(bool printSet) = 0;
    virtual CVNFont* GetBoldFont() = 0;
    virtual CVNFont* GetBoldItalicFont(bool printSet) = 0;
    virtual CVNFont* GetBoldItalicFont() = 0;
    virtual ~IKTFontDataSrc() = default;
};

class CKTFontDataSrc : public IKTFontDataSrc {
public:
    CVNFont* GetLargeFont(bool printSet) override { return Get(kLarge, printSet); }
    CVNFont* GetLargeFont() override { return Get(kLarge, usePrintSet); }
    CVNFont* GetRegularFont(bool printSet) override { return Get(kRegular, printSet); }
    CVNFont* GetRegularFont() override { return Get(kRegular, usePrintSet); }
    CVNFont* GetBoldFont(bool printSet) override { return Get(kBold, printSet); }
    CVNFont* GetBoldFont() override { return Get(kBold, usePrintSet); }
    CVNFont* GetBoldItalicFont(bool printSet) override { return Get(kBoldItalic, printSet); }
    CVNFont* GetBoldItalicFont() override { return Get(kBoldItalic, usePrintSet); }

    // A new name marks every set stale; the fonts are remade at the next size or scale.
    void SetFaceName(const std::wstring& name);
    const std::wstring& GetFaceName() const { return faceName; }
    void SetScreenSize(int points);
    void SetPrintSize(int points);
    void SetScale(double factor);
    int GetScreenSize() const { return screenSize; }
    int GetPrintSize() const { return printSize; }
    bool IsScaled() const { return scaled; }
    double GetScale() const { return scale; }

    bool usePrintSet = false;

private:
    enum { kLarge, kRegular, kBold, kBoldItalic, kFontCount };
    using FontSet = std::array<std::unique_ptr<CVNFont>, kFontCount>;

    CVNFont* Get(int which, bool printSet);
    void MakeSet(FontSet& set, double size);

    std::wstring faceName;
    int screenSize = -1;
    FontSet screenSet;
    int printSize = -1;
    FontSet printSet;
    bool scaled = false;
    double scale = 1.0;
    FontSet scaledSet;
};
