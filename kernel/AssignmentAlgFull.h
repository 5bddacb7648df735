#pragma once
// The walks over the assignment manager's list, forward or reverse: all assignments, or those
// of one task, one resource or the tasks of one project.

#include "kernel/KTAssignmentManager.h"
#include "kernel/KTListAlgorithmT.h"

#include <memory>

class CAssignmentAlgFull : public CKTListAlgorithmT<CKTAssignment, IKTAssignment> {
public:
    CAssignmentAlgFull(const CKTAssignmentManager& manager, bool reverse)
        : CKTListAlgorithmT(&manager, reverse), m_manager(&manager) {}

    std::unique_ptr<IteratorAlgorithmBaseT<CKTAssignment, IKTAssignment>>
    CloneAlgorithm() const override {
        return std::make_unique<CAssignmentAlgFull>(*this);
    }

protected:
    const List* GetList() const override { return m_manager->GetAssignmentList(); }

private:
    const CKTAssignmentManager* m_manager;
};

class CAssignmentAlgByTask : public CAssignmentAlgFull {
public:
    CAssignmentAlgByTask(const CKTAssignmentManager& manager, bool reverse, const IKTTask* task)
        : CAssignmentAlgFull(manager, reverse), m_task(task) {}

    std::unique_ptr<IteratorAlgorithmBaseT<CKTAssignment, IKTAssignment>>
    CloneAlgorithm() const override {
        return std::make_unique<CAssignmentAlgByTask>(*this);
    }

protected:
    bool Matches(CKTAssignment& assignment) const override;

private:
    const IKTTask* m_task;
};

class CAssignmentAlgByResource : public CAssignmentAlgFull {
public:
    CAssignmentAlgByResource(const CKTAssignmentManager& manager, bool reverse,
                             const IKTResource* resource)
        : CAssignmentAlgFull(manager, reverse), m_resource(resource) {}

    std::unique_ptr<IteratorAlgorithmBaseT<CKTAssignment, IKTAssignment>>
    CloneAlgorithm() const override {
        return std::make_unique<CAssignmentAlgByResource>(*this);
    }

protected:
    bool Matches(CKTAssignment& assignment) const override;

private:
    const IKTResource* m_resource;
};

class CAssignmentAlgByProject : public CAssignmentAlgFull {
public:
    CAssignmentAlgByProject(const CKTAssignmentManager& manager, bool reverse, IKTProject* project,
                            bool includeInserted)
        : CAssignmentAlgFull(manager, reverse), m_project(project),
          m_includeInserted(includeInserted) {}

    std::unique_ptr<IteratorAlgorithmBaseT<CKTAssignment, IKTAssignment>>
    CloneAlgorithm() const override {
        return std::make_unique<CAssignmentAlgByProject>(*this);
    }

protected:
    bool Matches(CKTAssignment& assignment) const override;

private:
    IKTProject* m_project;
    bool m_includeInserted;
};
