#pragma once
// Which library object stands for a system handle. Permanent objects were attached by the
// program (a CWnd it created or subclassed); for any other handle FromHandle makes a
// temporary object that lives until the next idle time (DeleteTemporaries), so a pointer
// from FromHandle must not be kept across messages.

#include <unordered_map>

namespace platform::afx {

template <class Object, class Handle> class HandleMap {
public:
    // Makes a temporary object for a handle; forgets an object's handle and deletes it.
    using Create = Object* (*)(Handle);
    using Release = void (*)(Object*);

    HandleMap(Create create, Release release) : m_create(create), m_release(release) {}
    ~HandleMap() { DeleteTemporaries(); }
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    Object* FromHandle(Handle handle) {
        if (!handle)
            return nullptr;
        if (Object* object = LookupPermanent(handle))
            return object;
        if (Object* object = LookupTemporary(handle))
            return object;
        Object* object = m_create(handle);
        m_temporary.emplace(handle, object);
        return object;
    }
    Object* LookupPermanent(Handle handle) const { return Find(m_permanent, handle); }
    Object* LookupTemporary(Handle handle) const { return Find(m_temporary, handle); }
    void SetPermanent(Handle handle, Object* object) { m_permanent[handle] = object; }
    void RemoveHandle(Handle handle) { m_permanent.erase(handle); }
    void DeleteTemporaries() {
        auto temporary = std::move(m_temporary);
        m_temporary.clear();
        for (auto& entry : temporary)
            m_release(entry.second);
    }

private:
    using Map = std::unordered_map<Handle, Object*>;
    static Object* Find(const Map& map, Handle handle) {
        auto it = map.find(handle);
        return it == map.end() ? nullptr : it->second;
    }

    Create m_create;
    Release m_release;
    Map m_permanent;
    Map m_temporary;
};

} // namespace platform::afx
