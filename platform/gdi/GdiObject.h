#pragma once
// Every drawing object (pen, brush, font, bitmap, region, palette, device context, icon) lives
// in one table under a handle that is never given out twice, so a stale handle finds nothing.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform::gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region, Palette, DeviceContext, Icon, ImageList };

class GdiObject {
public:
    explicit GdiObject(ObjectKind kind) : kind_(kind) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectKind Kind() const { return kind_; }
    void* Handle() const { return handle_; }
    // Stock and system objects survive DeleteObject.
    bool IsPermanent() const { return permanent_; }
    void MakePermanent() { permanent_ = true; }
    // How many device contexts (and their saved states) hold this object.
    int Uses() const { return uses_; }
    void AddUse() { ++uses_; }
    void ReleaseUse() { --uses_; }

private:
    friend class ObjectTable;
    ObjectKind kind_;
    void* handle_ = nullptr;
    bool permanent_ = false;
    int uses_ = 0;
};

class ObjectTable {
public:
    static ObjectTable& Instance();

    // Takes the object and returns its new handle.
    void* Add(std::unique_ptr<GdiObject> object);
    GdiObject* Find(const void* handle) const;
    template <class T> T* Find(const void* handle, ObjectKind kind) const {
        GdiObject* object = Find(handle);
        return object && object->Kind() == kind ? static_cast<T*>(object) : nullptr;
    }
    // Destroys the object; false for an unknown handle.
    bool Destroy(const void* handle);

private:
    ObjectTable() = default;
    std::unordered_map<std::uintptr_t, std::unique_ptr<GdiObject>> objects_;
    std::uintptr_t next_ = 0x1000;
};

// Typed creation helpers: the handle of the added object as the caller's handle type.
template <class H> H AddObject(std::unique_ptr<GdiObject> object) {
    return static_cast<H>(ObjectTable::Instance().Add(std::move(object)));
}

} // namespace platform::gdi
