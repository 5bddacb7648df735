/*
 * Gives a pane its default behaviour in a split by reading and changing the window behind it.
 * Measurements come from the window's normal placement, and changes go back through SetWindowPos
 * in the same coordinates. An item without a live window measures as empty and ignores requests to
 * move, size or show it.
 */
#include "framework/SplitItem.h"

#include "framework/SplitterIFace.h"

#include "platform/afx/Wnd.h"

namespace {

// For a child window the normal position is in the parent's client coordinates, so it can be
// offset and handed to SetWindowPos without conversion. It also stays meaningful while the window
// is hidden. A missing window gives an all-zero rectangle.
RECT NormalRect(CWnd* window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (window == nullptr || window->GetSafeHwnd() == nullptr ||
        !window->GetWindowPlacement(&placement))
        return RECT{};
    return placement.rcNormalPosition;
}

// SWP_NOCOPYBITS drops the old pixels, so the pane is repainted in full instead of keeping stale
// content.
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOCOPYBITS | SWP_NOACTIVATE;

} // namespace

// Clears the parent's pointer to this item, which would otherwise dangle when the parent next
// walks its children. A splitter being destroyed has already cleared m_parent, so nothing is
// written back to it.
CVNSplitItem::~CVNSplitItem() {
    if (m_parent != nullptr) {
        if (m_parent->m_first == this)
            m_parent->m_first = nullptr;
        if (m_parent->m_second == this)
            m_parent->m_second = nullptr;
        m_parent = nullptr;
    }
}

// A positive delta moves the bar right or down, which shrinks the second side; a negative one
// shrinks the first. Only the shrinking side is tested: with an extent of 80 and a minimum of 50,
// a delta of 40 is refused for the second side (40 is below 50) and accepted for the first.
bool CVNSplitItem::CanResize(int delta, bool sideBySide, bool isSecond) {
    const int extent = sideBySide ? GetWidth() : GetHeight();
    const int minimum = sideBySide ? m_minimumWidth : m_minimumHeight;
    if (delta > 0 && isSecond && extent - delta < minimum)
        return false;
    if (delta < 0 && !isSecond && extent + delta < minimum)
        return false;
    return true;
}

int CVNSplitItem::GetWidth() {
    const RECT rect = NormalRect(GetWnd());
    return rect.right - rect.left;
}

int CVNSplitItem::GetHeight() {
    const RECT rect = NormalRect(GetWnd());
    return rect.bottom - rect.top;
}

void CVNSplitItem::GetPosition(POINT& position) {
    const RECT rect = NormalRect(GetWnd());
    position = POINT{rect.left, rect.top};
}

void CVNSplitItem::GetClientRect(RECT& rect) {
    rect = RECT{};
    if (CWnd* window = GetWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
        window->GetClientRect(&rect);
}

void CVNSplitItem::GetRect(RECT& rect) {
    rect = NormalRect(GetWnd());
}

void CVNSplitItem::SetRect(const RECT& rect) {
    if (CWnd* window = GetWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
        window->SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, kPlaceFlags);
}

// The width and height are absolute, while dx and dy are offsets from the present position.
void CVNSplitItem::Resize(int width, int height, int dx, int dy) {
    CWnd* window = GetWnd();
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    const RECT rect = NormalRect(window);
    UINT flags = kPlaceFlags;
    if (dx == 0 && dy == 0)
        flags |= SWP_NOMOVE;
    window->SetWindowPos(nullptr, rect.left + dx, rect.top + dy, width, height, flags);
    window->UpdateWindow();
}

void CVNSplitItem::Hide() {
    if (CWnd* window = GetWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
        window->ShowWindow(SW_HIDE);
}

void CVNSplitItem::Show() {
    if (CWnd* window = GetWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
        window->ShowWindow(SW_SHOW);
}

// A cross-cast: it succeeds when the concrete class also derives from CWnd and gives null
// otherwise, so callers have to test the result.
CWnd* CVNSplitItem::GetWnd() {
    return dynamic_cast<CWnd*>(this);
}

// All four arguments are changes, unlike those of Resize. SWP_FRAMECHANGED makes the window
// recalculate its frame even when its size stays the same.
void CVNSplitItem::OffsetWindow(int dx, int dy, int dWidth, int dHeight) {
    CWnd* window = GetWnd();
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    const RECT rect = NormalRect(window);
    UINT flags = kPlaceFlags | SWP_FRAMECHANGED;
    if (dx == 0 && dy == 0)
        flags |= SWP_NOMOVE;
    if (dWidth == 0 && dHeight == 0)
        flags |= SWP_NOSIZE;
    window->SetWindowPos(nullptr, rect.left + dx, rect.top + dy, rect.right - rect.left + dWidth,
                         rect.bottom - rect.top + dHeight, flags);
    window->UpdateWindow();
}

// Translates a bar movement into a shift and a change of extent. For an offset of 10, a first pane
// (grows, no move) gets 10 wider; a second pane (move and resize, not grows) shifts by 10 and gets
// 10 narrower, so its far edge stays put.
void CVNSplitItem::MoveEdge(int offset, bool sideBySide, bool grows, bool move, bool resize) {
    const int along = move ? offset : 0;
    const int change = resize ? (grows ? offset : -offset) : 0;
    if (sideBySide)
        OffsetWindow(along, 0, change, 0);
    else
        OffsetWindow(0, along, 0, change);
}
