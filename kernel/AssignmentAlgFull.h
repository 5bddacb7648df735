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

// The assignments of one task in list order, read from the manager's index by task. It stands
// on an assignment id rather than a list position, so assignments made or deleted between two
// steps never make it skip or repeat one.
class CAssignmentAlgByTask : public IteratorAlgorithmBaseT<CKTAssignment, IKTAssignment> {
public:
    using ClassSide = IteratorAlgorithmT<CKTAssignment*>;
    using IteratorAlgorithmBaseT::GetCurrent;
    using IteratorAlgorithmBaseT::IsEqual;

    CAssignmentAlgByTask(const CKTAssignmentManager& manager, bool reverse, const IKTTask* task);

    template <class Walk, class... Args> static std::unique_ptr<Walk> Create(Args&&... args) {
        return std::make_unique<Walk>(std::forward<Args>(args)...);
    }

    std::unique_ptr<IteratorAlgorithmBaseT> CloneAlgorithm() const override {
        return std::make_unique<CAssignmentAlgByTask>(*this);
    }
    void Next() override { Step(1); }
    void Prev() override { Step(-1); }
    bool IsDone() const override;
    CKTAssignment* GetCurrent(CKTAssignment*& current) const override;
    bool IsEqual(const ClassSide& other) const override;

private:
    // Moves one wanted assignment; a negative count moves against the walk's direction.
    void Step(int count);

    const CKTAssignmentManager* m_manager;
    const IKTTask* m_task;
    int m_direction;
    LONG m_position;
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
