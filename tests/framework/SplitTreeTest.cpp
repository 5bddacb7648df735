// The split tree on plain rectangles: leaves and splitters whose "windows" are rectangles.
#include "RecordingGraphics.h"

#include "framework/SplitterIFace.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// A pane whose window is just a rectangle, so the tree's arithmetic can be read straight from
// rect.
class FakeItem : public CVNSplitItem {
public:
    explicit FakeItem(RECT rect) : rect(rect) {}
    int GetWidth() override { return Width(rect); }
    int GetHeight() override { return Height(rect); }
    void GetRect(RECT& out) override { out = rect; }
    void SetRect(const RECT& in) override { rect = in; }
    // Takes the new size outright, with dx and dy moving the top left corner.
    void Resize(int width, int height, int dx, int dy) override {
        rect = RECT{rect.left + dx, rect.top + dy, rect.left + dx + width, rect.top + dy + height};
    }
    // Takes changes of size, unlike Resize. On 104..404, dx 50 with dWidth -50 gives 154..404: the
    // left edge moves and the right one stays.
    void OffsetWindow(int dx, int dy, int dWidth, int dHeight) override {
        rect = RECT{rect.left + dx, rect.top + dy, rect.right + dx + dWidth,
                    rect.bottom + dy + dHeight};
    }
    RECT rect;
};

class FakeSplitter : public CVNSplitterIFace {
public:
    // Links both ways: the splitter knows its two sides, and each side knows its parent, which the
    // search for ancestors and the unlinking on destruction depend on.
    FakeSplitter(bool sideBySide, CVNSplitItem* first, CVNSplitItem* second, RECT barRect)
        : bar(barRect) {
        m_sideBySide = sideBySide;
        m_first = first;
        m_second = second;
        first->m_parent = this;
        second->m_parent = this;
    }
    int GetWidth() override { return Width(bar); }
    int GetHeight() override { return Height(bar); }
    void GetRect(RECT& out) override { out = bar; }
    // The same size as the bar but moved to the origin, so drawing coordinates start at 0 wherever
    // the bar lies.
    void GetClientRect(RECT& out) override { out = RECT{0, 0, Width(bar), Height(bar)}; }
    void OffsetWindow(int dx, int dy, int dWidth, int dHeight) override {
        bar = RECT{bar.left + dx, bar.top + dy, bar.right + dx + dWidth, bar.bottom + dy + dHeight};
    }
    // Names CVNSplitItem's version on purpose, passing over any that CVNSplitterIFace has.
    void MoveEdge(int offset, bool sideBySide, bool grows, bool move, bool resize) override {
        CVNSplitItem::MoveEdge(offset, sideBySide, grows, move, resize);
    }
    // Width and height are the new size, not a change, as in FakeItem::Resize.
    void MoveBar(int dx, int dy, int width, int height) override {
        bar = RECT{bar.left + dx, bar.top + dy, bar.left + dx + width, bar.top + dy + height};
    }
    void HideBar() override { barVisible = false; }
    void ShowBar() override { barVisible = true; }
    void GetTrackLimits(int& low, int& high) override { low = high = 0; }
    bool Create(const RECT&, CWnd*, UINT, bool) override { return true; }
    RECT bar;
    bool barVisible = true;
};

// Two panes side by side in a 404-pixel area: 0..100, bar 100..104, 104..404.
struct SideBySide {
    // The panes come before the splitter so that they exist when its constructor links them and
    // are still there when it is destroyed.
    FakeItem left{RECT{0, 0, 100, 200}};
    FakeItem right{RECT{104, 0, 404, 200}};
    FakeSplitter splitter{true, &left, &right, RECT{100, 0, 104, 200}};
};

TEST(SplitTreeTest, ResizeSharesTheChangeInProportion) {
    // The bar keeps its 4 pixels and the panes share the rest, 400 at the start. At 444 the 40
    // extra go 10 to the left and 30 to the right; at 204 the loss of 200 is split 50 and 150.
    const struct {
        int width;
        int left, right, barLeft;
    } cases[] = {
        {444, 110, 330, 110}, // 40 more: a quarter to the left pane
        {404, 100, 300, 100}, // no change
        {204, 50, 150, 50},
        {4, 100, 300, 100}, // at or below the bar's thickness nothing is taken away
        {2, 100, 300, 100},
    };
    for (const auto& c : cases) {
        // Each case needs a new tree, since Resize changes the rectangles it starts from.
        SideBySide tree;
        tree.splitter.Resize(c.width, 200, 0, 0);
        EXPECT_EQ(Width(tree.left.rect), c.left) << c.width;
        EXPECT_EQ(Width(tree.right.rect), c.right) << c.width;
        EXPECT_EQ(tree.right.rect.left, c.barLeft + 4) << c.width;
        EXPECT_EQ(tree.splitter.bar.left, c.barLeft) << c.width;
        EXPECT_EQ(Height(tree.right.rect), 200) << c.width;
    }
}

TEST(SplitTreeTest, StackedResizeMovesTheWholeTreeAndSharesHeight) {
    FakeItem top{RECT{10, 20, 110, 120}};
    FakeItem bottom{RECT{10, 124, 110, 424}};
    FakeSplitter splitter{false, &top, &bottom, RECT{10, 120, 110, 124}};
    // The height grows from 404 to 444 and is shared 10 to 30, so the bar moves to 130 and the
    // lower pane starts at 134. The width is not shared: both panes and the bar take all 150, and
    // everything moves 5 to the right.
    splitter.Resize(150, 444, 5, 0);
    EXPECT_EQ(top.rect.left, 15);
    EXPECT_EQ(Height(top.rect), 110);
    EXPECT_EQ(Height(bottom.rect), 330);
    EXPECT_EQ(bottom.rect.top, 134);
    EXPECT_EQ(Width(bottom.rect), 150);
    EXPECT_EQ(splitter.bar.top, 130);
    EXPECT_EQ(Width(splitter.bar), 150);
}

TEST(SplitTreeTest, MovingTheBarResizesBothSidesAndNestedPanes) {
    // The right side is split again, one pane above the other.
    FakeItem left{RECT{0, 0, 100, 200}};
    FakeItem upper{RECT{104, 0, 404, 98}};
    FakeItem lower{RECT{104, 102, 404, 200}};
    // On the heap because the splitter above deletes a nested splitter; the leaves can stay on the
    // stack, as it only lets go of them.
    auto* nested = new FakeSplitter(false, &upper, &lower, RECT{104, 98, 404, 102});
    FakeSplitter root{true, &left, nested, RECT{100, 0, 104, 200}};

    root.MoveSplitter(50, true, true);
    EXPECT_EQ(Width(left.rect), 150);
    EXPECT_EQ(root.bar.left, 150);
    // The nested split runs the other way, so both its panes and its bar take the whole change:
    // their left edge moves to 154 and their right edge stays at 404.
    for (const RECT& r : {upper.rect, lower.rect, nested->bar}) {
        EXPECT_EQ(r.left, 154);
        EXPECT_EQ(r.right, 404);
    }
    // The ratio is taken of the full width with the bar included, not of the 400 pixels the panes
    // share.
    EXPECT_DOUBLE_EQ(root.m_ratio, 150.0 / 404.0);

    root.MoveSplitter(-120, true, false);
    EXPECT_EQ(Width(left.rect), 30);
    EXPECT_EQ(upper.rect.left, 34);
    // The bar now covers 30 to 34, which leaves 404 - 34 = 370 for the nested side.
    EXPECT_EQ(Width(nested->bar), 370);
}

TEST(SplitTreeTest, SameOrientationSubtreeChangesOnlyThePaneNextToTheBar) {
    FakeItem a{RECT{0, 0, 100, 50}};
    FakeItem b{RECT{104, 0, 200, 50}};
    FakeItem c{RECT{204, 0, 300, 50}};
    auto* nested = new FakeSplitter(true, &b, &c, RECT{200, 0, 204, 50});
    FakeSplitter root{true, &a, nested, RECT{100, 0, 104, 50}};
    // Both splits run the same way, so only b, which touches the moved bar, pays: 96 - 20 = 76.
    // The nested bar and c stay where they are.
    root.MoveSplitter(20, true, true);
    EXPECT_EQ(Width(a.rect), 120);
    EXPECT_EQ(b.rect.left, 124);
    EXPECT_EQ(Width(b.rect), 76);
    EXPECT_EQ(c.rect.left, 204);
    EXPECT_EQ(nested->bar.left, 200);
    EXPECT_EQ(root.GetTotalWidth(), 120 + 4 + 76 + 4 + 96);
}

TEST(SplitTreeTest, MinimumSizesRefuseDragsPastThem) {
    SideBySide tree;
    tree.left.m_minimumWidth = 50;
    tree.right.m_minimumWidth = 250;
    // A minimum may be reached but not passed: 100 - 50 leaves the left pane at exactly 50, and
    // 300 - 50 leaves the right one at exactly 250.
    EXPECT_TRUE(tree.splitter.CanMoveBar(-50));
    EXPECT_FALSE(tree.splitter.CanMoveBar(-51));
    EXPECT_TRUE(tree.splitter.CanMoveBar(50));
    EXPECT_FALSE(tree.splitter.CanMoveBar(51));

    // A pane 60 wide with minimum 50 refuses to lose 11 pixels, also inside a nested splitter
    // that lies after the bar.
    FakeItem a{RECT{0, 0, 100, 50}};
    FakeItem b{RECT{104, 0, 164, 50}};
    FakeItem c{RECT{168, 0, 300, 50}};
    b.m_minimumWidth = 50;
    auto* nested = new FakeSplitter(true, &b, &c, RECT{164, 0, 168, 50});
    FakeSplitter root{true, &a, nested, RECT{100, 0, 104, 50}};
    // Both bars squeeze b, the root's when it moves right and the nested one when it moves left,
    // hence the opposite signs.
    EXPECT_TRUE(root.CanMoveBar(10));
    EXPECT_FALSE(root.CanMoveBar(11));
    EXPECT_FALSE(nested->CanMoveBar(-11));
}

TEST(SplitTreeTest, CollapseAndRestore) {
    // A collapsed second side keeps 4 pixels, so the first gets 400 - 4 = 396; a collapsed first
    // side goes to 0. Shift only states a preference, and a side that may not collapse passes the
    // turn to the other.
    const struct {
        bool shift;
        bool leftCollapsible;
        bool rightCollapsible;
        int left, right;
        bool collapses;
    } cases[] = {
        {false, true, true, 396, 4, true},  // the second side by default
        {true, true, true, 0, 400, true},   // Shift: the first
        {true, false, true, 396, 4, true},  // the first cannot: the second
        {false, true, false, 0, 400, true}, // the second cannot: the first
        {false, false, false, 100, 300, false},
    };
    for (const auto& c : cases) {
        SideBySide tree;
        tree.left.m_collapsible = c.leftCollapsible;
        tree.right.m_collapsible = c.rightCollapsible;
        const POINT at{102, 40};
        EXPECT_EQ(tree.splitter.Collapse(c.shift, &at), c.collapses) << c.shift;
        EXPECT_EQ(Width(tree.left.rect), c.left) << c.shift;
        EXPECT_EQ(Width(tree.right.rect), c.right) << c.shift;
        EXPECT_EQ(tree.splitter.IsCollapsed(), c.collapses);
        // Also called when nothing collapsed, where it must leave the 100 and 300 alone.
        tree.splitter.Restore();
        EXPECT_EQ(Width(tree.left.rect), 100) << c.shift;
        EXPECT_EQ(Width(tree.right.rect), 300) << c.shift;
        EXPECT_FALSE(tree.splitter.IsCollapsed());
    }
}

TEST(SplitTreeTest, ParentsAncestorsAndOwnership) {
    FakeItem a{RECT{0, 0, 100, 100}};
    FakeItem b{RECT{0, 104, 100, 200}};
    FakeItem c{RECT{104, 0, 200, 200}};
    auto* stacked = new FakeSplitter(false, &a, &b, RECT{0, 100, 100, 104});
    {
        FakeSplitter root{true, stacked, &c, RECT{100, 0, 104, 200}};
        EXPECT_EQ(stacked->FindAncestor(true), &root);
        // The search begins above the splitter it is called on: stacked itself has this
        // orientation and is not returned.
        EXPECT_EQ(stacked->FindAncestor(false), nullptr);
        root.Hide();
        EXPECT_FALSE(root.barVisible);
        root.Show();
        EXPECT_TRUE(root.barVisible);
        EXPECT_EQ(root.GetTotalHeight(), 200);
    }
    // The root deleted the nested splitter and let go of the leaves.
    EXPECT_EQ(a.m_parent, nullptr);
    EXPECT_EQ(c.m_parent, nullptr);
    {
        auto* leaf = new FakeItem(RECT{0, 0, 10, 10});
        FakeSplitter root{true, leaf, &c, RECT{10, 0, 14, 10}};
        // A pane destroyed before its splitter must clear the splitter's pointer to it, or the
        // root would later reach into freed memory. The other side keeps its link.
        delete leaf;
        EXPECT_EQ(root.m_first, nullptr);
        EXPECT_EQ(root.m_second, &c);
    }
}

TEST(SplitTreeTest, BarPaintsPlainPartsThenTheGrip) {
    SideBySide tree;
    RecordingGraphics graphics;
    tree.splitter.Draw(graphics);
    // The grip is 30 high and centred on a bar of 200: (200 - 30) / 2 = 85, and it ends at 115,
    // leaving 85 below. The two plain parts go into one path and are filled at once, the grip into
    // a second path with its own colour.
    const std::vector<std::string> expected = {
        "SetSmoothing 0",
        "PushClipRect 0 0 4 200",
        "BeginPath",
        "AddRectangle 0 0 4 85",
        "AddRectangle 0 115 4 85",
        "FillPath 1 ffa0a8a8 ffa0a8a8",
        "BeginPath",
        "AddRectangle 0 85 4 30",
        "FillPath 1 ffb0c8d8 ffb0c8d8",
        "PopClip",
    };
    EXPECT_EQ(graphics.calls, expected);
}

} // namespace
