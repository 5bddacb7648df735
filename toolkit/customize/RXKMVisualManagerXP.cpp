/*
 * Draws bars, menus, captions, combo boxes, tabs and group panes in a flat look whose colours are
 * derived from the system colours. OnUpdateSystemColors computes the colour members and builds the
 * brushes and the separator pen from them; the drawing methods read these shared members, so it
 * has to run first, and the constructor sees to that. The two gripper brushes hold only a pattern
 * and are made on first use by CreatePatternBrushes. Several cases without a look of their own
 * here go to CRXKMVisualManager. Methods that select a pen, brush or font into the device context
 * put the old one back before they return.
 */
#include "toolkit/customize/RXKMVisualManagerXP.h"

#include "platform/afx/Dc.h"
#include "platform/afx/ImageList.h"
#include "platform/gdi/ImageList.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMGroupPane.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/customize/RXKMColorBar.h"
#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMCaptionButton.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMOutlookBarPane.h"
#include "toolkit/docking/RXKMOutlookButton.h"
#include "toolkit/docking/RXKTabButton.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CRXKMVisualManagerXP, CRXKMVisualManager)

namespace {

// Side in pixels of the square menu glyphs, used both to centre them and to size the button of a
// group caption.
constexpr int kGlyphSize = 9;

// Each channel scaled by its own factor, as ScaleColorFactor scales all three by one.
COLORREF ScaleChannels(COLORREF color, double red, double green, double blue) {
    return RGB(CRXKMDrawManager::ScaleChannel(GetRValue(color), red),
               CRXKMDrawManager::ScaleChannel(GetGValue(color), green),
               CRXKMDrawManager::ScaleChannel(GetBValue(color), blue));
}

// (a + n × b) / (n + 1) per channel, in integers.
COLORREF Mix(COLORREF a, COLORREF b, int n) {
    // With n = 2, x = 200 and y = 245 a channel becomes (200 + 490) / 3 = 230. A larger n pulls
    // the result towards b, and the division drops any fraction.
    const auto channel = [n](int x, int y) { return (x + n * y) / (n + 1); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

void Frame(CDC* pDC, const CRect& rect, COLORREF color) {
    // The same colour on both sides turns the 3D rectangle into a plain outline one pixel wide,
    // lying inside rect.
    pDC->Draw3dRect(&rect, color, color);
}

void DrawGlyph(CDC* pDC, int glyph, const CRect& rect, int tint) {
    // In a rectangle 21 pixels wide the glyph starts (21 - 9) / 2 = 6 pixels from the left. The
    // rectangle only places the glyph; it doesn't clip it.
    const CPoint origin(rect.left + (rect.Width() - kGlyphSize) / 2,
                        rect.top + (rect.Height() - kGlyphSize) / 2);
    CRXKMMenuImages::Draw(pDC, glyph, origin, tint);
}

int MenuImageWidth() {
    return CRXKMToolBar::GetMenuImageSize().cx;
}

} // namespace

CRXKMVisualManagerXP::CRXKMVisualManagerXP(BOOL bIsTemporary) : CRXKMVisualManager(bIsTemporary) {
    m_bLook2000 = TRUE;
    m_nMenuShadowDepth = 4;
    m_bMenuFlatLook = TRUE;
    m_bShadowHighlightedImage = TRUE;
    m_bEmbossDisabledImage = FALSE;
    m_bFadeInactiveImage = TRUE;
    m_nGroupCaptionHorzOffset = 0;
    m_nGroupCaptionVertOffset = 0;
    m_nImageTextGap = 5;
    // A virtual call in a constructor doesn't reach an override in a derived class, and the
    // qualified name makes that plain. A derived class with its own colours has to set them from
    // its own constructor.
    CRXKMVisualManagerXP::OnUpdateSystemColors();
}

CRXKMVisualManagerXP::~CRXKMVisualManagerXP() {
    // Deleted separately because DeleteColorObjects leaves these two alone: they carry no colour,
    // so they stay valid when the system colours change.
    m_brGripperHorz.DeleteObject();
    m_brGripperVert.DeleteObject();
    DeleteColorObjects();
}

// Frees the objects but keeps the members ready for another Create call. Deleting one that was
// never created does nothing, so the first pass from the constructor is harmless.
void CRXKMVisualManagerXP::DeleteColorObjects() {
    for (CBrush* brush : {&m_brBarFace, &m_brMenuLight, &m_brSoftFace, &m_brHighlight,
                          &m_brHighlightDn, &m_brHighlightChecked, &m_brFrame}) {
        brush->DeleteObject();
    }
    m_penSeparator.DeleteObject();
}

void CRXKMVisualManagerXP::OnUpdateSystemColors() {
    // The old brushes and pen must go first, since the Create calls at the end need members with
    // no GDI object attached.
    DeleteColorObjects();
    RXKMGlobalData& global = RXKMGetGlobalData();
    const COLORREF face = global.clrFace;
    const COLORREF shadow = global.clrShadow;
    const COLORREF darkShadow = global.clrDarkShadow;
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = global.clrSelection;

    if (global.bitsPerPixel > 8) {
        // A white window colour gives about 249, 248 and 247: a near-white with slightly less blue
        // than red.
        m_clrMenuLight = ScaleChannels(window, 0.976, 0.973, 0.969);
        double hue = 0;
        double saturation = 0;
        double luminance = 0;
        CRXKMDrawManager::RgbToHls(face, &hue, &saturation, &luminance);
        double softLuminance = 0;
        double softSaturation = 0;
        // Both branches move the luminance halfway to white: 0.8 becomes 0.8 + 0.2 × 0.5 = 0.9 in
        // one and (0.8 + 1) × 0.5 = 0.9 in the other. They differ in saturation, where a weak one
        // gains a fixed 0.1 and a stronger one is doubled, up to 1.
        if (saturation < 0.1) {
            softLuminance = std::min(luminance + (1.0 - luminance) * 0.5, 1.0);
            // A grey face stays grey; a faintly coloured one gains a little colour.
            softSaturation = saturation == 0 ? 0 : std::min(saturation + 0.1, 1.0);
        } else {
            softLuminance = std::min((luminance + 1.0) * 0.5, 1.0);
            softSaturation = std::min(saturation * 2.0, 1.0);
        }
        m_clrSoftFace = CRXKMDrawManager::HlsToRgb(hue, softLuminance, softSaturation);
        // Three percent more luminance than the face, capped at 1: 0.98 × 1.03 would give 1.0094
        // and is cut to 1.
        m_clrBarFace = CRXKMDrawManager::HlsToRgb(hue, std::min(luminance * 1.03, 1.0), saturation);
        m_clrInactiveTabText = CRXKMDrawManager::HlsToRgb(hue, luminance * 0.4, saturation);
        // One part selection colour to two parts m_clrMenuLight, which therefore has to be set
        // before this. The checked colour below takes five parts and lies closer to the menu
        // colour, while the pressed colour is scaled from this one.
        m_clrHighlight =
            CRXKMDrawManager::ScaleColorPercent(Mix(highlight, m_clrMenuLight, 2), 110);
        m_clrHighlightDn = CRXKMDrawManager::ScaleColorFactor(m_clrHighlight, 0.87);
        m_clrHighlightChecked =
            CRXKMDrawManager::ScaleColorPercent(Mix(highlight, m_clrMenuLight, 5), 100);
        m_clrSeparator = CRXKMDrawManager::ScaleColorFactor(face, 0.86);
        m_clrPaneBorder = shadow;
        m_clrMenuBorder = CRXKMDrawManager::ScaleColorPercent(face, 55);
        m_clrFrame = CRXKMDrawManager::ScaleColorFactor(shadow, 0.85);
        m_clrGripper = CRXKMDrawManager::ScaleColorPercent(shadow, 110);
    } else {
        // Too few colours to mix: every member takes a plain system colour.
        m_clrMenuLight = window;
        m_clrBarFace = m_clrHighlight = m_clrHighlightDn = m_clrSoftFace = face;
        m_clrHighlightChecked = window;
        m_clrInactiveTabText = darkShadow;
        m_clrGripper = m_clrPaneBorder = m_clrSeparator = m_clrFrame = shadow;
        m_clrMenuBorder = darkShadow;
    }
    // A brush keeps the colour it was created with, so these calls come after both branches have
    // set the colour members; changing a member later doesn't change its brush.
    m_brBarFace.CreateSolidBrush(m_clrBarFace);
    m_brMenuLight.CreateSolidBrush(m_clrMenuLight);
    m_brSoftFace.CreateSolidBrush(m_clrSoftFace);
    m_brHighlight.CreateSolidBrush(m_clrHighlight);
    m_brHighlightDn.CreateSolidBrush(m_clrHighlightDn);
    m_brHighlightChecked.CreateSolidBrush(m_clrHighlightChecked);
    m_brFrame.CreateSolidBrush(m_clrFrame);
    m_penSeparator.CreatePen(PS_SOLID, 1, m_clrSeparator);
    m_clrMenuItemBorder = ::GetSysColor(COLOR_HIGHLIGHT);
}

COLORREF CRXKMVisualManagerXP::TextOnHighlightFill() const {
    // One channel at or below 128 is enough for white text: a fill of (200, 210, 240) gets black,
    // one of (100, 210, 240) gets white.
    const bool dark = GetRValue(m_clrHighlight) <= 128 || GetGValue(m_clrHighlight) <= 128 ||
                      GetBValue(m_clrHighlight) <= 128;
    return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// The parent window decides: a menu button inside a popup menu's bar is an item, while the same
// kind of button on a toolbar is drawn as a button. Null gives FALSE.
BOOL CRXKMVisualManagerXP::IsMenuItem(const CRXKMToolbarButton* pButton) {
    const auto* menuButton = dynamic_cast<const CRXKMToolbarMenuButton*>(pButton);
    return menuButton != nullptr &&
           dynamic_cast<CRXKMPopupMenuBar*>(menuButton->GetParentWnd()) != nullptr;
}

void CRXKMVisualManagerXP::CreatePatternBrushes() {
    // Both brushes are made in the same pass, so testing one is enough.
    if (m_brGripperHorz.GetSafeHandle() != nullptr) {
        return;
    }
    // Rows of a monochrome bitmap are padded to 16 bits.
    BYTE horizontal[16] = {};
    BYTE vertical[16] = {};
    for (int row = 0; row < 8; ++row) {
        // Only the first byte of each two-byte row carries pixels. Full and empty rows in turn
        // give horizontal lines, while 0xAA, alternate bits in every row, gives vertical ones.
        // When such a brush paints, 0 bits take the device context's text colour and 1 bits its
        // background colour, so callers set both first.
        horizontal[row * 2] = row % 2 == 0 ? 0xFF : 0x00;
        vertical[row * 2] = 0xAA;
    }
    CBitmap bitmap;
    bitmap.CreateBitmap(8, 8, 1, 1, horizontal);
    m_brGripperHorz.CreatePatternBrush(&bitmap);
    // The brush has its own copy of the pattern, so the bitmap can be deleted and the object used
    // again for the second one.
    bitmap.DeleteObject();
    bitmap.CreateBitmap(8, 8, 1, 1, vertical);
    m_brGripperVert.CreatePatternBrush(&bitmap);
}

// Stretches the button's rectangle 4 pixels towards its open menu: with a menu below, a bottom
// edge at 24 moves to 28. Without a popup the rectangle stays as it is. Fill and border both use
// this, so they grow alike.
void CRXKMVisualManagerXP::ExtendButtonRectToMenu(CRXKMToolbarMenuButton* pMenuButton,
                                                  CRect& rect) {
    const CRXKMPopupMenu* popup = pMenuButton->GetPopupMenu();
    if (popup == nullptr) {
        return;
    }
    switch (popup->GetDropDirection()) {
    case CRXKMPopupMenu::DROP_DIRECTION_BOTTOM:
        rect.bottom += 4;
        break;
    case CRXKMPopupMenu::DROP_DIRECTION_TOP:
        rect.top -= 4;
        break;
    case CRXKMPopupMenu::DROP_DIRECTION_RIGHT:
        rect.right += 4;
        break;
    case CRXKMPopupMenu::DROP_DIRECTION_LEFT:
        rect.left -= 4;
        break;
    default:
        break;
    }
}

void CRXKMVisualManagerXP::OnFillBarBackground(CDC* pDC, CRXKMBaseControlBar* pBar,
                                               CRect rectClient, CRect rectClip, BOOL bNCArea) {
    // An empty clip rectangle stands for the whole client area.
    if (rectClip.IsRectEmpty()) {
        rectClip = rectClient;
    }
    // Shortcut-bar pages of this toolkit always paint their own background.
    if (dynamic_cast<CRXKMMenuBar*>(pBar) != nullptr ||
        dynamic_cast<CRXKMOutlookBarPane*>(pBar) != nullptr) {
        CRXKMVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // The order of these type tests matters, because a bar can match more than one of them. The
    // colour bar is tested before the popup menu bar so that it doesn't get an image column.
    if (const auto* colorBar = dynamic_cast<CRXKMColorBar*>(pBar)) {
        // A torn-off colour bar is a toolbar; inside a popup it is part of the menu.
        pDC->FillRect(&rectClip, colorBar->IsTearOff() ? &m_brBarFace : &m_brMenuLight);
        return;
    }
    if (dynamic_cast<CRXKMPopupMenuBar*>(pBar) != nullptr) {
        pDC->FillRect(&rectClip, &m_brMenuLight);
        CRect band = rectClient;
        // The image column on the left: images 16 wide with a margin of 3 make it 16 + 6 + 1 = 23
        // pixels wide. It is painted over the light fill at full client height.
        band.right = band.left + MenuImageWidth() + 2 * GetMenuImageMargin() + 1;
        pDC->FillRect(&band, &m_brBarFace);
        return;
    }
    if (dynamic_cast<CRXKMToolBar*>(pBar) != nullptr) {
        pDC->FillRect(&rectClip, &m_brBarFace);
        return;
    }
    if (dynamic_cast<CRXKMAutoHideDockBar*>(pBar) != nullptr) {
        pDC->FillRect(&rectClip, &m_brSoftFace);
        return;
    }
    CRXKMVisualManager::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

// rect is passed by reference and loses a pixel on each side that is drawn, so the caller gets
// back the area inside the border. With all four sides, 100 by 30 becomes 98 by 28.
void CRXKMVisualManagerXP::OnDrawBarBorder(CDC* pDC, CRXKMBaseControlBar* pBar, CRect& rect) {
    const DWORD style = pBar->GetBarStyle();
    const COLORREF face = RXKMGetGlobalData().clrFace;
    // FillSolidRect changes the background colour of the device context, so the old one is kept
    // here and restored at the end.
    const COLORREF oldBk = pDC->GetBkColor();
    if (style & CBRS_BORDER_LEFT) {
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), face);
        ++rect.left;
    }
    if (style & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, face);
        ++rect.top;
    }
    if (style & CBRS_BORDER_RIGHT) {
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), face);
        --rect.right;
    }
    if (style & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, face);
        --rect.bottom;
    }
    pDC->SetBkColor(oldBk);
}

void CRXKMVisualManagerXP::OnDrawDoubleBevel(CDC* pDC, CWnd* pWnd, CRect rect) {
    const int width = rect.Width();
    const int height = rect.Height();
    Frame(pDC, rect, m_clrMenuBorder);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    Frame(pDC, inner, m_clrMenuLight);
    // The image band reaches the border.
    const CRect band(rect.left + 1, rect.top + 1, rect.left + 2, rect.top + height - 2);
    pDC->FillRect(&band, &m_brBarFace);

    if (CRXKMToolBar::IsCustomizeMode() || !m_bConnectMenuToParent) {
        return;
    }
    const auto* popup = dynamic_cast<CRXKMPopupMenu*>(pWnd);
    CRXKMToolbarMenuButton* button = popup != nullptr ? popup->GetParentButton() : nullptr;
    // The border stays closed for a submenu, whose parent button is itself a menu item, and for a
    // popup that isn't attached to its button.
    if (button == nullptr || IsMenuItem(button) || !button->IsPopupAttached()) {
        return;
    }
    // The gap replaces the border where the menu touches its button, so both read as one.
    const int bw = button->GetRect().Width();
    const int bh = button->GetRect().Height();
    // The gap is set relative to the menu's corner and moved into place by OffsetRect. For a
    // button 60 wide with its menu below, it covers x from 1 up to 58 in the top row, so the
    // corner pixel of the border remains.
    CRect gap;
    switch (popup->GetDropDirection()) {
    case CRXKMPopupMenu::DROP_DIRECTION_BOTTOM:
        gap.SetRect(1, 0, bw - 2, 1);
        break;
    case CRXKMPopupMenu::DROP_DIRECTION_TOP:
        gap.SetRect(1, height - 1, bw - 2, height);
        break;
    case CRXKMPopupMenu::DROP_DIRECTION_RIGHT:
        gap.SetRect(0, 1, 1, bh - 2);
        break;
    case CRXKMPopupMenu::DROP_DIRECTION_LEFT:
        gap.SetRect(width - 1, 1, width, bh - 2);
        break;
    default:
        return;
    }
    gap.OffsetRect(rect.TopLeft());
    pDC->FillRect(&gap, &m_brBarFace);
}

void CRXKMVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                                            CRXKMBaseControlBar* pBar) {
    CreatePatternBrushes();
    RXKMGlobalData& global = RXKMGetGlobalData();
    auto* docking = dynamic_cast<CRXKMDockingControlBar*>(pBar);
    CRect strip = rectGripper;
    bool verticalStrip = false;
    if (docking != nullptr) {
        // A docking bar's gripper fills the whole rectangle apart from 4 pixels at the left and
        // right; its title is then written over the lines.
        strip.DeflateRect(4, 0);
        verticalStrip = !bHorz;
    } else if (bHorz) {
        // A horizontal bar gets an upright strip three pixels wide: a centre at 10 gives 9 up to
        // 12. It is then shortened by 5 pixels at the top and bottom.
        const int centre = strip.CenterPoint().x;
        strip.left = centre - 1;
        strip.right = centre + 2;
        strip.DeflateRect(0, 5);
        verticalStrip = true;
    } else {
        const int centre = strip.CenterPoint().y;
        strip.top = centre - 1;
        strip.bottom = centre + 2;
        strip.DeflateRect(5, 0);
    }
    const bool onFace = docking != nullptr || dynamic_cast<CRXKMMenuBar*>(pBar) != nullptr;
    // The text colour paints the pattern's lines and the background colour the spaces between
    // them, which therefore have to match the surface the gripper lies on.
    const COLORREF oldText = pDC->SetTextColor(m_clrGripper);
    const COLORREF oldBk = pDC->SetBkColor(onFace ? global.clrFace : m_clrBarFace);
    // m_brGripperHorz draws horizontal lines. On a toolbar's upright strip they lie across it; on
    // a docking bar with bHorz false they run in the direction of the title.
    pDC->FillRect(&strip, verticalStrip ? &m_brGripperHorz : &m_brGripperVert);

    if (docking != nullptr) {
        DrawDockingBarTitle(pDC, docking, rectGripper, bHorz);
    }
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

void CRXKMVisualManagerXP::DrawDockingBarTitle(CDC* pDC, CRXKMBaseControlBar* pBar,
                                               const CRect& rectGripper, BOOL bHorz) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    CString title;
    pBar->GetWindowText(title);
    // The text is drawn opaque over the gripper's lines, so the added spaces leave a clear gap on
    // both sides of it.
    title = L" " + title + L" ";
    CFont* oldFont = pDC->SelectObject(global.GetBarFont(!bHorz));
    const COLORREF oldBk = pDC->SetBkColor(global.clrFace);
    const COLORREF oldText = pDC->SetTextColor(global.clrText);
    const int oldMode = pDC->SetBkMode(OPAQUE);
    const int textHeight = pDC->GetTextExtent(L"Ag", 2).cy;
    // With bHorz false the title is written horizontally and centred in height: a gripper 20 high
    // with text 13 high starts it (20 - 13 - 1) / 2 = 3 pixels down.
    if (!bHorz) {
        pDC->ExtTextOut(rectGripper.left,
                        rectGripper.top + (rectGripper.Height() - textHeight - 1) / 2, 0, nullptr,
                        title, nullptr);
    } else {
        // The vertical font writes upwards from its origin.
        pDC->ExtTextOut(rectGripper.right - (rectGripper.Width() - textHeight + 1) / 2,
                        rectGripper.top, 0, nullptr, title, nullptr);
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBk);
    pDC->SelectObject(oldFont);
}

void CRXKMVisualManagerXP::OnDrawSeparator(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rect,
                                           BOOL bIsHoriz) {
    CPen* oldPen = pDC->SelectObject(&m_penSeparator);
    // bIsHoriz describes the bar, not the line: on a horizontal bar the separator is upright.
    if (bIsHoriz) {
        const int x = (rect.left + rect.right) / 2;
        pDC->MoveTo(x, rect.top);
        pDC->LineTo(x, rect.bottom - 1);
    } else {
        const int y = (rect.top + rect.bottom) / 2;
        int left = rect.left;
        int right = rect.right;
        if (dynamic_cast<CRXKMPopupMenuBar*>(pBar) != nullptr &&
            dynamic_cast<CRXKMColorBar*>(pBar) == nullptr) {
            // In a menu the line starts right of the image column, 16 + 3 + 1 = 20 pixels in for
            // images 16 wide and a margin of 3. The large right end lets it run until the device
            // context clips it. A colour bar keeps the ends it was given.
            left = rect.left + MenuImageWidth() + GetMenuImageMargin() + 1;
            right = 32767;
        }
        pDC->MoveTo(left, y);
        pDC->LineTo(right, y);
    }
    pDC->SelectObject(oldPen);
}

COLORREF CRXKMVisualManagerXP::OnDrawCaption(CDC* pDC, CRXKMBaseControlBar* /*pBar*/, BOOL bActive,
                                             CRect rectCaption, CRect /*rectButtons*/) {
    CBrush brush;
    brush.CreateSysColorBrush(bActive ? COLOR_ACTIVECAPTION : COLOR_BTNFACE);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, ::GetSysColor(bActive ? COLOR_3DLIGHT : COLOR_BTNSHADOW));
    if (bActive) {
        // An active caption is drawn one pixel wider on the left and right than the rectangle
        // given.
        rectCaption.InflateRect(1, 0);
    }
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->RoundRect(rectCaption.left, rectCaption.top, rectCaption.right, rectCaption.bottom, 2, 2);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    // The text colour is chosen by the same flag as the fill, so the caller can write the title in
    // it on either background.
    return ::GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_BTNTEXT);
}

void CRXKMVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CRXKMCaptionButton* pButton, BOOL bHorz,
                                               BOOL bActive, BOOL bState, BOOL bDisabled) {
    const CRect rect = pButton->GetRect();
    const bool hot = pButton->m_bFocused != FALSE;
    const bool pushed = pButton->m_bPushed != FALSE;
    int tint = CRXKMMenuImages::ImageBlack;
    // Hot and pushed together give the darker fill with a white glyph; one of them alone gives the
    // lighter fill with a black glyph. With neither, nothing is filled, and the glyph is white
    // only on an active caption.
    if (hot && pushed) {
        pDC->FillRect(&rect, &m_brHighlightDn);
        tint = CRXKMMenuImages::ImageWhite;
    } else if (hot || pushed) {
        pDC->FillRect(&rect, &m_brHighlight);
    } else if (bActive) {
        tint = CRXKMMenuImages::ImageWhite;
    }
    // Comes after the state tests because it replaces the tint they chose; the fill stays.
    if (bDisabled) {
        tint = CRXKMMenuImages::ImageGray;
    }
    const int glyph = CaptionButtonGlyph(pButton->GetHit(), bHorz, bState);
    // A negative glyph means this button has no image; fill and frame are still drawn.
    if (glyph >= 0) {
        DrawGlyph(pDC, glyph, rect, tint);
    }
    if (hot || pushed) {
        Frame(pDC, rect, ::GetSysColor(COLOR_3DDKSHADOW));
    }
}

void CRXKMVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand,
                                                  UINT nStyle, BOOL bHighlight) {
    int glyph = -1;
    switch (uiSystemCommand) {
    case SC_MINIMIZE:
        glyph = CRXKMMenuImages::IdMinimize;
        break;
    case SC_CLOSE:
        glyph = CRXKMMenuImages::IdClose;
        break;
    case SC_RESTORE:
        glyph = CRXKMMenuImages::IdRestore;
        break;
    default:
        // Commands other than these three draw nothing, not even the highlight.
        return;
    }
    const bool disabled = (nStyle & TBBS_DISABLED) != 0;
    // A disabled button ignores bHighlight and shows just its grey glyph.
    const bool highlighted = bHighlight && !disabled;
    if (highlighted) {
        pDC->FillRect(&rect, (nStyle & TBBS_PRESSED) != 0 ? &m_brHighlightDn : &m_brHighlight);
        Frame(pDC, rect, m_clrMenuItemBorder);
    }
    DrawGlyph(pDC, glyph, rect,
              disabled      ? CRXKMMenuImages::ImageGray
              : highlighted ? CRXKMMenuImages::ImageWhite
                            : CRXKMMenuImages::ImageBlack);
}

void CRXKMVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CRXKMStatusBar* /*pBar*/,
                                                     CRect rectPane, UINT /*uiID*/, UINT nStyle) {
    if (nStyle & SBPS_NOBORDERS) {
        return;
    }
    if (nStyle & SBPS_POPOUT) {
        CRXKMDrawManager(*pDC).HighlightRect(rectPane, -1);
    }
    // Drawn after the pop-out highlight so that the border keeps its exact colour.
    Frame(pDC, rectPane, m_clrPaneBorder);
}

void CRXKMVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled,
                                                 BOOL bIsDropped, BOOL bIsHighlighted,
                                                 CRXKMToolbarComboBoxButton* /*pButton*/) {
    if (bIsDropped || bIsHighlighted) {
        // Dropped wins over highlighted when both are set.
        pDC->FillRect(&rect, bIsDropped ? &m_brHighlightDn : &m_brHighlight);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, m_clrMenuItemBorder);
        CPen* oldPen = pDC->SelectObject(&pen);
        // Only the left edge is drawn here, parting the button from the field. OnDrawComboBorder
        // frames the whole control in the same colour and the same states.
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->SelectObject(oldPen);
    } else {
        RXKMGlobalData& global = RXKMGetGlobalData();
        pDC->FillSolidRect(&rect, global.clrFace);
        Frame(pDC, rect, global.clrHighlight);
    }
    CRect glyph = rect;
    // Moves the centred arrow one pixel right and down.
    glyph.OffsetRect(1, 1);
    DrawGlyph(pDC, CRXKMMenuImages::IdArowDown, glyph,
              bDisabled                      ? CRXKMMenuImages::ImageGray
              : bIsDropped && bIsHighlighted ? CRXKMMenuImages::ImageWhite
                                             : CRXKMMenuImages::ImageBlack);
}

void CRXKMVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/,
                                             BOOL bIsDropped, BOOL bIsHighlighted,
                                             CRXKMToolbarComboBoxButton* /*pButton*/) {
    if (bIsDropped || bIsHighlighted) {
        // The frame lies one pixel inside the control; in the normal state none is drawn.
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, m_clrMenuItemBorder);
    }
}

void CRXKMVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
    CreatePatternBrushes();
    pDC->FillRect(&rect, &m_brMenuLight);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    pDC->FillRect(&inner, bIsActive ? &m_brHighlight : &m_brBarFace);

    const int doubleImage = 2 * MenuImageWidth();
    // The grip is twice as wide as a menu image: 16 gives 32. A doubled width of 18 or less is
    // replaced by 20.
    const int width = doubleImage > 18 ? doubleImage : 20;
    // The right edge is a placeholder until the next line sets it from the left, which keeps the
    // width exact whatever the rounding of the centre.
    CRect grip(rect.CenterPoint().x - width / 2, rect.top, 0, rect.bottom);
    grip.right = grip.left + width;
    grip.DeflateRect(0, bIsActive ? 2 : 1);
    const COLORREF oldText =
        pDC->SetTextColor(::GetSysColor(bIsActive ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW));
    // The spaces between the grip's lines take the colour of the inner fill, so that only the
    // lines stand out.
    const COLORREF oldBk = pDC->SetBkColor(bIsActive ? m_clrHighlight : m_clrBarFace);
    pDC->FillRect(&grip, &m_brGripperHorz);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
    if (bIsActive) {
        Frame(pDC, rect, ::GetSysColor(COLOR_3DDKSHADOW));
    }
}

void CRXKMVisualManagerXP::OnFillButtonInterior(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                                                RXKMBUTTON_STATE state) {
    if ((state != ButtonsIsPressed && state != ButtonsIsHighlighted) ||
        CRXKMToolBar::IsCustomizeMode()) {
        return;
    }
    const BOOL menuItem = IsMenuItem(pButton);
    // OnDrawButtonBorder trims the rectangle under the same condition; the two must stay alike, or
    // fill and frame would no longer line up.
    if (!menuItem || state != ButtonsIsHighlighted) {
        --rect.right;
        --rect.bottom;
    }
    // The choices from here on override one another, so their order counts: pressed, then an open
    // menu, then a check, then a disabled menu button. A checked and highlighted button whose menu
    // is open starts with a highlight brush, turns to the bar face and ends with m_brHighlightDn.
    CBrush* brush =
        (pButton->m_nStyle & TBBS_PRESSED) != 0 && !menuItem ? &m_brHighlightDn : &m_brHighlight;
    auto* menuButton = dynamic_cast<CRXKMToolbarMenuButton*>(pButton);
    if (menuButton != nullptr && !menuItem && menuButton->IsDroppedDown()) {
        ExtendButtonRectToMenu(menuButton, rect);
        brush = &m_brBarFace;
    }
    const bool checked = (pButton->m_nStyle & TBBS_CHECKED) != 0;
    if (checked) {
        brush = state == ButtonsIsHighlighted ? &m_brHighlightDn : &m_brHighlightChecked;
    }
    if (menuButton != nullptr && (pButton->m_nStyle & TBBS_DISABLED) != 0) {
        brush = &m_brMenuLight;
    }
    // An unchecked fill stays inside the frame's one-pixel line; a checked one covers the full
    // rectangle, and the border is drawn separately.
    if (!checked) {
        rect.DeflateRect(1, 1);
    }
    pDC->FillRect(&rect, brush);
}

void CRXKMVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                                              RXKMBUTTON_STATE state) {
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted) {
        return;
    }
    const BOOL menuItem = IsMenuItem(pButton);
    if (!menuItem || state != ButtonsIsHighlighted) {
        --rect.right;
        --rect.bottom;
    }
    COLORREF color = m_clrMenuItemBorder;
    auto* menuButton = dynamic_cast<CRXKMToolbarMenuButton*>(pButton);
    CRXKMPopupMenu* popup = menuButton != nullptr ? menuButton->GetPopupMenu() : nullptr;
    // The popup object can exist without a visible window, so both the handle and the visibility
    // are tested before the button is drawn as joined to its menu.
    if (!menuItem && popup != nullptr && popup->GetSafeHwnd() != nullptr &&
        popup->IsWindowVisible()) {
        color = m_clrMenuBorder;
        ExtendButtonRectToMenu(menuButton, rect);
        // The shadow is drawn before the frame, so the border stays on top of it. It needs more
        // than 8 bits per pixel and is left out in customise mode.
        if (CRXKMToolBar::m_bMenuShadows && !CRXKMToolBar::IsCustomizeMode() &&
            RXKMGetGlobalData().bitsPerPixel > 8) {
            CRXKMDrawManager(*pDC).DrawShadow(rect, 4, 100, 75);
        }
    }
    if (menuItem && (pButton->m_nStyle & TBBS_CHECKED) != 0) {
        ++rect.bottom;
    }
    Frame(pDC, rect, color);
}

void CRXKMVisualManagerXP::OnFillHighlightedArea(CDC* pDC, CRXKMToolbarMenuButton* pButton,
                                                 CRect rect, COLORREF* pclrText) {
    const bool disabled = (pButton->m_nStyle & TBBS_DISABLED) != 0;
    CBrush* brush = disabled ? &m_brMenuLight : &m_brHighlight;
    pDC->FillRect(&rect, brush);
    Frame(pDC, rect, m_clrMenuItemBorder);
    const int margin = GetMenuImageMargin();
    if (IsMenuItem(pButton) && rect.left > margin - 1) {
        // The image column of an item whose highlight starts right of it is highlighted too.
        CRect image(MenuImageWidth() + 2 * margin - 1, rect.top, rect.left + 1, rect.bottom);
        if ((pButton->m_nStyle & TBBS_CHECKED) != 0) {
            // For a checked item the image part starts a pixel further right.
            ++image.left;
        }
        // With images 16 wide and a margin of 3 the image part starts at 16 + 6 - 1 = 21, so it is
        // drawn only if the item's highlight begins at 21 or beyond, or 22 for a checked item.
        if (image.left < image.right) {
            Frame(pDC, image, m_clrMenuItemBorder);
            // Only the top and bottom are pulled in. The fill therefore covers the upright sides
            // of this frame and the left side of the main one, and the two parts join without a
            // line between them.
            image.DeflateRect(0, 1);
            pDC->FillRect(&image, brush);
        }
    }
    // A caller that doesn't need the text colour may pass null.
    if (pclrText != nullptr) {
        *pclrText = disabled ? ::GetSysColor(COLOR_GRAYTEXT) : TextOnHighlightFill();
    }
}

void CRXKMVisualManagerXP::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rectRarelyUsed) {
    // Covers the image column that OnFillBarBackground paints in a menu, plus one pixel on its
    // left: with images 16 wide, a margin of 3 and a left edge of 0 it runs from -1 to 23.
    const CRect band(rectRarelyUsed.left - 1, rectRarelyUsed.top,
                     rectRarelyUsed.left + MenuImageWidth() + 2 * GetMenuImageMargin() + 1,
                     rectRarelyUsed.bottom);
    CRXKMDrawManager(*pDC).HighlightRect(band, 94);
}

COLORREF CRXKMVisualManagerXP::GetButtonTextColor(CRXKMToolbarButton* pButton,
                                                  RXKMBUTTON_STATE state) {
    if (dynamic_cast<CRXKMOutlookButton*>(pButton) != nullptr) {
        // In customise mode the disabled style doesn't count; the button is grey when it can't be
        // edited.
        const BOOL disabled = CRXKMToolBar::IsCustomizeMode()
                                  ? !pButton->IsEditable()
                                  : (pButton->m_nStyle & TBBS_DISABLED) != 0;
        return ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    }
    // These are the states in which OnFillButtonInterior normally uses its darker fill, so the
    // text takes the system's colour for selected text.
    if (state == ButtonsIsHighlighted && (pButton->m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0) {
        return ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    return CRXKMVisualManager::GetButtonTextColor(pButton, state);
}

void CRXKMVisualManagerXP::OnFillFaceRect(CDC* pDC, CRect rect, CRXKMBaseTabWnd* pTabWnd) {
    // Only flat tabs get the soft face colour; a call without a tab window goes to the base class
    // too.
    if (pTabWnd == nullptr || !pTabWnd->IsFlatTab()) {
        CRXKMVisualManager::OnFillFaceRect(pDC, rect, pTabWnd);
        return;
    }
    pDC->FillRect(&rect, &m_brSoftFace);
}

void CRXKMVisualManagerXP::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                     const CRXKMBaseTabWnd* pTabWnd) {
    // pTabWnd is used without a test, so unlike in OnFillFaceRect it must not be null.
    if (!pTabWnd->IsFlatTab()) {
        CRXKMVisualManager::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    CPen shadowPen;
    shadowPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen textPen;
    textPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    CPen highlightPen;
    highlightPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* oldPen = pDC->SelectObject(&shadowPen);
    const int left = rectTab.left;
    const int top = rectTab.top;
    const int right = rectTab.right;
    const int bottom = rectTab.bottom;
    // The dividing line at the right edge is left out before the active tab, which draws its own
    // left edge there: with tab 2 active, tab 1 has no line.
    if (iTab + 1 != pTabWnd->GetActiveTab()) {
        pDC->MoveTo(right, top + 3);
        pDC->LineTo(right, bottom - 3);
    }
    const bool tabsOnTop = pTabWnd->GetLocation() == CRXKMBaseTabWnd::LOCATION_TOP;
    if (bIsActive) {
        if (tabsOnTop) {
            // The fill goes one row past the bottom and no line is drawn there, so the active tab
            // opens into the page below it.
            const CRect fill(left + 1, top, right, bottom + 1);
            pDC->FillRect(&fill, &global.brFace);
            pDC->SelectObject(&textPen);
            pDC->MoveTo(right, bottom);
            pDC->LineTo(right, top - 1);
            pDC->SelectObject(&highlightPen);
            pDC->MoveTo(right - 1, top);
            pDC->LineTo(left, top);
            pDC->LineTo(left, bottom + 1);
        } else {
            // With tabs at the bottom the page lies above, so the fill reaches up past the top
            // edge: one row if the window draws a frame, two if not.
            const CRect fill(left, top - (pTabWnd->IsDrawFrame() ? 1 : 2), right, bottom);
            pDC->FillRect(&fill, &global.brFace);
            pDC->SelectObject(&textPen);
            pDC->MoveTo(right, top - 1);
            pDC->LineTo(right, bottom);
            pDC->LineTo(left, bottom);
            pDC->SelectObject(&highlightPen);
            pDC->MoveTo(left, bottom);
            pDC->LineTo(left, top - 1);
        }
    }
    // The old pen goes back before the local pens are destroyed, since a GDI object should not be
    // deleted while it is selected.
    pDC->SelectObject(oldPen);
    const COLORREF oldText =
        pDC->SetTextColor(bIsActive ? ::GetSysColor(COLOR_BTNTEXT) : m_clrInactiveTabText);
    DrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd);
    pDC->SetTextColor(oldText);
}

void CRXKMVisualManagerXP::OnFillTabScrollButton(CDC* pDC, CRect rect, CRXKTabButton* pButton,
                                                 CRXKMBaseTabWnd* pTabWnd) {
    // On flat tabs the fill is the same in every state; there OnDrawTabScrollButtonBorder alone
    // shows hot and pushed.
    if (pTabWnd != nullptr && pTabWnd->IsFlatTab()) {
        pDC->FillRect(&rect, &m_brSoftFace);
        return;
    }
    if (pButton != nullptr && pButton->IsHighlighted()) {
        pDC->FillRect(&rect, pButton->IsPressed() ? &m_brHighlightDn : &m_brHighlight);
    } else {
        pDC->FillRect(&rect, &RXKMGetGlobalData().brFace);
    }
}

void CRXKMVisualManagerXP::OnDrawTabScrollButtonBorder(CDC* pDC, CRect& rect,
                                                       CRXKTabButton* pButton, UINT /*uiState*/,
                                                       CRXKMBaseTabWnd* pTabWnd) {
    const bool hot = pButton != nullptr && pButton->IsHighlighted();
    const bool pushed = pButton != nullptr && pButton->IsPressed();
    const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
    // Tabs that aren't flat get a plain dark frame in either state, since their fill already
    // changes.
    if (pTabWnd == nullptr || !pTabWnd->IsFlatTab()) {
        if (hot || pushed) {
            Frame(pDC, rect, dark);
        }
        return;
    }
    // Either state alone puts the gripper colour at the top left and the dark one at the bottom
    // right, which looks raised. Both together swap the colours, and the button looks sunk.
    if (hot != pushed) {
        pDC->Draw3dRect(&rect, m_clrGripper, dark);
    } else if (hot && pushed) {
        pDC->Draw3dRect(&rect, dark, m_clrGripper);
    }
}

COLORREF CRXKMVisualManagerXP::OnFillCommandsListBackground(CDC* pDC, CRect rect,
                                                            BOOL bIsSelected) {
    if (bIsSelected) {
        // A selected row is filled from x = 0, whatever left edge was passed in.
        rect.left = 0;
        pDC->FillRect(&rect, &m_brHighlight);
        return TextOnHighlightFill();
    }
    pDC->FillRect(&rect, &m_brMenuLight);
    CRect band = rect;
    // The image column: images 16 wide with a margin of 3 give 16 + 3 + 2 = 21 pixels.
    band.right =
        band.left + CRXKMToolBar::GetImages()->GetImageSize().cx + GetMenuImageMargin() + 2;
    pDC->FillRect(&band, &m_brBarFace);
    return RXKMGetGlobalData().clrText;
}

COLORREF CRXKMVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption,
                                                      CRXKMMiniFrameWnd* pFrameWnd, BOOL bActive) {
    // A mini frame that holds a toolbar has the same caption whether it is active or not; for
    // others bActive picks the system colour.
    if (pFrameWnd != nullptr && pFrameWnd->HoldsToolBar()) {
        pDC->FillRect(&rectCaption, &m_brFrame);
    } else {
        ::FillRect(pDC->GetSafeHdc(), &rectCaption,
                   ::GetSysColorBrush(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    return ::GetSysColor(COLOR_CAPTIONTEXT);
}

void CRXKMVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CRXKMMiniFrameWnd* /*pFrameWnd*/,
                                                 CRect rectBorder, CRect rectBorderSize) {
    // Paints the four sides of a border. shortBy cuts both ends of each strip: 0 covers the
    // corners, while 1 leaves the corner pixels in the colour painted before.
    const auto strips = [pDC](const CRect& rect, const CRect& widths, int shortBy, CBrush* brush) {
        const CRect left(rect.left, rect.top + shortBy, rect.left + widths.left,
                         rect.bottom - shortBy);
        const CRect right(rect.right - widths.right, rect.top + shortBy, rect.right,
                          rect.bottom - shortBy);
        const CRect top(rect.left + shortBy, rect.top, rect.right - shortBy, rect.top + widths.top);
        const CRect bottom(rect.left + shortBy, rect.bottom - widths.bottom, rect.right - shortBy,
                           rect.bottom);
        for (const CRect* strip : {&left, &right, &top, &bottom}) {
            pDC->FillRect(strip, brush);
        }
    };
    strips(rectBorder, rectBorderSize, 0, &m_brFrame);
    // Inside a two-pixel outline the border is face coloured; its strips stay inside the
    // border widths.
    rectBorder.DeflateRect(2, 2);
    // The inner widths are what the outline leaves over: a border of 4 gets 2 pixels of face
    // colour, and one of 1 gets 0 instead of -1, so its strip is empty.
    const CRect inner(
        std::max<LONG>(rectBorderSize.left - 2, 0), std::max<LONG>(rectBorderSize.top - 2, 0),
        std::max<LONG>(rectBorderSize.right - 2, 0), std::max<LONG>(rectBorderSize.bottom - 2, 0));
    strips(rectBorder, inner, 1, &RXKMGetGlobalData().brFace);
}

void CRXKMVisualManagerXP::OnDrawGroupCaption(CDC* pDC, RXKMGroup* pGroup, BOOL bFramedButton,
                                              int /*nValue*/, BOOL bShowButton) {
    const CRect rect = pGroup->m_rect;
    DrawGroupCaptionText(pDC, pGroup, ::GetSysColor(COLOR_WINDOWTEXT));
    if (!bShowButton || pGroup->m_strName.IsEmpty()) {
        return;
    }
    // The button is a glyph-sized square in the lower right corner, inside the room
    // DrawGroupCaptionText keeps free when the caption is at least that high.
    const CRect button(rect.right - kGlyphSize, rect.bottom - kGlyphSize, rect.right, rect.bottom);
    if (bFramedButton) {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHT));
        CPen* oldPen = pDC->SelectObject(&pen);
        CBrush* oldBrush = pDC->SelectObject(&m_brHighlight);
        pDC->Rectangle(&button);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    }
    CRXKMMenuImages::Draw(
        pDC, pGroup->m_bIsCollapsed ? CRXKMMenuImages::IdArowDown : CRXKMMenuImages::IdArowUp,
        button.TopLeft(), CRXKMMenuImages::ImageBlack);
}

void CRXKMVisualManagerXP::DrawGroupCaptionText(CDC* pDC, const RXKMGroup* pGroup,
                                                COLORREF color) const {
    const CRect rect = pGroup->m_rect;
    CFont* oldFont = pDC->SelectObject(&RXKMGetGlobalData().fontBold);
    const COLORREF oldText = pDC->SetTextColor(color);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // The text ends one caption height before the right edge, whether a button is shown or not: a
    // caption 200 by 20 leaves x from 180 on free.
    CRect rectText(rect.left + m_nGroupCaptionHorzOffset, rect.top + m_nGroupCaptionVertOffset,
                   rect.right - rect.Height(), rect.bottom);
    pDC->DrawText(pGroup->m_strName, &rectText, DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
}

void CRXKMVisualManagerXP::OnDrawExtra2(CDC* pDC, CRect rect, int /*bSpecial*/, int /*nValue*/) {
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(oldPen);
}

// Group items get no frame in this look, and the base class isn't called.
void CRXKMVisualManagerXP::OnDrawItemFrame(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSelected*/,
                                           BOOL /*bClosed*/) {}

void CRXKMVisualManagerXP::OnDrawImageTextItem(CDC* pDC, RXKMGroupItem* pItem, CImageList* pImages,
                                               BOOL bHighlight, int /*nValue*/) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    // The image has to be drawn first, because the call answers the rectangle left for the text.
    CRect rectText = DrawGroupItemImage(pDC, pItem, pImages);
    // The underline needs both m_bHot and bHighlight, while the blue colour below depends on
    // m_bHot alone.
    CFont* oldFont = pDC->SelectObject(pItem->m_bHot && bHighlight ? &global.fontUnderline
                                                                   : &global.fontRegular);
    // Read in every case, so that the restore at the end is right even when the colour was not
    // changed.
    const COLORREF oldText = pDC->GetTextColor();
    if (pItem->m_bHot) {
        pDC->SetTextColor(RGB(0, 0, 255));
    }
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pItem->m_strName, &rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
}
