/*
 * Lays out a row of column headings, draws them and turns mouse input into width changes and
 * notifications to the parent. Items stay in index order in one vector, while a separate order
 * number decides where each one shows. Painting and hit testing both go through DisplayOrder and
 * ItemRect, so the picture and the mouse agree. A button press starts either a divider drag or a
 * held heading, kept in m_tracking or m_pressed (-1 when idle), and the mouse capture is held
 * until the release or a loss of capture ends it.
 */
#include "platform/controls/Header.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace platform::controls {

namespace {

// A divider can be caught this far either side of it.
constexpr int kDividerGrip = 3;
constexpr int kTextMargin = 6;

} // namespace

Header::Header(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

int Header::IdealHeight() const {
    return LineHeight() + 6;
}

std::vector<int> Header::DisplayOrder() const {
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than items, so callers keep working with item indices: orders 2, 0, 1
    // give the list 1, 2, 0. Being stable, it shows items with equal order numbers by index.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_items[static_cast<std::size_t>(a)].order <
               m_items[static_cast<std::size_t>(b)].order;
    });
    return order;
}

CRect Header::ItemRect(int index) const {
    const CRect client = Client();
    // Positions are not stored; the left edge is the sum of the widths shown before the item. With
    // widths 50, 80 and 30 in display order and a client area starting at 0, the third spans 130
    // to 160.
    int x = client.left;
    for (int i : DisplayOrder()) {
        const int width = m_items[static_cast<std::size_t>(i)].width;
        if (i == index)
            return CRect(x, client.top, x + width, client.bottom);
        x += width;
    }
    return {};
}

int Header::HitTest(POINT point, UINT* flags) const {
    const CRect client = Client();
    UINT found = HHT_NOWHERE;
    int result = -1;
    if (client.PtInRect(point)) {
        // The divider at an item's right edge belongs to that item.
        for (int i : DisplayOrder()) {
            const CRect rect = ItemRect(i);
            // The loop goes on after a match, so of several dividers in reach the last in display
            // order wins. This lets a last heading of zero width be dragged open again: if its
            // neighbour ends at 50, both dividers are at 50, and a point at 51 finds the
            // zero-width one.
            if (std::abs(point.x - rect.right) <= kDividerGrip) {
                found = HHT_ONDIVIDER;
                result = i;
            }
        }
        if (result < 0) {
            for (int i : DisplayOrder()) {
                if (ItemRect(i).PtInRect(point)) {
                    found = HHT_ONHEADER;
                    result = i;
                    break;
                }
            }
        }
    }
    if (flags)
        *flags = found;
    return result;
}

LRESULT Header::Tell(UINT code, int index, HDITEMW* item, int button) const {
    NMHEADERW notice{};
    notice.iItem = index;
    notice.iButton = button;
    notice.pitem = item;
    // The notice lives on the stack, so the parent may use it, and the item it points to, only
    // during this call.
    return Control::Notify(code, notice.hdr);
}

// ---- Items

int Header::Insert(int index, const HDITEMW& item) {
    index = std::clamp(index, 0, Count());
    Item added;
    if ((item.mask & HDI_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACKW)
        added.text = item.pszText;
    if (item.mask & HDI_WIDTH)
        added.width = std::max(0, item.cxy);
    if (item.mask & HDI_FORMAT)
        added.format = item.fmt;
    if (item.mask & HDI_LPARAM)
        added.data = item.lParam;
    if (item.mask & HDI_IMAGE)
        added.image = item.iImage;
    // The new item shows where it was inserted unless it names its own place.
    for (Item& other : m_items) {
        if (other.order >= index)
            ++other.order;
    }
    added.order = (item.mask & HDI_ORDER) ? std::clamp(item.iOrder, 0, Count()) : index;
    m_items.insert(m_items.begin() + index, std::move(added));
    Invalidate();
    return index;
}

bool Header::Delete(int index) {
    if (index < 0 || index >= Count())
        return false;
    const int order = m_items[static_cast<std::size_t>(index)].order;
    m_items.erase(m_items.begin() + index);
    // Closes the gap the deleted item leaves in the display order: orders 0, 2, 1 without the last
    // become 0, 1.
    for (Item& other : m_items) {
        if (other.order > order)
            --other.order;
    }
    Invalidate();
    return true;
}

bool Header::Get(int index, HDITEMW& item) const {
    if (index < 0 || index >= Count())
        return false;
    const Item& source = m_items[static_cast<std::size_t>(index)];
    if (item.mask & HDI_TEXT) {
        if (item.pszText && item.cchTextMax > 0) {
            // One place is kept for the terminating zero, so a buffer of 5 gets at most 4
            // characters. Checking that cchTextMax is above zero keeps the subtraction from
            // wrapping around.
            const std::size_t count =
                std::min(source.text.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
            std::copy_n(source.text.data(), count, item.pszText);
            item.pszText[count] = 0;
        }
    }
    if (item.mask & HDI_WIDTH)
        item.cxy = source.width;
    if (item.mask & HDI_FORMAT)
        item.fmt = source.format;
    if (item.mask & HDI_LPARAM)
        item.lParam = source.data;
    if (item.mask & HDI_IMAGE)
        item.iImage = source.image;
    if (item.mask & HDI_ORDER)
        item.iOrder = source.order;
    return true;
}

bool Header::Set(int index, const HDITEMW& item) {
    if (index < 0 || index >= Count())
        return false;
    // The parent sees a copy, and a non-zero answer leaves the item untouched. A divider drag
    // comes through here too, so each step of it can be refused.
    HDITEMW change = item;
    if (Tell(HDN_ITEMCHANGINGW, index, &change))
        return false;
    Item& target = m_items[static_cast<std::size_t>(index)];
    if ((item.mask & HDI_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACKW)
        target.text = item.pszText;
    // A negative width would make the running sum in ItemRect go backwards, so widths stop at 0.
    if (item.mask & HDI_WIDTH)
        target.width = std::max(0, item.cxy);
    if (item.mask & HDI_FORMAT)
        target.format = item.fmt;
    if (item.mask & HDI_LPARAM)
        target.data = item.lParam;
    if (item.mask & HDI_IMAGE)
        target.image = item.iImage;
    if (item.mask & HDI_ORDER) {
        // Moving an item in the order shifts the ones between.
        const int from = target.order;
        // The moved item is skipped in the loop because its own order is set last. Among orders 0,
        // 1, 2, 3, moving 1 to 3 turns 2 and 3 into 1 and 2; moving 3 to 1 turns 1 and 2 into 2
        // and 3.
        const int to = std::clamp(item.iOrder, 0, Count() - 1);
        for (Item& other : m_items) {
            if (&other == &target)
                continue;
            if (from < to && other.order > from && other.order <= to)
                --other.order;
            else if (to < from && other.order >= to && other.order < from)
                ++other.order;
        }
        target.order = to;
    }
    Invalidate();
    Tell(HDN_ITEMCHANGEDW, index, &change);
    return true;
}

// ---- Messages

LRESULT Header::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case HDM_GETITEMCOUNT:
        return Count();
    case HDM_INSERTITEMW: {
        const auto* item = reinterpret_cast<const HDITEMW*>(lParam);
        return item ? Insert(static_cast<int>(wParam), *item) : -1;
    }
    case HDM_DELETEITEM:
        return Delete(static_cast<int>(wParam)) ? TRUE : FALSE;
    case HDM_GETITEMW: {
        auto* item = reinterpret_cast<HDITEMW*>(lParam);
        return item && Get(static_cast<int>(wParam), *item) ? TRUE : FALSE;
    }
    case HDM_SETITEMW: {
        const auto* item = reinterpret_cast<const HDITEMW*>(lParam);
        return item && Set(static_cast<int>(wParam), *item) ? TRUE : FALSE;
    }
    case HDM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        const int index = static_cast<int>(wParam);
        if (!rect || index < 0 || index >= Count())
            return FALSE;
        *rect = ItemRect(index);
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        info->iItem = HitTest(info->pt, &info->flags);
        return info->iItem;
    }
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        // Only works out the placement; the sender has to apply the WINDOWPOS. With an area from 0
        // to 200 and a height of 22, the header gets 0 to 22 and the area left over starts at 22.
        // A hidden header takes no space.
        const int height = (Style() & HDS_HIDDEN) ? 0 : IdealHeight();
        RECT& area = *layout->prc;
        *layout->pwpos = WINDOWPOS{
            Window(), nullptr, area.left, area.top, area.right - area.left, height, SWP_NOZORDER};
        area.top += height;
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        const CPoint point(lParam);
        UINT flags = 0;
        const int index = HitTest(point, &flags);
        if (index < 0)
            return 0;
        if (flags == HHT_ONDIVIDER) {
            HDITEMW item{};
            item.mask = HDI_WIDTH;
            item.cxy = m_items[static_cast<std::size_t>(index)].width;
            // The parent can refuse the drag or change cxy, which is read back below as the
            // starting width.
            if (Tell(HDN_BEGINTRACKW, index, &item))
                return 0;
            m_tracking = index;
            m_trackStart = point.x;
            m_trackWidth = item.cxy;
        } else {
            m_pressed = index;
            m_pressedOver = true;
            Invalidate();
        }
        SetCapture(Window());
        return 0;
    }
    case WM_MOUSEMOVE: {
        const CPoint point(lParam);
        if (m_tracking >= 0) {
            HDITEMW item{};
            item.mask = HDI_WIDTH;
            // The width is measured from where the drag began, not from the last move, so stopping
            // at 0 loses nothing. Starting 80 wide at x 100, x 130 gives 110, x 10 gives 0 instead
            // of -10, and going back to 130 gives 110 again.
            item.cxy = std::max(0, m_trackWidth + point.x - m_trackStart);
            if (!Tell(HDN_TRACKW, m_tracking, &item))
                Set(m_tracking, item);
        } else if (m_pressed >= 0) {
            const bool over = ItemRect(m_pressed).PtInRect(point) != FALSE;
            if (over != m_pressedOver) {
                m_pressedOver = over;
                Invalidate();
            }
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const CPoint point(lParam);
        // The state is copied and cleared first because ReleaseCapture sends WM_CAPTURECHANGED at
        // once, and that handler would reset it before it is used. The parent is told last, when
        // the capture is already free.
        const int tracking = m_tracking;
        const int pressed = m_pressed;
        m_tracking = -1;
        m_pressed = -1;
        if (GetCapture() == Window())
            ReleaseCapture();
        if (tracking >= 0) {
            const int index = tracking;
            HDITEMW item{};
            item.mask = HDI_WIDTH;
            item.cxy = m_items[static_cast<std::size_t>(index)].width;
            Tell(HDN_ENDTRACKW, index, &item);
        } else if (pressed >= 0) {
            const int index = pressed;
            Invalidate();
            // Letting go outside the heading cancels the click.
            if (ItemRect(index).PtInRect(point))
                Tell(HDN_ITEMCLICKW, index);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam names the window gaining the capture. If that is another window or none, the
        // gesture ends without a click, and a dragged divider keeps the width it last had.
        if (reinterpret_cast<HWND>(lParam) != Window()) {
            m_tracking = -1;
            if (m_pressed >= 0) {
                m_pressed = -1;
                Invalidate();
            }
        }
        return 0;
    case WM_SETCURSOR: {
        // This message carries no pointer position, so it is fetched and turned into client
        // coordinates for HitTest. Answering TRUE stops further processing from setting another
        // cursor.
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(Window(), &cursor);
        UINT flags = 0;
        HitTest(cursor, &flags);
        if (flags == HHT_ONDIVIDER) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return Default(message, wParam, lParam);
    }
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void Header::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    FillColor(dc, client, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Follows the end of the last heading; starting at the left edge makes a header without items
    // one full strip.
    int right = client.left;
    for (int index : DisplayOrder()) {
        const Item& item = m_items[static_cast<std::size_t>(index)];
        CRect rect = ItemRect(index);
        right = rect.right;
        const bool pushed = index == m_pressed && m_pressedOver && (Style() & HDS_BUTTONS);
        RECT edge = rect;
        DrawEdge(dc, &edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
        CRect text = rect;
        text.DeflateRect(kTextMargin, 0);
        if (pushed)
            text.OffsetRect(1, 1);
        const int justify = item.format & HDF_JUSTIFYMASK;
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                            (justify == HDF_RIGHT    ? DT_RIGHT
                             : justify == HDF_CENTER ? DT_CENTER
                                                     : DT_LEFT);
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), text, format);
    }
    // The empty part after the last heading is one more raised strip.
    if (right < client.right) {
        RECT rest{right, client.top, client.right, client.bottom};
        DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
}

} // namespace platform::controls
