/*
 * Arranges child windows in rows of bands and draws the grippers, titles and borders around them.
 * Messages edit the list of bands through Apply, and Layout must follow each edit: it computes the
 * band rectangles, moves the children and stores the total height. Paint and RB_GETRECT only read
 * the rectangles that Layout left behind. HeaderWidth is shared by Layout and Paint, so a title
 * ends where its child begins.
 */
#include "platform/controls/ReBar.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr int kGripperWidth = 10;
// Used both after a title and to the right of a child.
constexpr int kBandGap = 4;
// Added above and below the tallest child of a row.
constexpr int kRowBorder = 2;

} // namespace

ReBar::ReBar(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

// Two record sizes are accepted. The shorter one ends with cxHeader, and Apply and Fill touch no
// field after it, so either size holds all they use.
bool ReBar::Accepts(const REBARBANDINFOW* info) {
    return info != nullptr &&
           (info->cbSize == REBARBANDINFOW_V6_SIZE || info->cbSize == sizeof(REBARBANDINFOW));
}

// Copies just the fields named in fMask; the others keep their value, or the Band defaults when
// the band is new. The caller has to run Layout afterwards, since nothing is placed here.
void ReBar::Apply(Band& band, const REBARBANDINFOW& info) {
    if (info.fMask & RBBIM_STYLE)
        band.style = info.fStyle;
    if (info.fMask & RBBIM_COLORS) {
        band.fore = info.clrFore;
        band.back = info.clrBack;
    }
    if (info.fMask & RBBIM_TEXT)
        band.text = info.lpText != nullptr ? info.lpText : L"";
    if (info.fMask & RBBIM_IMAGE)
        band.image = info.iImage;
    if (info.fMask & RBBIM_CHILD) {
        // The band's previous child stays a child of the rebar, hidden, as it was before.
        if (band.child != nullptr && band.child != info.hwndChild && IsWindow(band.child))
            ShowWindow(band.child, SW_HIDE);
        // Layout positions the child in the rebar's client coordinates, so the window must be its
        // child by then. Showing it is also left to Layout.
        band.child = info.hwndChild;
        if (band.child != nullptr && GetParent(band.child) != Window())
            SetParent(band.child, Window());
    }
    if (info.fMask & RBBIM_CHILDSIZE) {
        band.cxMinChild = info.cxMinChild;
        band.cyMinChild = info.cyMinChild;
        band.cyChild = info.cyChild;
        band.cyMaxChild = info.cyMaxChild;
        band.cyIntegral = info.cyIntegral;
    }
    if (info.fMask & RBBIM_SIZE)
        band.cx = info.cx;
    if (info.fMask & RBBIM_BACKGROUND)
        band.background = info.hbmBack;
    if (info.fMask & RBBIM_ID)
        band.id = info.wID;
    if (info.fMask & RBBIM_IDEALSIZE)
        band.cxIdeal = info.cxIdeal;
    if (info.fMask & RBBIM_LPARAM)
        band.lParam = info.lParam;
    if (info.fMask & RBBIM_HEADERSIZE) {
        band.cxHeader = info.cxHeader;
        // A separate flag lets a width of 0 count as set. From then on HeaderWidth returns the
        // caller's width, and later changes of text or style no longer affect it.
        band.headerSet = true;
    }
}

// Answers just the fields named in fMask and leaves the rest of the caller's record alone.
void ReBar::Fill(const Band& band, REBARBANDINFOW& info) const {
    if (info.fMask & RBBIM_STYLE)
        info.fStyle = band.style;
    if (info.fMask & RBBIM_COLORS) {
        info.clrFore = band.fore;
        info.clrBack = band.back;
    }
    if ((info.fMask & RBBIM_TEXT) && info.lpText != nullptr && info.cch > 0) {
        // One place is kept for the terminator: with cch 5, "Address" comes back as "Addr". The
        // test above keeps cch - 1 from wrapping around at 0.
        const std::size_t length = std::min<std::size_t>(band.text.GetLength(), info.cch - 1);
        std::copy_n(static_cast<LPCWSTR>(band.text), length, info.lpText);
        info.lpText[length] = L'\0';
    }
    if (info.fMask & RBBIM_IMAGE)
        info.iImage = band.image;
    if (info.fMask & RBBIM_CHILD)
        info.hwndChild = band.child;
    if (info.fMask & RBBIM_CHILDSIZE) {
        info.cxMinChild = band.cxMinChild;
        info.cyMinChild = band.cyMinChild;
        info.cyChild = band.cyChild;
        info.cyMaxChild = band.cyMaxChild;
        info.cyIntegral = band.cyIntegral;
    }
    if (info.fMask & RBBIM_SIZE)
        info.cx = band.cx;
    if (info.fMask & RBBIM_BACKGROUND)
        info.hbmBack = band.background;
    if (info.fMask & RBBIM_ID)
        info.wID = band.id;
    if (info.fMask & RBBIM_IDEALSIZE)
        info.cxIdeal = band.cxIdeal;
    if (info.fMask & RBBIM_LPARAM)
        info.lParam = band.lParam;
    // Reports the width in use, also when it was computed and not set by the caller.
    if (info.fMask & RBBIM_HEADERSIZE)
        info.cxHeader = HeaderWidth(band);
}

// An explicit width wins. Otherwise a band with a gripper and a title 40 pixels wide gets 10 + 40
// + 4 = 54, and one with a gripper alone gets 10.
UINT ReBar::HeaderWidth(const Band& band) const {
    if (band.headerSet)
        return band.cxHeader;
    UINT width = (band.style & (RBBS_NOGRIPPER | RBBS_FIXEDSIZE)) ? 2 : kGripperWidth;
    if (!band.text.IsEmpty() && !(band.style & RBBS_HIDETITLE))
        width += static_cast<UINT>(TextWidth(std::wstring_view(band.text))) + kBandGap;
    return width;
}

// Follows the same rule as Layout: hidden bands do not count, and a break on the first visible
// band opens no extra row. A visible band, a hidden one with a break and a visible one with a
// break make two rows.
int ReBar::RowCount() const {
    int rows = 0;
    bool first = true;
    for (const Band& band : m_bands) {
        if (band.style & RBBS_HIDDEN)
            continue;
        if (first || (band.style & RBBS_BREAK))
            ++rows;
        first = false;
    }
    return rows;
}

// The height found by the last Layout; nothing is measured here.
int ReBar::Height() const {
    return m_height;
}

// Handles one row per pass: finds its end and height, then places its bands from left to right.
// The first visible band of a row cannot break it, so end always moves past i and the loop
// finishes.
void ReBar::Layout() {
    const CRect client = Client();
    const int width = std::max(0, static_cast<int>(client.Width()));
    int top = 0;
    std::size_t i = 0;
    while (i < m_bands.size()) {
        // One row: from i up to the next visible band that breaks.
        std::size_t end = i;
        int rowHeight = 0;
        bool first = true;
        for (; end < m_bands.size(); ++end) {
            const Band& band = m_bands[end];
            if (band.style & RBBS_HIDDEN)
                continue;
            if (!first && (band.style & RBBS_BREAK))
                break;
            first = false;
            rowHeight = std::max(rowHeight, static_cast<int>(band.cyMinChild));
        }
        rowHeight += 2 * kRowBorder;
        int left = 0;
        // Staying equal to end means that no visible band was found, in which case the row adds no
        // height below.
        std::size_t last = end;
        for (std::size_t k = i; k < end; ++k)
            if (!(m_bands[k].style & RBBS_HIDDEN))
                last = k;
        for (std::size_t k = i; k < end; ++k) {
            Band& band = m_bands[k];
            if (band.style & RBBS_HIDDEN) {
                // The empty rectangle is what makes Paint skip the band.
                band.rect.SetRectEmpty();
                if (band.child != nullptr)
                    ShowWindow(band.child, SW_HIDE);
                continue;
            }
            const int header = static_cast<int>(HeaderWidth(band));
            const int least = header + static_cast<int>(band.cxMinChild);
            // The requested width gives way to the header plus the child's minimum. In a client
            // 300 wide, a band with cx 100 spans 0 to 100, and a last band needing only 50 is
            // stretched to the remaining 200. Bands that do not fit run past the right edge and
            // are not shrunk.
            int bandWidth = std::max(least, static_cast<int>(band.cx));
            if (k == last)
                bandWidth = std::max(bandWidth, width - left);
            band.rect.SetRect(left, top, left + bandWidth, top + rowHeight);
            if (band.child != nullptr) {
                // The child is centred at its minimum height. A child of 22 in a row whose tallest
                // is 30 sits (34 - 22) / 2 = 6 pixels below the row's top.
                const int childHeight = static_cast<int>(band.cyMinChild);
                // SWP_SHOWWINDOW brings back a child that was hidden while its band was.
                SetWindowPos(band.child, nullptr, left + header,
                             top + (rowHeight - childHeight) / 2,
                             std::max(0, bandWidth - header - kBandGap), childHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }
            left += bandWidth;
        }
        if (last != end)
            top += rowHeight;
        i = end;
    }
    if (top != m_height) {
        // Stored before the notification, so a parent that asks for RB_GETBARHEIGHT in its handler
        // gets the new value. If it resizes the control there, the nested Layout finds the height
        // unchanged and does not notify again.
        m_height = top;
        Notify(RBN_HEIGHTCHANGE);
    }
    Invalidate();
}

LRESULT ReBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case RB_INSERTBANDW: {
        auto* info = reinterpret_cast<const REBARBANDINFOW*>(lParam);
        if (!Accepts(info))
            return FALSE;
        const int count = static_cast<int>(m_bands.size());
        int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        // An index of -1, or one past the end, appends the band.
        if (index < 0 || index > count)
            index = count;
        Band band;
        Apply(band, *info);
        m_bands.insert(m_bands.begin() + index, band);
        Layout();
        return TRUE;
    }
    case RB_DELETEBAND: {
        if (wParam >= m_bands.size())
            return FALSE;
        // Read before the erase destroys the band. The window itself is only hidden, not
        // destroyed, and remains a child of the rebar.
        const HWND child = m_bands[wParam].child;
        m_bands.erase(m_bands.begin() + static_cast<std::ptrdiff_t>(wParam));
        if (child != nullptr && IsWindow(child))
            ShowWindow(child, SW_HIDE);
        Layout();
        return TRUE;
    }
    case RB_SETBANDINFOW: {
        auto* info = reinterpret_cast<const REBARBANDINFOW*>(lParam);
        if (wParam >= m_bands.size() || !Accepts(info))
            return FALSE;
        Apply(m_bands[wParam], *info);
        Layout();
        return TRUE;
    }
    case RB_GETBANDINFOW: {
        auto* info = reinterpret_cast<REBARBANDINFOW*>(lParam);
        if (wParam >= m_bands.size() || !Accepts(info))
            return FALSE;
        Fill(m_bands[wParam], *info);
        return TRUE;
    }
    case RB_GETBANDCOUNT:
        return static_cast<LRESULT>(m_bands.size());
    case RB_GETROWCOUNT:
        return RowCount();
    case RB_GETBARHEIGHT:
        return Height();
    case RB_GETRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (wParam >= m_bands.size() || rect == nullptr)
            return FALSE;
        *rect = m_bands[wParam].rect;
        return TRUE;
    }
    case RB_IDTOINDEX:
        // If several bands share an id, the lowest index is answered.
        for (std::size_t i = 0; i < m_bands.size(); ++i)
            if (m_bands[i].id == static_cast<UINT>(wParam))
                return static_cast<LRESULT>(i);
        return -1;
    case RB_MOVEBAND: {
        const std::size_t from = wParam;
        const std::size_t to = static_cast<std::size_t>(lParam);
        if (from >= m_bands.size() || to >= m_bands.size())
            return FALSE;
        // The copy is needed because the erase removes the original. The target is the index in
        // the finished order: moving 0 to 2 in A B C D first leaves B C D, then gives B C A D.
        Band band = m_bands[from];
        m_bands.erase(m_bands.begin() + static_cast<std::ptrdiff_t>(from));
        m_bands.insert(m_bands.begin() + static_cast<std::ptrdiff_t>(to), band);
        Layout();
        return TRUE;
    }
    case WM_SIZE:
        // The last band of each row depends on the client width.
        Layout();
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void ReBar::Paint(HDC dc) {
    FillColor(dc, Client(), GetSysColor(COLOR_BTNFACE));
    const HGDIOBJ oldFont = SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const Band& band : m_bands) {
        if (band.rect.IsRectEmpty())
            continue;
        if (band.back != CLR_DEFAULT)
            FillColor(dc, band.rect, band.back);
        CRect edge = band.rect;
        if (Style() & RBS_BANDBORDERS)
            DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
        // The same style test as in HeaderWidth, which reserves the gripper's space.
        if (!(band.style & (RBBS_NOGRIPPER | RBBS_FIXEDSIZE))) {
            CRect grip(band.rect.left + 3, band.rect.top + kRowBorder + 1, band.rect.left + 6,
                       band.rect.bottom - kRowBorder - 1);
            DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
        }
        if (!band.text.IsEmpty() && !(band.style & RBBS_HIDETITLE)) {
            CRect title(band.rect.left + kGripperWidth, band.rect.top,
                        band.rect.left + static_cast<int>(HeaderWidth(band)), band.rect.bottom);
            DrawControlText(dc, std::wstring_view(band.text), title,
                            DT_LEFT | DT_VCENTER | DT_SINGLELINE, IsEnabled());
        }
    }
    // Puts the caller's font back, so the device context does not keep the control's font
    // selected.
    SelectObject(dc, oldFont);
}

} // namespace platform::controls
