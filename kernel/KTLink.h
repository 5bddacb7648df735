#pragma once
// A precedence relation between two tasks: the predecessor (from), the successor (to), the type
// saying which date of the predecessor bounds which date of the successor, and a lag in days of
// working time (kept with the unit it is shown in). Every change goes through the link manager,
// which checks it first.

#include "kernel/KTDurationUnit.h"
#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTTask.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>

class CKTLinkManager;

enum EKTLinkType : int {
    StartToStart = 0,
    StartToFinish = 1,
    FinishToStart = 2,
    FinishToFinish = 3,
};

enum EKTLinkError : int {
    NoError = 0,
    // The link would close a cycle, or joins a task to itself.
    CycleLink = 1,
    DifferentProjects = 2,
    LinkExists = 3,
    InvalidParam = 4,
    InternalError = 5,
};

class IKTLink : public virtual IKTObject {
public:
    // An end that is not a task of this kernel is ignored (NoError); no task at all is
    // InvalidParam.
    virtual EKTLinkError SetFrom(IKTTask* task) = 0;
    virtual IKTTask* GetFrom() = 0;
    virtual EKTLinkError SetTo(IKTTask* task) = 0;
    virtual IKTTask* GetTo() = 0;
    virtual EKTLinkError SetType(EKTLinkType type) = 0;
    virtual EKTLinkType GetType() = 0;
    // The lag in days; the unit only says how it is shown.
    virtual void SetLag(double days, EKTDurationUnit unit) = 0;
    virtual void SetLagInUnit(double value, EKTDurationUnit unit) = 0;
    virtual double GetLag() = 0;
    virtual double GetLagInUnit() = 0;
    virtual EKTDurationUnit GetLagUnit() = 0;
};

struct CKTLinkProp : CSUPropT<CKTLinkProp> {
    CKTObjectPtrT<CKTTask> from;
    CKTObjectPtrT<CKTTask> to;
    EKTLinkType type = static_cast<EKTLinkType>(-1);
    double lag = 0.0;
    EKTDurationUnit lagUnit = kduDay;

    bool operator==(const CKTLinkProp& other) const {
        return from == other.from && to == other.to && type == other.type && lag == other.lag &&
               lagUnit == other.lagUnit;
    }
};

class CKTLink : public IKTLink, public CKTObject, public CSUUndoObjectBase {
public:
    explicit CKTLink(CKTKernel** kernelCell);

    kt_classid GetClassId() const override { return kt_cid_link; }
    // Predecessor and successor ids, lag, lag unit (in streams of version 3 and later, and in
    // streams that name no version yet), type.
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // Enters the link read, its ends resolved now, in the link manager's index.
    bool EndRead(const IKTKernelStreamBase& stream) override;
    // Joins the link manager's list.
    void InitNew() override;

    EKTLinkError SetFrom(IKTTask* task) override;
    CKTTask* GetFrom() override;
    EKTLinkError SetTo(IKTTask* task) override;
    CKTTask* GetTo() override;
    EKTLinkError SetType(EKTLinkType type) override;
    EKTLinkType GetType() override;
    void SetLag(double days, EKTDurationUnit unit) override;
    void SetLagInUnit(double value, EKTDurationUnit unit) override;
    double GetLag() override;
    double GetLagInUnit() override;
    EKTDurationUnit GetLagUnit() override;

    // The record for reading; null when the link is not alive at the current version. Read in
    // place: every walk over a task's links reads it.
    const CKTLinkProp* GetProp() { return static_cast<const CKTLinkProp*>(ReadCurrentProp()); }
    // The record for writing, used by the link manager inside its bracket.
    CKTLinkProp* EditProp();

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    CKTLinkManager* GetLinkManager() const;
};
