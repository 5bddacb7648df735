/*
 * Builds the font sets of one face and hands out single fonts from them. The setters remake a set
 * only when its size, face or scale has changed. SetScale multiplies the stored print size, so
 * SetPrintSize comes first.
 */
#include "grid/KTFontDataSrc.h"

#include "kernel/CompareDoubles.h"

#include <cmath>

namespace {
constexpr double kLargeFactor = 1.2;
constexpr double kEpsilon = 1e-6;
// The back end's style bits and its point unit.
constexpr int kRegularStyle = 0;
constexpr int kBoldStyle = 1;
constexpr int kBoldItalicStyle = 3;
constexpr int kPoints = 3;
} // namespace

// The set keeps ownership, so a returned pointer dies when that set is remade; before the set is
// first made the answer is null.
CVNFont* CKTFontDataSrc::Get(int which, bool print) {
    if (!print)
        return screenSet[which].get();
    return scaled ? scaledSet[which].get() : printSet[which].get();
}

void CKTFontDataSrc::MakeSet(FontSet& set, double size) {
    const double sizes[kFontCount] = {size * kLargeFactor, size, size, size};
    const int styles[kFontCount] = {kRegularStyle, kRegularStyle, kBoldStyle, kBoldItalicStyle};
    for (int which = 0; which < kFontCount; ++which) {
        set[which] = std::make_unique<CVNFont>();
        set[which]->SetFont(faceName.c_str(), sizes[which], styles[which], kPoints);
    }
}

void CKTFontDataSrc::SetFaceName(const std::wstring& name) {
    if (name == faceName)
        return;
    faceName = name;
    // The -1 takes the next size call past its early return even for an unchanged size; the
    // negative scale does the same in SetScale.
    screenSize = -1;
    printSize = -1;
    scale = -1.0;
}

void CKTFontDataSrc::SetScreenSize(int points) {
    if (screenSize != -1 && screenSize == points)
        return;
    screenSet = FontSet{};
    screenSize = points;
    MakeSet(screenSet, points);
}

void CKTFontDataSrc::SetPrintSize(int points) {
    if (printSize != -1 && printSize == points)
        return;
    printSet = FontSet{};
    scaledSet = FontSet{};
    scale = 1.0;
    scaled = false;
    printSize = points;
    MakeSet(printSet, points);
}

void CKTFontDataSrc::SetScale(double factor) {
    if (factor < 0 || std::fabs(factor) <= kEpsilon)
        return;
    // The scaled set is kept: after 0.5, 1.0 and 0.5 again, the third call only switches back to
    // it.
    if (std::fabs(factor - 1.0) <= kEpsilon) {
        scaled = false;
        return;
    }
    if (scale > 0 && CompareDoubles(factor, scale, kEpsilon) == 0) {
        scaled = true;
        return;
    }
    scaledSet = FontSet{};
    scale = factor;
    scaled = true;
    MakeSet(scaledSet, printSize * factor);
}
