/*
 * Defines small event objects that carry one task pointer and are told apart by class and kind
 * value. CKTKernelEventTask holds the pointer and answers the general kind; the other classes hand
 * CKTKernelEventT their own type, a parent event class and an enumerator, and add no data. Add,
 * delete and update events name the task event as parent, while the field-specific updates name
 * CKTKernelEventTaskUpdate, which makes the family three levels deep. A clone is a separate event
 * object but points at the same task.
 */
#pragma once
// Task events: every one carries the task; the kind says what happened to it.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventBase.h"

class CKTKernelEventTask : public CKTKernelEventBase {
public:
    // The pointer is stored as given, without a null check, so GetTask answers null for an event
    // built with null.
    explicit CKTKernelEventTask(IKTTask* task) : m_task(task) {}
    IKTTask* GetTask() const { return m_task; }

    CKTKernelEventEnum GetType() const override { return keTask; }
    // Builds exactly a CKTKernelEventTask. A derived event that did not override this would be
    // sliced: its clone would lose the derived type and report keTask.
    std::unique_ptr<CEvent<CKTKernelEventEnum>> Clone() const override {
        return std::make_unique<CKTKernelEventTask>(*this);
    }

private:
    // Not owned: the event neither deletes the task nor keeps it alive, so the task must still
    // exist whenever the event or a clone of it is used to reach it.
    IKTTask* m_task;
};

class CKTKernelEventTaskAdd
    : public CKTKernelEventT<CKTKernelEventTaskAdd, CKTKernelEventTask, keTaskAdd> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskDel
    : public CKTKernelEventT<CKTKernelEventTaskDel, CKTKernelEventTask, keTaskDel> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// Serves both as an event of its own, with kind keTaskUpdate, and as the parent argument of the
// field-specific updates below.
class CKTKernelEventTaskUpdate
    : public CKTKernelEventT<CKTKernelEventTaskUpdate, CKTKernelEventTask, keTaskUpdate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// Carries neither the old nor the new name, so a handler has to read the current one from the
// task. The other field updates work the same way.
class CKTKernelEventTaskUpdateName
    : public CKTKernelEventT<CKTKernelEventTaskUpdateName, CKTKernelEventTaskUpdate,
                             keTaskUpdateName> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateNote
    : public CKTKernelEventT<CKTKernelEventTaskUpdateNote, CKTKernelEventTaskUpdate,
                             keTaskUpdateNote> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateStartDate
    : public CKTKernelEventT<CKTKernelEventTaskUpdateStartDate, CKTKernelEventTaskUpdate,
                             keTaskUpdateStartDate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateFinishDate
    : public CKTKernelEventT<CKTKernelEventTaskUpdateFinishDate, CKTKernelEventTaskUpdate,
                             keTaskUpdateFinishDate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateDuration
    : public CKTKernelEventT<CKTKernelEventTaskUpdateDuration, CKTKernelEventTaskUpdate,
                             keTaskUpdateDuration> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateDesignStartDate
    : public CKTKernelEventT<CKTKernelEventTaskUpdateDesignStartDate, CKTKernelEventTaskUpdate,
                             keTaskUpdateDesignStartDate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateDesignFinishDate
    : public CKTKernelEventT<CKTKernelEventTaskUpdateDesignFinishDate, CKTKernelEventTaskUpdate,
                             keTaskUpdateDesignFinishDate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateDesignDuration
    : public CKTKernelEventT<CKTKernelEventTaskUpdateDesignDuration, CKTKernelEventTaskUpdate,
                             keTaskUpdateDesignDuration> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateComplete
    : public CKTKernelEventT<CKTKernelEventTaskUpdateComplete, CKTKernelEventTaskUpdate,
                             keTaskUpdateComplete> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateCost
    : public CKTKernelEventT<CKTKernelEventTaskUpdateCost, CKTKernelEventTaskUpdate,
                             keTaskUpdateCost> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateBaseCost
    : public CKTKernelEventT<CKTKernelEventTaskUpdateBaseCost, CKTKernelEventTaskUpdate,
                             keTaskUpdateBaseCost> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// Setting and resetting have separate kinds, so a handler learns the direction from the event
// itself.
class CKTKernelEventTaskUpdateSetMiletone
    : public CKTKernelEventT<CKTKernelEventTaskUpdateSetMiletone, CKTKernelEventTaskUpdate,
                             keTaskUpdateSetMiletone> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateResetMiletone
    : public CKTKernelEventT<CKTKernelEventTaskUpdateResetMiletone, CKTKernelEventTaskUpdate,
                             keTaskUpdateResetMiletone> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventTaskUpdateDeadline
    : public CKTKernelEventT<CKTKernelEventTaskUpdateDeadline, CKTKernelEventTaskUpdate,
                             keTaskUpdateDeadline> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};
