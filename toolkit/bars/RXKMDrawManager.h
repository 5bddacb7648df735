#pragma once
// Effects plain drawing does not give, on one device context: lightening or darkening a
// rectangle pixel by pixel, a banded gradient and a soft drop shadow; and the colour
// arithmetic the looks share. Pixel work runs on one 32-bit section per call, copied from
// and back to the target.

#include "platform/base/Rect.h"

class CDC;
class CBitmap;

class CRXKMDrawManager {
public:
    explicit CRXKMDrawManager(CDC& dc) : m_dc(dc) {}
    virtual ~CRXKMDrawManager() = default;
    CRXKMDrawManager(const CRXKMDrawManager&) = delete;
    CRXKMDrawManager& operator=(const CRXKMDrawManager&) = delete;

    // Percentage 100 changes nothing; −1 moves every pixel half-way toward the highlight
    // colour; clrTransparent (−1: none) is left alone. FALSE when no section could be made.
    BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1);
    // 64 bands; the finish colour itself is never painted.
    void FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz = TRUE);
    // A shadow outside the rectangle along its right and bottom sides. With both save bitmaps
    // holding an image they are drawn instead; given empty, they receive the drawn strips.
    BOOL DrawShadow(CRect rect, int nDepth, int iMinBrightness = 100, int iMaxBrightness = 50,
                    CBitmap* pBmpSaveBottom = nullptr, CBitmap* pBmpSaveRight = nullptr);

    static COLORREF ScaleColorPercent(COLORREF color, int nPercentage);
    static int ScaleChannel(int nChannel, double dblFactor);
    static COLORREF ScaleColorFactor(COLORREF color, double dblFactor);
    static COLORREF BlendColors(COLORREF colorA, COLORREF colorB, int nPercentage);
    static double HueToRgb(double m1, double m2, double h);
    static int HueToRgbDegrees(float m1, float m2, float h);
    static COLORREF HlsToRgb(double H, double L, double S);
    static COLORREF HlsToRgbDegrees(double H, double L, double S);
    static void RgbToHls(COLORREF rgb, double* H, double* S, double* L);

protected:
    CDC& m_dc;
};
