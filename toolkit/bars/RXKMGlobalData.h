#pragma once
// The one record of what the toolkit draws with: system colours and brushes, the light brush
// of checked buttons, the bar fonts, the colour depth, the small-icon size, docking metrics and
// cursors loaded by their first user. Every toolkit part reads it instead of asking the system
// each time; it is refreshed when the user changes colours or settings.

#include "platform/afx/GdiObject.h"

class CWnd;
class CDC;
class CFrameWnd;

class RXKMGlobalData {
public:
    RXKMGlobalData();
    ~RXKMGlobalData();
    RXKMGlobalData(const RXKMGlobalData&) = delete;
    RXKMGlobalData& operator=(const RXKMGlobalData&) = delete;

    // Re-reads the colours, the system brushes and the colour depth, rebuilds the light brush
    // and has the menu glyphs rebuilt in the new colours.
    void UpdateSysColors();
    void UpdateFonts();
    void UpdateTextMetrics();
    void CleanUp();

    CFont* GetBarFont(bool bHorz) { return bHorz ? &fontRegular : &fontVertical; }
    // Paints the parent's background behind a control by sending it WM_ERASEBKGND with the
    // control's origin moved into the parent's coordinates; answers the parent's answer.
    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, const RECT* rectClip = nullptr);

    HBRUSH hbrHighlightSys = nullptr;
    HBRUSH hbrShadowSys = nullptr;

    COLORREF clrFace = 0;
    COLORREF clrShadow = 0;
    COLORREF clrHighlight = 0;
    COLORREF clrText = 0;
    COLORREF clrWindowFrame = 0;
    COLORREF clrDarkShadow = 0;
    COLORREF clrLight = 0;
    COLORREF clrGrayText = 0;
    COLORREF clrSelection = 0;
    COLORREF clrSelectionText = 0;
    COLORREF clrLink = 0xFF0000;

    CBrush brFace;
    CBrush brSelection;
    CBrush brLight;
    CBrush brDarkShadow;

    HCURSOR hcurStretchHorz = nullptr;
    HCURSOR hcurStretchVert = nullptr;
    HCURSOR hcurShortcutBar = nullptr;
    HCURSOR hcurSizeAll = nullptr;
    HICON hiconUserTool = nullptr;

    int cxSmallIcon = 16;
    int cySmallIcon = 16;

    CFont fontRegular;
    CFont fontStatus;
    CFont fontBold;
    CFont fontUnderline;
    CFont fontVertical;
    CFont fontVerticalUp;
    CFont fontMarlett;

    bool isNT4 = false;
    int bitsPerPixel = 32;
    int dragFrameFloating = 4;
    int dragFrameDocked = 3;
    int autoHideSpacing = 14;
    int autoHideMargin = 4;
    int dockAreaPercent = 50;
    int textHeight = 0;
    int textHeightVertical = 0;

private:
    void UpdateSmallIconSize();
};

// The process's record, made on first use (before any toolkit window exists).
RXKMGlobalData& RXKMGetGlobalData();

// The image-list colour flag for bitmaps of that depth (ILC_COLOR4 for any other).
UINT RXKMImageListColorFlag(int nBitsPerPixel);

// The frame that owns a window, or null.
CFrameWnd* RXKMGetParentFrame(CWnd* pWnd);
// The outermost frame around a window (the window itself when it is an outermost frame), or
// null for no window. Commands, menus and floating bars of the toolkit go to this frame. While
// an in-place frame is active it is the answer for every window (the frame override).
CFrameWnd* RXKMGetTopLevelFrame(CWnd* pWnd);
CFrameWnd* RXKMGetFrameOverride();
void RXKMSetFrameOverride(CFrameWnd* pFrame);
