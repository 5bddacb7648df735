/*
 * Lays out a single row of tabs over a raised panel and keeps track of which tab is selected.
 * ItemRect is the one source of tab positions; HitTest and Paint grow the selected tab from it.
 * Clicks, arrow keys and TCM_SETCURFOCUS go through UserSelect, which asks the parent and then
 * tells it, while TCM_SETCURSEL, inserting and deleting change the selection without a
 * notification. Inserting and deleting also adjust the selected and focused index to stay within
 * the items.
 */
#include "platform/controls/TabControl.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/controls/MeasureDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>

namespace platform::controls {

namespace {

// Space left and right of a label; ItemRect adds it twice, Paint takes it off again.
constexpr int kTabPadding = 6;
// The selected tab stands this much higher and wider than the others.
constexpr int kSelectedGrowth = 2;
// Distance from the panel's edge to the page inside it, as Adjust reckons it.
constexpr int kFrame = 4;

} // namespace

TabControl::TabControl(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

int TabControl::TabHeight() const {
    if (m_fixedSize.cy > 0)
        return m_fixedSize.cy;
    // A line of 13 gives 19, icons 16 high give 20, and the larger wins.
    int height = LineHeight() + 6;
    if (m_images) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        height = std::max(height, cy + 4);
    }
    return height;
}

// Adds up widths from the first tab, since each can differ. The rectangle is the ungrown one, also
// for the selected tab. With labels 30 and 40 wide and no icons or fixed width, the tabs are 42
// and 52 wide, and tab 1 runs from 44 to 96.
CRect TabControl::ItemRect(int index) const {
    MeasureDc measure(Font());
    // Starting here leaves room on the left for the growth of a selected first tab.
    int x = kSelectedGrowth;
    const int top = kSelectedGrowth;
    int iconWidth = 0;
    if (m_images) {
        int cy = 0;
        ImageList_GetIconSize(m_images, &iconWidth, &cy);
    }
    for (int i = 0; i < Count(); ++i) {
        const Item& item = m_items[static_cast<std::size_t>(i)];
        int width = m_fixedSize.cx;
        // A fixed width counts only with TCS_FIXEDWIDTH and above zero; the 3 pixels are the gap
        // Paint leaves after an icon.
        if ((Style() & TCS_FIXEDWIDTH) == 0 || width <= 0)
            width = measure.Width(item.text) + 2 * kTabPadding +
                    (item.image >= 0 && m_images ? iconWidth + 3 : 0);
        if (i == index)
            return CRect(x, top, x + width, top + TabHeight());
        x += width;
    }
    return {};
}

int TabControl::HitTest(POINT point) const {
    // The selected tab lies over its neighbours, so it is tried first.
    if (IsValid(m_selected)) {
        CRect selected = ItemRect(m_selected);
        selected.InflateRect(kSelectedGrowth, kSelectedGrowth, kSelectedGrowth, 0);
        if (selected.PtInRect(point))
            return m_selected;
    }
    for (int i = 0; i < Count(); ++i) {
        if (ItemRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

// The two directions undo each other. With tabs 19 high, a window of 0, 0, 200, 100 has its
// display area at 4, 25, 196, 96, the top being 2 + 19 + 4.
RECT TabControl::Adjust(RECT rect, bool larger) const {
    const int top = kSelectedGrowth + TabHeight();
    if (larger) {
        rect.left -= kFrame;
        rect.right += kFrame;
        rect.bottom += kFrame;
        rect.top -= top + kFrame;
    } else {
        rect.left += kFrame;
        rect.right -= kFrame;
        rect.bottom -= kFrame;
        rect.top += top + kFrame;
    }
    return rect;
}

void TabControl::InvalidateTabs() {
    const CRect client = Client();
    // The band takes in the top of the panel's frame because the selected tab reaches one pixel
    // into it; the page below is left alone.
    const RECT band{client.left, client.top, client.right,
                    std::min<LONG>(client.bottom, kSelectedGrowth + TabHeight() + kFrame)};
    Invalidate(&band);
}

bool TabControl::UserSelect(int index) {
    if (!IsValid(index) || index == m_selected)
        return false;
    const HWND self = Window();
    // The parent refuses the change by a nonzero answer. Its handler may also destroy the window,
    // so the handle is copied beforehand and tested before a member is touched.
    if (Notify(TCN_SELCHANGING) || !IsWindow(self))
        return false;
    m_selected = index;
    m_focus = index;
    InvalidateTabs();
    // Sent last, so that a handler asking TCM_GETCURSEL gets the new tab.
    Notify(TCN_SELCHANGE);
    return true;
}

LRESULT TabControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST: {
        // Only the tabs are the control's: the display area lets the mouse through to the
        // page shown there.
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // This message carries screen coordinates, unlike WM_LBUTTONDOWN, and they can be negative
        // with several monitors, hence the signed shorts.
        ScreenToClient(Window(), &point);
        if (HitTest(point) < 0)
            return HTTRANSPARENT;
        return Default(message, wParam, lParam);
    }
    case TCM_GETITEMCOUNT:
        return Count();
    case TCM_INSERTITEMW: {
        const auto* source = reinterpret_cast<const TCITEMW*>(lParam);
        if (!source || static_cast<int>(wParam) < 0)
            return -1;
        // An index past the end appends.
        const int index = std::min(static_cast<int>(wParam), Count());
        Item item;
        if ((source->mask & TCIF_TEXT) && source->pszText)
            item.text = source->pszText;
        if (source->mask & TCIF_IMAGE)
            item.image = source->iImage;
        if (source->mask & TCIF_PARAM)
            item.data = source->lParam;
        m_items.insert(m_items.begin() + index, std::move(item));
        // Keeps the same tab selected: with tab 1 selected, inserting at 0 makes it 2. Without a
        // selection, tab 0 becomes selected and no notification is sent.
        if (m_selected >= index)
            ++m_selected;
        if (m_selected < 0)
            m_selected = 0;
        if (m_focus >= index)
            ++m_focus;
        InvalidateTabs();
        return index;
    }
    case TCM_DELETEITEM: {
        const int index = static_cast<int>(wParam);
        if (!IsValid(index))
            return FALSE;
        m_items.erase(m_items.begin() + index);
        // Deleting the selected tab leaves none selected; no neighbour takes its place.
        if (m_selected == index)
            m_selected = -1;
        else if (m_selected > index)
            --m_selected;
        // With three tabs and the focus on the last, deleting it moves the focus index to 1;
        // deleting the only tab gives -1.
        if (m_focus >= index)
            m_focus = std::min(m_focus, Count() - 1);
        InvalidateTabs();
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        m_items.clear();
        m_selected = m_focus = -1;
        Invalidate();
        return TRUE;
    case TCM_GETITEMW: {
        auto* target = reinterpret_cast<TCITEMW*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!target || !IsValid(index))
            return FALSE;
        const Item& item = m_items[static_cast<std::size_t>(index)];
        if ((target->mask & TCIF_TEXT) && target->pszText && target->cchTextMax > 0) {
            // One place is kept for the closing null: a buffer of 5 gets "Gene" from "General".
            const std::size_t count =
                std::min(item.text.size(), static_cast<std::size_t>(target->cchTextMax) - 1);
            std::copy_n(item.text.data(), count, target->pszText);
            target->pszText[count] = 0;
        }
        if (target->mask & TCIF_IMAGE)
            target->iImage = item.image;
        if (target->mask & TCIF_PARAM)
            target->lParam = item.data;
        if (target->mask & TCIF_STATE)
            target->dwState = item.state & target->dwStateMask;
        return TRUE;
    }
    case TCM_SETITEMW: {
        const auto* source = reinterpret_cast<const TCITEMW*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!source || !IsValid(index))
            return FALSE;
        Item& item = m_items[static_cast<std::size_t>(index)];
        if ((source->mask & TCIF_TEXT) && source->pszText)
            item.text = source->pszText;
        if (source->mask & TCIF_IMAGE)
            item.image = source->iImage;
        if (source->mask & TCIF_PARAM)
            item.data = source->lParam;
        // Bits outside the mask stay: state 1 with mask 2 and new state 2 becomes 3.
        if (source->mask & TCIF_STATE)
            item.state =
                (item.state & ~source->dwStateMask) | (source->dwState & source->dwStateMask);
        InvalidateTabs();
        return TRUE;
    }
    case TCM_GETCURSEL:
        return m_selected;
    case TCM_SETCURSEL: {
        const int previous = m_selected;
        const int index = static_cast<int>(wParam);
        if (!IsValid(index))
            return -1;
        m_selected = index;
        m_focus = index;
        InvalidateTabs();
        return previous;
    }
    case TCM_GETCURFOCUS:
        return m_focus;
    // Goes through UserSelect, so the parent is notified and can refuse.
    case TCM_SETCURFOCUS:
        if (IsValid(static_cast<int>(wParam)))
            UserSelect(static_cast<int>(wParam));
        return 0;
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!rect || !IsValid(index))
            return FALSE;
        *rect = ItemRect(index);
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        const int index = HitTest(info->pt);
        info->flags = index >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
        return index;
    }
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect)
            *rect = Adjust(*rect, wParam != 0);
        return 0;
    }
    case TCM_SETITEMSIZE: {
        const LRESULT previous =
            MAKELRESULT(static_cast<WORD>(m_fixedSize.cx), static_cast<WORD>(m_fixedSize.cy));
        // A zero in either size brings back the computed one, since TabHeight and ItemRect use
        // only values above zero.
        m_fixedSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
        Invalidate();
        return previous;
    }
    case TCM_GETROWCOUNT:
        return Count() > 0 ? 1 : 0;
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case TCM_SETIMAGELIST: {
        const HIMAGELIST previous = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        Invalidate();
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETDLGCODE:
        // Asks a dialog to leave the arrow keys to WM_KEYDOWN below instead of moving the focus
        // with them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
        const int index = HitTest(CPoint(lParam));
        if (index >= 0 && !(Style() & TCS_FOCUSNEVER))
            SetFocus(Window());
        if (index >= 0)
            UserSelect(index);
        Notify(NM_CLICK);
        return 0;
    }
    case WM_KEYDOWN: {
        NMTCKEYDOWN key{};
        key.wVKey = static_cast<WORD>(wParam);
        Notify(TCN_KEYDOWN, key.hdr);
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            // Stops at both ends; with nothing selected, the right arrow picks tab 0.
            const int next = m_selected + (wParam == VK_LEFT ? -1 : 1);
            if (IsValid(next))
                UserSelect(next);
            return 0;
        }
        return Default(message, wParam, lParam);
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus rectangle lies on the selected tab, so repainting the band is enough.
        InvalidateTabs();
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void TabControl::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    const HBRUSH brush = ControlColor(WM_CTLCOLORDLG, dc, COLOR_BTNFACE, COLOR_BTNTEXT);
    FillRect(dc, &client, brush);
    // The display area's raised frame, under the tabs.
    RECT panel{client.left, client.top + kSelectedGrowth + TabHeight(), client.right,
               client.bottom};
    DrawEdge(dc, &panel, EDGE_RAISED, BF_RECT | BF_SOFT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    int iconWidth = 0;
    int iconHeight = 0;
    if (m_images)
        ImageList_GetIconSize(m_images, &iconWidth, &iconHeight);
    auto drawTab = [&](int index) {
        CRect tab = ItemRect(index);
        const bool selected = index == m_selected;
        // The extra pixel at the bottom covers the panel's top edge, so the tab seems joined to
        // the page.
        if (selected)
            tab.InflateRect(kSelectedGrowth, kSelectedGrowth, kSelectedGrowth, 1);
        FillRect(dc, tab, brush);
        RECT edge = tab;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
        const Item& item = m_items[static_cast<std::size_t>(index)];
        // Taken from the ungrown rectangle, so that selecting a tab lifts its label by one pixel
        // but does not move it sideways.
        CRect text = ItemRect(index);
        text.DeflateRect(kTabPadding, 0);
        if (selected)
            text.OffsetRect(0, -1);
        if (item.image >= 0 && m_images) {
            ImageList_Draw(m_images, item.image, dc, text.left,
                           text.top + (text.Height() - iconHeight) / 2, ILD_TRANSPARENT);
            text.left += iconWidth + 3;
        }
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), text,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (selected && HasFocus()) {
            CRect focus = text;
            focus.InflateRect(2, -2);
            DrawFocus(dc, focus);
        }
    };
    for (int i = 0; i < Count(); ++i) {
        if (i != m_selected)
            drawTab(i);
    }
    // Drawn last because it overlaps its neighbours, which would otherwise paint over its grown
    // sides.
    if (IsValid(m_selected))
        drawTab(m_selected);
}

} // namespace platform::controls
