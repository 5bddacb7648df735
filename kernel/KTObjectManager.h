#pragma once
// Keeps every kernel object by id and owns it, creates objects by class id through a table of
// factories, hands out ids from one counter that is never reused, and resolves the references
// read from a stream once every object of the stream exists.

#include "kernel/DenseIdMap.h"
#include "kernel/KTClassId.h"
#include "kernel/KTObject.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

class CSUUndoObjectBase;

class CKTKernel;
class CKTObjectPtr;
class IKTKernelStreamRead;
class IKTKernelStreamWrite;

class IKTObjectManager {
public:
    virtual ~IKTObjectManager() = default;
    // The object with that id (translated through the remap table when it is there), or null.
    virtual IKTObject* FindById(LONG id) const = 0;
    virtual void ClearRemap() = 0;
    // The whole workspace as a kernel stream: the version, the count, then for every object
    // alive at the current version in ascending id order its class id, its id and its record.
    virtual void WriteAll(IKTKernelStreamWrite& stream) = 0;
    // Reads a kernel stream into the workspace inside an update bracket of its own. A stream
    // that ends early, names a class without a factory, holds a reference to nothing or to the
    // wrong kind of object, or leaves an outline that does not hold together throws
    // CKTStreamException; the bracket is then cancelled and the workspace is as it was.
    virtual void ReadAll(IKTKernelStreamRead& stream) = 0;
};

// Builds a new, unregistered object on the kernel reached through the self cell.
using KTObjectFactory = std::function<std::unique_ptr<CKTObject>(CKTKernel** kernelCell)>;

// The factory of a kernel class whose constructor takes the self cell.
template <class T> std::unique_ptr<CKTObject> KTCreateObject(CKTKernel** kernelCell) {
    return std::make_unique<T>(kernelCell);
}

class CKTObjectManager : public IKTObjectManager {
public:
    explicit CKTObjectManager(CKTKernel** kernelCell);
    CKTObjectManager(const CKTObjectManager&) = delete;
    CKTObjectManager& operator=(const CKTObjectManager&) = delete;
    // Deletes every object still in the table.
    ~CKTObjectManager() override;

    // The one way kernel objects come into being. A singleton class answers its existing
    // object when there is one; otherwise the class's factory builds a new object, which is
    // registered under the next id and initialised. Null for a class without a factory.
    CKTObject* GetObject(kt_classid classId);
    CKTObject* FindById(LONG id) const override;
    // The object registered under that id in this workspace, never translated; null for none.
    CKTObject* FindRegistered(LONG id) const {
        return id >= 0 && static_cast<std::size_t>(id) < m_objects.size()
                   ? m_objects[static_cast<std::size_t>(id)]
                   : nullptr;
    }
    void ClearRemap() override;
    void WriteAll(IKTKernelStreamWrite& stream) override;
    void ReadAll(IKTKernelStreamRead& stream) override;
    // The version of the stream read last; -1 before any.
    LONG GetStreamVersion() const { return m_streamVersion; }

    void RegisterFactory(kt_classid classId, KTObjectFactory factory);
    static bool IsSingletonClass(kt_classid classId);

    // From BeginLoad to EndLoad references read from a stream are held as ids; EndLoad
    // resolves them and answers false when one names no object or an object of the wrong
    // class (the stream is then not a valid workspace).
    void BeginLoad();
    bool EndLoad();
    bool IsLoading() const { return m_loading; }
    // The manager between BeginLoad and EndLoad, null otherwise. Only one workspace loads at a
    // time: everything runs on the user-interface thread.
    static CKTObjectManager* GetLoadingManager();
    // Records that the object read under `streamId` is the object `ownId` here.
    void AddRemap(LONG streamId, LONG ownId);
    // The object the load whose table is still kept read under `streamId`; null when that load
    // read none. Unlike FindById, an id the stream did not hold never falls through to an
    // unrelated object of this workspace that happens to have it.
    CKTObject* FindRemapped(LONG streamId) const;

    // How many objects of the class are in the table, deleted versions included.
    int GetObjectCount(kt_classid classId) const;

protected:
    CKTKernel* GetKernel() const { return *m_kernelCell; }
    // Whether an object was read under the stream id since the remap table was last cleared.
    bool IsRemapped(LONG streamId) const { return RemappedId(streamId) >= 0; }
    // The version read from the stream, kept here and in the stream, whose records differ by it.
    void SetStreamVersion(IKTKernelStreamRead& stream, LONG version);

private:
    friend class CKTObject;
    friend class CKTObjectPtr;

    // One line per concrete kernel class: the whole table of what can be built.
    void RegisterKernelFactories();
    // The objects alive at the current version, in ascending id order.
    std::vector<CKTObject*> GetAliveObjects() const;
    // Their slots in the table, ascending.
    std::vector<std::size_t> GetAliveSlots() const;
    // How far ahead the walks over every object ask for the memory they will read.
    static constexpr std::size_t kSlotsAhead = 16;
    // The container's objects: false when the stream failed or named a class without factory.
    bool ReadObjects(IKTKernelStreamRead& stream, std::vector<CKTObject*>& read);
    LONG TakeNextId() { return m_nextId++; }
    // The own id the stream id was read under, -1 when none.
    LONG RemappedId(LONG streamId) const;
    void AddObject(CKTObject* object);
    // The object's undoable side, null when it has none.
    const CSUUndoObjectBase* UndoableOf(CKTObject* object);
    void RemoveObject(CKTObject* object);
    void AddReferenceToResolve(CKTObjectPtr* reference);
    void RemoveReferenceToResolve(CKTObjectPtr* reference);
    // Empties the references to resolve, each left knowing it is no longer there.
    void ForgetReferencesToResolve();

    // Owned, but not through unique_ptr: the undo manager may delete an object first, and the
    // object's destructor then takes it out of this table. Ids are handed out densely from 0,
    // so the table is indexed by id; the slot of an object that has gone is null.
    std::vector<CKTObject*> m_objects;
    // The undoable side of each object in the table, found once when it is added: the walks
    // over every object ask whether it is alive without a cast each time.
    std::vector<const CSUUndoObjectBase*> m_undoables;
    // Where the undoable side lies in an object of each class met so far: the same place in
    // every object of one class, so it is found by a cast once, not for every object made.
    struct UndoableOffset {
        const std::type_info* type = nullptr;
        bool undoable = false;
        std::ptrdiff_t offset = 0;
    };
    std::vector<UndoableOffset> m_undoableOffsets;
    // The references read during a load that still hold only an id, each knowing its place;
    // the place of one destroyed before the end of the load is null.
    std::vector<CKTObjectPtr*> m_referencesToResolve;
    // What the table knows of a class: its factory and how many of its objects it holds.
    struct ClassEntry {
        KTObjectFactory factory;
        int count = 0;
    };
    // The entry of the class, made when missing.
    ClassEntry& EntryOf(kt_classid classId);
    // Null when the class has none.
    const ClassEntry* FindEntry(kt_classid classId) const;
    // The kernel's own classes, whose objects a load or an import makes by the hundred
    // thousand, by class id; any other class (tests register some) in the map.
    static constexpr std::size_t kKernelClassSlots = 32;
    static bool HasSlot(kt_classid classId);
    std::array<ClassEntry, kKernelClassSlots> m_kernelClasses;
    std::map<kt_classid, ClassEntry> m_otherClasses;
    // The remap table: stream ids to the ids of the objects read for them (-1: none).
    CDenseIdMap<LONG> m_remap{-1};
    CKTKernel** m_kernelCell;
    LONG m_nextId = 0;
    bool m_loading = false;
    LONG m_streamVersion = -1;
};
