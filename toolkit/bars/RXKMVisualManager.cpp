/*
 * Draws the classic look of bars, captions, buttons, tabs, status bars, mini frames and task
 * groups, and owns the process-wide manager object that does so. GetInstance creates that object
 * on demand from the class stored by SetManagerClass, which drops the old one and repaints so that
 * a new look takes effect. The drawing methods work directly on the caller's device context, with
 * colours, brushes and fonts from RXKMGetGlobalData or the system colours. A rectangle passed by
 * value can be shrunk freely, while several methods that take one by reference hand the remaining
 * interior back. Methods returning a COLORREF tell the caller which text colour to use.
 */
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMStatusBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/ImageList.h"
#include "platform/afx/Wnd.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMGroupPane.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMShowAllButton.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMCaptionBar.h"
#include "toolkit/docking/RXKMCaptionButton.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMOutlookBarPane.h"
#include "toolkit/docking/RXKMOutlookButton.h"
#include "toolkit/docking/RXKTabButton.h"

// GetInstance makes the manager through CreateObject, so a derived class given to SetManagerClass
// needs its own dynamic creation support; if CreateObject yields null, GetInstance falls back to
// this base class.
IMPLEMENT_DYNCREATE(CRXKMVisualManager, CObject)

namespace {

// Set by the first non-temporary manager constructed or by GetInstance. SetManagerClass deletes
// it, so a registered manager has to come from new if that call can happen during its life.
CRXKMVisualManager* g_pVisManager = nullptr;
// The class GetInstance creates; null selects CRXKMVisualManager itself.
const CRuntimeClass* g_pRTIDefault = nullptr;

// Does nothing until there is a main window with a handle, so the look can be set during start-up.
// RDW_UPDATENOW makes the painting happen before the call returns, not when the next paint message
// arrives.
void RedrawMainWindow(UINT extraFlags) {
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->GetSafeHwnd() != nullptr) {
        RedrawWindow(main->GetSafeHwnd(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | extraFlags);
    }
}

} // namespace

// Only the first non-temporary manager registers itself; a later one leaves the current one in
// place. A temporary manager can be used for drawing without becoming the process-wide one.
CRXKMVisualManager::CRXKMVisualManager(BOOL bIsTemporary) : m_bIsTemporary(bIsTemporary) {
    if (!bIsTemporary && g_pVisManager == nullptr) {
        g_pVisManager = this;
    }
}

// The comparison with this matters: destroying a second, unregistered manager must not clear the
// pointer to the one in use.
CRXKMVisualManager::~CRXKMVisualManager() {
    if (!m_bIsTemporary && g_pVisManager == this) {
        g_pVisManager = nullptr;
    }
}

// Creates the manager on the first call and returns the same one until it is destroyed or
// SetManagerClass replaces it. The result is never null, but a caller should not keep the pointer
// across SetManagerClass, which deletes the object.
CRXKMVisualManager* CRXKMVisualManager::GetInstance() {
    if (g_pVisManager == nullptr) {
        CObject* created = g_pRTIDefault ? g_pRTIDefault->CreateObject() : nullptr;
        auto* manager = dynamic_cast<CRXKMVisualManager*>(created);
        // Reached with created null, when no class is set or creation failed, or with an object of
        // another type. The delete covers both, since deleting null does nothing.
        if (manager == nullptr) {
            delete created;
            manager = new CRXKMVisualManager;
        }
        // A non-temporary manager has already stored itself in its constructor. The assignment
        // also registers one that was constructed as temporary.
        g_pVisManager = manager;
    }
    return g_pVisManager;
}

// Null is accepted and goes back to the base look; a class not derived from CRXKMVisualManager is
// ignored, leaving the current manager untouched. The new manager is not built here but by the
// next GetInstance call.
void CRXKMVisualManager::SetManagerClass(const CRuntimeClass* pRTI) {
    if (pRTI != nullptr && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CRXKMVisualManager))) {
        return;
    }
    // Stored before RedrawAll because the repaint runs at once, and a GetInstance call made during
    // it must already find the new class.
    g_pRTIDefault = pRTI;
    delete g_pVisManager;
    // The destructor clears the pointer only for a non-temporary manager, so it is cleared here as
    // well; otherwise GetInstance could return a deleted object.
    g_pVisManager = nullptr;
    RedrawAll();
}

void CRXKMVisualManager::RedrawAll() {
    RedrawMainWindow(0);
    CRXKMMiniFrameWnd::RedrawAll();
}

// The first redraw adds RDW_FRAME so that the non-client areas of the main window are repainted
// too; RedrawAll then also reaches the mini frames. The flag is stored first because both repaint
// immediately.
void CRXKMVisualManager::SetLook2000(BOOL bLook2000) {
    m_bLook2000 = bLook2000;
    RedrawMainWindow(RDW_FRAME);
    RedrawAll();
}

namespace {

// Side in pixels of the square used to centre glyphs and to size the button in a group caption.
constexpr int kGlyphSize = 9;

// Where a 9 × 9 glyph sits centred in a rectangle.
CPoint GlyphOrigin(const CRect& rect) {
    // For a rectangle from 100 to 120 the glyph starts at 100 + (20 - 9) / 2 = 105. In a rectangle
    // narrower than 9 the offset turns negative: a width of 5 gives -2, so the glyph sticks out
    // evenly on both sides.
    return CPoint(rect.left + (rect.Width() - kGlyphSize) / 2,
                  rect.top + (rect.Height() - kGlyphSize) / 2);
}

// Leaves the current position at (x2, y2), which OnDrawTab relies on when it continues an outline
// with LineTo. As usual with LineTo, the end pixel itself is not drawn.
void Line(CDC* pDC, int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace

// Chooses the fill by the bar's actual type: an outlook pane paints itself, a caption bar uses its
// own colour, and other bars get the face brush.
void CRXKMVisualManager::OnFillBarBackground(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rectClient,
                                             CRect rectClip, BOOL /*bNCArea*/) {
    if (auto* pane = dynamic_cast<CRXKMOutlookBarPane*>(pBar)) {
        pane->OnEraseWorkArea(pDC, rectClient);
        return;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    if (auto* caption = dynamic_cast<CRXKMCaptionBar*>(pBar)) {
        // A bar colour of -1 means that none was set, and the shadow colour is used in its place.
        pDC->FillSolidRect(&rectClip, caption->m_clrBarBackground == static_cast<COLORREF>(-1)
                                          ? global.clrShadow
                                          : caption->m_clrBarBackground);
        return;
    }
    // An empty clip rectangle means there is no limit, so the whole client area is filled.
    pDC->FillRect(rectClip.IsRectEmpty() ? &rectClient : &rectClip, &global.brFace);
}

// Draws one-pixel edges for the sides named in the bar's style and moves the same sides of rect
// inwards, so the caller goes on with the interior. With all four sides, (0, 0, 100, 30) becomes
// (1, 1, 99, 29). A floating bar or one without border styles leaves rect as it was.
void CRXKMVisualManager::OnDrawBarBorder(CDC* pDC, CRXKMBaseControlBar* pBar, CRect& rect) {
    const DWORD style = pBar->GetBarStyle();
    if (pBar->IsFloating() || (style & CBRS_BORDER_ANY) == 0) {
        return;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    // FillSolidRect changes the background colour of the device context, so the caller's colour is
    // kept here and put back at the end.
    const COLORREF oldBk = pDC->GetBkColor();
    if (style & CBRS_BORDER_LEFT) {
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), global.clrHighlight);
    }
    if (style & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, global.clrHighlight);
    }
    if (style & CBRS_BORDER_RIGHT) {
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), global.clrShadow);
    }
    if (style & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, global.clrShadow);
    }
    // A bar that cannot float is set off from what is above it by an etched line.
    if (!pBar->CanFloat()) {
        // Drawn after the edges, so these two rows replace the top highlight line and the upper
        // ends of the side lines.
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, global.clrShadow);
        pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, global.clrHighlight);
    }
    // The sides are moved only now because the fills above all need the full outer rectangle.
    if (style & CBRS_BORDER_LEFT) {
        ++rect.left;
    }
    if (style & CBRS_BORDER_TOP) {
        ++rect.top;
    }
    if (style & CBRS_BORDER_RIGHT) {
        --rect.right;
    }
    if (style & CBRS_BORDER_BOTTOM) {
        --rect.bottom;
    }
    pDC->SetBkColor(oldBk);
}

// Two nested one-pixel frames, both light at the top left and dark at the bottom right, which
// together look like a thick raised edge.
void CRXKMVisualManager::OnDrawDoubleBevel(CDC* pDC, CWnd* /*pWnd*/, CRect rect) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    pDC->Draw3dRect(&rect, global.clrLight, global.clrDarkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, global.clrHighlight, global.clrShadow);
}

// Draws raised bars three pixels thick, centred across the gripper: one in the 2000 look,
// otherwise two set four pixels apart, which leaves a one-pixel gap. bHorz TRUE gives upright bars
// side by side, FALSE gives level bars one above the other.
void CRXKMVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                                          CRXKMBaseControlBar* /*pBar*/) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    const int n = m_bLook2000 ? 0 : 1;
    if (bHorz) {
        rectGripper.DeflateRect(0, 3 - n);
        // With left 0 and right 10, n = 1 gives x = 5 - 1 - 1 = 3, so the bars cover 3 to 6 and 7
        // to 10 (right edges excluded); n = 0 gives x = 4 and one bar from 4 to 7.
        int x = (rectGripper.left + rectGripper.right) / 2 - n - 1;
        for (int i = 0; i <= n; ++i, x += 4) {
            const CRect column(x, rectGripper.top, x + 3, rectGripper.bottom);
            pDC->Draw3dRect(&column, global.clrHighlight, global.clrShadow);
            if (!m_bLook2000) {
                // Draw3dRect paints the bottom left corner in the shadow colour; this pixel turns
                // it back to highlight so that the light edge runs the full height.
                pDC->SetPixel(column.left, column.bottom - 1, global.clrHighlight);
            }
        }
    } else {
        rectGripper.DeflateRect(3 - n, 0);
        int y = (rectGripper.top + rectGripper.bottom) / 2 - n - 1;
        for (int i = 0; i <= n; ++i, y += 4) {
            const CRect row(rectGripper.left, y, rectGripper.right, y + 3);
            pDC->Draw3dRect(&row, global.clrHighlight, global.clrShadow);
            if (!m_bLook2000) {
                // The same correction for a level bar, where the corner in question is the top
                // right one.
                pDC->SetPixel(row.right - 1, row.top, global.clrHighlight);
            }
        }
    }
}

// Draws a two-pixel groove through the middle of rect, dark line first and light line second.
// bIsHoriz refers to the bar, so TRUE gives an upright line: a rectangle starting at 10 with width
// 6 puts it at 10 + 3 - 1 = 12, ending before 14.
void CRXKMVisualManager::OnDrawSeparator(CDC* pDC, CRXKMBaseControlBar* /*pBar*/, CRect rect,
                                         BOOL bIsHoriz) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    CRect line = rect;
    if (bIsHoriz) {
        line.left = rect.left + rect.Width() / 2 - 1;
        line.right = line.left + 2;
    } else {
        line.top = rect.top + rect.Height() / 2 - 1;
        line.bottom = line.top + 2;
    }
    pDC->Draw3dRect(&line, global.clrShadow, global.clrHighlight);
}

COLORREF CRXKMVisualManager::OnDrawCaption(CDC* pDC, CRXKMBaseControlBar* /*pBar*/, BOOL bActive,
                                           CRect rectCaption, CRect /*rectButtons*/) {
    // The brush from GetSysColorBrush belongs to the system and must not be deleted.
    FillRect(pDC->GetSafeHdc(), &rectCaption,
             GetSysColorBrush(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    return GetSysColor(COLOR_CAPTIONTEXT);
}

// Maps a button's hit code to an image id; -1 means there is no glyph, and OnDrawCaptionButton
// then draws just the frame. HTMINBUTTON gives an arrow along the axis chosen by bHorz, with
// bState reversing it: bHorz TRUE with bState FALSE yields the right arrow.
int CRXKMVisualManager::CaptionButtonGlyph(UINT nHit, BOOL bHorz, BOOL bState) {
    switch (nHit) {
    case HTMINBUTTON:
        return bHorz ? (bState ? CRXKMMenuImages::IdArowLeft : CRXKMMenuImages::IdArowRight)
                     : (bState ? CRXKMMenuImages::IdArowDown : CRXKMMenuImages::IdArowUp);
    case HTMAXBUTTON:
        return bState ? CRXKMMenuImages::IdPinHorz : CRXKMMenuImages::IdPinVert;
    case HTOBJECT:
    case HTCLOSE:
        return CRXKMMenuImages::IdClose;
    default:
        return -1;
    }
}

// Draws the glyph first and then the frame that fits the button's state. A disabled button gets a
// grey glyph and no frame.
void CRXKMVisualManager::OnDrawCaptionButton(CDC* pDC, CRXKMCaptionButton* pButton, BOOL bHorz,
                                             BOOL bActive, BOOL bState, BOOL bDisabled) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    CRect rect = pButton->GetRect();
    const int glyph = CaptionButtonGlyph(pButton->GetHit(), bHorz, bState);
    // Both flags are needed for the sunken look. A button with m_bPushed but not m_bFocused is
    // still framed as raised.
    const bool pushed = pButton->m_bPushed && pButton->m_bFocused;
    if (glyph >= 0) {
        CPoint origin = GlyphOrigin(rect);
        if (pushed) {
            // The glyph moves one pixel right and down with the sunken frame, which makes the
            // button seem to go in.
            origin.Offset(1, 1);
        }
        const int tint =
            bDisabled ? CRXKMMenuImages::ImageGray
                      : (bActive ? CRXKMMenuImages::ImageWhite : CRXKMMenuImages::ImageBlack);
        CRXKMMenuImages::Draw(pDC, glyph, origin, tint);
    }
    if (bDisabled) {
        return;
    }
    if (pushed) {
        pDC->Draw3dRect(&rect, global.clrDarkShadow, global.clrLight);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, global.clrDarkShadow, global.clrHighlight);
    } else if (!m_bLook2000) {
        // Outside the 2000 look an enabled button always has a double raised frame; in the 2000
        // look it stays flat until it is focused or pushed, and then gets a single thin one.
        pDC->Draw3dRect(&rect, global.clrLight, global.clrDarkShadow);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, global.clrHighlight, global.clrShadow);
    } else if (pButton->m_bFocused || pButton->m_bPushed) {
        pDC->Draw3dRect(&rect, global.clrHighlight, global.clrShadow);
    }
}

// Translates a menu command and toolbar button styles into a DrawFrameControl state. SC_CLOSE with
// TBBS_PRESSED, for example, becomes DFCS_CAPTIONCLOSE with DFCS_PUSHED.
void CRXKMVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand,
                                                UINT nStyle, BOOL /*bHighlight*/) {
    UINT state = 0;
    switch (uiSystemCommand) {
    case SC_MINIMIZE:
        state = DFCS_CAPTIONMIN;
        break;
    case SC_CLOSE:
        state = DFCS_CAPTIONCLOSE;
        break;
    case SC_RESTORE:
        state = DFCS_CAPTIONRESTORE;
        break;
    default:
        // Other commands must leave here: DFCS_CAPTIONCLOSE is itself zero, so an unset state
        // would be drawn as a close button.
        return;
    }
    if (nStyle & TBBS_DISABLED) {
        state |= DFCS_INACTIVE;
    }
    if (nStyle & TBBS_PRESSED) {
        state |= DFCS_PUSHED;
    }
    DrawFrameControl(pDC->GetSafeHdc(), &rect, DFC_CAPTION, state);
}

// SBPS_NOBORDERS wins over SBPS_POPOUT. Without either style the pane looks sunken.
void CRXKMVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CRXKMStatusBar* /*pBar*/,
                                                   CRect rectPane, UINT /*uiID*/, UINT nStyle) {
    if (nStyle & SBPS_NOBORDERS) {
        return;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    if (nStyle & SBPS_POPOUT) {
        pDC->Draw3dRect(&rectPane, global.clrHighlight, global.clrShadow);
    } else {
        pDC->Draw3dRect(&rectPane, global.clrShadow, global.clrHighlight);
    }
}

// Fills the finished share of the pane and, if asked, writes the percentage over it. nProgressCurr
// is expected to lie between 0 and nProgressTotal, because it is not clamped.
void CRXKMVisualManager::OnDrawStatusBarProgress(CDC* pDC, CRXKMStatusBar* /*pStatusBar*/,
                                                 CRect rectProgress, int nProgressTotal,
                                                 int nProgressCurr, COLORREF clrBar,
                                                 COLORREF clrProgressBarDest,
                                                 COLORREF clrProgressText, BOOL bProgressText) {
    // Leaves before the two divisions by nProgressTotal below.
    if (nProgressTotal == 0) {
        return;
    }
    CRect rectComplete = rectProgress;
    // A width of 200 with 30 of 120 done gives 200 * 30 / 120 = 50 pixels. The product is formed
    // in 64 bits since a width of 1000 times a count of 3,000,000 would already overflow an int.
    rectComplete.right =
        rectComplete.left + static_cast<int>(static_cast<long long>(rectProgress.Width()) *
                                             nProgressCurr / nProgressTotal);
    // A destination colour of -1 asks for a plain bar; otherwise the fill runs as a gradient
    // between the two colours.
    if (clrProgressBarDest == static_cast<COLORREF>(-1)) {
        pDC->FillSolidRect(&rectComplete, clrBar);
    } else {
        CRXKMDrawManager dm(*pDC);
        dm.FillGradient(rectComplete, clrBar, clrProgressBarDest, TRUE);
    }
    if (!bProgressText) {
        return;
    }
    CString text;
    // The same 30 of 120 gives 3000 / 120 = 25, shown as 25%; fractions are cut off, so 100%
    // appears only when the count reaches the total.
    text.Format(L"%d%%",
                static_cast<int>(static_cast<long long>(nProgressCurr) * 100 / nProgressTotal));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->SetTextColor(RXKMGetGlobalData().clrText);
    constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    pDC->DrawText(text, &rectProgress, kFormat);
    // Over the filled part the text takes the bar's own text colour.
    pDC->SaveDC();
    // The whole text is drawn a second time at the same place, but clipped to the filled part, so
    // a digit crossing the bar's end changes colour exactly there. RestoreDC then removes the
    // clipping, which would otherwise limit later drawing by the caller.
    pDC->IntersectClipRect(&rectComplete);
    pDC->SetTextColor(clrProgressText == static_cast<COLORREF>(-1)
                          ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                          : clrProgressText);
    pDC->DrawText(text, &rectProgress, kFormat);
    pDC->RestoreDC(-1);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
}

// The grip is the letter "o" of the Marlett symbol font, not a bitmap.
void CRXKMVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CRXKMStatusBar* /*pStatBar*/,
                                                CRect rectSizeBox) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    CFont* oldFont = pDC->SelectObject(&global.fontMarlett);
    const COLORREF oldText = pDC->SetTextColor(global.clrShadow);
    // With this alignment the point passed to ExtTextOut is the bottom right corner of the glyph,
    // which keeps the grip in the corner whatever the size of the box.
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->ExtTextOut(rectSizeBox.right, rectSizeBox.bottom, ETO_CLIPPED, &rectSizeBox, L"o",
                    nullptr);
    pDC->SetBkMode(oldMode);
    pDC->SetTextAlign(oldAlign);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
}

// Paints a flat face with a one-colour frame first, then overdraws the frame according to the
// state. Being dropped takes precedence over being highlighted.
void CRXKMVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled,
                                               BOOL bIsDropped, BOOL bIsHighlighted,
                                               CRXKMToolbarComboBoxButton* /*pButton*/) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    pDC->FillSolidRect(&rect, global.clrFace);
    pDC->Draw3dRect(&rect, global.clrHighlight, global.clrHighlight);
    CPoint origin = GlyphOrigin(rect) + CPoint(1, 1);
    if (bIsDropped) {
        // A dropped button has its frame and arrow shifted together by one pixel. The arrow's
        // origin was computed before the rectangle moved, so it needs its own offset.
        rect.OffsetRect(1, 1);
        origin.Offset(1, 1);
        pDC->Draw3dRect(&rect, global.clrShadow, global.clrHighlight);
    } else if (bIsHighlighted) {
        pDC->Draw3dRect(&rect, global.clrHighlight, global.clrShadow);
    }
    CRXKMMenuImages::Draw(pDC, CRXKMMenuImages::IdArowDown, origin,
                          bDisabled ? CRXKMMenuImages::ImageGray : CRXKMMenuImages::ImageBlack);
}

// An idle combo box gets no border. Otherwise the flat menu look gives a plain dark frame one
// pixel inside rect, and the normal look a sunken frame on rect itself.
void CRXKMVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/,
                                           BOOL bIsDropped, BOOL bIsHighlighted,
                                           CRXKMToolbarComboBoxButton* /*pButton*/) {
    if (!bIsDropped && !bIsHighlighted) {
        return;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    if (m_bMenuFlatLook) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, global.clrDarkShadow, global.clrDarkShadow);
    } else {
        pDC->Draw3dRect(&rect, global.clrShadow, global.clrHighlight);
    }
}

void CRXKMVisualManager::OnDrawSunkenEdge(CDC* pDC, CRect rect, BOOL /*bDisabled*/,
                                          BOOL bIsHighlighted,
                                          CRXKMToolbarEditBoxButton* /*pButton*/) {
    if (bIsHighlighted) {
        DrawEdge(pDC->GetSafeHdc(), &rect, EDGE_SUNKEN, BF_RECT);
    }
}

void CRXKMVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
    pDC->FillRect(&rect, &RXKMGetGlobalData().brFace);
    // Leaves a margin of face colour around the caption strip, two pixels at the sides and one
    // above and below.
    rect.DeflateRect(2, 1);
    pDC->FillSolidRect(&rect, GetSysColor(bIsActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

// Fills just the light background of checked or indeterminate buttons; a show-all button is
// handled apart and reacts only to highlighting.
void CRXKMVisualManager::OnFillButtonInterior(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                                              RXKMBUTTON_STATE state) {
    if (dynamic_cast<CRXKMShowAllButton*>(pButton) != nullptr) {
        if (state == ButtonsIsHighlighted) {
            CRXKMDrawManager dm(*pDC);
            dm.HighlightRect(rect);
        }
        return;
    }
    // No fill in customise mode, for a highlighted button, for an outlook button or for one that
    // is neither checked nor indeterminate.
    if (CRXKMToolBar::IsCustomizeMode() || state == ButtonsIsHighlighted ||
        dynamic_cast<CRXKMOutlookButton*>(pButton) != nullptr ||
        (pButton->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)) == 0) {
        return;
    }
    // The inset keeps the fill away from the button's edge, where OnDrawButtonBorder draws.
    rect.DeflateRect(CRXKMToolBar::m_nInteriorInset, CRXKMToolBar::m_nInteriorInset);
    RXKMFillLightRect(pDC, rect);
}

// Pressed is sunken and highlighted is raised; in other states nothing is drawn. Outlook buttons
// use the darker shadow colour.
void CRXKMVisualManager::OnDrawButtonBorder(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                                            RXKMBUTTON_STATE state) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    const COLORREF dark = dynamic_cast<CRXKMOutlookButton*>(pButton) != nullptr
                              ? global.clrDarkShadow
                              : global.clrShadow;
    if (state == ButtonsIsPressed) {
        pDC->Draw3dRect(&rect, dark, global.clrHighlight);
    } else if (state == ButtonsIsHighlighted) {
        pDC->Draw3dRect(&rect, global.clrHighlight, dark);
    }
}

void CRXKMVisualManager::OnFillHighlightedArea(CDC* pDC, CRXKMToolbarMenuButton* /*pButton*/,
                                               CRect rect, COLORREF* /*pclrText*/) {
    pDC->FillRect(&rect, &RXKMGetGlobalData().brSelection);
}

void CRXKMVisualManager::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed) {
    CRXKMDrawManager dm(*pDC);
    dm.HighlightRect(rectRarelyUsed);
    RXKMGlobalData& global = RXKMGetGlobalData();
    pDC->Draw3dRect(&rectRarelyUsed, global.clrShadow, global.clrHighlight);
}

// Picks the colour in order of precedence: outlook buttons have their own pair, then disabled
// text, then the hot colour, then normal text.
COLORREF CRXKMVisualManager::GetButtonTextColor(CRXKMToolbarButton* pButton,
                                                RXKMBUTTON_STATE state) {
    // In customise mode the disabled style is ignored, and a button counts as disabled when it
    // cannot be edited.
    const BOOL disabled = CRXKMToolBar::IsCustomizeMode()
                              ? !pButton->IsEditable()
                              : (pButton->m_nStyle & TBBS_DISABLED) != 0;
    if (dynamic_cast<CRXKMOutlookButton*>(pButton) != nullptr) {
        return GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW);
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    if (disabled) {
        return global.clrGrayText;
    }
    // A hot colour of -1 means that none was set, so highlighted text keeps the normal colour.
    if (state == ButtonsIsHighlighted && CRXKMToolBar::m_clrTextHot != static_cast<COLORREF>(-1)) {
        return CRXKMToolBar::m_clrTextHot;
    }
    return global.clrText;
}

COLORREF CRXKMVisualManager::GetCaptionBarTextColor(CRXKMCaptionBar* /*pBar*/) {
    return GetSysColor(COLOR_WINDOW);
}

void CRXKMVisualManager::OnFillShortcutPageButton(CDC* pDC, CRect& rect, BOOL /*bIsHighlighted*/,
                                                  BOOL /*bIsPressed*/, COLORREF* pclrText) {
    pDC->FillRect(&rect, &RXKMGetGlobalData().brFace);
    // The caller may pass null if it does not need the text colour.
    if (pclrText != nullptr) {
        *pclrText = RXKMGetGlobalData().clrText;
    }
}

// Neither flag gives one thin raised frame, both give a double sunken one, and exactly one gives a
// double raised one. rect is returned as the space inside: (0, 0, 80, 20) becomes (1, 1, 79, 19)
// with one frame and (2, 2, 78, 18) with two.
void CRXKMVisualManager::OnDrawShortcutPageButtonBorder(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                        BOOL bIsPressed) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    // Each call draws one ring and shrinks rect, so the next call lands directly inside the
    // previous one.
    const auto frame = [&](COLORREF topLeft, COLORREF bottomRight) {
        pDC->Draw3dRect(&rect, topLeft, bottomRight);
        rect.DeflateRect(1, 1);
    };
    if (bIsHighlighted && bIsPressed) {
        frame(global.clrDarkShadow, global.clrFace);
        frame(global.clrShadow, global.clrHighlight);
    } else if (!bIsHighlighted && !bIsPressed) {
        frame(global.clrHighlight, global.clrShadow);
    } else {
        frame(global.clrFace, global.clrDarkShadow);
        frame(global.clrHighlight, global.clrShadow);
    }
}

void CRXKMVisualManager::OnFillFaceRect(CDC* pDC, CRect rect, CRXKMBaseTabWnd* /*pTabWnd*/) {
    pDC->FillRect(&rect, &RXKMGetGlobalData().brFace);
}

// Draws a flat tab as a slanted polygon with its label and returns early; other tabs get a
// three-dimensional outline with cut corners, and DrawTabContent adds image and label. Both paths
// give the caller's text colour back.
void CRXKMVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                   const CRXKMBaseTabWnd* pTabWnd) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    const COLORREF oldText = pDC->GetTextColor();
    const COLORREF tabColor = pTabWnd->GetTabBkColor(iTab);
    const COLORREF textColor = pTabWnd->GetTabTextColor(iTab);
    const bool hasColor = tabColor != static_cast<COLORREF>(-1);
    // A tab's own text and background colours apply only while it is inactive; the active tab
    // keeps the text colour the caller selected. -1 means no own colour.
    if (!bIsActive && textColor != static_cast<COLORREF>(-1)) {
        pDC->SetTextColor(textColor);
    }
    CString label;
    pTabWnd->GetTabLabel(iTab, label);
    // With DT_NOPREFIX an ampersand in the label is shown as it is, not taken as an underline
    // mark.
    const UINT noPrefix = pTabWnd->IsDrawNoPrefix() ? DT_NOPREFIX : 0;
    const bool top = pTabWnd->GetLocation() == CRXKMBaseTabWnd::LOCATION_TOP;

    if (pTabWnd->IsFlatTab()) {
        // The sides slant by half the tab height. At the top, a tab of (0, 0, 100, 20) with a
        // height of 20 has the corners (10, 1), (0, 20), (100, 20) and (90, 1), so its wide side
        // faces the page.
        const int f = pTabWnd->GetTabsHeight() / 2;
        CRect rectLabel = rectTab;
        POINT points[4];
        if (top) {
            points[0] = {rectTab.left + f, rectTab.top + 1};
            points[1] = {rectTab.left, rectTab.bottom};
            points[2] = {rectTab.right, rectTab.bottom};
            points[3] = {rectTab.right - f, rectTab.top + 1};
            rectLabel.left += 2;
            rectLabel.top += 1;
        } else {
            points[0] = {rectTab.left, rectTab.top};
            points[1] = {rectTab.left + f, rectTab.bottom - 1};
            points[2] = {rectTab.right - f, rectTab.bottom - 1};
            points[3] = {rectTab.right, rectTab.top};
            rectLabel.bottom -= 1;
        }
        CBrush tabBrush;
        CBrush* oldBrush = nullptr;
        // Without an own colour the polygon is filled with the brush the caller has selected; the
        // outline uses the caller's pen in both cases.
        if (!bIsActive && hasColor) {
            tabBrush.CreateSolidBrush(tabColor);
            oldBrush = pDC->SelectObject(&tabBrush);
        }
        pDC->Polygon(points, 4);
        if (oldBrush != nullptr) {
            // The brush has to leave the device context before tabBrush is destroyed at the end of
            // this block, as GDI does not delete a selected object.
            pDC->SelectObject(oldBrush);
        }
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(label, &rectLabel, DT_CENTER | DT_VCENTER | DT_SINGLELINE | noPrefix);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldText);
        return;
    }

    // Inactive tabs are two pixels shorter on the side away from the page, so the active one
    // stands out.
    if (!bIsActive) {
        if (top) {
            rectTab.top += 2;
        } else {
            rectTab.bottom -= 2;
        }
        if (hasColor) {
            CRect inner = rectTab;
            // Keeps the coloured fill one pixel inside the outline drawn below.
            inner.DeflateRect(1, 1);
            pDC->FillSolidRect(&inner, tabColor);
        }
    }
    const int e = bIsActive ? 0 : 1;
    const int left = rectTab.left;
    const int right = rectTab.right;
    const int topEdge = rectTab.top;
    const int bottom = rectTab.bottom;
    CPen highlightPen;
    highlightPen.CreatePen(PS_SOLID, 1, global.clrHighlight);
    CPen shadowPen;
    shadowPen.CreatePen(PS_SOLID, 1, global.clrShadow);
    CPen blackPen;
    blackPen.CreateStockObject(BLACK_PEN);
    // Only this first selection returns the caller's pen. It is selected again at the end, before
    // the local pens are destroyed.
    CPen* oldPen = pDC->SelectObject(&blackPen);
    if (top) {
        // One continuous path: up the right side, across the top and down the left. Changing pens
        // does not move the current position, so each piece starts where the last ended. With left
        // 0, right 60 and top 0 it passes (60, 2), (58, 0), (2, 0) and (0, 2), which cuts both
        // corners.
        pDC->MoveTo(right, bottom - e);
        pDC->LineTo(right, topEdge + 2);
        pDC->LineTo(right - 2, topEdge);
        pDC->SelectObject(&highlightPen);
        pDC->LineTo(left + 2, topEdge);
        pDC->LineTo(left, topEdge + 2);
        pDC->LineTo(left, bottom);
        pDC->SelectObject(&shadowPen);
        Line(pDC, right - 1, bottom - e, right - 1, topEdge + 1);
        if (bIsActive) {
            // Three rows past the active tab are painted in the face colour, so that no edge shows
            // between the tab and its page.
            const CRect joint(left, bottom, right - 1, bottom + 3);
            pDC->FillRect(&joint, &global.brFace);
        }
    } else {
        pDC->SelectObject(&highlightPen);
        // Ends at (left, bottom - 2), where the black pen then takes over for the corner, the
        // bottom and the right side.
        Line(pDC, left, topEdge, left, bottom - 2);
        pDC->SelectObject(&blackPen);
        pDC->LineTo(left + 2, bottom);
        pDC->LineTo(right - 2, bottom);
        pDC->LineTo(right, bottom - 2);
        pDC->LineTo(right, topEdge - 1);
        pDC->SelectObject(&shadowPen);
        // The shadow runs one pixel inside the black line and goes on around the corner from the
        // point where this call ends.
        Line(pDC, left + 3, bottom - 1, right - 2, bottom - 1);
        pDC->LineTo(right - 1, bottom - 2);
        pDC->LineTo(right - 1, topEdge - 1);
        if (bIsActive) {
            // The same joint as for a top tab, here in the three rows above.
            const CRect joint(left, topEdge - 3, right - 1, topEdge);
            pDC->FillRect(&joint, &global.brFace);
        }
    }

    // Takes the edges after shortening, so the content is centred in the tab as drawn. It must run
    // before the text colour is restored, because the label uses the tab's colour from the device
    // context.
    DrawTabContent(pDC, CRect(left, topEdge, right, bottom), iTab, bIsActive, pTabWnd);
    pDC->SelectObject(oldPen);
    pDC->SetTextColor(oldText);
}

// Draws the tab's icon or image at the left and the label in the space that remains. An icon
// handle takes precedence over an image list index.
void CRXKMVisualManager::DrawTabContent(CDC* pDC, const CRect& rectTab, int iTab, BOOL bIsActive,
                                        const CRXKMBaseTabWnd* pTabWnd) {
    const int left = rectTab.left;
    const int right = rectTab.right;
    const int topEdge = rectTab.top;
    const int bottom = rectTab.bottom;
    const bool top = pTabWnd->GetLocation() == CRXKMBaseTabWnd::LOCATION_TOP;
    const HICON icon = pTabWnd->GetTabHicon(iTab);
    const UINT image = pTabWnd->GetTabIcon(iTab);
    const CSize imageSize = pTabWnd->GetImageSize();
    // A tab with neither an icon nor an image reserves no width for one.
    const int w = (icon != nullptr || image != static_cast<UINT>(-1)) ? imageSize.cx : 0;
    const int cy = imageSize.cy;
    // A tab too narrow for the margin and its image stays empty, without a label either.
    if (right - left < CRXKMBaseTabWnd::TAB_IMAGE_MARGIN + w) {
        return;
    }
    if (icon != nullptr) {
        int y = topEdge + (bottom - cy - topEdge) / 2;
        // The icon of an active tab at the bottom sits one pixel higher than centred.
        if (bIsActive && !top) {
            --y;
        }
        pDC->DrawState(CPoint(left + CRXKMBaseTabWnd::TAB_IMAGE_MARGIN, y), CSize(w, cy), icon,
                       DSS_NORMAL);
    } else if (pTabWnd->GetImageList() != nullptr && image != static_cast<UINT>(-1)) {
        ImageList_Draw(pTabWnd->GetImageList()->GetSafeHandle(), static_cast<int>(image),
                       pDC->GetSafeHdc(), left + CRXKMBaseTabWnd::TAB_IMAGE_MARGIN,
                       topEdge + (bottom - topEdge - cy) / 2, ILD_TRANSPARENT);
    }
    CString label;
    pTabWnd->GetTabLabel(iTab, label);
    const UINT noPrefix = pTabWnd->IsDrawNoPrefix() ? DT_NOPREFIX : 0;
    // The label begins after a margin, the image and a second margin; without an image both
    // margins remain.
    CRect rectLabel(left + w + 2 * CRXKMBaseTabWnd::TAB_IMAGE_MARGIN, topEdge, right, bottom);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(label, &rectLabel, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | noPrefix);
    pDC->SetBkMode(oldMode);
}

void CRXKMVisualManager::OnFillTabScrollButton(CDC* pDC, CRect rect, CRXKTabButton* /*pButton*/,
                                               CRXKMBaseTabWnd* /*pTabWnd*/) {
    pDC->FillRect(&rect, &RXKMGetGlobalData().brFace);
}

// Draws the border and hands back the interior for the arrow. (0, 0, 16, 16) becomes (2, 2, 14,
// 14) when raised and (4, 4, 14, 14) when pushed, which moves a centred arrow down and right by
// one pixel.
void CRXKMVisualManager::OnDrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CRXKTabButton* pButton,
                                                     UINT uiState, CRXKMBaseTabWnd* /*pTabWnd*/) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    // pButton may be null; bit 0 of uiState then decides alone.
    const bool pushed = (pButton != nullptr && pButton->IsPressed() && pButton->IsHighlighted()) ||
                        (uiState & 1) != 0;
    if (pushed) {
        pDC->Draw3dRect(&rect, global.clrDarkShadow, global.clrHighlight);
        rect.left += 2;
        rect.top += 2;
    } else {
        pDC->Draw3dRect(&rect, global.clrHighlight, global.clrDarkShadow);
    }
    rect.DeflateRect(2, 2);
}

// Returns the text colour that suits the background just filled.
COLORREF CRXKMVisualManager::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    if (bIsSelected) {
        pDC->FillRect(&rect, &global.brSelection);
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    pDC->FillRect(&rect, &global.brFace);
    return global.clrText;
}

COLORREF CRXKMVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption,
                                                    CRXKMMiniFrameWnd* pFrameWnd, BOOL bActive) {
    // A frame that holds a toolbar is given the active caption even when bActive is FALSE. A null
    // frame is allowed.
    const bool active = bActive || (pFrameWnd != nullptr && pFrameWnd->HoldsToolBar());
    FillRect(pDC->GetSafeHdc(), &rectCaption,
             GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    return GetSysColor(COLOR_CAPTIONTEXT);
}

// Three one-pixel rings from the outside in: two raised ones, then one in the plain face colour as
// padding.
void CRXKMVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CRXKMMiniFrameWnd* /*pFrameWnd*/,
                                               CRect rectBorder, CRect /*rectBorderSize*/) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    pDC->Draw3dRect(&rectBorder, global.clrFace, global.clrDarkShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(&rectBorder, global.clrHighlight, global.clrShadow);
    rectBorder.DeflateRect(1, 1);
    pDC->Draw3dRect(&rectBorder, global.clrFace, global.clrFace);
}

// A raised border leaves rect alone, while a flat one moves its left and top edges in by one, so
// (0, 0, 50, 20) becomes (1, 1, 50, 20) for the caller.
void CRXKMVisualManager::OnDrawFlatOrRaisedBorder(CObject* /*pObject*/, CDC* pDC, CRect& rect,
                                                  BOOL bFlat, int /*nValue*/) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    if (!bFlat) {
        pDC->Draw3dRect(&rect, global.clrHighlight, global.clrShadow);
        return;
    }
    pDC->Draw3dRect(&rect, global.clrShadow, global.clrShadow);
    ++rect.left;
    ++rect.top;
}

// Outlines a triangle pointing up or down, with two pens for a light and a dark side. For (0, 0,
// 10, 8) pointing up, the light pen goes (0, 8), (10, 8), (5, 0) and the dark pen returns to (0,
// 8).
void CRXKMVisualManager::OnDrawDashedFrame(CObject* /*pObject*/, CDC* pDC, CRect rect, BOOL bUp) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    CPen light;
    // GDI draws dashes only with pens at most one pixel wide; width 0 gives one pixel under any
    // mapping.
    light.CreatePen(PS_DASH, 0, global.clrHighlight);
    CPen dark;
    dark.CreatePen(PS_DASH, 0, global.clrDarkShadow);
    const int centre = (rect.left + rect.right) / 2;
    CPen* oldPen = pDC->SelectObject(&light);
    if (bUp) {
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->LineTo(centre, rect.top);
        pDC->SelectObject(&dark);
        pDC->LineTo(rect.left, rect.bottom);
    } else {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(centre, rect.bottom);
        pDC->SelectObject(&dark);
        pDC->LineTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.top);
    }
    pDC->SelectObject(oldPen);
}

void CRXKMVisualManager::OnFillWindowBackground(CDC* pDC, CRect rect) {
    FillRect(pDC->GetSafeHdc(), &rect, GetSysColorBrush(COLOR_WINDOW));
}

// Fills the caption, writes the name in bold and, if wanted, adds the collapse button at the
// right. A special group uses the selection colour with window-coloured text.
void CRXKMVisualManager::OnDrawGroupCaption(CDC* pDC, RXKMGroup* pGroup, BOOL bFramedButton,
                                            int /*nValue*/, BOOL bShowButton) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    const CRect rect = pGroup->m_rect;
    pDC->FillSolidRect(&rect, pGroup->m_bIsSpecial ? global.clrSelection : global.clrFace);
    CFont* oldFont = pDC->SelectObject(&global.fontBold);
    const COLORREF oldText =
        pDC->SetTextColor(GetSysColor(pGroup->m_bIsSpecial ? COLOR_WINDOW : COLOR_WINDOWTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    rectText.left += m_nGroupCaptionHorzOffset;
    rectText.top += m_nGroupCaptionVertOffset;
    pDC->DrawText(pGroup->m_strName, &rectText, DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
    // A group without a name gets no button, even if bShowButton is set.
    if (!bShowButton || pGroup->m_strName.IsEmpty()) {
        return;
    }
    const int top = rect.top + (rect.Height() - kGlyphSize) / 2;
    // Places a 9 pixel square at the right edge. For a caption of (0, 0, 200, 25) and an offset of
    // 7, it runs from 184 to 193 across and from 8 to 17 down.
    const CRect button(rect.right - kGlyphSize - m_nGroupCaptionVertOffset, top,
                       rect.right - m_nGroupCaptionVertOffset, top + kGlyphSize);
    if (bFramedButton) {
        pDC->FillSolidRect(&button, global.clrFace);
        pDC->Draw3dRect(&button, GetSysColor(COLOR_WINDOW), global.clrShadow);
    }
    CRXKMMenuImages::Draw(
        pDC, pGroup->m_bIsCollapsed ? CRXKMMenuImages::IdArowUp : CRXKMMenuImages::IdArowDown,
        button.TopLeft(), CRXKMMenuImages::ImageBlack);
}

// Draws the left, bottom and right sides, and the top only when bClosed is set, so that an open
// frame can join what lies above it.
void CRXKMVisualManager::OnDrawItemFrame(CDC* pDC, CRect rect, BOOL bSelected, BOOL bClosed) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, bSelected ? global.clrSelection : global.clrFace);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.top);
    if (bClosed) {
        pDC->LineTo(rect.left, rect.top);
    } else {
        // LineTo leaves out its end pixel, so the line aims one row higher to include the top
        // right corner. In the closed case the top line starts at that corner and covers it.
        pDC->LineTo(rect.right - 1, rect.top - 1);
    }
    pDC->SelectObject(oldPen);
}

// The image goes first because DrawGroupItemImage returns the rectangle left over for the text.
// Underlining needs both m_bHot and bHighlight.
void CRXKMVisualManager::OnDrawImageTextItem(CDC* pDC, RXKMGroupItem* pItem, CImageList* pImages,
                                             BOOL bHighlight, int /*nValue*/) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    CRect rectText = DrawGroupItemImage(pDC, pItem, pImages);
    CFont* oldFont = pDC->SelectObject(pItem->m_bHot && bHighlight ? &global.fontUnderline
                                                                   : &global.fontRegular);
    const COLORREF oldText = pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pItem->m_strName, &rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
}

// Returns the item's whole rectangle when there is no usable image: no list, a list without a
// handle or without images, or a negative icon index. Otherwise the left edge moves past the image
// and the gap, so 10 with a 16 pixel image and a gap of 5 becomes 31.
CRect CRXKMVisualManager::DrawGroupItemImage(CDC* pDC, const RXKMGroupItem* pItem,
                                             CImageList* pImages) const {
    CRect rectText = pItem->m_rect;
    if (pImages != nullptr && pImages->GetSafeHandle() != nullptr && pItem->m_nIcon >= 0 &&
        ImageList_GetImageCount(pImages->GetSafeHandle()) > 0) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
        ImageList_Draw(pImages->GetSafeHandle(), pItem->m_nIcon, pDC->GetSafeHdc(),
                       pItem->m_rect.left, pItem->m_rect.top, ILD_TRANSPARENT);
        rectText.left += cx + m_nImageTextGap;
    }
    return rectText;
}
