// The whole-plan cycle check a loaded workspace must pass, against the check made before each
// single link: for every link the single check answers, adding that link unchecked leaves the
// plan acyclic exactly when the single check allowed it.

#include "ProjectFixture.h"

#include "kernel/KTLink.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTLinkManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace kerneltest {
namespace {

class CycleCheckTest : public ProjectFixture {
protected:
    CKTLinkManager& Links() { return *kernel->GetLinkManager(); }
    CKTLinkCycleCheckerEx& Checker() {
        return *dynamic_cast<CKTLinkCycleCheckerEx*>(Links().GetCycleChecker());
    }
    // Whether the plan would hold no cycle with the link added past every check; the plan is
    // left as it was.
    bool AcyclicWith(CKTTask* from, CKTTask* to, EKTLinkType type) {
        CKTUpdateGuard update(*kernel);
        auto* link = static_cast<CKTLink*>(Objects().GetObject(kt_cid_link));
        CKTLinkProp* prop = link->EditProp();
        prop->from = CKTObjectPtrT<CKTTask>(from);
        prop->to = CKTObjectPtrT<CKTTask>(to);
        prop->type = type;
        const bool acyclic = Checker().IsAcyclic();
        update.Cancel();
        return acyclic;
    }
};

// Phases two levels deep, a second project placed under a phase of the first, and links into
// and out of phases and the placed project.
TEST_F(CycleCheckTest, TheWholePlanCheckAgreesWithTheCheckOfEachLink) {
    auto t = Build(Root(), "A -A1 -A2 --A21 --A22 B -B1 C D");
    CKTProject* placed = Projects().CreateProject();
    auto p = Build(Root(placed), "X -X1 Y");
    ASSERT_NE(Tasks().InsertProject(t["B"], 1, placed), nullptr);
    ASSERT_EQ(Links().AddLink(t["A1"], t["A22"], FinishToStart, 0.0, kduDay), NoError);
    ASSERT_EQ(Links().AddLink(t["A21"], t["B"], StartToStart, 0.0, kduDay), NoError);
    ASSERT_EQ(Links().AddLink(p["X1"], t["C"], FinishToStart, 0.0, kduDay), NoError);
    ASSERT_EQ(Links().AddLink(t["D"], p["Y"], FinishToFinish, 0.0, kduDay), NoError);
    ASSERT_TRUE(Checker().IsAcyclic());

    std::vector<CKTTask*> tasks = {Root(), Root(placed)};
    for (auto* named : {&t, &p}) {
        for (const auto& [name, task] : *named) {
            tasks.push_back(task);
        }
    }
    int allowed = 0;
    int refused = 0;
    for (CKTTask* from : tasks) {
        for (CKTTask* to : tasks) {
            const EKTLinkError answer = Links().CheckLink(from, to, StartToFinish, nullptr);
            if (answer != NoError && answer != CycleLink) {
                continue;
            }
            (answer == NoError ? allowed : refused) += 1;
            EXPECT_EQ(AcyclicWith(from, to, StartToFinish), answer == NoError)
                << Narrow(from->GetName()) << " to " << Narrow(to->GetName());
        }
    }
    EXPECT_GT(allowed, 20);
    EXPECT_GT(refused, 20);
    EXPECT_TRUE(Checker().IsAcyclic());
}

// Undo, redo and a cancelled group bring back links the checker never saw being made: the next
// check must see them, whatever order it kept for the links it accepted meanwhile.
TEST_F(CycleCheckTest, LinksBroughtBackByUndoRedoOrCancelAreSeenByTheNextCheck) {
    auto t = Build(Root(), "A B C");
    auto link = [this](CKTTask* from, CKTTask* to) {
        return Links().AddLink(from, to, FinishToStart, 0.0, kduDay);
    };
    auto check = [this](CKTTask* from, CKTTask* to) {
        return Links().CheckLink(from, to, FinishToStart, nullptr);
    };
    ASSERT_EQ(link(t["A"], t["B"]), NoError);
    Links().DeleteLink(t["A"], t["B"], FinishToStart);
    ASSERT_EQ(link(t["B"], t["A"]), NoError);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(check(t["B"], t["A"]), CycleLink);
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(check(t["A"], t["B"]), CycleLink);

    Links().DeleteLink(t["B"], t["A"], FinishToStart);
    ASSERT_EQ(link(t["A"], t["C"]), NoError);
    {
        CKTUpdateGuard update(*kernel);
        Links().DeleteLink(t["A"], t["C"], FinishToStart);
        ASSERT_EQ(link(t["C"], t["A"]), NoError);
        update.Cancel();
    }
    EXPECT_EQ(check(t["C"], t["A"]), CycleLink);
    EXPECT_EQ(check(t["C"], t["B"]), NoError);
}

// Tasks appended in one update, as an import makes them, each followed by a link, keep the
// order current: under a linked leaf (which becomes a phase), under a phase that links lead out
// of, under the root of a placed project (whose mirror gains the task too) and at the top, at
// the end and in front. Every answer the kept order then gives matches the whole-plan check.
TEST_F(CycleCheckTest, TasksAppendedInOneUpdateKeepTheOrderAndItsAnswersHold) {
    auto t = Build(Root(), "A -A1 -A2 B -B1 C D");
    CKTProject* placed = Projects().CreateProject();
    auto p = Build(Root(placed), "X Y");
    ASSERT_NE(Tasks().InsertProject(t["B"], 1, placed), nullptr);
    auto link = [this](CKTTask* from, CKTTask* to) {
        return Links().AddLink(from, to, FinishToStart, 0.0, kduDay);
    };
    ASSERT_EQ(link(t["A1"], t["B"]), NoError);
    ASSERT_EQ(link(t["A"], t["C"]), NoError);
    ASSERT_EQ(link(p["X"], t["D"]), NoError);
    ASSERT_EQ(link(t["C"], t["D"]), NoError);

    struct Case {
        const char* parent;
        int position;
        const char* linkedFrom; // the new task's predecessor, or null
        const char* linkedTo;   // its successor, or null
    };
    const Case cases[] = {
        {"C", 0, "A2", nullptr},      // a linked leaf becomes a phase
        {"A", INT_MAX, nullptr, "C"}, // a phase links lead out of
        {"X", 0, "A1", "Y"},          // a task of the placed project, mirrored under B
        {"", INT_MAX, "D", nullptr},  // the summary task's last child
        {"", 0, nullptr, "A"},        // its first
        {"B1", 0, "C", nullptr},      // a link back into the stretch before it
    };
    std::vector<CKTTask*> tasks = {Root(), Root(placed)};
    for (auto* named : {&t, &p}) {
        for (const auto& [name, task] : *named) {
            tasks.push_back(task);
        }
    }
    auto named = [&](const std::string& name) {
        return name.empty() ? Root() : (t.count(name) != 0 ? t[name] : p[name]);
    };
    {
        CKTUpdateGuard update(*kernel);
        // As much work as a long import's searches, so that the order is built now.
        Checker().NoteWorkWithoutOrder(1000000);
        ASSERT_TRUE(Checker().IsOrderCurrent());
        for (const Case& c : cases) {
            CKTTask* task = Add(named(c.parent), c.position);
            ASSERT_NE(task, nullptr);
            EXPECT_TRUE(Checker().IsOrderCurrent()) << "under " << c.parent;
            if (c.linkedFrom != nullptr) {
                EXPECT_EQ(link(named(c.linkedFrom), task), NoError) << "under " << c.parent;
            }
            if (c.linkedTo != nullptr) {
                EXPECT_EQ(link(task, named(c.linkedTo)), NoError) << "under " << c.parent;
            }
            tasks.push_back(task);
        }
    }
    ASSERT_TRUE(Checker().IsOrderCurrent());
    ASSERT_TRUE(Checker().IsAcyclic());

    // Every answer first, while the order stands, then each against the whole-plan check.
    std::vector<std::pair<std::pair<CKTTask*, CKTTask*>, bool>> answers;
    for (CKTTask* from : tasks) {
        for (CKTTask* to : tasks) {
            const EKTLinkError answer = Links().CheckLink(from, to, FinishToStart, nullptr);
            if (answer == NoError || answer == CycleLink) {
                answers.push_back({{from, to}, answer == NoError});
            }
        }
    }
    EXPECT_TRUE(Checker().IsOrderCurrent());
    int refused = 0;
    for (const auto& [ends, allowed] : answers) {
        refused += allowed ? 0 : 1;
        EXPECT_EQ(AcyclicWith(ends.first, ends.second, FinishToStart), allowed)
            << Narrow(ends.first->GetName()) << " to " << Narrow(ends.second->GetName());
    }
    EXPECT_GT(refused, 20);
}

} // namespace
} // namespace kerneltest
