/*
 * Draws toolbars, menus, captions, status bars and group panes through UxTheme.dll, which the
 * constructor loads along with three of its functions. OnUpdateSystemColors closes the theme
 * handles and reopens them, and those handles are the state the drawing methods share. A typical
 * method chooses a theme part and state, hands them to DrawTheme, and calls the base class when
 * the handle it depends on is null. Handles are opened per theme class, so one element can be
 * themed while another is not. The WINDOW handle also serves as a plain switch for methods that
 * paint with system colours and draw no theme part.
 */
#include "toolkit/customize/RXKMWinXPVisualManager.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Wnd.h"
#include "platform/base/Library.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMGroupPane.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/customize/RXKMButton.h"
#include "toolkit/docking/RXKMCaptionButton.h"
#include "toolkit/docking/RXKMDockingControlBar.h"

#include <algorithm>

// Creation through the runtime class uses the constructor with its default argument, so such an
// object gets bIsTemporary as FALSE.
IMPLEMENT_DYNCREATE(CRXKMWinXPVisualManager, CRXKMVisualManagerXP)

namespace {

// GetProcAddress gives null for a name the library does not export, and the cast keeps it null, so
// callers can test the pointer. Function must match the export's real signature, as nothing checks
// the cast.
template <typename Function> Function EntryPoint(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(module, name));
}

// Draw3dRect takes one colour for the top and left edges and another for the bottom and right;
// passing the same one twice gives a flat one-pixel frame.
void Frame(CDC* pDC, const CRect& rect, COLORREF color) {
    pDC->Draw3dRect(&rect, color, color);
}

} // namespace

CRXKMWinXPVisualManager::CRXKMWinXPVisualManager(BOOL bIsTemporary)
    : CRXKMVisualManagerXP(bIsTemporary) {
    m_bShadowHighlightedImage = FALSE;
    m_hThemeDLL = LoadLibraryW(L"UxTheme.dll");
    if (m_hThemeDLL != nullptr) {
        // The three pointers have to be filled before the OnUpdateSystemColors call below, which
        // opens no theme while one of them is null.
        m_pfOpenThemeData = EntryPoint<PFNOPENTHEMEDATA>(m_hThemeDLL, "OpenThemeData");
        m_pfCloseThemeData = EntryPoint<PFNCLOSETHEMEDATA>(m_hThemeDLL, "CloseThemeData");
        m_pfDrawThemeBackground =
            EntryPoint<PFNDRAWTHEMEBACKGROUND>(m_hThemeDLL, "DrawThemeBackground");
        // The class is named because virtual dispatch in a constructor stops at this class anyway:
        // an override in a derived class does not run here.
        CRXKMWinXPVisualManager::OnUpdateSystemColors();
    }
    // Group panes keep the classic metrics: the theme parts are laid out for them.
    m_nGroupCaptionHorzOffset = 13;
    m_nGroupCaptionVertOffset = 7;
    m_nImageTextGap = 5;
}

CRXKMWinXPVisualManager::~CRXKMWinXPVisualManager() {
    if (m_hThemeDLL != nullptr) {
        // The handles go first: closing them calls into the library, and m_pfCloseThemeData is not
        // to be used once this object's hold on the library is released.
        CloseThemes();
        FreeLibrary(m_hThemeDLL);
    }
}

// Leaves all ten handles null whether or not they were open, so it can be called repeatedly. A
// handle member added to the class must join this list as well as the table in
// OnUpdateSystemColors, or it would leak at the next refresh.
void CRXKMWinXPVisualManager::CloseThemes() {
    for (HTHEME* theme : {&m_hThemeToolBar, &m_hThemeRebar, &m_hThemeButton, &m_hThemeStatusBar,
                          &m_hThemeWindow, &m_hThemeComboBox, &m_hThemeProgress, &m_hThemeHeader,
                          &m_hThemeScrollBar, &m_hThemeExplorerBar}) {
        if (*theme != nullptr && m_pfCloseThemeData != nullptr) {
            m_pfCloseThemeData(*theme);
        }
        *theme = nullptr;
    }
}

// Runs once from the constructor and again whenever the colours are refreshed. The base part is
// done even without the library, since the fallback drawing relies on the base class.
void CRXKMWinXPVisualManager::OnUpdateSystemColors() {
    CRXKMVisualManagerXP::OnUpdateSystemColors();
    m_bShadowHighlightedImage = TRUE;
    if (m_hThemeDLL == nullptr) {
        return;
    }
    // Open handles are released before new ones overwrite them. This also means the early return
    // below leaves every handle null, which sends the drawing methods to their fallbacks.
    CloseThemes();
    // Without every entry point no theme is ever opened.
    if (m_pfOpenThemeData == nullptr || m_pfCloseThemeData == nullptr ||
        m_pfDrawThemeBackground == nullptr) {
        return;
    }
    // The manager may be built before the main window exists; OpenThemeData accepts a null window.
    CWnd* main = AfxGetMainWnd();
    const HWND hwnd = main != nullptr ? main->GetSafeHwnd() : nullptr;
    const std::pair<const wchar_t*, HTHEME*> classes[] = {
        {L"TOOLBAR", &m_hThemeToolBar},     {L"BUTTON", &m_hThemeButton},
        {L"STATUS", &m_hThemeStatusBar},    {L"WINDOW", &m_hThemeWindow},
        {L"REBAR", &m_hThemeRebar},         {L"COMBOBOX", &m_hThemeComboBox},
        {L"PROGRESS", &m_hThemeProgress},   {L"HEADER", &m_hThemeHeader},
        {L"SCROLLBAR", &m_hThemeScrollBar}, {L"EXPLORERBAR", &m_hThemeExplorerBar},
    };
    // OpenThemeData returns null when it finds no match for the class or visual styles are off.
    // That is stored as it is and affects just the methods using that handle.
    for (const auto& [name, theme] : classes) {
        *theme = m_pfOpenThemeData(hwnd, name);
    }
    // The themed menus shift their checked images as the system's do.
    if (m_hThemeWindow != nullptr) {
        m_bShadowHighlightedImage = FALSE;
    }
}

// The result tells whether there was a handle, not whether the drawing succeeded: what
// DrawThemeBackground returns is dropped. Callers use FALSE as the signal to run the base drawing.
BOOL CRXKMWinXPVisualManager::DrawTheme(HTHEME hTheme, CDC* pDC, int nPart, int nState,
                                        const CRect& rect) const {
    if (hTheme == nullptr) {
        return FALSE;
    }
    // The function pointer needs no test here, because a handle becomes non-null only after all
    // three entry points were found. The null last argument means no clip rectangle, so the whole
    // rect is painted.
    m_pfDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, nState, &rect, nullptr);
    return TRUE;
}

void CRXKMWinXPVisualManager::OnFillBarBackground(CDC* pDC, CRXKMBaseControlBar* pBar,
                                                  CRect rectClient, CRect rectClip, BOOL bNCArea) {
    // Only popup menus get the system menu colour; other bars take the base background even when
    // themed. A null pBar fails the cast and goes to the base too.
    if (m_hThemeWindow != nullptr && dynamic_cast<CRXKMPopupMenuBar*>(pBar) != nullptr) {
        ::FillRect(pDC->GetSafeHdc(), &rectClient, ::GetSysColorBrush(COLOR_MENU));
        return;
    }
    CRXKMVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

void CRXKMWinXPVisualManager::OnDrawDoubleBevel(CDC* pDC, CWnd* pWnd, CRect rect) {
    if (m_hThemeWindow != nullptr) {
        // Skips the direct base class on purpose: with a WINDOW theme the bevel comes from
        // CRXKMVisualManager, without one from CRXKMVisualManagerXP.
        CRXKMVisualManager::OnDrawDoubleBevel(pDC, pWnd, rect);
        return;
    }
    m_bConnectMenuToParent = 1;
    CRXKMVisualManagerXP::OnDrawDoubleBevel(pDC, pWnd, rect);
}

void CRXKMWinXPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz,
                                               CRXKMBaseControlBar* pBar) {
    if (m_hThemeRebar == nullptr) {
        CRXKMVisualManagerXP::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    RXKMGlobalData& global = RXKMGetGlobalData();
    // Both colours are put back at the end, so the caller's device context keeps its text and
    // background colours.
    const COLORREF oldText = pDC->SetTextColor(global.clrShadow);
    const COLORREF oldBk = pDC->SetBkColor(global.clrFace);
    auto* docking = dynamic_cast<CRXKMDockingControlBar*>(pBar);
    // A docking bar's gripper runs across its caption, the other way round.
    const bool vertical = docking != nullptr ? bHorz : !bHorz;
    // With bHorz TRUE a docking bar gets RP_GRIPPERVERT and another bar RP_GRIPPER; with bHorz
    // FALSE it is the reverse.
    DrawTheme(m_hThemeRebar, pDC, vertical ? RP_GRIPPERVERT : RP_GRIPPER, 0, rectGripper);
    // The title has to follow the gripper, which covers the same rectangle and would otherwise be
    // painted over it.
    if (docking != nullptr) {
        DrawDockingBarTitle(pDC, docking, rectGripper, bHorz);
    }
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

void CRXKMWinXPVisualManager::OnDrawSeparator(CDC* pDC, CRXKMBaseControlBar* pBar, CRect rect,
                                              BOOL bIsHoriz) {
    // Tries the theme first and falls back on FALSE, so exactly one of the two drawings is made.
    // Several methods below follow the same pattern.
    if (!DrawTheme(m_hThemeToolBar, pDC, bIsHoriz ? TP_SEPARATOR : TP_SEPARATORVERT, 0, rect)) {
        CRXKMVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
    }
}

void CRXKMWinXPVisualManager::OnDrawCaptionButton(CDC* pDC, CRXKMCaptionButton* pButton, BOOL bHorz,
                                                  BOOL bActive, BOOL bState, BOOL bDisabled) {
    if (m_hThemeButton == nullptr) {
        CRXKMVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bHorz, bActive, bState, bDisabled);
        return;
    }
    const CRect rect = pButton->GetRect();
    // The face colour goes down first because a themed push button can leave its corners
    // transparent, and old pixels would show there.
    pDC->FillRect(&rect, &RXKMGetGlobalData().brFace);
    const BOOL hot = pButton->m_bFocused;
    const BOOL pushed = pButton->m_bPushed;
    // Disabled wins over the rest, and a push counts only while the button is also focused:
    // m_bPushed without m_bFocused gives PBS_NORMAL.
    const int state = bDisabled ? PBS_DISABLED : !hot ? PBS_NORMAL : pushed ? PBS_PRESSED : PBS_HOT;
    DrawTheme(m_hThemeButton, pDC, BP_PUSHBUTTON, state, rect);
    // The glyph alone, as on an idle button of an inactive caption.
    pButton->m_bFocused = FALSE;
    pButton->m_bPushed = FALSE;
    CRXKMVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bHorz, FALSE, bState, bDisabled);
    // The flags were cleared just for the base call. Without this the button would forget that it
    // is hot or pushed, and its next painting would show it idle.
    pButton->m_bFocused = hot;
    pButton->m_bPushed = pushed;
}

void CRXKMWinXPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand,
                                                     UINT nStyle, BOOL bHighlight) {
    if (m_hThemeWindow == nullptr) {
        CRXKMVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle,
                                                     bHighlight);
        return;
    }
    // Only minimize, close and restore have a part here; another command returns without drawing,
    // and does not reach the base class.
    int part = 0;
    switch (uiSystemCommand) {
    case SC_MINIMIZE:
        part = WP_MDIMINBUTTON;
        break;
    case SC_CLOSE:
        part = WP_MDICLOSEBUTTON;
        break;
    case SC_RESTORE:
        part = WP_MDIRESTOREBUTTON;
        break;
    default:
        return;
    }
    // States run 1 normal, 2 highlighted, 3 pressed, 4 disabled. TBBS_PRESSED matters only with
    // bHighlight set, so a pressed button that is not highlighted is drawn with state 1.
    int state = 1;
    if ((nStyle & TBBS_DISABLED) != 0) {
        state = 4;
    } else if (bHighlight) {
        state = (nStyle & TBBS_PRESSED) != 0 ? 3 : 2;
    }
    DrawTheme(m_hThemeWindow, pDC, part, state, rect);
}

void CRXKMWinXPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CRXKMStatusBar* pBar,
                                                        CRect rectPane, UINT uiID, UINT nStyle) {
    if (!DrawTheme(m_hThemeStatusBar, pDC, SP_PANE, 0, rectPane)) {
        CRXKMVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
    }
}

void CRXKMWinXPVisualManager::OnDrawStatusBarProgress(
    CDC* pDC, CRXKMStatusBar* pStatusBar, CRect rectProgress, int nProgressTotal, int nProgressCurr,
    COLORREF clrBar, COLORREF clrProgressBarDest, COLORREF clrProgressText, BOOL bProgressText) {
    // The bar is painted first as the background; the chunk and the text are then laid over it.
    // The colour arguments are used only by the base drawing.
    if (!DrawTheme(m_hThemeProgress, pDC, PP_BAR, 0, rectProgress)) {
        CRXKMVisualManagerXP::OnDrawStatusBarProgress(pDC, pStatusBar, rectProgress, nProgressTotal,
                                                      nProgressCurr, clrBar, clrProgressBarDest,
                                                      clrProgressText, bProgressText);
        return;
    }
    // A zero total would divide by zero below, so the empty bar is left without chunk or text.
    if (nProgressTotal == 0) {
        return;
    }
    CRect chunk = rectProgress;
    chunk.DeflateRect(3, 3);
    // The product is formed in 64 bits since position times width can exceed an int. For a bar 106
    // wide the inset leaves 100, so 30 of 120 gives a chunk of 30 * 100 / 120 = 25 pixels.
    chunk.right = chunk.left + static_cast<int>(static_cast<long long>(nProgressCurr) *
                                                chunk.Width() / nProgressTotal);
    DrawTheme(m_hThemeProgress, pDC, PP_CHUNK, 0, chunk);
    if (!bProgressText) {
        return;
    }
    CString text;
    // Integer division cuts the fraction off: 2 of 3 shows as 66%.
    text.Format(L"%d%%",
                static_cast<int>(static_cast<long long>(nProgressCurr) * 100 / nProgressTotal));
    const COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    // Transparent mode keeps the text from wiping out the bar and chunk behind it.
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, &rectProgress, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}

void CRXKMWinXPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CRXKMStatusBar* pStatBar,
                                                     CRect rectSizeBox) {
    // The size box is a part of the SCROLLBAR class, so it depends on that handle and not on the
    // status bar's.
    if (!DrawTheme(m_hThemeScrollBar, pDC, SBP_SIZEBOX, SZB_RIGHTALIGN, rectSizeBox)) {
        CRXKMVisualManagerXP::OnDrawStatusBarSizeBox(pDC, pStatBar, rectSizeBox);
    }
}

void CRXKMWinXPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled,
                                                    BOOL bIsDropped, BOOL bIsHighlighted,
                                                    CRXKMToolbarComboBoxButton* pButton) {
    // The first true flag decides, in the order disabled, dropped, highlighted: a dropped and
    // highlighted button gets 3, not 2.
    const int state = bDisabled ? 4 : bIsDropped ? 3 : bIsHighlighted ? 2 : 1;
    if (!DrawTheme(m_hThemeComboBox, pDC, CP_DROPDOWNBUTTON, state, rect)) {
        CRXKMVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped,
                                                    bIsHighlighted, pButton);
    }
}

void CRXKMWinXPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled,
                                                BOOL bIsDropped, BOOL bIsHighlighted,
                                                CRXKMToolbarComboBoxButton* pButton) {
    if (m_hThemeWindow == nullptr) {
        CRXKMVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted,
                                                pButton);
        return;
    }
    // An idle combo box gets no border at all when themed. Otherwise the frame sits one pixel
    // inside: a rect of (0, 0, 100, 20) is framed at (1, 1, 99, 19).
    if (bIsDropped || bIsHighlighted) {
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, ::GetSysColor(COLOR_HIGHLIGHT));
    }
}

void CRXKMWinXPVisualManager::OnDrawSunkenEdge(CDC* pDC, CRect rect, BOOL bDisabled,
                                               BOOL bIsHighlighted,
                                               CRXKMToolbarEditBoxButton* pButton) {
    if (m_hThemeWindow == nullptr) {
        CRXKMVisualManagerXP::OnDrawSunkenEdge(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    // As with the combo border, the themed edge appears only on highlight, but here on the rect
    // itself with no inset.
    if (bIsHighlighted) {
        Frame(pDC, rect, ::GetSysColor(COLOR_HIGHLIGHT));
    }
}

void CRXKMWinXPVisualManager::OnFillButtonInterior(CDC* pDC, CRXKMToolbarButton* pButton,
                                                   CRect rect, RXKMBUTTON_STATE state) {
    if (m_hThemeToolBar == nullptr) {
        CRXKMVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    const UINT style = pButton->m_nStyle;
    int themeState = TS_NORMAL;
    // Disabled beats checked, and checked beats pressed. A button both checked and pressed
    // therefore shows TS_HOTCHECKED when highlighted and TS_CHECKED when not, never TS_PRESSED.
    if ((style & TBBS_DISABLED) != 0) {
        themeState = TS_DISABLED;
    } else if ((style & TBBS_CHECKED) != 0) {
        themeState = state == ButtonsIsHighlighted ? TS_HOTCHECKED : TS_CHECKED;
    } else if ((style & TBBS_PRESSED) != 0) {
        themeState = TS_PRESSED;
    } else if (state == ButtonsIsHighlighted) {
        themeState = TS_HOT;
    }
    DrawTheme(m_hThemeToolBar, pDC, TP_BUTTON, themeState, rect);
}

void CRXKMWinXPVisualManager::OnDrawButtonBorder(CDC* pDC, CRXKMToolbarButton* pButton, CRect rect,
                                                 RXKMBUTTON_STATE state) {
    // The theme's button part carries its own border.
    if (m_hThemeToolBar == nullptr) {
        // Tests the same handle as OnFillButtonInterior, and the two must stay in step: otherwise
        // a button could get two borders or none.
        CRXKMVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
    }
}

void CRXKMWinXPVisualManager::OnFillHighlightedArea(CDC* pDC, CRXKMToolbarMenuButton* pButton,
                                                    CRect rect, COLORREF* pclrText) {
    // The themed case passes over the direct base class, as in OnDrawDoubleBevel. Either way
    // pclrText is handed on for the base to deal with.
    if (m_hThemeWindow != nullptr) {
        CRXKMVisualManager::OnFillHighlightedArea(pDC, pButton, rect, pclrText);
    } else {
        CRXKMVisualManagerXP::OnFillHighlightedArea(pDC, pButton, rect, pclrText);
    }
}

COLORREF CRXKMWinXPVisualManager::OnFillCommandsListBackground(CDC* pDC, CRect rect,
                                                               BOOL bIsSelected) {
    if (m_hThemeWindow == nullptr) {
        return CRXKMVisualManagerXP::OnFillCommandsListBackground(pDC, rect, bIsSelected);
    }
    ::FillRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_MENU));
    // The caller gets the text colour that belongs with the menu background just filled.
    return ::GetSysColor(COLOR_MENUTEXT);
}

CSize CRXKMWinXPVisualManager::GetButtonExtraBorder() const {
    // Depends on the WINDOW handle, so the answer can change after OnUpdateSystemColors; a size
    // worked out from it earlier may then be out of date.
    return m_hThemeWindow != nullptr ? CSize(2, 2) : CSize(0, 0);
}

void CRXKMWinXPVisualManager::OnDrawFlatOrRaisedBorder(CObject* pObject, CDC* pDC, CRect& rect,
                                                       BOOL bFlat, int nValue) {
    // A flat item takes state 3 whatever nValue is; nValue only chooses between 2 and 1 for one
    // that is not flat.
    const int state = bFlat ? 3 : (nValue != 0 ? 2 : 1);
    if (!DrawTheme(m_hThemeHeader, pDC, HP_HEADERITEM, state, rect)) {
        CRXKMVisualManagerXP::OnDrawFlatOrRaisedBorder(pObject, pDC, rect, bFlat, nValue);
    }
}

void CRXKMWinXPVisualManager::OnDrawDashedFrame(CObject* pObject, CDC* pDC, CRect rect, BOOL bUp) {
    if (m_hThemeHeader == nullptr) {
        CRXKMVisualManagerXP::OnDrawDashedFrame(pObject, pDC, rect, bUp);
        return;
    }
    // When themed this fills a solid triangle, not a frame. For a rect of (0, 0, 10, 6) with bUp
    // set the corners are (0, 6), (5, 0) and (10, 6); without bUp it points down.
    const int centre = (rect.left + rect.right) / 2;
    POINT points[3];
    if (bUp) {
        points[0] = {rect.left, rect.bottom};
        points[1] = {centre, rect.top};
        points[2] = {rect.right, rect.bottom};
    } else {
        points[0] = {rect.left, rect.top};
        points[1] = {centre, rect.bottom};
        points[2] = {rect.right, rect.top};
    }
    CBrush brush(::GetSysColor(COLOR_BTNSHADOW));
    CBrush* oldBrush = pDC->SelectObject(&brush);
    // The null pen drops the outline, so Polygon paints the brush colour alone.
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(points, 3);
    pDC->SelectObject(oldPen);
    // The old brush must be back in the device context before the local one is destroyed at the
    // end of the method.
    pDC->SelectObject(oldBrush);
}

void CRXKMWinXPVisualManager::OnFillWindowBackground(CDC* pDC, CRect rect) {
    if (!DrawTheme(m_hThemeExplorerBar, pDC, EBP_HEADERBACKGROUND, 0, rect)) {
        CRXKMVisualManagerXP::OnFillWindowBackground(pDC, rect);
    }
}

void CRXKMWinXPVisualManager::OnDrawGroupCaption(CDC* pDC, RXKMGroup* pGroup, BOOL bFramedButton,
                                                 int nValue, BOOL bShowButton) {
    if (m_hThemeExplorerBar == nullptr) {
        CRXKMVisualManagerXP::OnDrawGroupCaption(pDC, pGroup, bFramedButton, nValue, FALSE);
        return;
    }
    // A group without a name gets neither caption nor button when themed.
    if (pGroup->m_strName.IsEmpty()) {
        return;
    }
    const CRect rect = pGroup->m_rect;
    const BOOL special = pGroup->m_bIsSpecial;
    DrawTheme(m_hThemeExplorerBar, pDC, special ? EBP_SPECIALGROUPHEAD : EBP_NORMALGROUPHEAD, 0,
              rect);
    // The text goes on after the head it stands on, in the window colour for a special group and
    // the highlight colour for a normal one.
    DrawGroupCaptionText(pDC, pGroup, ::GetSysColor(special ? COLOR_WINDOW : COLOR_HIGHLIGHT));
    if (!bShowButton) {
        return;
    }
    // The button is a square at the right end, as wide as the caption is high: a caption from 0 to
    // 200 and 24 high puts it at 176 to 200. On a caption narrower than its height, std::max stops
    // it at the left edge.
    const CRect button(std::max<LONG>(rect.right - rect.Height(), rect.left), rect.top, rect.right,
                       rect.bottom);
    // The part shows what a click would do: a collapsed group gets the expand button, an open one
    // the collapse button.
    int part = 0;
    if (special) {
        part = pGroup->m_bIsCollapsed ? EBP_SPECIALGROUPEXPAND : EBP_SPECIALGROUPCOLLAPSE;
    } else {
        part = pGroup->m_bIsCollapsed ? EBP_NORMALGROUPEXPAND : EBP_NORMALGROUPCOLLAPSE;
    }
    DrawTheme(m_hThemeExplorerBar, pDC, part, bFramedButton ? 2 : 1, button);
}

void CRXKMWinXPVisualManager::OnDrawExtra2(CDC* pDC, CRect rect, int bSpecial, int nValue) {
    if (!DrawTheme(m_hThemeExplorerBar, pDC,
                   bSpecial ? EBP_SPECIALGROUPBACKGROUND : EBP_NORMALGROUPBACKGROUND, 0, rect)) {
        CRXKMVisualManagerXP::OnDrawExtra2(pDC, rect, bSpecial, nValue);
    }
}

void CRXKMWinXPVisualManager::OnDrawItemFrame(CDC* pDC, CRect rect, BOOL bSelected, BOOL bClosed) {
    if (!bClosed) {
        return;
    }
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    // Selecting the old pen back releases the local one before its destructor deletes it.
    pDC->SelectObject(oldPen);
}

void CRXKMWinXPVisualManager::OnDrawImageTextItem(CDC* pDC, RXKMGroupItem* pItem,
                                                  CImageList* pImages, BOOL bHighlight,
                                                  int /*nValue*/) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    // The image is drawn first, and the rectangle returned is where the text goes.
    CRect rectText = DrawGroupItemImage(pDC, pItem, pImages);
    // The underline needs both m_bHot and bHighlight, while the highlight colour below needs
    // m_bHot alone, so a hot item can be coloured without being underlined.
    CFont* oldFont = pDC->SelectObject(pItem->m_bHot && bHighlight ? &global.fontUnderline
                                                                   : &global.fontRegular);
    const COLORREF oldText =
        pDC->SetTextColor(::GetSysColor(pItem->m_bHot ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pItem->m_strName, &rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(oldFont);
}

BOOL CRXKMWinXPVisualManager::OnFillButtonFace(CRXKMButton* pButton, CDC* pDC, CRect rect,
                                               COLORREF* pclrText) {
    if (m_hThemeButton == nullptr) {
        // This fallback is a virtual call on the object itself, so a derived class can change the
        // plain face too.
        OnFillShortcutPageButton(pDC, rect, FALSE, FALSE, pclrText);
        return TRUE;
    }
    // rect is a copy, so growing it leaves the caller's unchanged: (10, 10, 50, 30) is painted as
    // (9, 9, 51, 31).
    rect.InflateRect(1, 1);
    pDC->FillRect(&rect, &RXKMGetGlobalData().brFace);
    // Pushed shows only while highlighted; enabled and checked states are not looked at here,
    // unlike in OnDrawPushButton.
    const int state = !pButton->IsHighlighted() ? PBS_NORMAL
                      : pButton->IsPushed()     ? PBS_PRESSED
                                                : PBS_HOT;
    DrawTheme(m_hThemeButton, pDC, BP_PUSHBUTTON, state, rect);
    return TRUE;
}

BOOL CRXKMWinXPVisualManager::OnDrawPushButton(CDC* pDC, CRect rect, CRXKMButton* pButton,
                                               UINT /*uiState*/) {
    if (m_hThemeButton == nullptr) {
        // FALSE tells the caller that nothing was painted and the face is still to be drawn.
        return FALSE;
    }
    pDC->FillRect(&rect, &RXKMGetGlobalData().brFace);
    int state = PBS_NORMAL;
    if (!pButton->IsWindowEnabled()) {
        state = PBS_DISABLED;
    } else if ((pButton->IsPushed() && pButton->IsHighlighted()) || pButton->GetCheck() != 0) {
        state = PBS_PRESSED;
    } else if (pButton->IsHighlighted()) {
        state = PBS_HOT;
    }
    DrawTheme(m_hThemeButton, pDC, BP_PUSHBUTTON, state, rect);
    return TRUE;
}
