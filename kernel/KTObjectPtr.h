#pragma once
// A reference from one kernel object to another: the object and its id. Streams store only the
// id. While a workspace loads, a reference read from the stream holds just the stream's id; the
// loading object manager resolves it (through its remap table) at EndLoad, once every object
// of the stream exists, and refuses an id that names nothing or an object of the wrong class.

#include "kernel/KTObject.h"
#include "platform/base/WinTypes.h"

#include <algorithm>
#include <vector>

class CKTObjectManager;
class IKTKernelStreamRead;
class IKTKernelStreamWrite;

class CKTObjectPtr {
public:
    // While a load runs, every reference that comes to hold an id without its object (read,
    // copied or assigned) is entered for resolution at EndLoad.
    // Records copy their references whole at every commit: the usual case, a resolved
    // reference or none, costs no call.
    CKTObjectPtr() = default;
    CKTObjectPtr(const CKTObjectPtr& other) : m_object(other.m_object), m_id(other.m_id) {
        EnterWhileUnresolved();
    }
    // That object and its id, or none and -1; never entered for resolution.
    explicit CKTObjectPtr(CKTObject* object);
    CKTObjectPtr& operator=(const CKTObjectPtr& other) {
        m_object = other.m_object;
        m_id = other.m_id;
        EnterWhileUnresolved();
        return *this;
    }
    virtual ~CKTObjectPtr() {
        if (m_waitingAt >= 0) {
            LeaveResolution();
        }
    }

    // The object; a reference read during a load is resolved through the loading manager on
    // first use. Null for none, and for an id that cannot be resolved.
    CKTObject* Get() const {
        if (m_object == nullptr && m_id != -1) {
            ResolveWhileLoading();
        }
        return m_object;
    }
    LONG GetId() const { return m_id; }
    bool IsNull() const { return m_id == -1 && m_object == nullptr; }

    // Resolves an id-only reference through the manager; false when the id names no object or
    // one this reference cannot hold. A reference to none, or one already resolved, is fine.
    bool Resolve(const CKTObjectManager& manager) const;

    // The id, -1 for none.
    void Write(IKTKernelStreamWrite& stream) const;
    // Takes the id from the stream and forgets the object until it is resolved.
    void Read(IKTKernelStreamRead& stream);

    // References compare by id, as the records that hold them do.
    bool operator==(const CKTObjectPtr& other) const { return m_id == other.m_id; }

protected:
    // Whether the reference may hold the object; typed references require their class.
    virtual bool Accepts(const CKTObject& /*object*/) const { return true; }

private:
    friend class CKTObjectManager;
    void EnterWhileUnresolved() {
        if (m_object == nullptr && m_id != -1) {
            EnterForResolution();
        }
    }
    void EnterForResolution();
    void LeaveResolution();
    void ResolveWhileLoading() const;

    mutable CKTObject* m_object = nullptr;
    mutable LONG m_id = -1;
    // Its place in the loading manager's references to resolve; -1 when it is not there.
    int m_waitingAt = -1;
};

template <class T> class CKTObjectPtrT : public CKTObjectPtr {
public:
    CKTObjectPtrT() = default;
    CKTObjectPtrT(T* object) : CKTObjectPtr(object) {}

    T* Get() const { return static_cast<T*>(CKTObjectPtr::Get()); }
    T* operator->() const { return Get(); }

protected:
    bool Accepts(const CKTObject& object) const override {
        return dynamic_cast<const T*>(&object) != nullptr;
    }
};

// Where the id is, or would be, in a list of references kept in creation order. Ids are handed
// out rising and never reused, and such a list only ever gains newly made objects at its end, so
// its ids ascend and a binary search finds the place.
template <class List> auto KTPlaceInCreationOrder(List& list, LONG id) {
    return std::lower_bound(list.begin(), list.end(), id, [](const auto& listed, LONG wanted) {
        return listed.GetId() < wanted;
    });
}

// Whether a list of references kept in creation order holds the id.
template <class T>
bool KTListedInCreationOrder(const std::vector<CKTObjectPtrT<T>>& list, LONG id) {
    const auto found = KTPlaceInCreationOrder(list, id);
    return found != list.end() && found->GetId() == id;
}

// Takes the references of the ids out of a list kept in creation order. The list is swept from
// the first of them on, found by a binary search, beside the sorted ids: a deletion of many rows,
// which goes from the last row up, takes each object from near the end and leaves the rest of a
// long list alone, and the list after the last of them is only moved up. A list found out of
// order is swept whole.
template <class T>
void KTEraseListedInCreationOrder(std::vector<CKTObjectPtrT<T>>& list, std::vector<LONG> ids) {
    if (ids.empty())
        return;
    std::sort(ids.begin(), ids.end());
    auto wanted = ids.cbegin();
    const auto doomed = [&ids, &wanted](const CKTObjectPtrT<T>& listed) {
        const LONG id = listed.GetId();
        while (wanted != ids.cend() && *wanted < id)
            ++wanted;
        return wanted != ids.cend() && *wanted == id;
    };
    const auto first = KTPlaceInCreationOrder(list, ids.front());
    const std::size_t before = list.size();
    list.erase(std::remove_if(first, list.end(), doomed), list.end());
    if (before - list.size() < ids.size())
        std::erase_if(list, [&ids](const CKTObjectPtrT<T>& listed) {
            return std::binary_search(ids.begin(), ids.end(), listed.GetId());
        });
}
