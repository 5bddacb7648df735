#pragma once
// The Gantt benchmarks' plan and window: a document without a file, a frame holding one Gantt
// view, and a plan of one-day tasks in chains of ten, every tenth task linked to the one 500
// further on, so the arrows run across many rows.

#include "gantt/KTGanttView.h"

#include "app/KTDocumentCore.h"
#include "framework/VNDocument.h"
#include "grid/KTPrintManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/FrameWnd.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr double kMonday = 46027.0;

class BenchDocument : public CVNDocument, public CKTDocumentCore {
public:
    BenchDocument() { m_bAutoDelete = FALSE; }
    // The views print from the program's print manager.
    void CreatePrintManager() override {
        if (!m_printInterface)
            m_printInterface = std::make_unique<CKTPrintManager>();
    }
};

class BenchFrame : public CFrameWnd {
public:
    CKTGanttView* view = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCTW*, CCreateContext*) override {
        view = new CKTGanttView;
        return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                            AFX_IDW_PANE_FIRST, nullptr);
    }
};

// With `phaseTasks` above zero, the task in the middle of the plan is a phase holding the
// next `phaseTasks` tasks of the plan (counted in `taskCount`); links into or out of it are made
// as between any others, those between the phase and a task of its own refused. With `linkRun`
// above zero, a link joins only tasks in the same run of that many: a plan of parts planned
// apart, in which a change moves the tasks of its own part and no others.
inline void FillPlan(CKTDocumentCore& document, int taskCount, int linkCount, int phaseTasks = 0,
                     int linkRun = 0) {
    document.OnNewDocument();
    CKTKernel& kernel = *document.GetKernel();
    IKTProject* project = kernel.GetProjectManager()->GetProjects().GetCurrent();
    CKTTask* root = static_cast<CKTProject*>(project)->GetRootTask();
    CKTUpdateGuard update(kernel);
    project->SetStartDate(kMonday);
    std::vector<CKTTask*> tasks;
    tasks.reserve(static_cast<std::size_t>(taskCount));
    const int phaseAt = phaseTasks > 0 ? taskCount / 2 : taskCount;
    CKTTask* phase = nullptr;
    int topLevel = 0;
    for (int i = 0; i < taskCount; ++i) {
        const bool inPhase = i > phaseAt && i <= phaseAt + phaseTasks;
        CKTTask* task = inPhase ? kernel.GetTaskManager()->InsertChild(phase, i - phaseAt - 1)
                                : kernel.GetTaskManager()->InsertChild(root, topLevel++);
        if (i == phaseAt)
            phase = task;
        task->SetName(L"Task " + std::to_wstring(i));
        if (i != phaseAt) {
            task->SetDurationInUnit(1, kduDay);
            task->SetStartDate(kMonday + (i % 10));
        }
        tasks.push_back(task);
    }
    for (int i = 0; i < linkCount; ++i) {
        const int from = (i * 10) % (taskCount - 500);
        if (linkRun > 0 && from / linkRun != (from + 500) / linkRun)
            continue;
        kernel.GetLinkManager()->AddLink(tasks[from], tasks[from + 500], FinishToStart, 0.0,
                                         kduDay);
    }
}
