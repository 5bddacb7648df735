#pragma once
// A plan of stages: each stage is a phase of 200 tasks, and every task is linked finish-to-start
// to three tasks of the next stage, so 100 stages make 20,000 tasks and about 60,000 links, and
// 500 stages 100,000 tasks and 299,400 links. Built in one update bracket, in a workspace as the
// document makes it.

#include "bench/KernelWorkspace.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"

#include <stdexcept>
#include <vector>

class CStagedPlan : public CKernelWorkspace {
public:
    static constexpr int kTasksPerStage = 200;
    // Task k of a stage precedes tasks 3k, 3k + 1 and 3k + 2 (wrapping) of the next stage: every
    // task has three predecessors too, and five stages after any task every task depends on it.
    static constexpr int kSuccessorsPerTask = 3;

    explicit CStagedPlan(int stages) {
        m_project = Kernel().GetProjectManager()->CreateProject();
        Build(stages);
    }

    CKTLinkManager& Links() { return *Kernel().GetLinkManager(); }
    CKTProject& Project() { return *m_project; }
    CKTTask* At(int stage, int index) { return m_stages[stage][index]; }
    int StageCount() const { return static_cast<int>(m_stages.size()); }
    int LinkCount() const { return (StageCount() - 1) * kTasksPerStage * kSuccessorsPerTask; }

private:
    void Build(int stages) {
        CKTTaskManager& tasks = *Kernel().GetTaskManager();
        CKTUpdateGuard update(Kernel());
        for (int s = 0; s < stages; ++s) {
            CKTTask* phase = tasks.InsertChild(m_project->GetRootTask(), s);
            std::vector<CKTTask*>& stage = m_stages.emplace_back();
            for (int k = 0; k < kTasksPerStage; ++k) {
                stage.push_back(tasks.InsertChild(phase, k));
            }
        }
        for (int s = 0; s + 1 < stages; ++s) {
            for (int k = 0; k < kTasksPerStage; ++k) {
                for (int j = 0; j < kSuccessorsPerTask; ++j) {
                    CKTTask* to = At(s + 1, (k * kSuccessorsPerTask + j) % kTasksPerStage);
                    if (Links().CreateLink(At(s, k), to, FinishToStart, 0.0, kduDay) != NoError) {
                        throw std::logic_error("the staged plan refused a link");
                    }
                }
            }
        }
    }

    CKTProject* m_project = nullptr;
    std::vector<std::vector<CKTTask*>> m_stages;
};
