/*
 * Implements a bar with an item on each side, passing sizes, visibility and bar movements down a
 * tree of such splitters. Resize shares a new area between the sides, while MoveSplitter shifts
 * the bar and adjusts only the panes that touch it. Collapse and Restore are built on MoveSplitter
 * and share m_ratio, the first side's part of the total extent, which has to outlive the collapsed
 * state. Extents along the split are measured through ExtentOf.
 */
#include "framework/SplitterIFace.h"

#include "framework/IVNGraphics.h"
#include "framework/VNBrush.h"

#include <algorithm>

namespace {

constexpr COLORREF kBarColor = RGB(160, 168, 168);
constexpr COLORREF kGripColor = RGB(176, 200, 216);

} // namespace

// Frees nested splitters but leaves panes to their creators. Each child's parent link is cleared
// first, so that the child's own destructor does not reach back into this object.
CVNSplitterIFace::~CVNSplitterIFace() {
    for (CVNSplitItem* child : {m_first, m_second}) {
        if (child == nullptr)
            continue;
        child->m_parent = nullptr;
        if (child->IsSplitter())
            delete child;
    }
    m_first = nullptr;
    m_second = nullptr;
}

bool CVNSplitterIFace::CanResize(int delta, bool sideBySide, bool isSecond) {
    if (m_first == nullptr && m_second == nullptr)
        return false;
    if (sideBySide == m_sideBySide) {
        // Only the child next to the moving bar changes size: the first when this splitter
        // lies after the bar, the second when it lies before it.
        CVNSplitItem* near = isSecond ? m_first : m_second;
        return near == nullptr || near->CanResize(delta, sideBySide, isSecond);
    }
    // In a split across the movement both children span the changing extent, so each has to accept
    // it.
    for (CVNSplitItem* child : {m_first, m_second})
        if (child != nullptr && !child->CanResize(delta, sideBySide, isSecond))
            return false;
    return true;
}

// The first side is asked as the one that grows with a positive delta and the second as the one
// that shrinks; a negative delta reverses this.
bool CVNSplitterIFace::CanMoveBar(int delta) {
    if (m_first == nullptr || m_second == nullptr)
        return false;
    return m_first->CanResize(delta, m_sideBySide, false) &&
           m_second->CanResize(delta, m_sideBySide, true);
}

bool CVNSplitterIFace::IsCollapsible() {
    return m_first != nullptr && m_second != nullptr && m_first->IsCollapsible() &&
           m_second->IsCollapsible();
}

int CVNSplitterIFace::ExtentOf(CVNSplitItem* item) {
    if (item == nullptr)
        return 0;
    return m_sideBySide ? item->GetTotalWidth() : item->GetTotalHeight();
}

// Takes the new size as absolute values and dx, dy as the shift of the whole area. The difference
// from the present extents is divided in proportion to them, so the panes keep their relative
// sizes.
void CVNSplitterIFace::Resize(int width, int height, int dx, int dy) {
    const int thickness = kBarThickness;
    if (m_first == nullptr && m_second == nullptr)
        return;
    if (m_first == nullptr || m_second == nullptr) {
        if (m_sideBySide)
            MoveBar(dx, dy, thickness, height);
        else
            MoveBar(dx, dy, width, thickness);
        (m_first != nullptr ? m_first : m_second)->Resize(width, height, 0, 0);
        return;
    }
    // Nested splitters are measured by their total extent, so a same-orientation subtree
    // takes its share in proportion to its panes rather than to its bar.
    const int total = m_sideBySide ? width : height;
    const int l = ExtentOf(m_first);
    const int m = ExtentOf(m_second);
    // The change to share out, negative when shrinking. If the bar is 6 thick, extents of 100 and
    // 200 in a new total of 406 give o = 100.
    const int o = total - (thickness + m + l);
    int u = 0;
    int t = 0;
    // Also keeps the division below from meeting two empty sides, which split the space evenly
    // instead: o = 100 gives 50 each. A negative o counts as 0 here.
    if (total <= thickness || (l == 0 && m == 0)) {
        u = t = static_cast<int>(std::max(o * 0.5, 0.0));
    } else {
        // Continuing the example, u = 100 * 100 / 300 = 33 and t = 67, so the sides become 133 and
        // 267. Taking t as the remainder lets no pixel get lost to rounding.
        u = static_cast<int>(static_cast<double>(l) * o / (m + l));
        t = o - u;
        if (m + t <= 0) {
            t = -m;
            u = o - thickness;
        }
        if (l + u <= 0) {
            u = -l;
            t = o - thickness;
        }
    }
    // The first side keeps its near edge and the bar moves by u, so the second side has to start u
    // further along as well.
    if (m_sideBySide) {
        MoveBar(dx + u, dy, thickness, height);
        m_first->Resize(l + u, height, dx, dy);
        m_second->Resize(m + t, height, dx + u, dy);
    } else {
        MoveBar(dx, dy + u, width, thickness);
        m_first->Resize(width, l + u, dx, dy);
        m_second->Resize(width, m + t, dx, dy + u);
    }
}

// Along the split the two sides and the bar add up. Across it both sides span the same width, so
// the first one's answer stands for both.
int CVNSplitterIFace::GetTotalWidth() {
    if (m_sideBySide)
        return (m_first ? m_first->GetTotalWidth() : 0) +
               (m_second ? m_second->GetTotalWidth() : 0) + kBarThickness;
    return m_first ? m_first->GetTotalWidth() : 0;
}

int CVNSplitterIFace::GetTotalHeight() {
    if (!m_sideBySide)
        return (m_first ? m_first->GetTotalHeight() : 0) +
               (m_second ? m_second->GetTotalHeight() : 0) + kBarThickness;
    return m_first ? m_first->GetTotalHeight() : 0;
}

void CVNSplitterIFace::Hide() {
    HideBar();
    HideContent();
}

void CVNSplitterIFace::Show() {
    ShowBar();
    ShowContent();
}

void CVNSplitterIFace::HideContent() {
    for (CVNSplitItem* child : {m_first, m_second})
        if (child != nullptr)
            child->HideContent();
}

void CVNSplitterIFace::ShowContent() {
    for (CVNSplitItem* child : {m_first, m_second})
        if (child != nullptr)
            child->ShowContent();
}

// Reaches the panes through any nested splitters; the default for a pane does nothing, so a pane
// has to override it to take part.
void CVNSplitterIFace::Redraw() {
    for (CVNSplitItem* child : {m_first, m_second})
        if (child != nullptr)
            child->Redraw();
}

// Carries the movement of an outer bar into this subtree. With the same orientation only the child
// at the moved edge changes: when the bar after a pair A and B moves right by 10, B gets 10 wider
// while A and the bar between them stay. With the other orientation both children and this bar
// touch the edge, so all of them follow.
void CVNSplitterIFace::MoveEdgeDeep(int offset, bool sideBySide, bool grows, bool move,
                                    bool resize) {
    if (sideBySide == m_sideBySide) {
        if (grows) {
            if (m_second != nullptr)
                m_second->MoveEdgeDeep(offset, sideBySide, true, false, true);
        } else if (m_first != nullptr) {
            m_first->MoveEdgeDeep(offset, sideBySide, false, true, true);
        }
        return;
    }
    for (CVNSplitItem* child : {m_first, m_second})
        if (child != nullptr)
            child->MoveEdgeDeep(offset, sideBySide, grows, move, resize);
    MoveEdge(offset, sideBySide, grows, move, resize);
}

// Positive offsets move the bar right or down. The minimum extents are not checked here;
// CanMoveBar does that. Answers the offset, or 0 when a side is missing.
int CVNSplitterIFace::MoveSplitter(int offset, bool sideBySide, bool flag) {
    if (m_first == nullptr || m_second == nullptr)
        return 0;
    const bool barFirst = offset < 0 && sideBySide && m_moveBarFirst;
    if (barFirst)
        MoveEdge(offset, sideBySide, flag, true, false);
    m_first->MoveEdgeDeep(offset, sideBySide, true, false, true);
    m_second->MoveEdgeDeep(offset, sideBySide, false, true, true);
    if (!barFirst)
        MoveEdge(offset, sideBySide, flag, true, false);
    const int a = ExtentOf(m_first);
    const int b = ExtentOf(m_second);
    // The ratio is stored only while both sides are open. A collapsed first side has extent 0 and
    // a collapsed second side no more than the bar's thickness, and storing either would lose the
    // position Restore needs.
    if (a > 0 && b > kBarThickness)
        m_ratio = static_cast<double>(a) / (kBarThickness + b + a);
    return offset;
}

bool CVNSplitterIFace::IsSideCollapsible(bool first) {
    CVNSplitItem* side = first ? m_first : m_second;
    return side != nullptr && side->IsCollapsible();
}

bool CVNSplitterIFace::Collapse(bool first, const POINT* at) {
    if (m_first == nullptr || m_second == nullptr)
        return false;
    // The requested side is tried first and the other one stands in when it is not collapsible;
    // the check that follows fails when neither is.
    bool firstSide = first ? m_first->IsCollapsible() : !m_second->IsCollapsible();
    if (!IsSideCollapsible(firstSide))
        return false;
    if (at != nullptr) {
        m_pressX = at->x;
        m_pressY = at->y;
    }
    const int c = ExtentOf(m_first);
    const int d = ExtentOf(m_second);
    // Stored before the move, since MoveSplitter leaves the ratio alone once a side is collapsed.
    m_ratio = static_cast<double>(c) / (kBarThickness + d + c);
    // The first side shrinks to 0, the second only to the bar's thickness: if that is 6, a second
    // side of 200 gives an offset of 194. IsCollapsed tests for the same two limits.
    MoveSplitter(firstSide ? -c : std::max(d - kBarThickness, 0), m_sideBySide, firstSide);
    return true;
}

bool CVNSplitterIFace::IsCollapsed() {
    if (m_first == nullptr || m_second == nullptr)
        return false;
    if (m_sideBySide)
        return m_first->GetWidth() == 0 || m_second->GetWidth() <= kBarThickness;
    return m_first->GetHeight() == 0 || m_second->GetHeight() <= kBarThickness;
}

void CVNSplitterIFace::Restore() {
    if (!IsCollapsed())
        return;
    const int total = m_sideBySide ? GetTotalWidth() : GetTotalHeight();
    // The first side's extent to return to. With a total of 300 and a ratio of 0.25, x is 75: a
    // collapsed first side (a = 0) moves the bar by 75, and a first side of 288 moves it by -213.
    const int x = static_cast<int>(total * m_ratio);
    const int a = ExtentOf(m_first);
    MoveSplitter(x - a, m_sideBySide, a < x);
}

// Climbs to the nearest enclosing splitter with the given orientation, leaving this one out; null
// when the root is passed.
CVNSplitterIFace* CVNSplitterIFace::FindAncestor(bool sideBySide) {
    if (m_parent == nullptr)
        return nullptr;
    if (m_parent->IsSideBySide() == sideBySide)
        return m_parent;
    return m_parent->FindAncestor(sideBySide);
}

// Paints the bar in two pieces with the grip centred between them. If the grip is 40 long, a bar
// 200 high gets pieces from 0 to 80 and 120 to 200 and the grip from 80 to 120.
void CVNSplitterIFace::Draw(IVNGraphics& graphics) {
    RECT client{};
    GetClientRect(client);
    const double w = client.right - client.left;
    const double h = client.bottom - client.top;
    const int halfW = (client.right - client.left) / 2;
    const int halfH = (client.bottom - client.top) / 2;
    const int grip = kGripLength / 2;
    graphics.SetSmoothing(false);
    graphics.PushClipRect(0, 0, w, h);
    graphics.BeginPath();
    if (m_sideBySide) {
        graphics.AddRectangle(0, 0, w, halfH - grip);
        graphics.AddRectangle(0, halfH + grip, w, halfH - grip);
    } else {
        graphics.AddRectangle(0, 0, halfW - grip, h);
        graphics.AddRectangle(halfW + grip, 0, halfW - grip, h);
    }
    graphics.FillPath(CVNBrush(CVNBrush::kSolid, kBarColor, kBarColor));
    graphics.BeginPath();
    if (m_sideBySide)
        graphics.AddRectangle(0, halfH - grip, kBarThickness, kGripLength);
    else
        graphics.AddRectangle(halfW - grip, 0, kGripLength, kBarThickness);
    graphics.FillPath(CVNBrush(CVNBrush::kSolid, kGripColor, kGripColor));
    graphics.PopClip();
}
