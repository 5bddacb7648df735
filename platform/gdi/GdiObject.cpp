#include "platform/gdi/GdiObject.h"

namespace platform::gdi {

ObjectTable& ObjectTable::Instance() {
    // Never destroyed: objects may still be released by other static destructors at exit.
    static ObjectTable* table = new ObjectTable;
    return *table;
}

void* ObjectTable::Add(std::unique_ptr<GdiObject> object) {
    next_ += 4;
    void* handle = reinterpret_cast<void*>(next_);
    object->handle_ = handle;
    objects_.emplace(next_, std::move(object));
    return handle;
}

GdiObject* ObjectTable::Find(const void* handle) const {
    auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == objects_.end() ? nullptr : it->second.get();
}

bool ObjectTable::Destroy(const void* handle) {
    auto it = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == objects_.end())
        return false;
    // Move out first: a destructor may release other objects of the table.
    std::unique_ptr<GdiObject> doomed = std::move(it->second);
    objects_.erase(it);
    return true;
}

} // namespace platform::gdi
