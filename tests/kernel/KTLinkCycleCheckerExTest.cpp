// The whole-plan cycle check a loaded workspace must pass, against the check made before each
// single link: for every link the single check answers, adding that link unchecked leaves the
// plan acyclic exactly when the single check allowed it.

#include "ProjectFixture.h"

#include "kernel/KTLink.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTLinkManager.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace kerneltest
