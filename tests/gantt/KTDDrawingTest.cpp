/*
 * Exercises the drawing layer against a fake host: events, handles, attachment, hit tests,
 * ordering, copying, repaints, scrolling and text measuring. The fixture's Make puts a box into a
 * real draw manager, the test changes it, and the outcome is read from the box's edges, from event
 * logs or from what the host recorded. The fixture's outer log listens at the manager, while logs
 * made inside a test listen at single drawings, which separates what the controller hears from
 * what the drawing itself reports. Logical coordinates differ from the host's pixels by the
 * chart's corner (20, 10).
 */
#include "FakeHost.h"

#include "gantt/KTDDrawManager.h"
#include "gantt/KTDDrawing.h"
#include "gantt/KTDSelectionManager.h"
#include "gantt/KTDStyle.h"
#include "gantt/KTDStyleManager.h"
#include "gantt/KTDTextDrawing.h"

#include "framework/IVNGraphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gantttest {
namespace {

// A drawing that paints its bounds.
class CBox : public CKTDDrawing {
public:
    using CKTDDrawing::CKTDDrawing;
    void Paint() override {
        DoubleRect bounds;
        GetDrawManager()->DrawRectangle(GetBounds(bounds), &GetStyle()->GetOutlinePen(),
                                        &GetStyle()->GetFillBrush());
    }
    // The copy joins the manager before it takes the style and the contents. It starts with id 0,
    // which CopyFrom does not change, and shares the source's style object.
    CKTDDrawing* Clone() override {
        auto* copy = new CBox(0, GetValue());
        GetDrawManager()->Append(copy);
        copy->SetStyle(GetStyle());
        copy->CopyFrom(*this);
        return copy;
    }
};

// Keeps every event that reaches it, as "kind:id".
class CEventLog : public CEventListener<TKTDEvent> {
public:
    // The kind decides which event class the cast may assume, and each class names its subject
    // differently. An event of another kind is still logged, with id 0. The entry "6:7" is thus an
    // event of type 6 about drawing 7.
    void OnEvent(const CKTDEvent& event) override {
        int id = 0;
        if (event.IsKindOf(deChangeBound)) {
            id = static_cast<const CKTDIEChangeBound&>(event).zone->GetId();
        } else if (event.IsKindOf(deDeleteDrawing)) {
            id = static_cast<const CKTDIEDeleteDrawing&>(event).drawing->GetId();
        } else if (event.IsKindOf(deChangeBoundOuter)) {
            id = static_cast<const CKTDChangeBoundEvent&>(event).drawing->GetId();
        }
        events.push_back(std::to_string(event.GetType()) + ":" + std::to_string(id));
    }
    std::vector<std::string> events;
};

// As a vector, all four edges compare and print in a single expectation, in the order left, top,
// right, bottom.
std::vector<double> Edges(const CKTDActiveZone& zone) {
    DoubleRect b;
    zone.GetBounds(b);
    return {b.left, b.top, b.right, b.bottom};
}

class KTDDrawingTest : public ::testing::Test {
protected:
    // The text box style belongs to the manager, so a test that changes it affects the captions
    // and text boxes made afterwards. The outer log is attached before any drawing exists.
    KTDDrawingTest() {
        style.SetCaptionSide(CKTDDrawing::kBelow);
        textStyle = manager.GetTextBoxStyle();
        manager.AddListener(&outer);
    }

    // The box is appended to the manager first and moved under its parent afterwards. Bounds come
    // last and are set with PutBounds, which does not reach the outer log, so making a box leaves
    // that log empty.
    CBox* Make(int id, DoubleRect bounds, CKTDDrawing* parent = nullptr) {
        auto* box = new CBox(id, 2);
        manager.Append(box);
        box->SetStyle(&style);
        if (parent != nullptr) {
            parent->Append(box);
        }
        box->PutBounds(bounds);
        return box;
    }

    CFakeHost host;
    // Holds the host's address, so the host has to be declared before it and is destroyed after
    // it.
    CKTDDrawManager manager{&host};
    CKTDStyle style;
    CKTDStyle* textStyle = nullptr;
    CEventLog outer;
};

TEST_F(KTDDrawingTest, KindsFollowTheClassTree) {
    CBox* box = Make(1, {0, 0, 10, 10});
    for (int kind : {0, 1, 2}) {
        EXPECT_TRUE(box->IsKindOf(static_cast<TKTDType>(kind)));
    }
    EXPECT_FALSE(box->IsKindOf(dtTextBox));
    EXPECT_TRUE(manager.IsKindOf(dtDrawManager));
    EXPECT_EQ(box->GetDrawManager(), &manager);
    // Built by hand and never sent; only its place among the event kinds matters. An outer bounds
    // event does not count as the inner kind, which lets the event log tell the two apart.
    CKTDChangeBoundEvent moved(box, 1, 0, 0, 0);
    EXPECT_TRUE(moved.IsKindOf(deOuter));
    EXPECT_FALSE(moved.IsKindOf(deChangeBound));
}

TEST_F(KTDDrawingTest, OnlyLoudEnabledChangesOutsideFeedbackTellTheController) {
    CBox* box = Make(7, {0, 0, 30, 10});
    CEventLog inner;
    box->AddListener(&inner);
    box->PutBounds({0, 0, 30, 10}); // the same bounds: nothing at all
    box->MoveBy({0, 0});
    box->ChangeBounds({0, 0, 30, 10});
    EXPECT_TRUE(inner.events.empty());
    // PutBounds and Offset are the quiet changes: the box's own listeners hear both, the manager's
    // hear neither.
    box->PutBounds({5, 0, 35, 10});
    box->Offset({1, 0});
    EXPECT_EQ(inner.events.size(), 2u);
    EXPECT_TRUE(outer.events.empty());
    // MoveBy, MoveTo and ChangeBounds are the loud ones. The box stands at x = 6 by now, goes to
    // 8, back to 0 and then widens to 40, so each call is a real change.
    box->MoveBy({2, 0});
    box->MoveTo({0, 0});
    box->ChangeBounds({0, 0, 40, 10});
    EXPECT_EQ(outer.events, (std::vector<std::string>{"6:7", "6:7", "6:7"}));
    // The outer log stays at three through a loud move while disabled and another during the
    // feedback phase. The inner log still counts both: two quiet, three loud and these two make
    // seven.
    box->Disable();
    box->MoveBy({2, 0});
    manager.GetWYSIWYGManager();
    manager.BeginWYSIWYG();
    box->Enable();
    box->MoveBy({2, 0});
    EXPECT_EQ(outer.events.size(), 3u);
    EXPECT_EQ(inner.events.size(), 7u);
}

TEST_F(KTDDrawingTest, HandleResizesKeepTheMinimumSize) {
    // Only the dragged edge moves, and it stops where 10 units remain. The left handle dragged by
    // 100 would put the edge at 100, but it stops at 30 - 10 = 20; the top handle dragged by 35
    // stops at 40 - 10 = 30.
    struct Case {
        DoubleRect start;
        int handle;
        double delta;
        std::vector<double> result;
    } cases[] = {
        {{0, 0, 30, 10}, CKTDDrawing::kLeftHandle, 100, {20, 0, 30, 10}},
        {{0, 0, 30, 10}, CKTDDrawing::kLeftHandle, -5, {-5, 0, 30, 10}},
        {{0, 0, 30, 10}, CKTDDrawing::kRightHandle, -100, {0, 0, 10, 10}},
        {{0, 0, 30, 40}, CKTDDrawing::kBottomHandle, -50, {0, 0, 30, 10}},
        {{0, 0, 30, 40}, CKTDDrawing::kTopHandle, 35, {0, 30, 30, 40}},
        {{0, 0, 30, 10}, CKTDDrawing::kRightHandle, 0, {0, 0, 30, 10}},
    };
    for (const Case& c : cases) {
        CBox* box = Make(1, c.start);
        // The argument combines two bits: 1 enables the left and right handles, 2 the top and
        // bottom ones.
        box->ShowHandles(3);
        // Emptied here so that the count below covers the drag alone.
        outer.events.clear();
        CKTDActiveZone* handle = box->FindHandle(c.handle);
        ASSERT_NE(handle, nullptr);
        const bool vertical =
            c.handle == CKTDDrawing::kTopHandle || c.handle == CKTDDrawing::kBottomHandle;
        handle->MoveBy(vertical ? DoublePoint{0, c.delta} : DoublePoint{c.delta, 0});
        EXPECT_EQ(Edges(*box), c.result) << c.handle << " by " << c.delta;
        // A drag cut short by the minimum still reports one change, and a drag of zero reports
        // none.
        EXPECT_EQ(outer.events.size(), c.delta != 0 ? 1u : 0u);
        box->Delete();
    }
}

TEST_F(KTDDrawingTest, HandlesAreMadeInPairsAndLaidOutAroundTheDrawing) {
    CBox* box = Make(1, {100, 50, 160, 70});
    // Hiding handles that were never made must not create them.
    box->HideHandles();
    EXPECT_TRUE(box->HasNoHandles());
    // The first request makes all four handles, in the order left, right, top, bottom, and enables
    // only the pair asked for. Later calls just switch the pairs.
    box->ShowHandles(2);
    ASSERT_EQ(box->GetHandleCount(), 4);
    EXPECT_FALSE(box->GetHandleAt(0)->IsEnabled());
    EXPECT_FALSE(box->GetHandleAt(1)->IsEnabled());
    EXPECT_TRUE(box->GetHandleAt(2)->IsEnabled());
    EXPECT_TRUE(box->GetHandleAt(3)->IsEnabled());
    box->ShowHandles(1);
    EXPECT_TRUE(box->GetHandleAt(0)->IsEnabled());
    EXPECT_FALSE(box->GetHandleAt(3)->IsEnabled());
    // A handle is 10 units thick and centred on its edge: the left edge at 100 gives 95 to 105
    // over the full height. The top and bottom handles are cut by 5 at both ends, 105 to 155, so
    // that they do not overlap the side handles.
    EXPECT_EQ(Edges(*box->GetHandleAt(0)), (std::vector<double>{95, 50, 105, 70}));
    EXPECT_EQ(Edges(*box->GetHandleAt(1)), (std::vector<double>{155, 50, 165, 70}));
    EXPECT_EQ(Edges(*box->GetHandleAt(2)), (std::vector<double>{105, 45, 155, 55}));
    EXPECT_EQ(Edges(*box->GetHandleAt(3)), (std::vector<double>{105, 65, 155, 75}));
    EXPECT_EQ(box->FindHandle(CKTDDrawing::kBottomHandle), box->GetHandleAt(3));
}

TEST_F(KTDDrawingTest, AttachedDrawingsSitBesideTheirTargetAndFollowIt) {
    // The gap is 10 units, and the drawing lines up with the target's top or left edge. On the
    // left, a box 20 wide ends at 100 - 10 = 90 and so starts at 70; below, it starts at 60 + 10 =
    // 70.
    struct Case {
        int side;
        std::vector<double> result;
    } cases[] = {
        {CKTDDrawing::kLeft, {70, 50, 90, 60}},
        {CKTDDrawing::kRight, {170, 50, 190, 60}},
        {CKTDDrawing::kAbove, {100, 30, 120, 40}},
        {CKTDDrawing::kBelow, {100, 70, 120, 80}},
    };
    CBox* target = Make(1, {100, 50, 160, 60});
    for (const Case& c : cases) {
        CBox* box = Make(2, {0, 0, 20, 10});
        ASSERT_TRUE(box->AttachTo(static_cast<IKTDDrawing*>(target), c.side));
        EXPECT_EQ(Edges(*box), c.result) << c.side;
        EXPECT_EQ(box->GetParent(), target);
        box->Delete();
    }
    // The caption below moves with the bar and further down as it grows; one on the right
    // moves right as the bar widens.
    target->SetCaptionText(L"Caption");
    CKTDDrawing* caption = target->FindById(CKTDDrawing::kCaptionId);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(target->IndexOf(caption), 0);
    const std::vector<double> below = Edges(*caption);
    target->MoveBy({5, 2});
    // After the move the target's bottom is at 62, so a new bottom of 66 is a growth of 4. That is
    // the 4 added to the caption's top below, besides the 2 of the move.
    target->ChangeBounds({105, 52, 165, 66});
    EXPECT_EQ(Edges(*caption)[0], below[0] + 5);
    EXPECT_EQ(Edges(*caption)[1], below[1] + 2 + 4);
    CBox* right = Make(3, {0, 0, 20, 10});
    right->AttachTo(target, CKTDDrawing::kRight);
    target->ChangeBounds({105, 52, 175, 66});
    // The target's new right edge at 175 plus the gap of 10.
    EXPECT_EQ(Edges(*right)[0], 185);

    // The style now leaves out the side above, so attaching there fails and must change neither
    // the parent nor the bounds. The caption attached earlier is unaffected.
    style.SetAttachSides(1);
    CBox* refused = Make(4, {0, 0, 20, 10});
    EXPECT_FALSE(refused->AttachTo(target, CKTDDrawing::kAbove));
    EXPECT_EQ(refused->GetParent(), &manager);
    EXPECT_EQ(Edges(*refused), (std::vector<double>{0, 0, 20, 10}));
    EXPECT_EQ(target->GetCaptionText(), std::wstring(L"Caption"));
    EXPECT_EQ(target->GetCaptionLength(), 7);
}

TEST_F(KTDDrawingTest, HitsPreferChildrenThenHandlesThenTheDrawing) {
    CBox* bar = Make(1, {0, 0, 100, 20});
    bar->ShowHandles(1);
    CBox* child = Make(2, {40, 0, 60, 20}, bar);
    EXPECT_EQ(manager.HitTest({50, 10}), child);
    // x = 99 lies in the bar and also in its right handle, which spans 95 to 105; the handle wins.
    EXPECT_EQ(manager.HitTest({99, 10}), bar->FindHandle(CKTDDrawing::kRightHandle));
    EXPECT_EQ(manager.HitTest({20, 10}), bar);
    EXPECT_EQ(manager.HitTest({300, 10}), nullptr);
    // What was asked before does not stale the answers after moves: a handle beyond the
    // bounds, a child moved away, a drawing moved to the front.
    EXPECT_EQ(manager.HitTest({104, 10}), bar->FindHandle(CKTDDrawing::kRightHandle));
    // The child now lies wholly outside its parent's bounds, so the search may not skip children
    // just because the point misses the parent.
    child->PutBounds({300, 0, 320, 20});
    EXPECT_EQ(manager.HitTest({300, 10}), child);
    CBox* cover = Make(3, {0, 0, 50, 20});
    // The drawing appended last is in front, until SendToBack gives the place to the bar.
    EXPECT_EQ(manager.HitTest({20, 10}), cover);
    cover->SendToBack();
    EXPECT_EQ(manager.HitTest({20, 10}), bar);
    // Disabling takes the bar itself out of the hit test but not its children, whereas hiding it
    // further down takes the children out too.
    bar->Disable();
    EXPECT_EQ(manager.HitTest({310, 10}), child);
    EXPECT_EQ(manager.HitTest({20, 10}), cover);
    bar->Enable();
    bar->Hide();
    EXPECT_FALSE(child->IsVisible());
    EXPECT_EQ(manager.HitTest({310, 10}), nullptr);
}

TEST_F(KTDDrawingTest, DeletingTakesTheSelectionAndEveryChildAlong) {
    CBox* bar = Make(1, {0, 0, 100, 20});
    bar->SetCaptionText(L"Bar");
    Make(5, {0, 0, 10, 10}, bar);
    manager.GetSelectionManager();
    bar->Select();
    EXPECT_TRUE(bar->IsSelected());
    CEventLog log;
    bar->AddListener(&log);
    // Every child gets the same log, so that one list shows the order across the whole tree.
    for (int i = 0; i < bar->GetCount(); ++i) {
        bar->At(i)->AddListener(&log);
    }
    EXPECT_EQ(bar->FindChild(5), bar->At(1));
    bar->Delete();
    // The parent reports first, then its children in index order. The caption has id -1 and sits
    // at index 0, ahead of drawing 5.
    EXPECT_EQ(log.events, (std::vector<std::string>{"4:1", "4:-1", "4:5"}));
    EXPECT_TRUE(manager.GetSelectionManager()->IsEmpty());
    EXPECT_TRUE(manager.IsEmpty());
}

TEST_F(KTDDrawingTest, StoragesReorderOnlyWhatTheyHold) {
    CBox* a = Make(1, {0, 0, 10, 10});
    CBox* b = Make(2, {0, 0, 10, 10});
    CBox* c = Make(3, {0, 0, 10, 10});
    // Index 3 is past the end of three drawings. Whatever the call does with it, ToBack must leave
    // the drawing at index 0, the back; the last index is the front.
    manager.MoveToIndex(a, 3);
    manager.ToBack(a);
    EXPECT_EQ(manager.At(0), a);
    a->BringToFront();
    EXPECT_EQ(manager.At(2), a);
    manager.MoveToIndex(a, 1);
    EXPECT_EQ(manager.Drawings(), (std::vector<CKTDDrawing*>{b, a, c}));
    EXPECT_EQ(manager.At(-1), nullptr);
    EXPECT_EQ(manager.IndexOf(nullptr), -1);
    // The box holds no children, so removing a sibling from it is refused.
    EXPECT_FALSE(a->Remove(b));
}

TEST_F(KTDDrawingTest, CopiesTakeBoundsFlagsAndCaptionButKeepTheirIdentity) {
    CBox* source = Make(1, {10, 20, 50, 30});
    source->ShowHandles(1);
    source->SetCaptionText(L"Source");
    source->Hide();
    CBox* copy = Make(9, {0, 0, 10, 10});
    // Both handle pairs are on before the copy. The source has only left and right, so the top
    // handle must end up disabled, though it still exists.
    copy->ShowHandles(3);
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->GetId(), 9);
    EXPECT_EQ(Edges(*copy), (std::vector<double>{10, 20, 50, 30}));
    EXPECT_FALSE(copy->IsVisible());
    EXPECT_EQ(copy->GetCaptionText(), std::wstring(L"Source"));
    EXPECT_TRUE(copy->FindHandle(CKTDDrawing::kLeftHandle)->IsEnabled());
    EXPECT_FALSE(copy->FindHandle(CKTDDrawing::kTopHandle)->IsEnabled());
}

TEST_F(KTDDrawingTest, InvalidationsWaitForTheOutermostUpdate) {
    CBox* box = Make(1, {0, 0, 30, 10});
    // Drops the repaints caused by making the box.
    host.invalidated.clear();
    manager.BeginUpdate();
    box->PutBounds({10, 5, 40, 15});
    manager.Invalidate(nullptr); // dropped inside an update
    EXPECT_TRUE(host.invalidated.empty());
    manager.EndUpdate();
    // Old and new bounds in pixels, shifted by the chart's top-left (20, 10).
    ASSERT_EQ(host.invalidated.size(), 2u);
    EXPECT_EQ(host.invalidated[1].left, 30);
    EXPECT_EQ(host.invalidated[1].top, 15);
    manager.Freeze();
    box->PutBounds({0, 0, 30, 10});
    // The count is still the earlier two: a frozen manager passes on no repaint.
    EXPECT_EQ(host.invalidated.size(), 2u);
}

TEST_F(KTDDrawingTest, RepaintsWhollyOffTheChartReachNoHost) {
    // The chart is 400 x 300 pixels at (20, 10): logical (0, 0) to (400, 300) at no scroll.
    CBox* box = Make(1, {0, 0, 30, 10});
    // The same moves run with and without an update, because the filter must hold for repaints
    // passed on at once as well as for those kept until EndUpdate.
    for (const bool inUpdate : {false, true}) {
        host.invalidated.clear();
        if (inUpdate)
            manager.BeginUpdate();
        box->PutBounds({0, 5000, 30, 5010});
        box->PutBounds({390, 100, 420, 110});
        if (inUpdate)
            manager.EndUpdate();
        // Only the part meeting the chart asks for a repaint: the first move's old bounds and
        // the second move's new ones.
        ASSERT_EQ(host.invalidated.size(), 2u) << inUpdate;
        // Logical top 0 becomes pixel 10, and logical left 390 becomes 410. The second box reaches
        // past the chart's right edge at 400 but still meets the chart, so it counts.
        EXPECT_EQ(host.invalidated[0].top, 10);
        EXPECT_EQ(host.invalidated[1].left, 410);
        // Back to the start for the second pass, whose log is cleared first.
        box->PutBounds({0, 0, 30, 10});
    }
}

TEST_F(KTDDrawingTest, AnEmptyCaptionMakesNoBox) {
    CBox* bar = Make(1, {0, 0, 30, 10});
    // With no caption box yet, empty and null text both leave the drawing without one.
    bar->SetCaptionText(L"");
    bar->SetCaptionText(nullptr);
    EXPECT_EQ(bar->FindById(CKTDDrawing::kCaptionId), nullptr);
    EXPECT_EQ(bar->GetCaptionText(), std::wstring());
    bar->SetCaptionText(L"Crew");
    bar->SetCaptionText(L"");
    ASSERT_NE(bar->FindById(CKTDDrawing::kCaptionId), nullptr) << "a caption cleared stays";
    EXPECT_EQ(bar->GetCaptionText(), std::wstring());
}

TEST_F(KTDDrawingTest, SmallScrollsCarryTheirFractions) {
    // The positions are 0.4, 0.8 and 1.2, so whole pixels appear as 0, 0 and 1. Rounding each step
    // of 0.4 on its own would give 0 every time, and slow scrolling would never move the image.
    std::vector<int> moved;
    for (int step = 1; step <= 3; ++step) {
        host.scrolls.clear();
        manager.ScrollToX(0.4 * step);
        ASSERT_EQ(host.scrolls.size(), 1u);
        // The host moves pixels against the scroll direction, hence the sign.
        moved.push_back(-host.scrolls[0].x);
    }
    EXPECT_EQ(moved, (std::vector<int>{0, 0, 1}));
    // A jump wider and taller than the chart repaints it whole.
    host.invalidated.clear();
    host.repaintsNow = 0;
    manager.ScrollTo({1000, 1000});
    // The single entry is left from the third small step; the jump adds none, as no old pixel
    // would stay in view.
    EXPECT_EQ(host.scrolls.size(), 1u);
    EXPECT_EQ(host.repaintsNow, 1);
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(host.invalidated[0].right, 420);
}

TEST_F(KTDDrawingTest, AutoSizedTextBoxesMeasureAtTheirNextPaint) {
    // Set before the box is created, as the box takes the manager's text box style.
    textStyle->SetTextFlags(CKTDStyle::kAutoSizeFlags);
    CKTDTextDrawing* box = manager.CreateTextBox(3, 2);
    box->SetCaptionText(L"Hello");
    // Setting the text measures nothing yet, so the box still has its initial size of 10 by 10.
    EXPECT_EQ(Edges(*box), (std::vector<double>{0, 0, 10, 10}));
    manager.Paint(nullptr);
    // Five characters of 6 units make 30 by 12, and the box adds one unit each way.
    EXPECT_EQ(Edges(*box), (std::vector<double>{0, 0, 31, 13}));
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.texts[0], L"Hello");
    // The auto-size bits are no alignment; a box sized to its one line never wraps it.
    EXPECT_EQ(host.textFlags[0], static_cast<int>(kTextNoWrap));
    // Measured: other bounds only move it.
    box->PutBounds({5, 5, 100, 100});
    // The size stays 31 by 13 from the new corner (5, 5); the right and bottom passed in are
    // ignored.
    EXPECT_EQ(Edges(*box), (std::vector<double>{5, 5, 36, 18}));
    // A text box has no frame unless selected: its pen is 0 wide.
    EXPECT_FALSE(host.pens[0]);
    box->SetCaptionText(nullptr);
    EXPECT_EQ(box->GetCaptionLength(), 0);
}

// What the shown drawings cover, a caption not painted yet measured first; a hidden drawing
// and what it holds count for nothing.
TEST_F(KTDDrawingTest, TheShownExtentHoldsCaptionsNotYetPainted) {
    textStyle->SetTextFlags(CKTDStyle::kAutoSizeFlags);
    style.SetCaptionSide(CKTDDrawing::kRight);
    CBox* bar = Make(1, {10, 20, 60, 30});
    bar->SetCaptionText(L"Crew"); // 24 wide, right of the bar
    CBox* hidden = Make(2, {300, 40, 350, 50});
    hidden->SetCaptionText(L"Paint");
    hidden->Hide();
    DoubleRect extent;
    ASSERT_TRUE(manager.GetShownExtent(extent));
    EXPECT_EQ(extent.left, 10);
    EXPECT_EQ(extent.top, 20);
    // Only a lower bound, which leaves room for the gap between the bar and its caption.
    EXPECT_GE(extent.right, 60 + 24);
    EXPECT_LT(extent.right, 300);
    EXPECT_TRUE(host.texts.empty()) << "measured, not painted";
    bar->Hide();
    // With every drawing hidden there is no extent to report, and the result says so.
    EXPECT_FALSE(manager.GetShownExtent(extent));
}

} // namespace
} // namespace gantttest
