// The seed streams of the kernel stream fuzz target: the stream of a new workspace, and that
// of a workspace holding every kind of record: two projects with phases and a milestone, one
// placed under a task of the other, a third on its own, links of every type with lags before
// and after, a worker with a calendar of its own and a material assigned to tasks, and
// exception days on the workspace calendar.

#include "bench/KernelWorkspace.h"
#include "fuzz/FuzzSeeds.h"

#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"

namespace {

constexpr double kWorkDay = 1.0 / 3.0;

void BuildSample(CKTKernel& kernel) {
    CKTProjectManager& projects = *kernel.GetProjectManager();
    CKTTaskManager& tasks = *kernel.GetTaskManager();
    CKTProject* first = projects.CreateProject();
    CKTProject* second = projects.CreateProject();
    first->SetName(L"Build");
    first->SetAutor(L"Ann");
    second->SetName(L"Fit-out");
    CKTTask* design = tasks.InsertChild(first->GetRootTask(), 0);
    design->SetName(L"Design");
    CKTTask* sketch = tasks.InsertChild(design, 0);
    sketch->SetDuration(2 * kWorkDay, kduDay);
    CKTTask* review = tasks.InsertChild(design, 1);
    review->SetMilestone(true);
    CKTTask* approve = tasks.InsertChild(first->GetRootTask(), 1);
    approve->SetNote(L"signed");
    CKTTask* wiring = tasks.InsertChild(second->GetRootTask(), 0);
    wiring->SetBaseCost(120.5);
    tasks.InsertProject(first->GetRootTask(), 2, second);
    CKTProject* spare = projects.CreateProject();
    tasks.InsertChild(spare->GetRootTask(), 0);

    CKTLinkManager& links = *kernel.GetLinkManager();
    links.AddLink(sketch, review, FinishToStart, kWorkDay / 4, kduHour);
    links.AddLink(review, approve, StartToStart, -kWorkDay, kduDay);
    links.AddLink(sketch, approve, FinishToFinish, 2 * kWorkDay, kduWeek);
    links.AddLink(approve, wiring, StartToFinish, 0.0, kduMinute);

    CKTResourceManager& resources = *kernel.GetResourceManager();
    IKTResource* worker = resources.CreateResource(true);
    worker->SetName(L"Eve");
    worker->SetStdRate(50.0);
    IKTResource* material = resources.CreateResource(false);
    material->SetType(krtMaterial);
    kernel.GetAssignmentManager()->Assign(worker, sketch, 1.0);
    kernel.GetAssignmentManager()->Assign(material, wiring, 40.0);
    CKTCalendarMS& calendar = *kernel.GetCalendarManager()->GetDefaultCalendar();
    calendar.SetExceptedDay(45300.0, true);
    calendar.SetExceptedDay(45306.0, true);
    calendar.SetExceptedDayWorking(45306.0, true);
}

} // namespace

std::vector<FuzzSeed> FuzzSeeds() {
    CKernelWorkspace empty;
    CKernelWorkspace sample;
    BuildSample(sample.Kernel());
    return {{"new-workspace", empty.Write()}, {"sample-workspace", sample.Write()}};
}
