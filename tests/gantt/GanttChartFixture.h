#pragma once
// A worked plan for the chart: the workspace calendar, a project from Monday 5 January 2026,
// week over day (28 units a day) with the origin on Sunday 4 January at 0:00, and
//   A  2 days, entered from Monday 0:00
//   B  finish-to-start from A, 3 days, 50 % done, a deadline, a worker at 50 % and two units
//      of a material
//   P  a phase over C (1 day) and D (2 days, start-to-start and finish-to-finish from C)
//   M  a milestone, start-to-finish from D

#include "app/KTDocumentCore.h"
#include "app/KTGanttListManager.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

namespace gantttest {

constexpr double kMonday = 46027.0; // 5 January 2026
constexpr double kSunday = kMonday - 1.0;

struct CChartPlan {
    CKTDocumentCore& document;
    CKTKernel& kernel;
    IKTProject* project = nullptr;
    CKTTask *root = nullptr, *a = nullptr, *b = nullptr, *p = nullptr, *c = nullptr, *d = nullptr,
            *m = nullptr;
    CKTTimeScale* scale = nullptr;

    // Fills a new workspace in the document.
    explicit CChartPlan(CKTDocumentCore& target)
        : document(target), kernel((target.OnNewDocument(), *target.GetKernel())) {
        project = kernel.GetProjectManager()->GetProjects().GetCurrent();
        root = static_cast<CKTProject*>(project)->GetRootTask();
        CKTUpdateGuard update(kernel);
        project->SetStartDate(kMonday);
        a = Add(root, L"A", 2);
        a->SetStartDate(kMonday);
        b = Add(root, L"B", 3);
        b->SetComplete(0.5);
        b->SetHasDeadline(true);
        b->SetDeadline(kMonday + 7.0);
        p = Add(root, L"P", 0);
        c = Add(p, L"C", 1);
        d = Add(p, L"D", 2);
        m = Add(root, L"M", 0);
        m->SetMilestone(true);
        IKTLinkManager* links = kernel.GetLinkManager();
        links->AddLink(a, b, FinishToStart, 0.0, kduDay);
        links->AddLink(c, d, StartToStart, 0.0, kduDay);
        links->AddLink(c, d, FinishToFinish, 0.0, kduDay);
        links->AddLink(d, m, StartToFinish, 0.0, kduDay);
        IKTResource* crew = kernel.GetResourceManager()->CreateResource(true);
        crew->SetName(L"Crew");
        IKTResource* paint = kernel.GetResourceManager()->CreateResource(false);
        paint->SetName(L"Paint");
        paint->SetType(krtMaterial);
        kernel.GetAssignmentManager()->Assign(crew, b, 50.0);
        kernel.GetAssignmentManager()->Assign(paint, b, 2.0);
        scale = document.GetTimeScaleManager()->GetTimeScale(project);
        scale->SetCalendar(kernel.GetCalendarManager()->GetDefaultCalendar());
        scale->SetOriginNoNotify(kSunday);
    }

    CKTTask* Add(CKTTask* parent, const wchar_t* name, double days) {
        CKTTask* task =
            kernel.GetTaskManager()->InsertChild(parent, parent->GetTreeItem()->GetChildCount());
        task->SetName(name);
        task->SetDurationInUnit(days, kduDay);
        return task;
    }
    int Version() { return document.GetUndoManager()->GetCurrentVersion(); }
};

} // namespace gantttest
