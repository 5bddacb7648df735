#pragma once
// The walks over the assignment manager's list, forward or reverse: all assignments, or those
// of one task, one resource or the tasks of one project (read from the manager's indexes).

#include "kernel/KTAssignmentManager.h"
#include "kernel/KTListAlgorithmT.h"

#include <memory>
#include <vector>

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

// A walk over the assignments one of the manager's indexes names, in list order (ascending
// ids). It stands on an assignment id rather than a list position, so assignments made or
// deleted between two steps never make it skip or repeat one; each step asks whether the
// assignment is alive and still wanted now, so an index may name more than the walk yields.
class CAssignmentAlgIndexed : public IteratorAlgorithmBaseT<CKTAssignment, IKTAssignment> {
public:
    using ClassSide = IteratorAlgorithmT<CKTAssignment*>;
    using IteratorAlgorithmBaseT::GetCurrent;
    using IteratorAlgorithmBaseT::IsEqual;

    // Builds a walk and puts it on its first wanted assignment (the start asks the walk's own
    // index and filter, which a constructor cannot).
    template <class Walk, class... Args> static std::unique_ptr<Walk> Create(Args&&... args) {
        auto walk = std::make_unique<Walk>(std::forward<Args>(args)...);
        static_cast<CAssignmentAlgIndexed&>(*walk).Step(1);
        return walk;
    }

    void Next() override { Step(1); }
    void Prev() override { Step(-1); }
    bool IsDone() const override;
    CKTAssignment* GetCurrent(CKTAssignment*& current) const override;
    bool IsEqual(const ClassSide& other) const override;

protected:
    // `subject` is what the walk is about (its task, resource or project), for IsEqual.
    CAssignmentAlgIndexed(const CKTAssignmentManager& manager, bool reverse, const void* subject);

    // The ids that may be wanted, ascending; null for none.
    virtual const std::vector<LONG>* GetIds() const = 0;
    virtual bool Matches(const CKTAssignment& assignment) const = 0;

    const CKTAssignmentManager* m_manager;

private:
    // Moves one wanted assignment; a negative count moves against the walk's direction.
    void Step(int count);

    const void* m_subject;
    int m_direction;
    LONG m_position;
};

// The assignments of one task.
class CAssignmentAlgByTask : public CAssignmentAlgIndexed {
public:
    CAssignmentAlgByTask(const CKTAssignmentManager& manager, bool reverse, const IKTTask* task)
        : CAssignmentAlgIndexed(manager, reverse, task), m_task(task) {}

    std::unique_ptr<IteratorAlgorithmBaseT> CloneAlgorithm() const override {
        return std::make_unique<CAssignmentAlgByTask>(*this);
    }

protected:
    const std::vector<LONG>* GetIds() const override;
    bool Matches(const CKTAssignment& assignment) const override;

private:
    const IKTTask* m_task;
};

// The assignments of one resource.
class CAssignmentAlgByResource : public CAssignmentAlgIndexed {
public:
    CAssignmentAlgByResource(const CKTAssignmentManager& manager, bool reverse,
                             const IKTResource* resource)
        : CAssignmentAlgIndexed(manager, reverse, resource), m_resource(resource) {}

    std::unique_ptr<IteratorAlgorithmBaseT> CloneAlgorithm() const override {
        return std::make_unique<CAssignmentAlgByResource>(*this);
    }

protected:
    const std::vector<LONG>* GetIds() const override;
    bool Matches(const CKTAssignment& assignment) const override;

private:
    const IKTResource* m_resource;
};

// The assignments of the tasks of one project: a task belongs to it through its own item or,
// with `includeInserted`, through a mirror.
class CAssignmentAlgByProject : public CAssignmentAlgIndexed {
public:
    CAssignmentAlgByProject(const CKTAssignmentManager& manager, bool reverse, IKTProject* project,
                            bool includeInserted)
        : CAssignmentAlgIndexed(manager, reverse, project), m_project(project),
          m_includeInserted(includeInserted) {}

    std::unique_ptr<IteratorAlgorithmBaseT> CloneAlgorithm() const override {
        return std::make_unique<CAssignmentAlgByProject>(*this);
    }

protected:
    const std::vector<LONG>* GetIds() const override;
    bool Matches(const CKTAssignment& assignment) const override;

private:
    IKTProject* m_project;
    bool m_includeInserted;
};
