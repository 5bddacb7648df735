#pragma once
// Every piece of workspace data is a kernel object: a class id, an id unique within the
// workspace, a record it writes and reads, and (through its concrete class) an undoable object
// whose data lives in property records. The object manager owns every kernel object; the undo
// manager may delete one earlier when no reachable version can show it. Either way the
// object's destructor takes it out of the object manager's table.
//
// A concrete kernel class derives from its interface (which derives virtually from IKTObject),
// from CKTObject and from CSUUndoObjectBase, and has a constructor taking the kernel's self
// cell, so that KTCreateObject can serve as its factory.

#include "kernel/KTClassId.h"
#include "kernel/RTTIBase.h"
#include "platform/base/WinTypes.h"

class CKTKernel;
class CKTObjectManager;
class CSUUndoManager;
class IKTKernelStreamBase;
class IKTKernelStreamRead;
class IKTKernelStreamWrite;

class IKTObject {
public:
    virtual ~IKTObject() = default;
    virtual LONG GetId() const = 0;
};

class CKTObject : public virtual IKTObject, public RTTIBase<kt_classid> {
public:
    explicit CKTObject(CKTKernel** kernelCell);
    CKTObject(const CKTObject&) = delete;
    CKTObject& operator=(const CKTObject&) = delete;
    ~CKTObject() override;

    virtual kt_classid GetClassId() const = 0;
    // True for 0 and for the object's own class id; classes that count as more override it.
    bool IsKindOf(kt_classid classId) const override;
    // The class record, field by field.
    virtual void Write(IKTKernelStreamWrite& stream) = 0;
    virtual void Read(IKTKernelStreamRead& stream) = 0;
    // Called once by the object manager right after a factory made the object and before
    // anything is read into it: the class sets its defaults and joins its manager's list.
    virtual void InitNew() {}
    // Called once on every object read, after the load resolved every reference: the object
    // takes up what it keeps as plain pointers and answers false when a reference it cannot do
    // without is missing (the stream is then not a valid workspace).
    virtual bool EndRead(const IKTKernelStreamBase& /*stream*/) { return true; }
    // -1 until the object is registered.
    LONG GetId() const override { return m_id; }

    // Enters the object into the manager's table under the next id.
    void Register(CKTObjectManager* manager);
    // The object id as a 32-bit integer, then the record.
    void WriteObject(IKTKernelStreamWrite& stream);
    // Reads an object id (recording stream id -> own id while a load runs), then the record.
    void ReadObject(IKTKernelStreamRead& stream);

    CKTObjectManager* GetObjectManager() const { return m_objectManager; }
    // The kernel reached through its self cell; null without one.
    CKTKernel* GetKernel() const { return m_kernelCell != nullptr ? *m_kernelCell : nullptr; }
    // The undo manager on which a kernel object is constructed: the kernel's.
    static CSUUndoManager* UndoManagerOf(CKTKernel** kernelCell);

private:
    friend class CKTObjectManager;
    CKTObjectManager* m_objectManager = nullptr;
    CKTKernel** m_kernelCell;
    LONG m_id = -1;
    // The class id the table counts the object under, taken when it entered the table.
    kt_classid m_tableClass = kt_cid_none;
};
