/*
 * Lays out, paints and operates a tab window in three looks: 3D tabs that shrink to fit, 3D tabs
 * that scroll, and flat tabs, which may share their strip with a horizontal scroll bar.
 * RecalcLayout is the centre: it divides the client area into strip, buttons and window area, and
 * then has the tab rectangles and the scroll offset worked out from that, in this order. Painting,
 * hit tests and scrolling read the results, so a change of size, font or visibility has to go
 * through it again. Activation swaps the shown window, while the shared scroll bar mirrors the
 * active window's own horizontal range.
 */
#include "toolkit/docking/RXKMTabWnd.h"

#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/Menu.h"
#include "platform/afx/PaintDc.h"
#include "platform/afx/View.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMTabInfo.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CRXKMTabWnd, CRXKMBaseTabWnd)

BEGIN_MESSAGE_MAP(CRXKMTabWnd, CRXKMBaseTabWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_SETCURSOR()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
ON_WM_HSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

// A scroll forwarded to the active window is under way: its echo is not forwarded again.
bool g_bInForwardedScroll = false;

// Pixels between the last tab and the shared scroll bar, where the user drags to divide the strip.
constexpr int kSplitterWidth = 5;

} // namespace

CRXKMTabWnd::~CRXKMTabWnd() = default;

// ---- Creation

BOOL CRXKMTabWnd::Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID,
                         Location location, BOOL bCloseBtn) {
    // The flags are set before the window is made, because OnCreate chooses buttons, fonts and
    // tool tip by them.
    m_bFlat = style == STYLE_FLAT || style == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bSharedScroll = style == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bScroll = style != STYLE_3D;
    m_bCloseBtn = bCloseBtn;
    m_location = location;
    m_bAutoDestroyWindow = TRUE;
    // Flat tabs have their own bold font for the active tab, so the setting for 3D tabs stays off.
    if (m_bFlat) {
        m_bIsActiveTabBold = FALSE;
    }
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        rect, pParentWnd, nID);
}

int CRXKMTabWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMBaseTabWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    m_DropTarget.Register(this);
    if (m_bScroll) {
        struct ButtonKind {
            CRXKTabButton* button;
            bool flatOnly;
            int flatGlyph;
            int glyph3d;
            int repeat;
        };
        // The order here becomes the order of m_lstButtons and so the order from left to right on
        // the strip. Flat tabs get all five buttons, 3D tabs only the three that are not flatOnly,
        // which is why the missing 3D glyphs of -1 are not reached.
        const ButtonKind kinds[] = {
            {&m_btnScrollFirst, true, CRXKMMenuImages::IdArowFirst, -1, 0},
            {&m_btnScrollLeft, false, CRXKMMenuImages::IdArowLeftLarge,
             CRXKMMenuImages::IdArowLeftTab3d, 50},
            {&m_btnScrollRight, false, CRXKMMenuImages::IdArowRightLarge,
             CRXKMMenuImages::IdArowRightTab3d, 50},
            {&m_btnScrollLast, true, CRXKMMenuImages::IdArowLast, -1, 0},
            {&m_btnClose, false, CRXKMMenuImages::IdClose, CRXKMMenuImages::IdClose, 0},
        };
        for (const ButtonKind& kind : kinds) {
            if (kind.flatOnly && !m_bFlat) {
                continue;
            }
            // The close button is created even when it is not wanted; RecalcLayout then gives it
            // an empty rectangle.
            if (!kind.button->Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                                     static_cast<UINT>(-1))) {
                // Returning -1 makes the creation of the whole tab window fail.
                return -1;
            }
            kind.button->SetStdImage(m_bFlat ? kind.flatGlyph : kind.glyph3d);
            kind.button->m_nFlatStyle = CRXKMButton::BUTTONSTYLE_FLAT;
            kind.button->SetAutoRepeatDelay(kind.repeat);
            m_lstButtons.push_back(kind.button);
        }
        if (!m_bFlat) {
            const auto tip = [](CRXKTabButton& button, UINT id) {
                CString text;
                text.LoadString(id);
                button.SetTooltip(text);
            };
            tip(m_btnClose, IDS_RXKBARRES_CLOSEBAR);
            tip(m_btnScrollLeft, IDS_RXKBARRES_SCROLL_LEFT);
            tip(m_btnScrollRight, IDS_RXKBARRES_SCROLL_RIGHT);
        }
    }
    if (m_bSharedScroll) {
        m_wndScrollWnd.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this,
                              static_cast<UINT>(-1));
    }
    if (m_bFlat) {
        m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
    } else if (!m_bScroll) {
        // Only 3D tabs that do not scroll are shortened to fit, so only they need tips with the
        // full label.
        m_ToolTip.Create(this, TTS_ALWAYSTIP);
        m_ToolTip.Activate(TRUE);
        m_ToolTip.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetTabsHeight();
    return 0;
}

void CRXKMTabWnd::OnDestroy() {
    m_brActiveTab.DeleteObject();
    if (m_ToolTip.GetSafeHwnd() != nullptr) {
        m_ToolTip.DestroyWindow();
    }
    CRXKMBaseTabWnd::OnDestroy();
}

void CRXKMTabWnd::SetHideWhenNoTabs(BOOL bHide) {
    m_bHideNoTabs = bHide;
    // Before the window exists only the flag is kept, and the first layout takes it into account.
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

void CRXKMTabWnd::SetActiveTabBoldFont(BOOL bIsBold) {
    // Asking for bold on flat tabs is ignored, not refused.
    m_bIsActiveTabBold = bIsBold && !m_bFlat;
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

void CRXKMTabWnd::HideSingleTab(BOOL bHide) {
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

BOOL CRXKMTabWnd::SetImageList(HIMAGELIST hImageList) {
    // Flat tabs take no images, and FALSE tells the caller so.
    return m_bFlat ? FALSE : CRXKMBaseTabWnd::SetImageList(hImageList);
}

BOOL CRXKMTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp) {
    return m_bFlat ? FALSE : CRXKMBaseTabWnd::SetImageList(uiID, cx, clrTransp);
}

// ---- Sizes

void CRXKMTabWnd::SetTabsHeight() {
    if (!m_bFlat) {
        CRXKMBaseTabWnd::SetTabsHeight();
        return;
    }
    // The strip follows the system's scroll bar height, since a shared bar has to fit in it: 17
    // gives 19.
    m_nTabsHeight = ::GetSystemMetrics(SM_CYHSCROLL) + 2;
    // The largest "Arial" that fits the strip, from the size of the default font down.
    LOGFONTW lf{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    std::wcsncpy(lf.lfFaceName, L"Arial", LF_FACESIZE - 1);
    for (;;) {
        // The font of the previous round is freed before the next one is created in the same
        // object.
        m_fntTabs.DeleteObject();
        m_fntTabs.CreateFontIndirect(&lf);
        // Before the window exists the desktop's device context serves for measuring.
        CClientDC dc(GetSafeHwnd() != nullptr ? this : CWnd::GetDesktopWindow());
        CFont* old = dc.SelectObject(&m_fntTabs);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        // The font must be out of the device context before the next round deletes it, because GDI
        // does not delete a selected font properly.
        dc.SelectObject(old);
        // A strip of 19 accepts a text height of up to 17. A height that has reached 0 also ends
        // the loop, so it cannot run for ever.
        if (m_nTabsHeight >= tm.tmHeight + 2 || lf.lfHeight == 0) {
            break;
        }
        // Either sign moves one step towards 0, for example from -11 to -10, because a negative
        // height asks for a character height and a positive one for a cell height.
        lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    }
    // The bold font is made from the size just found, so both fonts belong to the same strip
    // height.
    lf.lfWeight = FW_BOLD;
    m_fntTabsBold.DeleteObject();
    m_fntTabsBold.CreateFontIndirect(&lf);
}

int CRXKMTabWnd::GetTabsHeight() const {
    // The shared scroll bar lives on the strip, so the strip keeps its height even when the tabs
    // are to be hidden.
    if (m_bSharedScroll) {
        return m_nTabsHeight;
    }
    const int visible = GetVisibleTabsNum();
    if ((m_bHideSingleTab && visible <= 1) || (m_bHideNoTabs && visible == 0)) {
        return 0;
    }
    return m_nTabsHeight;
}

void CRXKMTabWnd::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    (m_location == LOCATION_TOP ? rectTabAreaTop : rectTabAreaBottom) = m_rectTabsArea;
}

void CRXKMTabWnd::CalcRenameEditRect(CRect& rectEdit) {
    // With a strip height of 19 the edit box loses 9 pixels at each end and 1 at the top and
    // bottom, which leaves out the tab's sloping ends.
    rectEdit.DeflateRect(m_rectTabsArea.Height() / 2, 1);
}

// ---- Layout

void CRXKMTabWnd::RecalcLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const int h = GetTabsHeight();
    const int b = GetTabBorderSize();
    const int visible = GetVisibleTabsNum();
    // This hides the buttons and is separate from the height: with a shared scroll bar the strip
    // stays while its buttons vanish.
    const bool hidden = (m_bHideSingleTab && visible < 2) || (m_bHideNoTabs && visible == 0);
    CRect client;
    GetClientRect(client);
    m_rectTabsArea = client;
    m_rectTabsArea.DeflateRect(b, 0);

    int e = 0;
    int buttonsWidth = 0;
    if (m_bScroll) {
        // Side of a square button: the glyph's width plus a margin. A 3D button also stays 4
        // pixels below the strip height, and the last step stops a strip of height 0 from giving
        // -4.
        e = CRXKMMenuImages::GetSize().cx + (m_bFlat ? 4 : 6);
        if (!m_bFlat) {
            e = std::min(e, h - 4);
        }
        e = std::max(e, 0);
        if (!hidden) {
            // The close button is in the list even when unwanted, so its share is taken off: five
            // flat buttons of 13 give 65, or 52 without it.
            buttonsWidth = e * static_cast<int>(m_lstButtons.size()) - (m_bCloseBtn ? 0 : e);
        }
    }
    // Puts one button in its place, or shrinks it to nothing when the tabs are hidden or it is an
    // unwanted close button. Buttons already in place are left alone, which spares a repaint.
    const auto place = [&](CRXKTabButton* button, int x, int y, int cx, int cy) {
        const bool noClose = button == &m_btnClose && !m_bCloseBtn;
        const CRect rect = hidden || noClose ? CRect(0, 0, 0, 0) : CRect(x, y, x + cx, y + cy);
        CRect now;
        button->GetWindowRect(now);
        ScreenToClient(now);
        // A button that moved is repainted at its new place.
        if (now != rect) {
            button->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
            button->RedrawWindow();
        }
    };
    if (m_bFlat) {
        if (m_location == LOCATION_TOP) {
            m_rectTabsArea.top = client.top + (b > 1 ? b - 1 : 0);
            m_rectTabsArea.bottom = m_rectTabsArea.top + h;
        } else {
            m_rectTabsArea.bottom = client.bottom - (b > 1 ? b - 1 : 0);
            m_rectTabsArea.top = m_rectTabsArea.bottom - h;
        }
        // Flat buttons stand to the left of the tabs, so the tab area starts after them.
        m_rectTabsArea.left += buttonsWidth + 1;
        m_rectTabsArea.right -= b;
        // When the buttons need more than the whole width, the tab area goes back to the client's
        // width instead of staying negative.
        if (m_rectTabsArea.Width() < 0) {
            m_rectTabsArea.left = client.left + (b >= 1 ? b + 1 : 0);
            m_rectTabsArea.right = client.right - (b >= 1 ? b + 1 : 0);
        }
        // A window too low for the strip gets an empty one, and the buttons below then get height
        // 0.
        if (client.Height() < h + b) {
            m_rectTabsArea.right = m_rectTabsArea.left;
            m_rectTabsArea.bottom = m_rectTabsArea.top;
        }
        int x = client.left + b + 1;
        const int y = m_rectTabsArea.top + std::max(0, (m_rectTabsArea.Height() - e) / 2);
        for (CRXKTabButton* button : m_lstButtons) {
            const bool noClose = button == &m_btnClose && !m_bCloseBtn;
            place(button, x, y, e, m_rectTabsArea.Height() > 0 ? e : 0);
            // An unwanted close button takes no room, so the position does not advance for it.
            if (!noClose) {
                x += e;
            }
        }
    } else {
        if (m_location == LOCATION_TOP) {
            m_rectTabsArea.top = client.top;
            m_rectTabsArea.bottom = client.top + h;
        } else {
            m_rectTabsArea.bottom = client.bottom;
            m_rectTabsArea.top = client.bottom - h;
        }
        if (m_bScroll) {
            // 3D buttons stand to the right: the tab area gives up their width first and they
            // start where it now ends.
            m_rectTabsArea.right -= buttonsWidth;
            int x = m_rectTabsArea.right;
            const int y = m_rectTabsArea.top + (m_rectTabsArea.Height() - e) / 2;
            for (CRXKTabButton* button : m_lstButtons) {
                const bool noClose = button == &m_btnClose && !m_bCloseBtn;
                place(button, x, y, e, e);
                if (!noClose) {
                    x += e;
                }
            }
        }
        m_rectTabsArea.right -= 2 * b;
    }

    m_rectWndArea = client;
    // Right end of the shared scroll bar, one vertical scroll bar's width short of the strip's
    // end. It is taken before PlaceSharedScrollBar cuts the strip's right edge.
    m_nScrollBarRight = m_rectTabsArea.right - ::GetSystemMetrics(SM_CXVSCROLL);
    if (b > 0) {
        // Leaves the border and one more pixel for the frame line that OnPaint draws around it.
        m_rectWndArea.DeflateRect(b + 1, b + 1);
    }
    if (m_bFlat) {
        if (m_location == LOCATION_TOP) {
            m_rectWndArea.top = m_rectTabsArea.bottom + b;
        } else {
            m_rectWndArea.bottom = m_rectTabsArea.top;
        }
        // Without a border one pixel is still kept free at the left and towards the strip, where
        // OnPaint draws its single frame line.
        if (b == 0) {
            m_rectWndArea.left += 1;
            (m_location == LOCATION_TOP ? m_rectWndArea.top : m_rectWndArea.bottom) +=
                m_location == LOCATION_TOP ? 1 : -1;
        }
    } else if (m_location == LOCATION_TOP) {
        m_rectWndArea.top = m_rectTabsArea.bottom + 2 * b;
    } else {
        m_rectWndArea.bottom = m_rectTabsArea.top - 2 * b;
    }
    if (m_bActiveTabResize) {
        // The visible tabs' windows are all resized, not only the active one, so a later switch
        // finds them at the right size.
        for (const CRXKMTabInfo* tab : m_arTabs) {
            if (tab->m_bVisible && tab->m_pWnd != nullptr &&
                tab->m_pWnd->GetSafeHwnd() != nullptr) {
                tab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top,
                                          m_rectWndArea.Width(), m_rectWndArea.Height(),
                                          SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }
    // This shortens the tab area, so it has to come before the tab rectangles are computed.
    if (m_bSharedScroll) {
        PlaceSharedScrollBar();
    }
    // The offset can be bounded only afterwards, because its limit depends on the total width
    // computed here.
    RecalcTabRects();
    BoundScrollOffset();
    Invalidate();
    UpdateWindow();
}

void CRXKMTabWnd::PlaceSharedScrollBar() {
    const int minimum = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    const bool hidden = GetTabsHeight() == 0;
    if (hidden) {
        m_wndScrollWnd.SetWindowPos(nullptr, m_rectTabsArea.left, m_rectTabsArea.top,
                                    m_rectTabsArea.Width(), m_rectTabsArea.Height() - 2,
                                    SWP_NOZORDER | SWP_NOACTIVATE);
        m_rectTabSplitter.SetRectEmpty();
        return;
    }
    // A bar narrower than two arrow buttons is useless, so it gets size 0 and no splitter, and the
    // tabs have the whole strip.
    if (m_nHorzScrollWidth < minimum) {
        m_wndScrollWnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        m_rectTabSplitter.SetRectEmpty();
        return;
    }
    // With the right end at 500 and a width of 150, the bar takes 350 to 500, the splitter 345 to
    // 350, and the tabs end at 345.
    const int left = m_nScrollBarRight - m_nHorzScrollWidth;
    m_wndScrollWnd.SetWindowPos(nullptr, left, m_rectTabsArea.top + 1, m_nHorzScrollWidth,
                                m_rectTabsArea.Height() - 3, SWP_NOZORDER | SWP_NOACTIVATE);
    m_rectTabSplitter.SetRect(left - kSplitterWidth, m_rectTabsArea.top + 2, left,
                              m_rectTabsArea.bottom);
    m_rectTabsArea.right = m_rectTabSplitter.left;
}

void CRXKMTabWnd::RecalcTabRects() {
    // Starts with one empty entry per tab, so tabs that later show their full label have no tip,
    // and the early returns leave none from before.
    m_tipRects.assign(static_cast<size_t>(m_iTabsNum), CRect());
    const int visible = GetVisibleTabsNum();
    const int stripHeight = m_rectTabsArea.Height();
    if (visible == 0 || stripHeight == 0) {
        return;
    }
    if (m_bHideSingleTab && visible == 1) {
        for (CRXKMTabInfo* tab : m_arTabs) {
            tab->m_rect.SetRectEmpty();
        }
        return;
    }
    CClientDC dc(this);
    RXKMGlobalData& global = RXKMGetGlobalData();
    // Scrolling is just a shift of the starting point; tabs scrolled out get rectangles left of
    // the strip.
    int x = m_rectTabsArea.left - m_nTabsHorzOffset;
    m_nTabsTotalWidth = 0;
    for (int i = 0; i < m_iTabsNum; ++i) {
        CRXKMTabInfo* tab = m_arTabs[static_cast<size_t>(i)];
        // Flat tabs are measured in bold whether active or not, so their widths do not change when
        // another tab becomes active.
        CFont* font = m_bFlat ? &m_fntTabsBold
                              : (m_bIsActiveTabBold && i == m_iActiveTab ? &global.fontBold
                                                                         : &global.fontRegular);
        CFont* old = dc.SelectObject(font);
        const bool image = tab->m_hIcon != nullptr || tab->m_uiIcon != static_cast<UINT>(-1);
        const int imageWidth = image ? static_cast<int>(m_sizeImage.cx) : 0;
        // The label, a margin on both sides, 4 more pixels and the image if there is one. A hidden
        // tab has width 0 but keeps its place in the list.
        tab->m_nFullWidth = tab->m_bVisible ? dc.GetTextExtent(tab->m_strText).cx +
                                                  2 * TAB_TEXT_MARGIN + 4 + imageWidth
                                            : 0;
        dc.SelectObject(old);
        tab->m_rect.SetRect(x, m_rectTabsArea.top, x + tab->m_nFullWidth,
                            m_rectTabsArea.bottom - 2);
        // The rectangle is 2 pixels lower than the strip; at the top that gap is moved to the
        // outer side, so the tabs touch the window area.
        if (m_location == LOCATION_TOP) {
            tab->m_rect.OffsetRect(0, 2);
        }
        if (tab->m_bVisible) {
            x += tab->m_nFullWidth + 1;
            m_nTabsTotalWidth += tab->m_nFullWidth + 1;
            // A flat tab's sloping end reaches over its neighbour. The overlap, 9 for a strip
            // height of 19, goes into the rectangle but not into the next tab's start.
            if (m_bFlat) {
                tab->m_rect.right += stripHeight / 2;
            }
        }
    }
    if (m_bScroll) {
        // The last tab has no neighbour to overlap, so room for its end is added to the total,
        // which limits the scrolling.
        m_nTabsTotalWidth += stripHeight / 2;
        return;
    }
    // The tabs fit at full width, so the rectangles above stand.
    if (x < m_rectTabsArea.right) {
        m_nTabsTotalWidth += stripHeight / 2;
        return;
    }
    // The tabs shrink: the narrow keep their width and give the rest to the others.
    int average = m_rectTabsArea.Width() / visible;
    // An example: a width of 300 for tabs of 50, 150 and 200 starts with an average of 100. The
    // first leaves 50 in the pool, the other two share it, and the widths become 50, 125 and 125.
    int pool = 0;
    int remaining = visible;
    for (const CRXKMTabInfo* tab : m_arTabs) {
        if (tab->m_bVisible && tab->m_nFullWidth < average) {
            pool += average - tab->m_nFullWidth;
            --remaining;
        }
    }
    // All tabs can be below the average when only the gaps between them made the row too long;
    // then there is nobody to share with, and dividing would fail.
    if (remaining > 0) {
        average += pool / remaining;
    }
    x = m_rectTabsArea.left;
    for (int i = 0; i < m_iTabsNum; ++i) {
        CRXKMTabInfo* tab = m_arTabs[static_cast<size_t>(i)];
        if (!tab->m_bVisible) {
            continue;
        }
        const bool image = tab->m_hIcon != nullptr || tab->m_uiIcon != static_cast<UINT>(-1);
        const int imageWidth = image ? static_cast<int>(m_sizeImage.cx) : 0;
        int width = std::min(tab->m_nFullWidth, average);
        // When not even the image fits, the tabs share the width equally, whatever their labels.
        if (average < imageWidth + 4) {
            width = (m_rectTabsArea.Width() + 2 * GetTabBorderSize()) / visible;
        }
        // A tab without a label needs only its image and a small margin, so this comes last and
        // overrides the share.
        if (tab->m_strText.IsEmpty()) {
            width = imageWidth + 8;
        }
        tab->m_rect.left = x;
        tab->m_rect.right = x + width;
        x += width + (pool != 0 ? 1 : 0);
        // Only a tab cut below its full width gets a tip. The tool is updated for the others too,
        // so that a tip from an earlier, narrower layout is taken away.
        if (width < tab->m_nFullWidth) {
            m_tipRects[static_cast<size_t>(i)] = tab->m_rect;
        }
        if (m_ToolTip.GetSafeHwnd() != nullptr) {
            m_ToolTip.SetToolRect(this, tab->m_iTabID, m_tipRects[static_cast<size_t>(i)]);
        }
    }
}

// FALSE covers both an index out of range and a tab whose label is shown in full; the rectangle is
// empty in both cases.
BOOL CRXKMTabWnd::GetTabTipRect(int iTab, CRect& rect) const {
    if (iTab < 0 || iTab >= static_cast<int>(m_tipRects.size())) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = m_tipRects[static_cast<size_t>(iTab)];
    return !rect.IsRectEmpty();
}

void CRXKMTabWnd::BoundScrollOffset() {
    // Without scrolling or without tabs the offset must go back to 0, or a leftover value would
    // shift the row.
    if (!m_bScroll || m_iTabsNum == 0) {
        m_nTabsHorzOffset = 0;
        m_nTabsHorzOffsetMax = 0;
        return;
    }
    // What sticks out at the right when nothing is scrolled: a strip from 20 to 320 with a total
    // of 500 gives a limit of 200, and an offset of 250 is pulled back to that.
    m_nTabsHorzOffsetMax =
        std::max(0, m_rectTabsArea.left + m_nTabsTotalWidth - m_rectTabsArea.right);
    const int bounded = std::max(0, std::min(m_nTabsHorzOffset, m_nTabsHorzOffsetMax));
    if (bounded != m_nTabsHorzOffset) {
        m_nTabsHorzOffset = bounded;
        // The rectangles were made with the old offset, so they are made again. This does not
        // loop, as RecalcTabRects does not call back here.
        RecalcTabRects();
        Invalidate();
    }
}

void CRXKMTabWnd::ScrollTabsTo(int nOffset) {
    // Relies on the limit from the last layout, so callers may pass values past either end, as the
    // step buttons do.
    const int bounded = std::max(0, std::min(nOffset, m_nTabsHorzOffsetMax));
    if (bounded == m_nTabsHorzOffset) {
        return;
    }
    m_nTabsHorzOffset = bounded;
    RecalcTabRects();
    Invalidate();
    UpdateWindow();
}

BOOL CRXKMTabWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const auto from = reinterpret_cast<HWND>(lParam);
    // The null test matters: a button that was not created has a null handle, and a menu command
    // also arrives with a null lParam, so the two would match.
    if (from == m_btnScrollLeft.GetSafeHwnd() && from != nullptr) {
        ScrollTabsTo(m_nTabsHorzOffset - kScrollStep);
        return TRUE;
    }
    if (from == m_btnScrollRight.GetSafeHwnd() && from != nullptr) {
        ScrollTabsTo(m_nTabsHorzOffset + kScrollStep);
        return TRUE;
    }
    if (from == m_btnScrollFirst.GetSafeHwnd() && from != nullptr) {
        ScrollTabsTo(0);
        return TRUE;
    }
    if (from == m_btnScrollLast.GetSafeHwnd() && from != nullptr) {
        ScrollTabsTo(m_nTabsHorzOffsetMax);
        return TRUE;
    }
    if (from == m_btnClose.GetSafeHwnd() && from != nullptr) {
        if (CWnd* active = GetActiveWnd()) {
            // The window itself decides what to do with the close request; the tab is not removed
            // here.
            active->SendMessage(WM_CLOSE);
        }
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CRXKMTabWnd::EnsureVisible(int iTab) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    if (!m_bScroll || m_rectTabsArea.Width() <= 0) {
        return TRUE;
    }
    const CRect rect = tab->m_rect;
    // A tab cut off at the left pulls the offset back by the missing part: a tab at -30 in a strip
    // starting at 20 lowers it by 50.
    if (rect.left < m_rectTabsArea.left) {
        m_nTabsHorzOffset -= m_rectTabsArea.left - rect.left;
    } else if (rect.right > m_rectTabsArea.right && rect.Width() <= m_rectTabsArea.Width()) {
        // Done only for a tab that fits the strip; for a wider one this would push its beginning
        // out of sight.
        m_nTabsHorzOffset += rect.right - m_rectTabsArea.right;
    }
    // The rectangles have to follow the changed offset, and bounding it may correct them once
    // more.
    RecalcTabRects();
    BoundScrollOffset();
    return TRUE;
}

// ---- Activation

BOOL CRXKMTabWnd::SetActiveTab(int iTab) {
    CRXKMTabInfo* tab = Tab(iTab);
    if (tab == nullptr) {
        return FALSE;
    }
    if (iTab == m_iActiveTab) {
        return TRUE;
    }
    CWnd* parent = GetParent();
    // The parent is asked before anything changes. A nonzero answer keeps the present tab, and the
    // call still returns TRUE.
    if (parent != nullptr &&
        parent->SendMessage(ChangingActiveTabMessage(), static_cast<WPARAM>(iTab),
                            reinterpret_cast<LPARAM>(this)) != 0) {
        return TRUE;
    }
    auto* top = dynamic_cast<CRXKMMDIFrameWnd*>(RXKMGetTopLevelFrame(this));
    // Holding the parent's painting hides the moment between the old window going and the new one
    // coming. It is skipped for a single tab and while the frame is closing.
    const bool holdRedraw =
        parent != nullptr && m_iTabsNum >= 2 && !(top != nullptr && top->IsClosing());
    if (holdRedraw) {
        parent->SetRedraw(FALSE);
    }
    const int previous = m_iActiveTab;
    // The old window has to be fetched while m_iActiveTab still names it.
    if (CWnd* old = GetActiveWnd(); old != nullptr && m_bHideInactiveWnd) {
        old->ShowWindow(SW_HIDE);
    }
    m_iActiveTab = iTab;
    CWnd* wnd = tab->m_pWnd;
    // The shared bar takes the place of the window's own horizontal scroll bar, so the latter is
    // hidden and its style removed.
    if (m_bSharedScroll && wnd != nullptr && wnd->GetSafeHwnd() != nullptr) {
        wnd->ShowScrollBar(SB_HORZ, FALSE);
        wnd->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    }
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) {
        // Leaving early must also turn painting back on, or the parent would stay frozen.
        if (holdRedraw) {
            parent->SetRedraw(TRUE);
        }
        return FALSE;
    }
    if (m_bHideInactiveWnd) {
        wnd->ShowWindow(SW_SHOW);
    } else {
        wnd->BringWindowToTop();
    }
    if (m_bActiveTabResize) {
        // One pixel wider first, so that the window always hears of a size change.
        wnd->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width() + 1, m_rectWndArea.Height(),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        wnd->SetWindowPos(nullptr, 0, 0, m_rectWndArea.Width(), m_rectWndArea.Height(),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EnsureVisible(iTab);
    UpdateSharedScrollBar();
    // The bold label changes the widths of both the old and the new active tab, so the whole row
    // is laid out again.
    if (m_bIsActiveTabBold) {
        RecalcLayout();
    }
    Invalidate();
    // The very first activation does not take the focus. A view is activated through its frame, so
    // that the frame's record of its active view stays right; other windows get the focus
    // directly.
    if (previous >= 0) {
        if (auto* view = dynamic_cast<CView*>(wnd)) {
            if (CFrameWnd* frame = view->GetParentFrame()) {
                frame->SetActiveView(view);
            }
        } else {
            wnd->SetFocus();
        }
    }
    if (m_btnClose.GetSafeHwnd() != nullptr) {
        // A window whose system menu greys Close cannot be closed from here.
        BOOL enable = TRUE;
        if (CMenu* menu = wnd->GetSystemMenu(FALSE)) {
            const UINT state = menu->GetMenuState(SC_CLOSE, MF_BYCOMMAND);
            // The menu state is -1 when the system menu has no Close item at all, which disables
            // the button as well.
            enable = state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
        }
        m_btnClose.EnableWindow(enable);
    }
    if (holdRedraw) {
        parent->SetRedraw(TRUE);
        // Nothing was painted while painting was held, so the parent and its children are redrawn
        // completely and at once.
        parent->RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // Sent last, when the new window is in place, so that a receiver sees the finished state.
    NotifyActiveTab(m_iActiveTab, reinterpret_cast<LPARAM>(this));
    return TRUE;
}

BOOL CRXKMTabWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        ::GetKeyState(VK_CONTROL) < 0 && m_iActiveTab >= 0) {
        // Ctrl+Page Up and Down go round the visible tabs.
        const int step = pMsg->wParam == VK_NEXT ? 1 : -1;
        // Tries the other tabs once each and skips hidden ones. Adding the count before the second
        // remainder keeps the index positive: from tab 0 of 4, Page Up gives -1 and so 3.
        for (int n = 1; n < m_iTabsNum; ++n) {
            const int i = ((m_iActiveTab + step * n) % m_iTabsNum + m_iTabsNum) % m_iTabsNum;
            if (m_arTabs[static_cast<size_t>(i)]->m_bVisible) {
                SetActiveTab(i);
                if (CWnd* wnd = GetActiveWnd()) {
                    wnd->SetFocus();
                }
                NotifyActiveTab(m_iActiveTab);
                break;
            }
        }
        // The key is used up even when no other tab is visible.
        return TRUE;
    }
    // Tips see only the mouse messages relayed to them, including those of the non-client area.
    if (m_ToolTip.GetSafeHwnd() != nullptr &&
        ((pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
         (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCMBUTTONDBLCLK))) {
        m_ToolTip.RelayEvent(pMsg);
    }
    return CRXKMBaseTabWnd::PreTranslateMessage(pMsg);
}

// ---- Shared scroll bar

void CRXKMTabWnd::UpdateSharedScrollBar() {
    if (!m_bSharedScroll || m_wndScrollWnd.GetSafeHwnd() == nullptr) {
        return;
    }
    CWnd* wnd = GetActiveWnd();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    // The bar is greyed when there is no window, no scroll information or nothing to scroll: a
    // range of 0 to 100 with a page of 100 gives 100 against 100.
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr || !wnd->GetScrollInfo(SB_HORZ, &info) ||
        info.nMin + static_cast<int>(info.nPage) >= info.nMax) {
        m_wndScrollWnd.EnableWindow(FALSE);
    } else {
        m_wndScrollWnd.SetScrollInfo(&info);
        m_wndScrollWnd.EnableWindow(TRUE);
    }
    if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) {
        // The window's own bar is hidden again, so that two bars do not show for one range.
        wnd->ShowScrollBar(SB_HORZ, FALSE);
    }
}

void CRXKMTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Messages from other scroll bars are not meant for the active window and take the ordinary
    // way.
    if (pScrollBar == nullptr || pScrollBar->GetSafeHwnd() != m_wndScrollWnd.GetSafeHwnd()) {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CWnd* wnd = GetActiveWnd();
    // The window may answer a forwarded scroll with one of its own; the flag stops it from going
    // round again.
    if (wnd == nullptr || g_bInForwardedScroll) {
        return;
    }
    g_bInForwardedScroll = true;
    CRXKMTabInfo* tab = Tab(m_iActiveTab);
    // LVM_SCROLL takes a distance, not a position, so the present position is taken off: from 40
    // to a thumb at 100 it scrolls by 60.
    if (tab->m_bIsListView && (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK)) {
        const int current = wnd->GetScrollPos(SB_HORZ);
        wnd->SendMessage(LVM_SCROLL, static_cast<WPARAM>(static_cast<int>(nPos) - current), 0);
    }
    wnd->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    // The position is read back from the window, since it may not have gone as far as it was asked
    // to.
    m_wndScrollWnd.SetScrollPos(wnd->GetScrollPos(SB_HORZ));
    wnd->ShowScrollBar(SB_HORZ, FALSE);
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(HScrollMessage(), MAKEWPARAM(nSBCode, nPos), 0);
    }
    g_bInForwardedScroll = false;
}

void CRXKMTabWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_bSharedScroll) {
        const int minimum = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        // Room for the tabs and the shared bar. With a width of 600, a border of 1 and scroll bars
        // of 17, w is 530 and the bar gets half, 265.
        const int w = cx - 2 * GetTabBorderSize() - 4 * ::GetSystemMetrics(SM_CXVSCROLL);
        // With a minimum of 34, w of 50 gives the bar all 50, since half would be too little, and
        // w of 30 gives 0, which hides it. A width set by dragging the splitter is replaced at
        // each resize.
        m_nHorzScrollWidth = w / 2 > minimum ? w / 2 : (w > minimum ? w : 0);
    }
    RecalcLayout();
    UpdateSharedScrollBar();
}

// ---- Painting

void CRXKMTabWnd::Draw3DTab(CDC* pDC, CRXKMTabInfo* pTab, BOOL bActive) {
    if (!pTab->m_bVisible) {
        return;
    }
    const auto index = std::find(m_arTabs.begin(), m_arTabs.end(), pTab) - m_arTabs.begin();
    // Holds the index of the tab being drawn for the length of the draw call and goes back to -1
    // afterwards.
    m_iCurTab = static_cast<int>(index);
    CRXKMVisualManager::GetInstance()->OnDrawTab(pDC, pTab->m_rect, m_iCurTab, bActive, this);
    m_iCurTab = -1;
}

void CRXKMTabWnd::DrawFlatTab(CDC* pDC, CRXKMTabInfo* pTab, BOOL bActive) {
    Draw3DTab(pDC, pTab, bActive);
}

void CRXKMTabWnd::OnPaint() {
    CPaintDC dc(this);
    RXKMGlobalData& global = RXKMGetGlobalData();
    CRect client;
    GetClientRect(client);
    const int b = GetTabBorderSize();
    CRect strip = client;
    if (m_location == LOCATION_TOP) {
        strip.bottom = m_rectTabsArea.bottom + b;
    } else {
        strip.top = m_rectTabsArea.top - b;
    }
    // The strip's background is filled first, including the border's width beside it, so the tabs
    // are drawn over it.
    CRXKMVisualManager::GetInstance()->OnFillFaceRect(&dc, strip, this);
    CRect frame = m_rectWndArea;
    if (b > 0) {
        // The band reaches the window area itself: a pixel left between them would keep
        // whatever the screen showed there, and show it again wherever the area grows.
        CRect band = frame;
        for (int i = 0; i < b; ++i) {
            band.InflateRect(1, 1);
            dc.Draw3dRect(band, global.clrFace, global.clrFace);
        }
        frame.InflateRect(b + 1, b + 1);
        dc.Draw3dRect(frame, global.clrFace, global.clrFace);
        // The visible frame lines are drawn only beside a strip with some height; otherwise the
        // border stays plain.
        if (m_rectTabsArea.Height() > 0) {
            dc.Draw3dRect(frame, global.clrShadow, global.clrShadow);
            if (m_location == LOCATION_TOP) {
                dc.FillSolidRect(frame.left, frame.top, frame.Width(), 1, global.clrHighlight);
            } else {
                dc.FillSolidRect(frame.left, frame.bottom - 1, frame.Width(), 1, global.clrText);
            }
        }
    } else {
        frame.InflateRect(1, 1);
        dc.Draw3dRect(frame, m_bFlat ? global.clrDarkShadow : global.clrFace,
                      m_bFlat ? global.clrDarkShadow : global.clrFace);
    }
    // A strip hardly larger than its border is left without tabs.
    if (m_rectTabsArea.Width() > 2 * b + 1 && m_rectTabsArea.Height() > 2 * b + 1) {
        CRect clip = m_rectTabsArea;
        // Clipping stops scrolled tabs from painting over the buttons and the scroll bar; the
        // small enlargement lets them reach the frame line.
        clip.InflateRect(1, b);
        CRgn region;
        region.CreateRectRgnIndirect(clip);
        dc.SelectClipRgn(&region);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(global.clrText);
        CFont* old = dc.SelectObject(m_bFlat ? &m_fntTabs : &global.fontRegular);
        // The active tab is left out here and drawn last, so that it lies over the ends of its
        // neighbours.
        for (int i = 0; i < m_iTabsNum; ++i) {
            if (i == m_iActiveTab) {
                continue;
            }
            CRXKMTabInfo* tab = m_arTabs[static_cast<size_t>(i)];
            m_bFlat ? DrawFlatTab(&dc, tab, FALSE) : Draw3DTab(&dc, tab, FALSE);
        }
        if (CRXKMTabInfo* active = Tab(m_iActiveTab)) {
            if (m_bFlat) {
                dc.SelectObject(&m_fntTabsBold);
                dc.SetTextColor(GetActiveTabTextColor());
                DrawFlatTab(&dc, active, TRUE);
            } else {
                dc.SelectObject(m_bIsActiveTabBold ? &global.fontBold : &global.fontRegular);
                Draw3DTab(&dc, active, TRUE);
            }
        }
        // The old font and the unclipped state come back before the splitter is drawn and the
        // device context is released.
        dc.SelectObject(old);
        dc.SelectClipRgn(nullptr);
    }
    if (!m_rectTabSplitter.IsRectEmpty()) {
        dc.FillSolidRect(m_rectTabSplitter, global.clrFace);
        CRect bar = m_rectTabSplitter;
        dc.Draw3dRect(bar, global.clrDarkShadow, global.clrShadow);
        bar.DeflateRect(1, 1);
        dc.Draw3dRect(bar, global.clrHighlight, global.clrShadow);
    }
    // A line at the left edge shows that tabs are scrolled out on that side.
    if (m_bFlat && m_nTabsHorzOffset > 0) {
        dc.FillSolidRect(m_rectTabsArea.left, m_rectTabsArea.top, 1, m_rectTabsArea.Height(),
                         global.clrShadow);
    }
}

BOOL CRXKMTabWnd::OnEraseBkgnd(CDC* pDC) {
    // With tabs present, OnPaint and the tabs' windows do the painting, and erasing would only
    // flicker; without any, the area is filled here.
    if (m_iTabsNum == 0) {
        CRect client;
        GetClientRect(client);
        pDC->FillSolidRect(client, RXKMGetGlobalData().clrFace);
    }
    return TRUE;
}

void CRXKMTabWnd::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    // The tab window does not keep the focus; it hands it on to the active tab's window.
    if (CWnd* wnd = GetActiveWnd()) {
        wnd->SetFocus();
    }
}

BOOL CRXKMTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // The splitter is not a window of its own, so the pointer's position is compared with its
    // rectangle.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_rectTabSplitter.PtInRect(point)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CRXKMTabWnd::OnSysColorChange() {
    CWnd::OnSysColorChange();
    // The brush follows the system colours only while no colour has been set; a chosen one stays.
    if (m_bFlat && m_clrActiveTabBk == static_cast<COLORREF>(-1)) {
        m_brActiveTab.DeleteObject();
        m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
    }
    Invalidate();
}

void CRXKMTabWnd::OnSettingChange(UINT uFlags, LPCWSTR lpszSection) {
    CWnd::OnSettingChange(uFlags, lpszSection);
    // The flat strip's height and font depend on the system's scroll bar height, which may just
    // have changed.
    if (m_bFlat) {
        SetTabsHeight();
        RecalcLayout();
        UpdateSharedScrollBar();
    }
}

// ---- Mouse

CWnd* CRXKMTabWnd::FindTargetWnd(const CPoint& pt) {
    // Null keeps the click here: the point is on a tab or within m_nTabsHeight of the window's top
    // edge. Elsewhere the parent is to get it.
    if (pt.y < m_nTabsHeight || GetTabFromPoint(pt) >= 0) {
        return nullptr;
    }
    return GetParent();
}

void CRXKMTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // The splitter comes first, and the base class does not see this press, so it cannot start
    // dragging a tab.
    if (m_rectTabSplitter.PtInRect(point)) {
        m_bTrackSplitter = TRUE;
        SetCapture();
        return;
    }
    CRXKMBaseTabWnd::OnLButtonDown(nFlags, point);
    // The base class may have just started a tab drag; the parent must not get the same press
    // then.
    if (!m_bTabDragging) {
        if (CWnd* target = FindTargetWnd(point)) {
            // The coordinates in the message have to be the target's own, so the point is
            // converted in place.
            MapWindowPoints(target, &point, 1);
            target->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
        }
    }
}

void CRXKMTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // Unlike a single press, a double click goes either to the parent or to the base class, not to
    // both.
    if (CWnd* target = FindTargetWnd(point)) {
        MapWindowPoints(target, &point, 1);
        target->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
        return;
    }
    CRXKMBaseTabWnd::OnLButtonDblClk(nFlags, point);
}

void CRXKMTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bTrackSplitter) {
        const int minimum = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        // The bar's width is the distance from the pointer to its fixed right end. With that end
        // at 500, the strip starting at 60 and the pointer at 300 it is 200, and at most 435, so
        // the splitter stays on the strip. When the limits conflict, the minimum wins.
        const int width =
            std::max(minimum, std::min(m_nScrollBarRight - point.x,
                                       m_nScrollBarRight - m_rectTabsArea.left - kSplitterWidth));
        if (width != m_nHorzScrollWidth) {
            // Kept before the layout replaces it, so that the splitter's old place is repainted as
            // well.
            const CRect old = m_rectTabSplitter;
            m_nHorzScrollWidth = width;
            RecalcLayout();
            InvalidateRect(old);
        }
        return;
    }
    CRXKMBaseTabWnd::OnMouseMove(nFlags, point);
}

void CRXKMTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    // The base class did not see the press that started this drag, so it does not get the release
    // either.
    if (m_bTrackSplitter) {
        m_bTrackSplitter = FALSE;
        ::ReleaseCapture();
        return;
    }
    CRXKMBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CRXKMTabWnd::OnCancelMode() {
    // A cancelled drag keeps the width reached so far. The base class is still told, because it
    // may have a drag of its own to end.
    if (m_bTrackSplitter) {
        m_bTrackSplitter = FALSE;
        ::ReleaseCapture();
    }
    CRXKMBaseTabWnd::OnCancelMode();
}
