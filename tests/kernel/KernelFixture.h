#pragma once
// Shared set-up for kernel tests: a kernel built the way the document builds it, a small
// undoable kernel object registered under test class ids, a default-values stand-in, and
// listeners that record what they hear.

#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoManager.h"
#include "kernel/SUUndoObjectBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kerneltest {

// Class ids no kernel class uses.
constexpr kt_classid kTestClass = static_cast<kt_classid>(1001);
constexpr kt_classid kOtherTestClass = static_cast<kt_classid>(1002);

class ITestObject : public virtual IKTObject {
public:
    virtual std::optional<int> GetValue() = 0;
};

// A kernel object holding a number, a reference and a list of references, under whatever
// class id its factory gives it.
class CTestKernelObject : public ITestObject, public CKTObject, public CSUUndoObjectBase {
public:
    struct Prop : CSUPropT<Prop> {
        int value = 0;
        CKTObjectPtrT<CTestKernelObject> other;
        std::vector<CKTObjectPtrT<CTestKernelObject>> list;
        bool operator==(const Prop& rhs) const {
            return value == rhs.value && other == rhs.other && list == rhs.list;
        }
    };

    CTestKernelObject(CKTKernel** kernelCell, CSUUndoManager* undo, kt_classid classId)
        : CKTObject(kernelCell), CSUUndoObjectBase(undo), m_classId(classId) {}

    kt_classid GetClassId() const override { return m_classId; }
    void InitNew() override {
        ++initCount;
        idAtInit = GetId();
    }

    // Null when the object is not alive at the current version.
    Prop* GetProp() { return static_cast<Prop*>(GetCurrentProp()); }
    std::optional<int> GetValue() override {
        Prop* prop = GetProp();
        return prop != nullptr ? std::optional<int>(prop->value) : std::nullopt;
    }
    bool SetValue(int value) {
        Prop* prop = GetProp();
        if (prop == nullptr) {
            return false;
        }
        prop->value = value;
        return true;
    }

    void Write(IKTKernelStreamWrite& stream) override {
        Prop* prop = GetProp();
        stream.WriteLong(prop->value);
        prop->other.Write(stream);
        stream.WriteLong(static_cast<LONG>(prop->list.size()));
        for (const auto& item : prop->list) {
            item.Write(stream);
        }
    }
    void Read(IKTKernelStreamRead& stream) override {
        Prop* prop = GetProp();
        LONG value = 0;
        stream.ReadLong(value);
        prop->value = value;
        prop->other.Read(stream);
        LONG count = 0;
        stream.ReadLong(count);
        prop->list.clear();
        for (LONG i = 0; i < count && !stream.IsFailed(); ++i) {
            prop->list.emplace_back();
            prop->list.back().Read(stream);
        }
    }

    int initCount = 0;
    LONG idAtInit = -1;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override { return std::make_unique<Prop>(); }

private:
    kt_classid m_classId;
};

// Builds test objects on the kernel's undo manager, as every kernel class is built.
inline void RegisterTestClass(CKTObjectManager& objects, kt_classid classId) {
    objects.RegisterFactory(classId, [classId](CKTKernel** kernelCell) {
        return std::make_unique<CTestKernelObject>(kernelCell, CKTObject::UndoManagerOf(kernelCell),
                                                   classId);
    });
}

// Running numbers per kind and a fixed start date, as the document answers.
class CTestDefValues : public IKTDefValues {
public:
    std::wstring GetDefaultProjectName() override { return L"Project " + Next(m_projects); }
    std::wstring GetDefaultTaskName() override { return L"Task " + Next(m_tasks); }
    std::wstring GetDefaultResourceName() override { return L"Resource " + Next(m_resources); }
    double GetDefaultStartDate() override { return 45299.0; } // 2024-01-08

private:
    static std::wstring Next(int& counter) { return std::to_wstring(++counter); }
    int m_projects = 0;
    int m_tasks = 0;
    int m_resources = 0;
};

// Logs every call as "name:Call", events as "name:kind", into a log shared with others so
// that the order across listeners shows.
class CRecordingListener : public CKTKernelEventListenerBase {
public:
    CRecordingListener(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(&log) {}

    void OnFlushBegin() override { Log("FlushBegin"); }
    void OnFlushEnd() override { Log("FlushEnd"); }
    void OnBatchBegin(const Batch&) override { Log("BatchBegin"); }
    void OnBatchEnd(const Batch&) override { Log("BatchEnd"); }
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override {
        Log(std::to_string(event.GetType()));
        if (onEvent) {
            onEvent(event);
        }
    }

    std::function<void(const CEvent<CKTKernelEventEnum>&)> onEvent;

private:
    void Log(const std::string& what) { m_log->push_back(m_name + ":" + what); }
    std::string m_name;
    std::vector<std::string>* m_log;
};

// Keeps the last change list of undo or redo by object.
class CRecordingUndoListener : public ISUUndoManagerListener {
public:
    using ISUUndoManagerListener::ISUUndoManagerListener;
    void OnUndo(const SUChangeList& changes) override { Record(changes); }
    void OnRedo(const SUChangeList& changes) override { Record(changes); }

    std::map<ISUUndoObject*, ESUChangeKind> last;
    int calls = 0;

private:
    void Record(const SUChangeList& changes) {
        ++calls;
        last.clear();
        for (const auto& [kind, object] : changes) {
            last[object] = kind;
        }
    }
};

// The kernel as the document makes it: an undo manager of depth 30, the kernel built inside
// one group, default values set, and the construction history discarded. A base object made
// in that group stands for the kernel's own objects, which hold the base version, so that the
// first change of a test can be undone as in a real workspace.
class KernelFixture : public ::testing::Test {
protected:
    KernelFixture() {
        undo.BeginGroup();
        kernel = std::make_unique<CKTKernel>(undo);
        kernel->SetDocDefValues(&defValues);
        RegisterTestClass(Objects(), kTestClass);
        RegisterTestClass(Objects(), kOtherTestClass);
        base = static_cast<CTestKernelObject*>(Objects().GetObject(kTestClass));
        undo.EndGroup();
        undo.DiscardHistory();
    }

    CKTCopyPastObjectManager& Objects() { return *kernel->GetObjectManager(); }
    CKTKernelEventManager& KernelBus() { return *kernel->GetKernelEventManager(); }
    CKTKernelEventManagerBase& ClientBus() { return *KernelBus().GetClientEventManager(); }

    // A new test object made in an update of its own.
    CTestKernelObject* Create(int value = 0, kt_classid classId = kTestClass) {
        CKTUpdateGuard update(*kernel);
        auto* object = static_cast<CTestKernelObject*>(Objects().GetObject(classId));
        object->SetValue(value);
        return object;
    }
    void SetValue(CTestKernelObject* object, int value) {
        CKTUpdateGuard update(*kernel);
        object->SetValue(value);
    }
    void Delete(CTestKernelObject* object) {
        CKTUpdateGuard update(*kernel);
        object->MarkDeleted();
    }

    CSUUndoManager undo{30};
    CTestDefValues defValues;
    std::unique_ptr<CKTKernel> kernel;
    CTestKernelObject* base = nullptr;
};

} // namespace kerneltest
