/*
 * Tests the links between tasks: the bounds they set on a successor, which of them are refused,
 * how they are found from a task, and what outline changes, deletion, undo and cancelled groups do
 * to them. Most tests build a small plan from an outline text into a map by name, add links
 * through the link manager and read back schedules, "A>B" lists or error codes. The link manager
 * and its cycle checker keep data between calls, so many tests change something and ask again to
 * catch an answer that has gone stale. The seeded random runs at the end do this at length,
 * comparing each cycle answer with a graph built anew from the outline and the link list.
 */
#include "ProjectFixture.h"

#include "kernel/KTDependencyManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace kerneltest {
namespace {

// Shared helpers for all link tests. In the outline texts handed to Build, the dashes before a
// name give its depth: "P -C1 -C2 --D" puts C1 and C2 under P, and D under C2.
class LinkTest : public ProjectFixture {
protected:
    CKTLinkManager& Links() { return *kernel->GetLinkManager(); }

    // The lag is a length of time and kduDay only the unit it is shown in, so a lag of one working
    // day is written as kWorkDay and not as 1.0.
    EKTLinkError Link(CKTTask* from, CKTTask* to, EKTLinkType type = FinishToStart,
                      double lag = 0.0) {
        return Links().AddLink(from, to, type, lag, kduDay);
    }
    int LinkCount() {
        int count = 0;
        for (IteratorT<IKTLink*> it = Links().GetLinks(); !it.IsDone(); ++it) {
            ++count;
        }
        return count;
    }
    // "A>B" per link, in list order.
    std::string LinkNames(IteratorT<IKTLink*> it) {
        // An empty walk gives an empty string, which the tests compare like any other result.
        std::string names;
        for (; !it.IsDone(); ++it) {
            auto* link = static_cast<CKTLink*>(it.GetCurrent());
            names += (names.empty() ? "" : " ") + Narrow(link->GetFrom()->GetName()) + ">" +
                     Narrow(link->GetTo()->GetName());
        }
        return names;
    }
    // For every task and end, the linked tasks the recalculation keeps against what the links
    // standing now give: "B(2+0)" per linked task, its name, link type and lag in days.
    static void ExpectKeptAsStanding(CKTLinkManager& links,
                                     const std::map<std::string, CKTTask*>& tasks,
                                     const char* what) {
        auto named = [](std::span<const CKTDependency> linked) {
            std::string names;
            for (const CKTDependency& entry : linked) {
                // Rounds the lag to whole working days, which loses nothing for the callers here,
                // as their lags are whole multiples of kWorkDay. A test with half-day lags would
                // need a finer text.
                names += (names.empty() ? "" : " ") + Narrow(entry.task->GetName()) + "(" +
                         std::to_string(entry.type) + "+" +
                         std::to_string(static_cast<int>(std::lround(entry.lag / kWorkDay))) + ")";
            }
            return names;
        };
        for (const auto& [name, task] : tasks) {
            for (const auto end : {CKTLinkManager::kEndFrom, CKTLinkManager::kEndTo}) {
                // Built from the links themselves for comparison. At the from end of a task the
                // linked task is the link's successor, at the to end its predecessor.
                CKTDependencyList standing;
                links.ForEachLinkOf(task, end, [&](CKTLink* link) {
                    standing.push_back(
                        {end == CKTLinkManager::kEndFrom ? link->GetTo() : link->GetFrom(),
                         link->GetType(), link->GetId(), link->GetProp()->lag});
                });
                // The texts are compared whole, so the kept entries must also stand in the same
                // order as the links.
                EXPECT_EQ(named(links.GetLinkedTasks(task, end)), named(standing))
                    << what << ": " << name << (end == CKTLinkManager::kEndFrom ? " from" : " to");
            }
        }
    }
    // A task lasting `days` working days from the date.
    void Plan(CKTTask* task, double start, double days) {
        // Half a day is four working hours: started on Monday at 08:00, the task ends at 12:00.
        // Outside a bracket the two setters are separate updates, which matters to tests that
        // count undo steps.
        task->SetStartDate(start);
        task->SetDuration(days * kWorkDay, kduDay);
    }
};

// Predecessor P from Mon 08:00 to Mon 12:00; the successor's bounds for each type and lag.
TEST_F(LinkTest, BoundsOfEachTypeFollowThePredecessorOnTheSuccessorsCalendar) {
    // The field onStart says which end of the successor is bound: its start for the types ending
    // in ToStart, its finish for those ending in ToFinish.
    struct Case {
        EKTLinkType type;
        double lagDays;
        bool onStart;
        double expected;
    };
    // Lags run over working time, 08:00 to 12:00 and 13:00 to 17:00 on weekdays. From P's finish
    // on Monday 12:00, a lag of one day uses four hours that afternoon and four on Tuesday
    // morning, giving Week(1, 12). A lag of minus one day uses Monday morning and then Friday
    // afternoon, giving Week(-3, 13).
    const Case cases[] = {
        {FinishToStart, 0.0, true, Week(0, 12)},   {FinishToStart, 1.0, true, Week(1, 12)},
        {FinishToStart, 2.0, true, Week(2, 12)},   {FinishToStart, -1.0, true, Week(-3, 13)},
        {FinishToFinish, 0.0, false, Week(0, 12)}, {FinishToFinish, 0.5, false, Week(0, 17)},
        {StartToStart, 0.0, true, Week(0, 8)},     {StartToStart, 1.5, true, Week(1, 12)},
        {StartToStart, -0.5, true, Week(-3, 13)},  {StartToFinish, 1.0, false, Week(0, 17)},
        {StartToFinish, 0.0, false, Week(0, 8)},   {StartToFinish, 2.5, false, Week(2, 12)},
    };
    for (const Case& c : cases) {
        auto t = Build(Root(), "P S");
        Plan(t["P"], Week(0, 8), 0.5);
        ASSERT_EQ(DateText(t["P"]->GetDesignFinishDate()), DateText(Week(0, 12)));
        ASSERT_EQ(Link(t["P"], t["S"], c.type, c.lagDays * kWorkDay), NoError);
        // Both dates begin at a value no case expects and both flags begin as true, so a false
        // flag must have been written by the call and a date still at -1.0 was left alone.
        double start = -1.0;
        double finish = -1.0;
        bool hasStart = true;
        bool hasFinish = true;
        SCOPED_TRACE(std::to_string(c.type) + " lag " + std::to_string(c.lagDays));
        EXPECT_TRUE(Links().GetLinkBounds(start, hasStart, finish, hasFinish, t["S"]));
        EXPECT_EQ(hasStart, c.onStart);
        EXPECT_EQ(hasFinish, !c.onStart);
        EXPECT_EQ(DateText(c.onStart ? start : finish), DateText(c.expected));
        EXPECT_EQ(c.onStart ? finish : start, -1.0);
        // Each case builds its own pair, so the old one is removed before the next round uses the
        // same names.
        t["P"]->Delete();
        t["S"]->Delete();
    }
}

TEST_F(LinkTest, SeveralLinksCombineByTheLatestAndNoLinkLeavesTheBoundsAlone) {
    auto t = Build(Root(), "A B S");
    Plan(t["A"], Week(0, 8), 1);
    Plan(t["B"], Week(1, 8), 1);
    double start = 12.5;
    double finish = 7.0;
    bool hasStart = true;
    bool hasFinish = true;
    // Without a link the call still writes both flags, to false, but keeps its hands off the
    // dates.
    EXPECT_FALSE(Links().GetLinkBounds(start, hasStart, finish, hasFinish, t["S"]));
    EXPECT_FALSE(hasStart || hasFinish);
    EXPECT_EQ(start, 12.5);
    EXPECT_EQ(finish, 7.0);

    // The link from the later task is made first. B ends on Tuesday at 17:00 and A on Monday at
    // 17:00, so a result that simply took the last link would give Monday.
    ASSERT_EQ(Link(t["B"], t["S"]), NoError);
    ASSERT_EQ(Link(t["A"], t["S"]), NoError);
    start = -1.0;
    finish = -1.0;
    EXPECT_TRUE(Links().GetLinkBounds(start, hasStart, finish, hasFinish, t["S"]));
    EXPECT_EQ(DateText(start), DateText(Week(1, 17)));
    // A bound passed in with a value only moves later.
    start = Week(3, 8);
    Links().GetLinkBounds(start, hasStart, finish, hasFinish, t["S"]);
    EXPECT_EQ(DateText(start), DateText(Week(3, 8)));
}

TEST_F(LinkTest, LinksMoveTheSuccessorAndLetItGoWhenRemoved) {
    auto t = Build(Root(), "P S");
    Plan(t["P"], Week(0, 8), 0.5);
    Plan(t["S"], Week(0, 8), 1);
    // P ends on Monday at 12:00, and one working day of lag leads to Tuesday 12:00. S then needs
    // four hours on Tuesday afternoon and four on Wednesday morning.
    ASSERT_EQ(Link(t["P"], t["S"], FinishToStart, kWorkDay), NoError);
    EXPECT_EQ(Schedule(t["S"]), "2024-01-09 12:00 - 2024-01-10 12:00 / 480 min");

    CKTLink* link = Links().FindLink(t["P"], t["S"], FinishToStart);
    link->SetLag(0.0, kduDay);
    EXPECT_EQ(Schedule(t["S"]), "2024-01-08 12:00 - 2024-01-09 12:00 / 480 min");
    // Moving the predecessor moves the successor.
    t["P"]->SetStartDate(Week(2, 8));
    EXPECT_EQ(Schedule(t["S"]), "2024-01-10 12:00 - 2024-01-11 12:00 / 480 min");
    // Now the finish is bound, to P's finish on Wednesday 12:00. The start follows by counting
    // eight working hours back: four that morning and four on Tuesday afternoon, so 13:00.
    link->SetType(FinishToFinish);
    EXPECT_EQ(Schedule(t["S"]), "2024-01-09 13:00 - 2024-01-10 12:00 / 480 min");

    Links().DeleteLink(t["P"], t["S"], FinishToFinish);
    EXPECT_EQ(LinkCount(), 0);
    // S returns to the Monday start it was given in Plan: the link moved the schedule but did not
    // overwrite the task's own start date.
    EXPECT_EQ(Schedule(t["S"]), "2024-01-08 08:00 - 2024-01-08 17:00 / 480 min");
    undo.Undo();
    EXPECT_EQ(Schedule(t["S"]), "2024-01-09 13:00 - 2024-01-10 12:00 / 480 min");
    EXPECT_EQ(LinkCount(), 1);
}

TEST_F(LinkTest, ALinkToAPhaseBindsEveryTaskBelowIt) {
    auto t = Build(Root(), "A P -C1 -C2 --D");
    Plan(t["A"], Week(0, 8), 2);
    Plan(t["C1"], Week(0, 8), 1);
    Plan(t["D"], Week(0, 8), 1);
    ASSERT_EQ(Link(t["A"], t["P"], FinishToStart, 0.5 * kWorkDay), NoError);

    // The link must be found from the phase itself, from its direct children, one of which is a
    // phase too, and from D two levels down. Each finds it exactly once.
    for (const char* name : {"C1", "C2", "D", "P"}) {
        CKTDependencyList predecessors;
        kernel->GetDependencyManager()->CollectPredecessors(t[name], predecessors);
        ASSERT_EQ(predecessors.size(), 1u) << name;
        EXPECT_EQ(predecessors[0].task, t["A"]);
        EXPECT_EQ(predecessors[0].type, FinishToStart);
        EXPECT_DOUBLE_EQ(predecessors[0].lag, 0.5 * kWorkDay);
    }
    CKTDependencyList dependents;
    kernel->GetDependencyManager()->CollectDependents(t["A"], dependents);
    std::vector<CKTTask*> tasks;
    for (const CKTDependency& entry : dependents) {
        tasks.push_back(entry.task);
    }
    // In this direction the phases P and C2 are not listed, only the tasks at the bottom, C1 and
    // D. The last entry is A's own parent, whose dates depend on its children.
    EXPECT_EQ(tasks, (std::vector<CKTTask*>{t["C1"], t["D"], Root()}));

    // A takes Monday and Tuesday and ends at 17:00 on the 9th. Half a working day of lag leads to
    // 12:00 on the 10th, where both one-day tasks start.
    EXPECT_EQ(Schedule(t["C1"]), "2024-01-10 12:00 - 2024-01-11 12:00 / 480 min");
    EXPECT_EQ(Schedule(t["D"]), "2024-01-10 12:00 - 2024-01-11 12:00 / 480 min");
    EXPECT_EQ(DateText(t["P"]->GetDesignStartDate()), "2024-01-10 12:00");
    // Moving the predecessor moves every task below the phase.
    t["A"]->SetStartDate(Week(1, 8));
    EXPECT_EQ(DateText(t["D"]->GetDesignStartDate()), "2024-01-11 12:00");
    EXPECT_EQ(DateText(t["C1"]->GetDesignStartDate()), "2024-01-11 12:00");
}

TEST_F(LinkTest, RefusalsAnswerTheirCodeAndChangeNothing) {
    auto t = Build(Root(), "A B C P -P1 -P2 Q -Q1");
    CKTProject* other = Projects().CreateProject();
    auto o = Build(Root(other), "X");
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    ASSERT_EQ(Link(t["B"], t["C"]), NoError);
    ASSERT_EQ(Link(t["A"], t["P"]), NoError);
    ASSERT_EQ(Link(t["P1"], t["Q"]), NoError);
    struct Case {
        const char* what;
        CKTTask* from;
        CKTTask* to;
        EKTLinkType type;
        EKTLinkError expected;
    };
    // The outline cases rest on two rules: a phase depends on its children, and a link to a phase
    // binds all tasks below it. P2 to A is a cycle because A is already linked to P, which holds
    // P2. Q1 to P is one because P1 is linked to Q, so Q1 waits for P1, a part of P.
    const Case cases[] = {
        {"duplicate", t["A"], t["B"], FinishToStart, LinkExists},
        {"self", t["A"], t["A"], FinishToStart, CycleLink},
        {"direct cycle", t["B"], t["A"], FinishToStart, CycleLink},
        {"longer cycle", t["C"], t["A"], StartToStart, CycleLink},
        {"other project", t["A"], o["X"], FinishToStart, DifferentProjects},
        {"other project, other way", o["X"], t["A"], FinishToStart, DifferentProjects},
        {"phase to its child", t["P"], t["P1"], FinishToStart, CycleLink},
        {"child to its phase", t["P2"], t["P"], FinishToStart, CycleLink},
        {"through a phase", t["P2"], t["A"], FinishToStart, CycleLink},
        {"into a phase from its dependent", t["Q1"], t["P"], FinishToStart, CycleLink},
        {"missing successor", t["A"], nullptr, FinishToStart, InvalidParam},
        {"missing predecessor", nullptr, t["A"], FinishToStart, InvalidParam},
    };
    // Taken after the setup and compared after all the refusals: a refused link must leave no
    // link, no undo step, not even an empty one, and no event.
    const int links = LinkCount();
    const int version = undo.GetCurrentVersion();
    heard.Clear();
    for (const Case& c : cases) {
        EXPECT_EQ(Link(c.from, c.to, c.type), c.expected) << c.what;
    }
    EXPECT_EQ(LinkCount(), links);
    EXPECT_EQ(undo.GetCurrentVersion(), version);
    EXPECT_TRUE(heard.events.empty());
    // Neither another type nor a fork is a duplicate or a cycle.
    EXPECT_EQ(Link(t["A"], t["B"], StartToStart), NoError);
    EXPECT_EQ(Link(t["A"], t["C"]), NoError);
}

// A batch makes and refuses, in order, what AddLink called for each link would; which link of a
// cycle is refused depends on the order, and the batch is one undo step.
TEST_F(LinkTest, ABatchMakesWhatLinksMadeOneByOneWould) {
    auto t = Build(Root(), "A B C P -P1 -P2 Q -Q1");
    auto o = Build(Root(Projects().CreateProject()), "X");
    // Adds the foreign task and a null task to the map, so that the request table can name them
    // like the others.
    t["X"] = o["X"];
    t["none"] = nullptr;
    // A lag that is not a number is refused as an invalid parameter, just as a null task is.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Request {
        const char* from;
        const char* to;
        double lag = 0.0;
    };
    struct Case {
        const char* what;
        std::vector<Request> requests;
        std::vector<EKTLinkError> expected;
        const char* made;
    };
    // The second and third cases ask for the same three links of a ring. Asked in the order A>B,
    // B>C, C>A, the last is refused; with C>A asked first it stands, and B>C is the one that
    // closes the ring.
    const Case cases[] = {
        {"a chain", {{"A", "B"}, {"B", "C"}, {"C", "Q"}}, {NoError, NoError, NoError},
         "A>B B>C C>Q"},
        {"the link closing a cycle",
         {{"A", "B"}, {"B", "C"}, {"C", "A"}, {"C", "Q"}, {"Q", "B"}},
         {NoError, NoError, CycleLink, NoError, CycleLink},
         "A>B B>C C>Q"},
        {"the same links in another order",
         {{"C", "A"}, {"A", "B"}, {"B", "C"}},
         {NoError, NoError, CycleLink},
         "C>A A>B"},
        {"through the outline",
         {{"P", "Q"}, {"Q1", "P1"}, {"P2", "P"}, {"A", "P1"}},
         {NoError, CycleLink, CycleLink, NoError},
         "P>Q A>P1"},
        {"refusals without a cycle",
         {{"A", "B"}, {"A", "B"}, {"A", "A"}, {"A", "X"}, {"none", "A"}, {"B", "C", kNaN}},
         {NoError, LinkExists, CycleLink, DifferentProjects, InvalidParam, InvalidParam},
         "A>B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CKTLinkManager::LinkRequest> requests;
        for (const Request& r : c.requests) {
            requests.push_back({t[r.from], t[r.to], FinishToStart, r.lag, kduDay});
        }
        const int version = undo.GetCurrentVersion();
        // One answer per request, at the same position. A refusal does not stop the batch: in the
        // second case C>Q is still made after C>A was refused.
        EXPECT_EQ(Links().AddLinks(requests), c.expected);
        EXPECT_EQ(LinkNames(Links().GetLinks()), c.made);
        // Undo only if the batch made a step; otherwise it would take back the outline that the
        // next case needs. The empty list afterwards shows that one step held the whole batch.
        if (undo.GetCurrentVersion() != version) {
            undo.Undo();
        }
        EXPECT_EQ(LinkCount(), 0);
    }
}

// Links made in bulk inside the bracket that built their tasks, before anything was flushed,
// schedule the plan as links made one by one after it; a link closing a cycle is refused there
// too.
TEST_F(LinkTest, ABatchInTheBracketThatBuiltItsTasksSchedulesAsLinksMadeAfterIt) {
    using Pairs = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        const char* what;
        Pairs links;
        std::vector<EKTLinkError> expected;
    };
    // In the last case Q to P2 closes a cycle, because Q already waits for the phase P and P2 is
    // part of it. B to Q after it is still made.
    const Case cases[] = {
        {"a chain through a phase", {{"A", "B"}, {"B", "P"}, {"P1", "Q"}},
         {NoError, NoError, NoError}},
        {"links against the order of making", {{"Q", "A"}, {"B", "P1"}, {"P2", "Q"}},
         {NoError, NoError, NoError}},
        {"a link closing a cycle", {{"A", "B"}, {"P", "Q"}, {"Q", "P2"}, {"B", "Q"}},
         {NoError, NoError, CycleLink, NoError}},
    };
    const std::string outline = "A B P -P1 -P2 Q";
    // P has no entry, as its dates come from its children.
    const std::map<std::string, double> days = {{"A", 2}, {"B", 3}, {"P1", 1}, {"P2", 4}, {"Q", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = [&](std::map<std::string, CKTTask*>& t) {
            // All tasks get the same start, so any spread in the finished schedule comes from the
            // links. In the chain, A takes Monday and Tuesday and B Wednesday to Friday, so the
            // tasks below P cannot start before Friday 17:00.
            for (const auto& [name, length] : days) {
                Plan(t[name], Week(0, 8), length);
            }
        };
        // The reference plan, in a project of its own: each Plan call and each link is a separate
        // update, so the plan has been recalculated many times before it is compared.
        auto one = Build(Root(Projects().CreateProject()), outline);
        plan(one);
        std::vector<EKTLinkError> oneByOne;
        for (const auto& [from, to] : c.links) {
            oneByOne.push_back(Link(one[from], one[to]));
        }
        EXPECT_EQ(oneByOne, c.expected);
        // Declared outside the block because the schedules may be read only after the guard has
        // closed and the flush has run.
        std::map<std::string, CKTTask*> t;
        {
            CKTUpdateGuard update(*kernel);
            t = Build(Root(Projects().CreateProject()), outline);
            plan(t);
            std::vector<CKTLinkManager::LinkRequest> requests;
            for (const auto& [from, to] : c.links) {
                requests.push_back({t[from], t[to], FinishToStart, 0.0, kduDay});
            }
            // The answers are checked inside the bracket: cycles must be found among tasks and
            // links of which no listener has yet been told.
            EXPECT_EQ(Links().AddLinks(requests), c.expected);
        }
        for (const auto& [name, task] : t) {
            EXPECT_EQ(Schedule(task), Schedule(one[name])) << name;
        }
    }
}

TEST_F(LinkTest, CyclesThroughAnInsertedProjectAreRefused) {
    auto t = Build(Root(), "A H");
    CKTProject* sub = Projects().CreateProject();
    auto s = Build(Root(sub), "S1 S2");
    // H becomes the host of the second project, so S1 and S2 lie below it and a link between them
    // and A is no longer one between different projects.
    ASSERT_NE(t["H"]->InsertProject(0, sub), nullptr);
    // Tasks of the placed project can be linked with the host's.
    ASSERT_EQ(Link(t["A"], s["S1"]), NoError);
    ASSERT_EQ(Link(s["S1"], s["S2"]), NoError);
    EXPECT_EQ(Link(s["S2"], t["A"]), CycleLink);
    // H contains the placed project, so it depends on S2.
    EXPECT_EQ(Link(t["H"], s["S1"]), CycleLink);
    // Placing a project a second time in one project, or in itself, is refused.
    EXPECT_EQ(Links().CheckProjectInsertion(sub, t["A"], 0), 1);
    // The project would end up below a task of the project it already hosts, and so contain
    // itself. The check answers 1 for such a loop or a repeated placement, 5 for a null project
    // and 0 when the placement is allowed.
    EXPECT_EQ(Links().CheckProjectInsertion(project, s["S1"], 0), 1);
    EXPECT_EQ(Links().CheckProjectInsertion(nullptr, t["A"], 0), 5);
    CKTProject* lone = Projects().CreateProject();
    EXPECT_EQ(Links().CheckProjectInsertion(lone, t["A"], 0), 0);
    // The insertion itself obeys the same check and answers null.
    EXPECT_EQ(t["A"]->InsertProject(0, sub), nullptr);
}

TEST_F(LinkTest, SettersCheckAndAnnounce) {
    auto t = Build(Root(), "A B C");
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    ASSERT_EQ(Link(t["A"], t["B"], StartToStart), NoError);
    ASSERT_EQ(Link(t["B"], t["C"]), NoError);
    // A and B are joined by two links that differ only in type, so giving this one the other's
    // type would make a duplicate.
    CKTLink* link = Links().FindLink(t["A"], t["B"], StartToStart);
    heard.Clear();
    EXPECT_EQ(link->SetType(FinishToStart), LinkExists);
    EXPECT_EQ(link->GetType(), StartToStart);
    // C to B would run against the link from B to C. The next line is refused because both ends
    // would be A.
    EXPECT_EQ(link->SetFrom(t["C"]), CycleLink);
    EXPECT_EQ(link->SetTo(t["A"]), CycleLink);
    EXPECT_EQ(link->SetFrom(nullptr), InvalidParam);
    // Setting the present value is accepted, as the link is no duplicate of itself, but it is no
    // change: neither this nor the same lag in the same unit is announced.
    EXPECT_EQ(link->SetType(StartToStart), NoError);
    link->SetLag(0.0, kduDay);
    EXPECT_TRUE(heard.events.empty());

    // The length stays zero and only the unit changes, yet this counts as a change of the lag.
    link->SetLag(0.0, kduHour);
    EXPECT_EQ(heard.Count(keLinkUpdateLag), 1);
    link->SetLagInUnit(4.0, kduHour);
    // The lag is held in days of 24 hours, so four hours are 4 / 24, about 0.167, while
    // GetLagInUnit converts back to the link's own unit.
    EXPECT_DOUBLE_EQ(link->GetLag(), 4.0 / 24.0);
    EXPECT_DOUBLE_EQ(link->GetLagInUnit(), 4.0);
    EXPECT_EQ(link->SetTo(t["C"]), NoError);
    EXPECT_EQ(link->GetTo(), t["C"]);
    EXPECT_EQ(heard.Count(keLinkUpdateTo), 1);
    undo.Undo();
    EXPECT_EQ(link->GetTo(), t["B"]);
}

TEST_F(LinkTest, FilteredWalksKeepListOrderBothWays) {
    auto t = Build(Root(), "A B C D E");
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    ASSERT_EQ(Link(t["C"], t["D"]), NoError);
    ASSERT_EQ(Link(t["E"], t["B"]), NoError);
    ASSERT_EQ(Link(t["B"], t["C"]), NoError);
    // Links stand in the order they were made, and each filtered walk below keeps that order. B
    // shows it best, with links at both ends made before and after an unrelated one.
    EXPECT_EQ(LinkNames(Links().GetLinks()), "A>B C>D E>B B>C");
    EXPECT_EQ(LinkNames(Links().GetLinksReverse()), "B>C E>B C>D A>B");
    EXPECT_EQ(LinkNames(Links().GetLinksTo(t["B"])), "A>B E>B");
    EXPECT_EQ(LinkNames(Links().GetLinksToReverse(t["B"])), "E>B A>B");
    EXPECT_EQ(LinkNames(Links().GetLinksFrom(t["B"])), "B>C");
    EXPECT_EQ(LinkNames(Links().GetLinksOf(t["B"])), "A>B E>B B>C");
    EXPECT_EQ(LinkNames(Links().GetLinksOfReverse(t["C"])), "B>C C>D");
    // A null task has no links, so its walk is done at once.
    EXPECT_EQ(LinkNames(Links().GetLinksFromReverse(nullptr)), "");
}

// A task's walks, and the cycle answers read from them, after each change that moves a link's
// ends or brings a link back: a link given another end leaves its old task's walks, and one
// brought back by undo, redo or a cancelled group is found there again.
TEST_F(LinkTest, TaskWalksFollowChangedEndsUndoRedoAndCancelledGroups) {
    auto t = Build(Root(), "A B C D");
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    ASSERT_EQ(Link(t["B"], t["C"]), NoError);
    CKTLink* moved = Links().FindLink(t["A"], t["B"], FinishToStart);
    // Links to B | to D | of A | from B backwards; then whether C>A and D>A would close a
    // cycle.
    auto state = [&] {
        // Only asks, so that reading the state adds no link and leaves no undo step.
        auto answer = [&](CKTTask* from) {
            return Links().CheckLink(from, t["A"], FinishToStart, nullptr) == CycleLink ? "cycle"
                                                                                        : "ok";
        };
        return LinkNames(Links().GetLinksTo(t["B"])) + " | " +
               LinkNames(Links().GetLinksTo(t["D"])) + " | " +
               LinkNames(Links().GetLinksOf(t["A"])) + " | " +
               LinkNames(Links().GetLinksFromReverse(t["B"])) + " | " + answer(t["C"]) + " " +
               answer(t["D"]);
    };
    // The fields follow the order given above. At the start A>B and B>C make C to A a cycle. Once
    // the first link leads to D instead, C no longer depends on A but D does, so the two answers
    // swap.
    const std::string start = "A>B |  | A>B | B>C | cycle ok";
    const std::string movedToD = " | A>D | A>D | B>C | ok cycle";
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string expected;
    };
    // The steps build on each other, and each undo or redo acts on the step before it. The same
    // link object is used throughout, since undo brings back that very object.
    const Step steps[] = {
        {"successor changed", [&] { ASSERT_EQ(moved->SetTo(t["D"]), NoError); }, movedToD},
        {"undo", [&] { undo.Undo(); }, start},
        {"redo", [&] { undo.Redo(); }, movedToD},
        {"predecessor changed", [&] { ASSERT_EQ(moved->SetFrom(t["C"]), NoError); },
         " | C>D |  | B>C | ok ok"},
        {"undo", [&] { undo.Undo(); }, movedToD},
        {"deleted", [&] { Links().DeleteLink(t["A"], t["D"], FinishToStart); },
         " |  |  | B>C | ok ok"},
        {"undo", [&] { undo.Undo(); }, movedToD},
        {"cancelled group",
         [&] {
             CKTUpdateGuard update(*kernel);
             Links().DeleteLink(t["A"], t["D"], FinishToStart);
             ASSERT_EQ(Link(t["D"], t["B"]), NoError);
             // Inside the group the deleted link has no properties any more; the cancel must give
             // them back.
             ASSERT_EQ(moved->GetProp(), nullptr);
             update.Cancel();
         },
         movedToD},
        {"added after the cancel", [&] { ASSERT_EQ(Link(t["B"], t["D"]), NoError); },
         " | A>D B>D | A>D | B>D B>C | ok cycle"},
    };
    ASSERT_EQ(state(), start);
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(state(), step.expected) << step.what;
    }
}

// The tasks the recalculation reads at a task's ends are kept between walks: after every kind of
// change to a link, and after undo, redo and a cancelled group, they are the ones the links
// standing now give, with their types and lags.
TEST_F(LinkTest, TheLinkedTasksTheRecalculationKeepsFollowEveryChange) {
    auto t = Build(Root(), "A B C D");
    auto expectKeptAsStanding = [&](const char* what) { ExpectKeptAsStanding(Links(), t, what); };
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    ASSERT_EQ(Link(t["B"], t["C"]), NoError);
    CKTLink* link = Links().FindLink(t["A"], t["B"], FinishToStart);
    // The steps run on one plan in this order. Moving the first link to C is the delicate one: C
    // already has links made later, and since the comparison is by order the moved link must be
    // placed before them, not appended.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"added", [&] { ASSERT_EQ(Link(t["A"], t["C"], StartToStart, kWorkDay), NoError); }},
        {"lag changed", [&] { Links().SetLinkLag(link, 2 * kWorkDay, kduDay); }},
        {"type changed", [&] { ASSERT_EQ(link->SetType(FinishToFinish), NoError); }},
        {"successor changed to one with later links",
         [&] { ASSERT_EQ(link->SetTo(t["C"]), NoError); }},
        {"successor changed", [&] { ASSERT_EQ(link->SetTo(t["D"]), NoError); }},
        {"predecessor changed", [&] { ASSERT_EQ(link->SetFrom(t["C"]), NoError); }},
        {"undo", [&] { undo.Undo(); }},
        {"undo", [&] { undo.Undo(); }},
        {"redo", [&] { undo.Redo(); }},
        {"deleted", [&] { Links().DeleteLink(t["B"], t["C"], FinishToStart); }},
        {"task deleted", [&] { Tasks().DeleteChild(Root(), 0); }},
        {"undo", [&] { undo.Undo(); }},
        {"cancelled group",
         [&] {
             CKTUpdateGuard update(*kernel);
             Links().SetLinkLag(link, 5 * kWorkDay, kduDay);
             ASSERT_EQ(Link(t["D"], t["B"]), NoError);
             // Reading the kept lists here fills them from the unfinished change. If the cancel
             // did not make them fall back, the check after this step would still see the lag of
             // five days and the link from D to B.
             expectKeptAsStanding("inside the cancelled group");
             update.Cancel();
         }},
    };
    // The first check also reads the lists of all tasks once, so the steps that follow have kept
    // lists to bring up to date.
    expectKeptAsStanding("start");
    for (const auto& [what, act] : steps) {
        act();
        expectKeptAsStanding(what);
    }
}

// A workspace read from a stream finds its links by task at once: the walks, the cycle check
// and the rescheduling read them.
TEST_F(LinkTest, LinksReadIntoAFreshWorkspaceAreFoundByTheirTasks) {
    auto t = Build(Root(), "A B C P -D");
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    ASSERT_EQ(Link(t["B"], t["C"]), NoError);
    ASSERT_EQ(Link(t["A"], t["P"], StartToStart, kWorkDay), NoError);
    // One link is given another predecessor before writing, so the read must index it under D, its
    // present end, and not under B, where it was made.
    ASSERT_EQ(Links().FindLink(t["B"], t["C"], FinishToStart)->SetFrom(t["D"]), NoError);
    CKTKernelMemoryStream written;
    Objects().WriteAll(written);

    // Declared ahead of the kernel, which works on it until destroyed. The kernel is built inside
    // a group whose history is then thrown away, so that its construction cannot be undone.
    CSUUndoManager freshUndo{30};
    freshUndo.BeginGroup();
    CKTKernel fresh(freshUndo);
    fresh.SetDocDefValues(&defValues);
    RegisterTestClass(*fresh.GetObjectManager(), kTestClass);
    freshUndo.EndGroup();
    freshUndo.DiscardHistory();
    CKTKernelMemoryStream read(written.GetBytes(), IKTKernelStreamBase::kModeFile);
    fresh.GetObjectManager()->ReadAll(read);
    std::map<std::string, CKTTask*> f;
    for (IteratorT<IKTTask*> it = fresh.GetTaskManager()->GetTasks(false); !it.IsDone(); ++it) {
        // The tasks are paired with the first workspace by name, as the pointers of one kernel
        // mean nothing in the other.
        f[Narrow(it.GetCurrent()->GetName())] = static_cast<CKTTask*>(it.GetCurrent());
    }
    CKTLinkManager& links = *fresh.GetLinkManager();
    ExpectKeptAsStanding(links, f, "read");
    // The read's own check of the whole plan left its order for the first recalculation.
    EXPECT_TRUE(links.GetCycleChecker()->IsOrderCurrent());
    EXPECT_EQ(LinkNames(links.GetLinksOf(f["A"])), "A>B A>P");
    EXPECT_EQ(LinkNames(links.GetLinksTo(f["C"])), "D>C");
    // A is linked to the phase P, which binds D, and D is linked to C, so C already waits for A.
    // Nothing leads from B to C since the change above, which is why C to B is allowed.
    EXPECT_EQ(links.CheckLink(f["C"], f["A"], FinishToStart, nullptr), CycleLink);
    EXPECT_EQ(links.CheckLink(f["C"], f["B"], FinishToStart, nullptr), NoError);
    EXPECT_EQ(links.CheckLink(f["A"], f["B"], FinishToStart, nullptr), LinkExists);
    CKTDependencyList predecessors;
    // D has no link of its own to A; it is found through the phase.
    fresh.GetDependencyManager()->CollectPredecessors(f["D"], predecessors);
    ASSERT_EQ(predecessors.size(), 1u);
    EXPECT_EQ(predecessors[0].task, f["A"]);

    // Both workspaces move the same way when A lasts longer.
    for (CKTTask* a : {t["A"], f["A"]}) {
        // Done in both workspaces so that their recalculations can be compared: B and D follow A
        // directly or through the phase, C by way of D.
        a->SetDuration(3 * kWorkDay, kduDay);
    }
    for (const char* name : {"B", "C", "D"}) {
        EXPECT_EQ(Schedule(f[name]), Schedule(t[name])) << name;
    }
}

// A task indented under a linked task is bound by the link as soon as it lands there, and freed
// of it once outdented; the recalculation keeps whether the linked task is a phase, and sees it
// change with the outline and with undo.
TEST_F(LinkTest, ATaskIndentedUnderALinkedTaskFollowsTheLinkUntilOutdentedOrUndone) {
    auto t = Build(Root(), "A B C");
    Plan(t["A"], Week(0, 8), 1);
    Plan(t["C"], Week(0, 8), 1);
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    // Forces a recalculation with the link in place while B is still a plain task, so that what is
    // kept about B must change when C moves under it.
    t["A"]->SetDuration(2 * kWorkDay, kduDay);
    ASSERT_EQ(DateText(t["B"]->GetDesignStartDate()), "2024-01-09 17:00");

    // C goes under the sibling before it, B, which thereby becomes a phase. No link touches C
    // itself, yet its start must move from Monday to A's finish.
    t["C"]->GetTreeItem()->ShiftRight();
    ASSERT_TRUE(t["B"]->IsPhase());
    EXPECT_EQ(DateText(t["C"]->GetDesignStartDate()), "2024-01-09 17:00");
    t["A"]->SetDuration(3 * kWorkDay, kduDay);
    EXPECT_EQ(DateText(t["C"]->GetDesignStartDate()), "2024-01-10 17:00");
    t["C"]->GetTreeItem()->ShiftLeft();
    ASSERT_FALSE(t["B"]->IsPhase());
    // Back to the start it was planned with, while B stays bound to A's finish on the 10th.
    EXPECT_EQ(DateText(t["C"]->GetDesignStartDate()), "2024-01-08 08:00");
    EXPECT_EQ(DateText(t["B"]->GetDesignStartDate()), "2024-01-10 17:00");

    // Takes back the outdent alone, so C is bound again with A still lasting three days.
    undo.Undo();
    ASSERT_TRUE(t["B"]->IsPhase());
    EXPECT_EQ(DateText(t["C"]->GetDesignStartDate()), "2024-01-10 17:00");
    // The first of these takes back the change to three days, the second the indent.
    undo.Undo();
    undo.Undo();
    ASSERT_FALSE(t["B"]->IsPhase());
    EXPECT_EQ(DateText(t["C"]->GetDesignStartDate()), "2024-01-08 08:00");
    // With the outline restored, a new recalculation must move only B. If B were still taken for a
    // phase, C could be moved along with it.
    t["A"]->SetDuration(4 * kWorkDay, kduDay);
    EXPECT_EQ(DateText(t["B"]->GetDesignStartDate()), "2024-01-11 17:00");
    EXPECT_EQ(DateText(t["C"]->GetDesignStartDate()), "2024-01-08 08:00");
}

// A phase moved under a linked task brings its own tasks under the link at once, down to the
// deepest, and takes them out of it again when outdented or undone.
TEST_F(LinkTest, APhaseIndentedUnderALinkedTaskBringsItsTasksUnderTheLink) {
    auto t = Build(Root(), "A B Q -D -R --E");
    Plan(t["A"], Week(0, 8), 1);
    Plan(t["D"], Week(0, 8), 1);
    Plan(t["E"], Week(0, 8), 1);
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    t["A"]->SetDuration(2 * kWorkDay, kduDay);
    ASSERT_EQ(DateText(t["B"]->GetDesignStartDate()), "2024-01-09 17:00");

    // Q moves with all it holds. D is now two levels below the linked task B and E three, and each
    // must take A's finish as its start.
    t["Q"]->GetTreeItem()->ShiftRight();
    ASSERT_TRUE(t["B"]->IsPhase());
    for (const char* name : {"D", "E", "R", "Q"})
        EXPECT_EQ(DateText(t[name]->GetDesignStartDate()), "2024-01-09 17:00") << name;
    t["Q"]->GetTreeItem()->ShiftLeft();
    for (const char* name : {"D", "E", "Q"})
        EXPECT_EQ(DateText(t[name]->GetDesignStartDate()), "2024-01-08 08:00") << name;

    // Undoes the outdent, which puts the phase back under the link; the second undo takes back the
    // indent and frees it again. E is read because it lies deepest.
    undo.Undo();
    EXPECT_EQ(DateText(t["E"]->GetDesignStartDate()), "2024-01-09 17:00");
    undo.Undo();
    EXPECT_EQ(DateText(t["E"]->GetDesignStartDate()), "2024-01-08 08:00");
}

// Two faults of a graph kept up to date by events: both must refuse the closing link.
TEST_F(LinkTest, APhaseLosingItsLastChildStillDependsOnItsPredecessor) {
    auto t = Build(Root(), "X P -C");
    ASSERT_EQ(Link(t["X"], t["P"]), NoError);
    // P turns from a phase into a plain task, but its link from X stays. The closing link must be
    // refused by that link alone, with no child left to carry the dependency.
    t["C"]->Delete();
    ASSERT_FALSE(t["P"]->IsPhase());
    EXPECT_EQ(Link(t["P"], t["X"]), CycleLink);
}

TEST_F(LinkTest, LinkedSiblingsIndentedTogetherKeepTheirLinkAndItsDirection) {
    auto t = Build(Root(), "S A B");
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    {
        CKTUpdateGuard update(*kernel);
        // Both end up under S: once A has left the level, S is the sibling just before B.
        t["A"]->GetTreeItem()->ShiftRight();
        t["B"]->GetTreeItem()->ShiftRight();
    }
    ASSERT_EQ(LinkNames(Links().GetLinks()), "A>B");
    // The kept link must also still count in its direction: B waits for A, so A cannot wait for B.
    EXPECT_EQ(Link(t["B"], t["A"]), CycleLink);
}

// A batch made in the bracket of an indent keeps its links, as links made one by one after the
// indent would: the indent cuts the links it found, not those made after it.
TEST_F(LinkTest, ABatchAfterAnIndentInTheSameBracketKeepsItsLinks) {
    auto t = Build(Root(), "S T X");
    {
        CKTUpdateGuard update(*kernel);
        // T becomes a child of S, which cuts links that crossed the border of T's subtree. X to T,
        // asked for next, crosses that border too, but is made only after the move.
        t["T"]->GetTreeItem()->ShiftRight();
        EXPECT_EQ(Links().AddLinks({{t["X"], t["T"], FinishToStart, 0.0, kduDay}}),
                  std::vector<EKTLinkError>{NoError});
    }
    EXPECT_EQ(LinkNames(Links().GetLinks()), "X>T");
}

TEST_F(LinkTest, DeletingATaskDeletesItsLinksInTheSameUndoGroup) {
    auto t = Build(Root(), "A B C D");
    ASSERT_EQ(Link(t["B"], t["C"]), NoError);
    ASSERT_EQ(Link(t["B"], t["D"]), NoError);
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    ASSERT_EQ(Link(t["A"], t["C"]), NoError);
    heard.Clear();
    const int version = undo.GetCurrentVersion();
    t["B"]->Delete();
    // One event for each link that has B at either end: B>C, B>D and A>B.
    EXPECT_EQ(heard.Count(keLinkDel), 3);
    EXPECT_EQ(LinkNames(Links().GetLinks()), "A>C");
    EXPECT_EQ(undo.GetCurrentVersion(), version + 1);
    undo.Undo();
    // The links return to their old places in the list, ahead of A>C, which stood all along and
    // comes last again.
    EXPECT_EQ(LinkNames(Links().GetLinks()), "B>C B>D A>B A>C");
    undo.Redo();
    EXPECT_EQ(LinkNames(Links().GetLinks()), "A>C");
}

TEST_F(LinkTest, IndentAndOutdentCutLinksAcrossTheMovedBorder) {
    auto t = Build(Root(), "S T -C -D X Y Z");
    ASSERT_EQ(Link(t["S"], t["T"]), NoError);
    ASSERT_EQ(Link(t["C"], t["X"]), NoError);
    ASSERT_EQ(Link(t["C"], t["D"]), NoError);
    ASSERT_EQ(Link(t["Y"], t["Z"]), NoError);
    ASSERT_EQ(Link(t["Y"], t["X"]), NoError);
    // T goes under S with its children. S>T and C>X each have only one end in the moved part and
    // are cut, C>D lies wholly inside it and stays, and the links among X, Y and Z are not
    // concerned.
    t["T"]->GetTreeItem()->ShiftRight();
    EXPECT_EQ(LinkNames(Links().GetLinks()), "C>D Y>Z Y>X");
    undo.Undo();
    EXPECT_EQ(LinkNames(Links().GetLinks()), "S>T C>X C>D Y>Z Y>X");
    // Two siblings indented together keep the link between them and lose the others.
    {
        CKTUpdateGuard update(*kernel);
        // Both tasks go under X. Y>X now joins a task with its own phase and is cut, Y>Z has both
        // ends among the moved tasks, and S>T and C>X touch neither.
        t["Y"]->GetTreeItem()->ShiftRight();
        t["Z"]->GetTreeItem()->ShiftRight();
    }
    const std::string before = LinkNames(Links().GetLinks());
    EXPECT_EQ(before, "S>T C>X C>D Y>Z");
    // A batch without shifts deletes nothing.
    t["S"]->SetNote(L"moved nothing");
    EXPECT_EQ(LinkNames(Links().GetLinks()), before);
}

TEST_F(LinkTest, RemovingAPlacedProjectCutsItsLinksWithTheHost) {
    auto t = Build(Root(), "A H");
    CKTProject* sub = Projects().CreateProject();
    auto s = Build(Root(sub), "S1 S2");
    ASSERT_NE(t["H"]->InsertProject(0, sub), nullptr);
    ASSERT_EQ(Link(t["A"], s["S1"]), NoError);
    ASSERT_EQ(Link(s["S1"], s["S2"]), NoError);
    heard.Clear();
    // Takes the placed project out of the host. A>S1 joined the two projects only through that
    // placement, so it goes; S1>S2 lies inside the placed project, which itself goes on existing.
    t["H"]->DeleteChild(0);
    EXPECT_EQ(LinkNames(Links().GetLinks()), "S1>S2");
    undo.Undo();
    EXPECT_EQ(LinkNames(Links().GetLinks()), "A>S1 S1>S2");
}

TEST_F(LinkTest, SubtreeDeletionAnnouncesTheLinksInsideIt) {
    auto t = Build(Root(), "P -A -B C");
    ASSERT_EQ(Link(t["A"], t["B"]), NoError);
    ASSERT_EQ(Link(t["B"], t["C"]), NoError);
    // The id is noted now because the link can no longer be looked up once its tasks are deleted.
    const LONG inside = Links().FindLink(t["A"], t["B"], FinishToStart)->GetId();
    heard.Clear();
    // Deletes both ends of A>B but only one end of B>C. The announcement must name just the link
    // that lies wholly inside the subtree.
    t["P"]->Delete();
    ASSERT_EQ(heard.Count(keTreeItemLinksForDelTreeItems), 1);
    for (const auto& event : heard.events) {
        if (event->GetType() == keTreeItemLinksForDelTreeItems) {
            EXPECT_EQ(
                static_cast<const CKTKernelEventTreeItemLinksForDelTreeItems&>(*event).GetLinkIds(),
                std::vector<LONG>{inside});
        }
    }
}

TEST_F(LinkTest, ALinkRecordWritesItsFieldsInOrder) {
    auto t = Build(Root(), "A B");
    ASSERT_EQ(Links().AddLink(t["A"], t["B"], FinishToFinish, 0.25, kduHour), NoError);
    CKTLink* link = Links().FindLink(t["A"], t["B"], FinishToFinish);
    CKTKernelMemoryStream stream;
    stream.SetVersion(3);
    link->Write(stream);
    LONG from = 0;
    LONG to = 0;
    double lag = 0.0;
    LONG unit = 0;
    LONG type = 0;
    // The reads follow the record's layout: both task ids, the lag, its unit and then the type.
    // Reading in another order would shift all later fields.
    ASSERT_TRUE(stream.ReadLong(from) && stream.ReadLong(to) && stream.ReadDouble(lag) &&
                stream.ReadLong(unit) && stream.ReadLong(type));
    EXPECT_EQ(from, t["A"]->GetId());
    EXPECT_EQ(to, t["B"]->GetId());
    EXPECT_EQ(lag, 0.25);
    EXPECT_EQ(unit, kduHour);
    EXPECT_EQ(type, FinishToFinish);
    EXPECT_TRUE(stream.IsAtEnd());

    // Version 2 has no lag unit; reading keeps the default day.
    CKTKernelMemoryStream old;
    old.SetVersion(2);
    link->Write(old);
    // The unit is one four-byte number, and its absence must be the only difference between the
    // two records.
    EXPECT_EQ(old.GetBytes().size(), stream.GetBytes().size() - 4);
    // Opened before the second link object is made and filled, since both are changes to the
    // workspace.
    CKTUpdateGuard update(*kernel);
    auto* copy = static_cast<CKTLink*>(Objects().GetObject(kt_cid_link));
    copy->Read(old);
    EXPECT_FALSE(old.IsFailed());
    EXPECT_EQ(copy->GetProp()->from.GetId(), t["A"]->GetId());
    // The link was written with hours, so a day here can come only from the default and not from
    // the stream.
    EXPECT_EQ(copy->GetProp()->lagUnit, kduDay);
    EXPECT_EQ(copy->GetProp()->type, FinishToFinish);
}

} // namespace
} // namespace kerneltest

namespace kerneltest {
namespace {

// Checks every cycle answer against a dependency graph built from nothing at each step: a task
// depends on its children in every outline and on its links' predecessors, a link to a phase
// binding every task below the phase. Also checks that the accepted links never close a cycle.
class LinkOracleTest : public LinkTest, public ::testing::WithParamInterface<unsigned> {
protected:
    using Graph = std::unordered_map<CKTTask*, std::vector<CKTTask*>>;

    // Collects the tasks of all projects without the root tasks and the dead ones. Those left have
    // a parent in the outline, which BuildGraph relies on.
    std::vector<CKTTask*> Alive() {
        std::vector<CKTTask*> tasks;
        for (IteratorT<IKTTask*> it = Tasks().GetTasks(false); !it.IsDone(); ++it) {
            auto* task = static_cast<CKTTask*>(it.GetCurrent());
            if (!task->IsDead() && !task->IsProjectRootTask()) {
                tasks.push_back(task);
            }
        }
        return tasks;
    }
    // All tasks under the given one at any depth, without the task itself. An explicit stack takes
    // the place of recursion, so the order is not that of the outline and callers may use the
    // result only as a set.
    static std::vector<CKTTask*> Below(CKTTask* task) {
        std::vector<CKTTask*> below;
        std::vector<CKTTreeItem*> stack{task->GetTreeItem()};
        while (!stack.empty()) {
            CKTTreeItem* item = stack.back();
            stack.pop_back();
            for (int i = 0; i < item->GetChildCount(); ++i) {
                below.push_back(item->GetChild(i)->GetTask());
                stack.push_back(item->GetChild(i));
            }
        }
        return below;
    }
    // Edges lead from a task to what depends on it: from a child to its parent, and from a
    // predecessor to the successor and all tasks below that. With A linked to a phase P holding
    // P1, the edges are A to P, A to P1 and P1 to P.
    Graph BuildGraph() {
        Graph graph;
        for (CKTTask* task : Alive()) {
            CKTTreeItem* parent = task->GetTreeItem()->GetParent();
            graph[task].push_back(parent->GetTask());
        }
        for (IteratorT<IKTLink*> it = Links().GetLinks(); !it.IsDone(); ++it) {
            auto* link = static_cast<CKTLink*>(it.GetCurrent());
            graph[link->GetFrom()].push_back(link->GetTo());
            for (CKTTask* below : Below(link->GetTo())) {
                graph[link->GetFrom()].push_back(below);
            }
        }
        return graph;
    }
    // Searches forward along the edges, with the by-value list of starts as the stack. A start
    // that is itself a goal counts as reached. The set of seen tasks makes the search end even if
    // the graph has a cycle.
    static bool Reaches(const Graph& graph, std::vector<CKTTask*> from,
                        const std::vector<CKTTask*>& to) {
        const std::set<CKTTask*> goals(to.begin(), to.end());
        std::set<CKTTask*> seen(from.begin(), from.end());
        while (!from.empty()) {
            CKTTask* task = from.back();
            from.pop_back();
            if (goals.count(task) != 0) {
                return true;
            }
            auto out = graph.find(task);
            if (out == graph.end()) {
                continue;
            }
            for (CKTTask* next : out->second) {
                if (seen.insert(next).second) {
                    from.push_back(next);
                }
            }
        }
        return false;
    }
    // The new link would make all of the successor's side wait for the predecessor, so it closes a
    // cycle if that side already leads to the predecessor or to something below it. For a link
    // from a phase to its own child, the child is on both sides, and the search succeeds at its
    // first step.
    bool WouldCycle(const Graph& graph, CKTTask* from, CKTTask* to) {
        std::vector<CKTTask*> fromSide = Below(from);
        fromSide.push_back(from);
        std::vector<CKTTask*> toSide = Below(to);
        toSide.push_back(to);
        return from == to || Reaches(graph, toSide, fromSide);
    }
    // Every task's walks, both ways, and its predecessors against the whole list filtered by
    // hand.
    void ExpectTaskLookUpsMatchTheList(int step) {
        std::vector<CKTLink*> all;
        for (IteratorT<IKTLink*> it = Links().GetLinks(); !it.IsDone(); ++it) {
            all.push_back(static_cast<CKTLink*>(it.GetCurrent()));
        }
        auto walk = [](IteratorT<CKTLink*> it) {
            std::vector<CKTLink*> links;
            for (; !it.IsDone(); ++it) {
                links.push_back(it.GetCurrent());
            }
            return links;
        };
        for (CKTTask* task : Alive()) {
            for (auto end :
                 {CKTLinkManager::kEndFrom, CKTLinkManager::kEndTo, CKTLinkManager::kEndEither}) {
                std::vector<CKTLink*> expected;
                for (CKTLink* link : all) {
                    // The either end passes both halves of the test, so a link is taken whichever
                    // end the task has; the two plain ends each switch off one half.
                    if ((end != CKTLinkManager::kEndTo && link->GetFrom() == task) ||
                        (end != CKTLinkManager::kEndFrom && link->GetTo() == task)) {
                        expected.push_back(link);
                    }
                }
                EXPECT_EQ(walk(Links().GetLinksOfTask(task, end, false)), expected)
                    << "step " << step << " end " << end;
                // The backward walk must be the exact reverse of the forward one, so the same list
                // serves for both.
                std::reverse(expected.begin(), expected.end());
                EXPECT_EQ(walk(Links().GetLinksOfTask(task, end, true)), expected)
                    << "step " << step << " end " << end << " reversed";
            }
            // The predecessors by hand: links to the task itself and links to a phase somewhere
            // above it, in list order. A task linked twice with different types is listed twice.
            std::vector<std::pair<CKTTask*, int>> expected;
            for (CKTLink* link : all) {
                const std::vector<CKTTask*> below = Below(link->GetTo());
                if (link->GetTo() == task ||
                    (link->GetTo()->IsPhase() &&
                     std::find(below.begin(), below.end(), task) != below.end())) {
                    expected.emplace_back(link->GetFrom(), link->GetType());
                }
            }
            CKTDependencyList predecessors;
            kernel->GetDependencyManager()->CollectPredecessors(task, predecessors);
            std::vector<std::pair<CKTTask*, int>> found;
            for (const CKTDependency& entry : predecessors) {
                found.emplace_back(entry.task, entry.type);
            }
            EXPECT_EQ(found, expected) << "step " << step;
        }
    }
    std::vector<CKTLink*> AllLinks() {
        std::vector<CKTLink*> links;
        for (IteratorT<IKTLink*> it = Links().GetLinks(); !it.IsDone(); ++it) {
            links.push_back(static_cast<CKTLink*>(it.GetCurrent()));
        }
        return links;
    }
    bool HasCycle(const Graph& graph) {
        for (const auto& [task, out] : graph) {
            // Starts from the successors of the task and not from the task itself, which would
            // count as reached at once. Coming back to it from there needs a real cycle.
            if (Reaches(graph, out, {task})) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(LinkOracleTest, CycleAnswersMatchAFromScratchReachabilityCheck) {
    {
        const unsigned seed = GetParam();
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The seed fixes the whole run, so a failing seed reported by the trace can be run again
        // with the same steps.
        std::mt19937 random(seed);
        Build(Root(), "A B C D E F");
        auto pick = [&random](const std::vector<CKTTask*>& tasks) {
            // The list must not be empty, as the upper bound would wrap round. The loop below sees
            // to this by adding a task whenever fewer than four are alive.
            return tasks[std::uniform_int_distribution<std::size_t>(0, tasks.size() - 1)(random)];
        };
        auto pickLink = [&random](const std::vector<CKTLink*>& links) {
            return links[std::uniform_int_distribution<std::size_t>(0, links.size() - 1)(random)];
        };
        // Gives a link another predecessor or successor; the check may refuse it.
        auto moveEnd = [&](const std::vector<CKTTask*>& tasks) {
            // The links are read anew at each call, because the steps before it may have deleted
            // or restored some.
            const std::vector<CKTLink*> links = AllLinks();
            if (links.empty()) {
                return;
            }
            CKTLink* link = pickLink(links);
            if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
                link->SetFrom(pick(tasks));
            } else {
                link->SetTo(pick(tasks));
            }
        };
        auto deleteLink = [&] {
            const std::vector<CKTLink*> links = AllLinks();
            if (!links.empty()) {
                CKTLink* link = pickLink(links);
                Links().DeleteLink(link->GetFrom(), link->GetTo(), link->GetType());
            }
        };
        int checked = 0;
        for (int step = 0; step < 150; ++step) {
            std::vector<CKTTask*> tasks = Alive();
            // Numbers 6 to 9 have no branch of their own and lead to the cycle check at the end,
            // as do 1, 4 and 5 when their extra condition fails.
            const int op = std::uniform_int_distribution<int>(0, 12)(random);
            // Undo can take back much of the outline, even all of it, in which case the new task
            // goes under the root.
            if (tasks.size() < 4 || op == 0) {
                Add(tasks.empty() ? Root() : pick(tasks), 0);
            } else if (op == 1 && tasks.size() > 8) {
                pick(tasks)->Delete();
            } else if (op == 2) {
                pick(tasks)->GetTreeItem()->ShiftRight();
            } else if (op == 3) {
                pick(tasks)->GetTreeItem()->ShiftLeft();
            } else if (op == 4 && undo.CanUndo()) {
                undo.Undo();
            } else if (op == 5 && undo.CanRedo()) {
                undo.Redo();
            } else if (op == 10) {
                moveEnd(tasks);
            } else if (op == 11) {
                // Made, moved or deleted links of a cancelled group never happened.
                CKTUpdateGuard update(*kernel);
                Link(pick(tasks), pick(tasks));
                moveEnd(tasks);
                deleteLink();
                update.Cancel();
            } else if (op == 12) {
                deleteLink();
            } else {
                // The graph is built before the question is asked, so it describes the plan
                // without the new link.
                const Graph graph = BuildGraph();
                CKTTask* from = pick(tasks);
                CKTTask* to = pick(tasks);
                const auto type =
                    static_cast<EKTLinkType>(std::uniform_int_distribution<int>(0, 3)(random));
                const EKTLinkError answer = Links().CheckLink(from, to, type, nullptr);
                // A duplicate is answered as such and says nothing about cycles, so it cannot be
                // compared.
                if (answer != LinkExists) {
                    ++checked;
                    EXPECT_EQ(answer == CycleLink, WouldCycle(graph, from, to)) << "step " << step;
                    if (answer == NoError) {
                        // The link must then be made as promised. This is also what fills the plan
                        // with links for the later steps.
                        EXPECT_EQ(Link(from, to, type), NoError);
                    }
                }
            }
            // Checked after each kind of step, since an indent or an undo could join accepted
            // links into a cycle without any link being added. The run stops here, as later
            // comparisons would mean nothing.
            ASSERT_FALSE(HasCycle(BuildGraph())) << "step " << step;
            ExpectTaskLookUpsMatchTheList(step);
        }
        // Guards against a run in which nearly all steps went elsewhere and the comparison proved
        // little.
        EXPECT_GT(checked, 20);
    }
}

// Long runs of checks and links between changes, so that most answers come through the
// checker's kept order and its reordering, broken by outline changes, undo, redo and cancelled
// groups, after which the order must be set aside and built anew.
TEST_P(LinkOracleTest, AnswersThroughTheKeptOrderMatchAFromScratchCheck) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Starts with phases up to two levels deep, so that links to and from phases are tried from
    // the first steps and not only after random indents.
    Build(Root(), "A -A1 -A2 -A3 B -B1 -B2 --B21 --B22 C -C1 -C2 D E F G H");
    auto chance = [&random] { return std::uniform_int_distribution<int>(0, 99)(random); };
    auto pick = [&random](const auto& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
    };
    int checked = 0;
    int refused = 0;
    for (int step = 0; step < 400; ++step) {
        const std::vector<CKTTask*> tasks = Alive();
        const std::vector<CKTLink*> links = AllLinks();
        const int op = chance();
        // Seventy in a hundred steps ask a question. Of these, numbers below 50 also make an
        // allowed link, while 50 to 69 leave the plan as it is, so that questions follow each
        // other without a change between them.
        if (op < 70) {
            const Graph graph = BuildGraph();
            CKTTask* from = pick(tasks);
            CKTTask* to = pick(tasks);
            const EKTLinkError answer = Links().CheckLink(from, to, FinishToStart, nullptr);
            if (answer != LinkExists) {
                ++checked;
                refused += answer == CycleLink ? 1 : 0;
                EXPECT_EQ(answer == CycleLink, WouldCycle(graph, from, to)) << "step " << step;
                if (answer == NoError && op < 50) {
                    EXPECT_EQ(Link(from, to), NoError);
                }
            }
        } else if (op < 76 && !links.empty()) {
            // A changed end is checked as a new link would be, the old link still standing.
            const Graph graph = BuildGraph();
            CKTLink* link = pick(links);
            CKTTask* to = pick(tasks);
            const EKTLinkError answer = link->SetTo(to);
            // Answers such as a duplicate are left out, as they do not tell whether the change
            // would close a cycle.
            if (answer == CycleLink || answer == NoError) {
                ++checked;
                EXPECT_EQ(answer == CycleLink, WouldCycle(graph, link->GetFrom(), to))
                    << "step " << step;
            }
        } else if (op < 82 && !links.empty()) {
            CKTLink* link = pick(links);
            Links().DeleteLink(link->GetFrom(), link->GetTo(), link->GetType());
        } else if (op < 85) {
            // Numbers 82 to 84 lead here, and so do 70 to 81 while the plan holds no link.
            Add(pick(tasks), 0);
        } else if (op < 88) {
            pick(tasks)->GetTreeItem()->ShiftRight();
        } else if (op < 90) {
            pick(tasks)->GetTreeItem()->ShiftLeft();
        } else if (op < 92 && tasks.size() > 10) {
            // Deletes only while more than ten tasks are alive, so the plan does not shrink away
            // over 400 steps; with fewer, the number falls through to the undo.
            pick(tasks)->Delete();
        } else if (op < 95) {
            undo.Undo();
        } else if (op < 98) {
            undo.Redo();
        } else {
            CKTUpdateGuard update(*kernel);
            // The added task stands between two attempts at a link, so the checker meets links and
            // an outline change in one group, and the cancel then takes all of them away together.
            Link(pick(tasks), pick(tasks));
            Add(pick(tasks), 0);
            Link(pick(tasks), pick(tasks));
            update.Cancel();
        }
        ASSERT_FALSE(HasCycle(BuildGraph())) << "step " << step;
    }
    // Both totals have a floor: the answers must be many, and enough of them refusals, for a
    // checker that simply allowed all links to be found out.
    EXPECT_GT(checked, 200);
    EXPECT_GT(refused, 20);
}

// Each seed runs both random tests, giving twelve tests that can fail and be repeated separately.
INSTANTIATE_TEST_SUITE_P(Seeds, LinkOracleTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
} // namespace kerneltest
