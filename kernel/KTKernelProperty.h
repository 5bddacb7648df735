#pragma once
// The workspace's scheduling settings as a kernel singleton: hours per day, hours per week,
// days per month and the back-planning flag, kept per undo version. The three numbers divide
// every duration shown in days, weeks or months, so a setter refuses a value that is zero,
// negative or not a finite number, and a stream holding one loads the default instead.

#include "kernel/KTObject.h"
#include "kernel/KTSchedulingSettings.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>

class CKTKernelEventManager;

class IKTKernelProperty : public virtual IKTObject {
public:
    virtual void SetHoursPerDay(double hours) = 0;
    virtual double GetHoursPerDay() const = 0;
    virtual void SetHoursPerWeek(double hours) = 0;
    virtual double GetHoursPerWeek() const = 0;
    virtual void SetDaysPerMonth(double days) = 0;
    virtual double GetDaysPerMonth() const = 0;
    virtual void SetBackPlanning(bool backPlanning) = 0;
    virtual bool GetBackPlanning() const = 0;
};

struct CKTKernelPropertyProp : CSUPropT<CKTKernelPropertyProp> {
    CKTSchedulingSettings settings;

    // The numbers within 1e-6 of each other, the flags alike.
    bool operator==(const CKTKernelPropertyProp& other) const {
        return settings.IsEqual(other.settings);
    }
};

class CKTKernelProperty : public IKTKernelProperty, public CKTObject, public CSUUndoObjectBase {
public:
    explicit CKTKernelProperty(CKTKernel** cell);

    kt_classid GetClassId() const override { return kt_cid_kernel_property; }
    // Back planning (byte), hours per week, days per month, hours per day (doubles).
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;

    // A value equal to the current one, or refused, changes nothing, opens no bracket and
    // fires nothing. Otherwise the change is bracketed and announced with
    // keUpdateHourPerDay, keUpdateHourPerWeek, keUpdateDaysPerMonth or keUpdateBackPlanning.
    void SetHoursPerDay(double hours) override;
    double GetHoursPerDay() const override;
    void SetHoursPerWeek(double hours) override;
    double GetHoursPerWeek() const override;
    void SetDaysPerMonth(double days) override;
    double GetDaysPerMonth() const override;
    void SetBackPlanning(bool backPlanning) override;
    bool GetBackPlanning() const override;

    // The live settings, or the defaults when the object is not alive.
    const CKTSchedulingSettings& GetSettings() const;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    CKTKernelPropertyProp* GetProp() {
        return static_cast<CKTKernelPropertyProp*>(GetCurrentProp());
    }
    // Applies `set` to a copy of the settings; when it answers that they changed, brackets
    // writing the copy into the live record and fires the event `fire` posts.
    template <class Set, class Fire> void Change(const Set& set, const Fire& fire);
};
