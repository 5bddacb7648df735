/*
 * Drives the Gantt drawing classes through a draw manager set on a fake host, then compares
 * outlines, bounds, painted rectangles, hit results and link routes with numbers worked out by
 * hand. The fixture owns the host, the manager and an event log. Tests create bars and links
 * through the manager and read results back from the drawings, the host's records or the log. A
 * derived fixture feeds mouse input to the manager, so a drag runs from hover through press,
 * feedback copy and release to the logged event. Geometry is in chart units, while painted
 * rectangles and mouse input are in host pixels.
 */
#include "FakeHost.h"

#include "gantt/KTDGanttDeadline.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttLink.h"
#include "gantt/KTDGanttMilestone.h"
#include "gantt/KTDGanttPhase.h"
#include "gantt/KTDGanttTaskStyle.h"
#include "gantt/KTDSelectionManager.h"
#include "gantt/KTDStateManager.h"
#include "gantt/KTDStyleManager.h"
#include "gantt/KTDTextDrawing.h"
#include "gantt/KTDWYSIWYGManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gantttest {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Turns an outline of any iterable type into pairs, which compare with == and so let a whole shape
// be checked in one expectation, order of points included.
template <class Outline> Points ToPairs(const Outline& outline) {
    Points points;
    for (const DoublePoint& p : outline) {
        points.emplace_back(p.x, p.y);
    }
    return points;
}

// Lists the edges as left, top, right, bottom; the tests index into this order, so [0] is the left
// edge and [1] the top.
std::vector<double> Edges(const CKTDActiveZone& zone) {
    DoubleRect b;
    zone.GetBounds(b);
    return {b.left, b.top, b.right, b.bottom};
}

// Keeps the outer events: "bound dx dy dw dh" and "complete dw".
class COuterLog : public CEventListener<TKTDEvent> {
public:
    void OnEvent(const CKTDEvent& event) override {
        if (event.IsKindOf(deChangeBoundOuter)) {
            // The casts in this handler rely on the IsKindOf check just before them; events of
            // other kinds are ignored.
            const auto& e = static_cast<const CKTDChangeBoundEvent&>(event);
            events.push_back("bound " + Text(e.dx) + " " + Text(e.dy) + " " + Text(e.dw) + " " +
                             Text(e.dh));
        } else if (event.IsKindOf(deChangeComplete)) {
            events.push_back("complete " +
                             Text(static_cast<const CKTDChangeCompleteEvent&>(event).dw));
        }
    }
    std::vector<std::string> events;

private:
    // Trims the six decimals of std::to_string so that whole numbers read plainly: "10.000000"
    // loses its zeros to become "10.", then its point. The search stops at the point, so zeros
    // before it survive and 0 gives "0".
    static std::string Text(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }
};

// The manager is built with the host's address, so host has to stay declared before it.
class KTDGanttDrawingTest : public ::testing::Test {
protected:
    KTDGanttDrawingTest() { manager.AddListener(&outer); }

    // Sets the bounds before the completed width, because SetComplete limits the width to the
    // bar's current size; the other way round the value would be cut against the old bounds.
    CKTDGanttTask* Task(DoubleRect bounds, double complete = 0) {
        CKTDGanttTask* task = manager.CreateTask(1, 2);
        task->PutBounds(bounds);
        task->SetComplete(complete);
        return task;
    }

    CFakeHost host;
    CKTDGanttDrawManager manager{&host};
    COuterLog outer;
};

TEST_F(KTDGanttDrawingTest, KindsAndFactoriesGiveEachBarItsStyle) {
    CKTDGanttPhase* phase = manager.CreatePhase(1, 2);
    CKTDGanttMilestone* milestone = manager.CreateMilestone(2, 2);
    CKTDGanttLink* link = manager.CreateLink(3, 1, nullptr, nullptr, 2);
    EXPECT_TRUE(phase->IsKindOf(dtTask));
    EXPECT_TRUE(phase->IsKindOf(dtPhase));
    EXPECT_FALSE(phase->IsEnabled());
    EXPECT_EQ(phase->GetHandleCount(), 2);
    EXPECT_EQ(phase->GetStyle()->GetName(), L"Phase");
    EXPECT_TRUE(phase->GetStyle()->IsKindOf(dsTaskStyle));
    EXPECT_EQ(milestone->GetStyle()->GetName(), L"Milestone");
    EXPECT_TRUE(link->IsKindOf(dtConnector));
    EXPECT_FALSE(link->IsEnabled());
    EXPECT_EQ(link->GetStyle()->GetOutlinePen().color.blue, 255);
    // Masking and comparing with the whole constant demands that all of its bits are set; a bare
    // non-zero test would pass with one of them.
    EXPECT_EQ(manager.GetTextBoxStyle()->GetTextFlags() & CKTDStyle::kAutoSizeFlags,
              CKTDStyle::kAutoSizeFlags);
    // Feedback copies come out in the feedback styles: hatches on black.
    manager.GetWYSIWYGManager();
    manager.BeginWYSIWYG();
    const auto* live = static_cast<const CKTDGanttTaskStyle*>(manager.GetTaskStyle());
    EXPECT_EQ(live->GetName(), L"WYSIWYGTask");
    EXPECT_EQ(live->GetFillBrush().m_style, CVNBrush::kHatch);
    EXPECT_EQ(live->GetFillBrush().m_color2.blue, 0);
    manager.EndWYSIWYG();
    EXPECT_EQ(manager.GetTaskStyle()->GetName(), L"Task");
}

// A hold keeps each named style found once, the feedback ones apart; once it ends, a style
// dropped from the manager is not handed out again.
TEST_F(KTDGanttDrawingTest, HeldStylesStayApartFromFeedbackAndGoWithTheHold) {
    {
        // The inner braces end this hold before the style is deleted below, which is the point of
        // the test: nothing found during it may be reused later.
        const CKTDGanttDrawManager::CStyleHold hold(manager);
        CKTDStyle* task = manager.GetTaskStyle();
        CKTDGanttTask* bar = manager.CreateTask(1, 2);
        EXPECT_EQ(bar->GetStyle(), task);
        EXPECT_EQ(manager.GetPhaseStyle()->GetName(), L"Phase");
        manager.GetWYSIWYGManager();
        manager.BeginWYSIWYG();
        EXPECT_EQ(manager.GetTaskStyle()->GetName(), L"WYSIWYGTask");
        manager.EndWYSIWYG();
        // The same pointer as before the feedback: the lookup of the feedback style has not
        // replaced the held one.
        EXPECT_EQ(manager.GetTaskStyle(), task);
        // The bar uses the held style, so it goes before that style is deleted.
        bar->Delete();
    }
    // Another style under the name, of another size so that it cannot take the old one's place.
    manager.GetStyleManager()->DeleteStyle(L"Task");
    CKTDStyle* replaced = manager.GetStyleManager()->CreateStyle(dsStyle, L"Task");
    const CKTDGanttDrawManager::CStyleHold hold(manager);
    // A pointer left over from the first hold would differ from the new style and fail here.
    EXPECT_EQ(manager.GetTaskStyle(), replaced);
}

// Each outline starts and ends at the same point. The milestone's corners lie at the middles of
// its sides: 95 to 105 by 5 to 15 puts them at x 100 and y 10. The deadline is an arrow pointing
// down, its head starting at half height and its shaft covering the middle half of the width, x 2
// to 6 of 8.
TEST_F(KTDGanttDrawingTest, OutlinesFollowTheirBounds) {
    CKTDGanttMilestone* milestone = manager.CreateMilestone(1, 2);
    milestone->PutBounds({95, 5, 105, 15});
    EXPECT_EQ(ToPairs(milestone->GetOutline()),
              (Points{{95, 10}, {100, 5}, {105, 10}, {100, 15}, {95, 10}}));
    CKTDGanttDeadline* deadline = manager.CreateDeadline(2, 2);
    deadline->PutBounds({0, 0, 8, 10});
    EXPECT_EQ(ToPairs(deadline->GetOutline()),
              (Points{{4, 10}, {0, 5}, {2, 5}, {2, 0}, {6, 0}, {6, 5}, {8, 5}, {4, 10}}));
    CKTDGanttPhase* phase = manager.CreatePhase(3, 2);
    phase->PutBounds({0, 0, 40, 10});
    EXPECT_EQ(ToPairs(phase->GetOutline()),
              (Points{{0, 10}, {0, 0}, {40, 0}, {40, 10}, {35, 5}, {5, 5}, {0, 10}}));
    // The inner corners normally sit 5 in from each side. On a phase 8 wide that would give x 5
    // and x 3, crossed over, so both stop at the middle, x 4.
    phase->PutBounds({0, 0, 8, 10});
    EXPECT_EQ(ToPairs(phase->GetOutline())[4], std::make_pair(4.0, 5.0));
    EXPECT_EQ(ToPairs(phase->GetOutline())[5], std::make_pair(4.0, 5.0));
    // On screen a long phase is cut 1000 units beyond the visible chart (0 to 400 wide).
    phase->PutBounds({-50000, 0, 90000, 10});
    const Points cut = ToPairs(phase->GetOutline());
    // Point 0 is the left foot and point 2 the top right corner, so the two checks cover both cut
    // ends: 0 - 1000 and 400 + 1000.
    EXPECT_EQ(cut[0].first, -1000);
    EXPECT_EQ(cut[2].first, 1400);
}

// Handle -1 is centred on the end of the completed part and handle -2 on the bar's right edge,
// both 10 wide and as high as the bar. With 10 completed of 40 they span x 5 to 15 and 35 to 45.
TEST_F(KTDGanttDrawingTest, CompletedWidthStaysOnTheBarAndMovesItsHandle) {
    CKTDGanttTask* task = Task({0, 5, 40, 15}, 10);
    EXPECT_EQ(Edges(*task->FindHandle(-1)), (std::vector<double>{5, 5, 15, 15}));
    EXPECT_EQ(Edges(*task->FindHandle(-2)), (std::vector<double>{35, 5, 45, 15}));
    task->SetComplete(-3);
    EXPECT_EQ(task->GetComplete(), 0);
    task->SetComplete(45);
    EXPECT_EQ(task->GetComplete(), 40);
    // Drops the repaints caused by the earlier changes, so that the check sees just what setting
    // the same width again does.
    host.invalidated.clear();
    task->SetComplete(40);
    EXPECT_TRUE(host.invalidated.empty());
    // Setting the width directly reports nothing to the outer listener, even where the value was
    // limited; the drag tests below show when it is told.
    EXPECT_TRUE(outer.events.empty());
}

TEST_F(KTDGanttDrawingTest, BarPaintsBodyAndCompletedPart) {
    struct Case {
        double complete;
        // The body comes before the completed part, so its right edge is listed first: 20 + 40 =
        // 60, then 20 + 20 = 40. An unstarted or a finished bar needs a single rectangle.
        std::vector<LONG> rights; // of the rectangles drawn, in pixels (chart at x 20)
    } cases[] = {{0, {60}}, {20, {60, 40}}, {40, {60}}};
    for (const Case& c : cases) {
        CKTDGanttTask* task = Task({0, 5, 40, 15}, c.complete);
        host.rectangles.clear();
        manager.Paint(nullptr);
        std::vector<LONG> rights;
        for (const RECT& r : host.rectangles) {
            rights.push_back(r.right);
        }
        EXPECT_EQ(rights, c.rights) << c.complete;
        // Without this the next case would paint the earlier bar as well and list its rectangles
        // too.
        task->Delete();
    }
}

// Events carry the change that took effect, not the one asked for. The completed width goes from
// 37 to 40, so +7 is logged as 3. The finish at -35 would leave a width of 5; the minimum of 10
// makes it -30, and the completed part shrinks by the same 30.
TEST_F(KTDGanttDrawingTest, DragsOnlyMoveAcrossAndTellTheController) {
    CKTDGanttTask* task = Task({0, 5, 40, 15}, 37);
    task->MoveBy({10, 7});
    EXPECT_EQ(Edges(*task), (std::vector<double>{10, 5, 50, 15}));
    // The completion handle by +7 at w - 3: only 3 fit.
    task->FindHandle(-1)->MoveBy({7, 0});
    EXPECT_EQ(task->GetComplete(), 40);
    // The finish dragged left past the completed width: the bound first, then the completed
    // part back to the new width; never below the minimum of 10.
    task->FindHandle(-2)->MoveBy({-35, 0});
    EXPECT_EQ(Edges(*task), (std::vector<double>{10, 5, 20, 15}));
    EXPECT_EQ(outer.events, (std::vector<std::string>{"bound 10 0 0 0", "complete 3",
                                                      "bound 0 0 -30 0", "complete -30"}));
}

// An enabled drawing is hit anywhere in its bounds, a disabled one just inside its outline. Point
// (1, 1) lies in the milestone's box but outside the diamond. For the deadline, x 101 misses the
// shaft (102 to 106) at y 2 and the narrowing head at y 9, while x 104 meets both.
TEST_F(KTDGanttDrawingTest, ShapesAreHitInsideTheirOutlineWhenDisabled) {
    CKTDGanttMilestone* milestone = manager.CreateMilestone(1, 2);
    milestone->PutBounds({0, 0, 20, 20});
    EXPECT_EQ(manager.HitTest({1, 1}), milestone);
    milestone->Disable();
    EXPECT_EQ(manager.HitTest({1, 1}), nullptr);
    EXPECT_EQ(manager.HitTest({10, 2}), milestone);
    CKTDGanttDeadline* deadline = manager.CreateDeadline(2, 2);
    deadline->PutBounds({100, 0, 108, 10});
    deadline->Disable();
    EXPECT_EQ(manager.HitTest({101, 2}), nullptr);
    EXPECT_EQ(manager.HitTest({104, 2}), deadline);
    EXPECT_EQ(manager.HitTest({104, 9}), deadline);
    EXPECT_EQ(manager.HitTest({101, 9}), nullptr);
    CKTDGanttPhase* phase = manager.CreatePhase(3, 2);
    phase->PutBounds({200, 0, 240, 10});
    // The point lies within the phase's solid upper half, so a phase, disabled from creation, is
    // not hit even inside its outline.
    EXPECT_EQ(manager.HitTest({220, 2}), nullptr);
}

TEST_F(KTDGanttDrawingTest, CaptionsAreOneDisabledChildBesideTheBar) {
    CKTDGanttTask* task = Task({0, 0, 40, 10});
    task->SetCaptionText(L"Design");
    // The second text has to reuse the caption made for the first; a new child each time would
    // make the count 2.
    task->SetCaptionText(L"Build");
    EXPECT_EQ(task->GetCount(), 1);
    CKTDDrawing* caption = task->At(0);
    EXPECT_EQ(caption->GetId(), -1);
    EXPECT_FALSE(caption->IsEnabled());
    EXPECT_EQ(Edges(*caption)[0], 50); // right of the bar, 10 apart
    EXPECT_EQ(std::wstring(task->GetCaptionText()), L"Build");
    // Clones copy the completed width; a milestone's clone is a milestone with id 0.
    task->SetComplete(12);
    auto* copy = static_cast<CKTDGanttTask*>(task->Clone());
    EXPECT_EQ(copy->GetComplete(), 12);
    EXPECT_EQ(std::wstring(copy->GetCaptionText()), L"Build");
    CKTDDrawing* milestoneCopy = manager.CreateMilestone(4, 2)->Clone();
    EXPECT_EQ(milestoneCopy->GetType(), dtMilestone);
    EXPECT_EQ(milestoneCopy->GetId(), 0);
}

TEST_F(KTDGanttDrawingTest, LinksRouteAroundTheirBars) {
    struct Case {
        // Selects the edges joined: 1 runs from the right edge to the left one, 2 right to right,
        // 3 left to left and 4 left to right. The route leaves and arrives at half the bar's
        // height, with a step s of 10 outside each edge.
        int type;
        DoubleRect from;
        DoubleRect to;
        Points points;
        // Adds 5 beyond the arriving end for the arrow's head: a route ending at y 25 gives a
        // bottom of 30. On a six-point route the left and right come from the two turning columns,
        // as in 59 to 60 for the gap of 19.
        std::vector<double> bounds;
    } cases[] = {
        // Finish-to-start: 2s = 20 apart gives four points, 19 gives six.
        {1,
         {0, 0, 50, 10},
         {70, 20, 100, 30},
         {{50, 5}, {60, 5}, {60, 25}, {70, 25}},
         {50, 5, 70, 30}},
        {1,
         {0, 0, 50, 10},
         {69, 20, 100, 30},
         {{50, 5}, {60, 5}, {60, 15}, {59, 15}, {59, 25}, {69, 25}},
         {59, 5, 60, 30}},
        {1,
         {0, 0, 50, 10},
         {40, 20, 100, 30},
         {{50, 5}, {60, 5}, {60, 15}, {30, 15}, {30, 25}, {40, 25}},
         {30, 5, 60, 30}},
        // The successor above: the detour runs higher and the head's room goes to the top.
        {1,
         {0, 20, 50, 30},
         {40, 0, 100, 10},
         {{50, 25}, {60, 25}, {60, 15}, {30, 15}, {30, 5}, {40, 5}},
         {30, 0, 60, 25}},
        {2,
         {0, 0, 50, 10},
         {20, 20, 80, 30},
         {{50, 5}, {90, 5}, {90, 25}, {80, 25}},
         {50, 5, 90, 30}},
        {3,
         {20, 20, 50, 30},
         {0, 0, 30, 10},
         {{20, 25}, {-10, 25}, {-10, 5}, {0, 5}},
         {-10, 0, 20, 25}},
        {4,
         {100, 0, 150, 10},
         {0, 20, 80, 30},
         {{100, 5}, {90, 5}, {90, 25}, {80, 25}},
         {80, 5, 100, 30}},
        {4,
         {100, 0, 150, 10},
         {0, 20, 90, 30},
         {{100, 5}, {90, 5}, {90, 15}, {100, 15}, {100, 25}, {90, 25}},
         {90, 5, 100, 30}},
    };
    for (const Case& c : cases) {
        CKTDGanttTask* from = Task(c.from);
        CKTDGanttTask* to = Task(c.to);
        CKTDGanttLink* link = manager.CreateLink(9, c.type, from, to, 2);
        EXPECT_EQ(ToPairs(link->CopyPoints()), c.points) << c.type;
        EXPECT_EQ(Edges(*link), c.bounds) << c.type;
        // Removes the link and both bars together, so each case is routed in an empty scene.
        manager.Clear();
    }
}

TEST_F(KTDGanttDrawingTest, ALinkIsInViewOfEveryPartItsRouteReachesAndNoOther) {
    // A link not yet routed is asked about a clip before anything routes it: each type, in
    // the detour geometry where the route turns outside both bars.
    for (const int type : {1, 2, 3, 4}) {
        // Builds a fresh link with its own two bars at each call, since asking one for its points
        // would already route it.
        const auto make = [&] {
            return manager.CreateLink(9, type, Task({0, 0, 50, 10}), Task({40, 20, 100, 30}), 2);
        };
        const Points route = ToPairs(make()->CopyPoints());
        // An empty route would let the loop below pass without checking anything.
        ASSERT_FALSE(route.empty()) << type;
        for (const auto& [x, y] : route) {
            manager.Clear();
            // A box one unit wide centred on the point, small enough that the link must really
            // reach that spot to count as in view.
            const DoubleRect around{x - 0.5, y - 0.5, x + 0.5, y + 0.5};
            EXPECT_TRUE(make()->IsInView(&around)) << type << " at " << x << "," << y;
        }
        manager.Clear();
        // The bars end at y 30, so a clip starting at y 60 lies clear of the whole route.
        const DoubleRect below{0, 60, 200, 90};
        CKTDGanttLink* far = make();
        EXPECT_FALSE(far->IsInView(&below)) << type;
        // Being asked about a clip first must not change the route worked out afterwards.
        EXPECT_EQ(ToPairs(far->CopyPoints()), route) << type;
        manager.Clear();
    }
}

TEST_F(KTDGanttDrawingTest, LinksFollowTheirEndsAndLetGoOfDeletedOnes) {
    CKTDGanttTask* from = Task({0, 0, 50, 10});
    CKTDGanttTask* to = Task({70, 20, 100, 30});
    CKTDGanttLink* link = manager.CreateLink(9, 1, from, to, 2);
    // Routes the link once, so that the next check proves that moving a bar makes an existing
    // route out of date.
    link->CopyPoints();
    from->PutBounds({0, 0, 40, 10});
    EXPECT_EQ(link->CopyPoints().front().x, 40);
    // A deadline is no end; the same type again changes nothing.
    CKTDGanttDeadline* deadline = manager.CreateDeadline(3, 2);
    link->SetToDrawing(deadline);
    EXPECT_EQ(link->GetTo(), to);
    link->SetLinkType(1);
    to->Delete();
    EXPECT_EQ(link->GetTo(), nullptr);
    EXPECT_EQ(link->CopyPoints().size(), 4u); // the old route stays
    // A real change of type calls for a new route, which cannot be made with one end gone, so the
    // points become empty. The bounds keep the last route: from x 40 to 70, and down to 25 + 5.
    link->SetLinkType(2);
    EXPECT_TRUE(link->CopyPoints().empty());
    EXPECT_EQ(Edges(*link), (std::vector<double>{40, 5, 70, 30}));
}

// A drag on the host: the press, the moves and the release in client pixels (the chart
// starts at (20, 10); mouse points count from one pixel further in).
class KTDGanttDragTest : public KTDGanttDrawingTest {
protected:
    // Asks for both managers up front, so that feedback and selection are in place before the
    // first mouse event.
    KTDGanttDragTest() {
        manager.GetWYSIWYGManager();
        manager.GetSelectionManager();
    }
    // Takes the manager's handler as a member pointer, so one helper serves moves, presses and
    // releases. Chart point (12, 5) is passed on as client pixel (33, 16).
    void Mouse(void (CKTDDrawManager::*call)(int, const POINT*), LONG x, LONG y) {
        const POINT point{x + 21, y + 11};
        (manager.*call)(0, &point);
    }
};

TEST_F(KTDGanttDragTest, TheCopyFollowsTheMouseAndTheReleaseMovesByTheTravel) {
    CKTDGanttTask* task = Task({0, 0, 40, 10});
    // The hover comes before the press, as in the other drags here; the cursor tells what was
    // found under the mouse, 2 for the bar's body and 3 for the completion handle.
    Mouse(&CKTDDrawManager::OnMouseMove, 12, 5);
    EXPECT_EQ(host.cursor, 2);
    Mouse(&CKTDDrawManager::OnLButtonDown, 12, 5);
    EXPECT_TRUE(task->IsSelected());
    Mouse(&CKTDDrawManager::OnMouseMove, 30, 6);
    ASSERT_TRUE(manager.IsWYSIWYGActive());
    CKTDWYSIWYGManager* feedback = manager.GetWYSIWYGManager();
    ASSERT_EQ(feedback->GetCount(), 1);
    // The copy stays held where it was grabbed, 12 right of its left edge; its top stays.
    EXPECT_EQ(Edges(*feedback->At(0))[0], 18);
    EXPECT_EQ(Edges(*feedback->At(0))[1], 0);
    EXPECT_EQ(feedback->At(0)->GetStyle()->GetName(), L"WYSIWYGTask");
    EXPECT_TRUE(outer.events.empty());
    // The release puts the bar where the copy was shown.
    Mouse(&CKTDDrawManager::OnMouseMove, 40, 6);
    // 40 - 12 = 28, which is also the travel of a bar that started at 0, so the single event on
    // release reports 28.
    EXPECT_EQ(Edges(*feedback->At(0))[0], 28);
    Mouse(&CKTDDrawManager::OnLButtonUp, 40, 6);
    EXPECT_FALSE(manager.IsWYSIWYGActive());
    EXPECT_TRUE(feedback->IsEmpty());
    EXPECT_EQ(Edges(*task)[0], 28);
    EXPECT_EQ(outer.events, std::vector<std::string>{"bound 28 0 0 0"});
}

// The chart is 400 wide, so x 500 is outside it. The release there must drop the feedback copy,
// leave the bar alone, report nothing and bring the state machine back to rest.
TEST_F(KTDGanttDragTest, ReleasingOutsideTheChartAbandonsTheDrag) {
    CKTDGanttTask* task = Task({0, 0, 40, 10});
    Mouse(&CKTDDrawManager::OnMouseMove, 12, 5);
    Mouse(&CKTDDrawManager::OnLButtonDown, 12, 5);
    Mouse(&CKTDDrawManager::OnMouseMove, 30, 6);
    Mouse(&CKTDDrawManager::OnMouseMove, 500, 6);
    Mouse(&CKTDDrawManager::OnLButtonUp, 500, 6);
    EXPECT_EQ(Edges(*task)[0], 0);
    EXPECT_TRUE(manager.GetWYSIWYGManager()->IsEmpty());
    EXPECT_TRUE(outer.events.empty());
    EXPECT_EQ(manager.GetStateManager()->GetStateNumber(), CKTDStateManager::kNothing);
}

TEST_F(KTDGanttDragTest, ACompletionHandleDragReportsOnlyOnRelease) {
    CKTDGanttTask* task = Task({0, 0, 40, 10}, 10);
    Mouse(&CKTDDrawManager::OnMouseMove, 10, 5);
    EXPECT_EQ(host.cursor, 3);
    Mouse(&CKTDDrawManager::OnLButtonDown, 10, 5);
    Mouse(&CKTDDrawManager::OnMouseMove, 15, 5);
    EXPECT_EQ(task->GetComplete(), 10);
    auto* copy = static_cast<CKTDGanttTask*>(manager.GetWYSIWYGManager()->At(0));
    EXPECT_EQ(copy->GetComplete(), 15);
    // Releases 3 beyond the last move, so the release point itself counts: the width goes from 10
    // to 18 and the event carries the difference, 8.
    Mouse(&CKTDDrawManager::OnLButtonUp, 18, 5);
    EXPECT_EQ(task->GetComplete(), 18);
    EXPECT_EQ(outer.events, std::vector<std::string>{"complete 8"});
    // Deleting the hot drawing sends the machine back to nothing.
    task->Delete();
    EXPECT_EQ(manager.GetStateManager()->GetStateNumber(), CKTDStateManager::kNothing);
    EXPECT_EQ(manager.GetStateManager()->GetHotZone(), nullptr);
}

} // namespace
} // namespace gantttest
