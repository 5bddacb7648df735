/*
 * Owns the objects behind handles in one mutex-guarded table. InsertKernelObject hands ownership
 * to the table, FindKernelObject lends a plain pointer, and CloseHandle takes the object out and
 * destroys it. The mutex covers only the lookup, so a lent pointer is good only until its handle
 * is closed.
 */
#include "platform/base/KernelObject.h"

#include "platform/base/LastError.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<HANDLE, std::unique_ptr<KernelObject>> objects;
};

Table& Objects() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* table = new Table;
    return *table;
}

} // namespace

HANDLE NewHandleValue() {
    // Multiples of four, as handle values usually are; far below INVALID_HANDLE_VALUE.
    static std::atomic<std::uintptr_t> next{0x1000};
    // The atomic step gives concurrent callers different values without the table's mutex: 0x1000,
    // then 0x1004, and so on.
    return reinterpret_cast<HANDLE>(next.fetch_add(4));
}

HANDLE InsertKernelObject(std::unique_ptr<KernelObject> object) {
    const HANDLE handle = NewHandleValue();
    Table& table = Objects();
    std::lock_guard guard(table.lock);
    table.objects.emplace(handle, std::move(object));
    return handle;
}

KernelObject* FindKernelObject(HANDLE handle) {
    Table& table = Objects();
    std::lock_guard guard(table.lock);
    const auto found = table.objects.find(handle);
    return found == table.objects.end() ? nullptr : found->second.get();
}

} // namespace platform

BOOL CloseHandle(HANDLE hObject) {
    // Declared outside the locked scope so that the object is destroyed after the mutex is
    // released. A destructor that itself used the table would otherwise lock the same mutex twice.
    std::unique_ptr<platform::KernelObject> object;
    {
        platform::Table& table = platform::Objects();
        std::lock_guard guard(table.lock);
        const auto found = table.objects.find(hObject);
        if (found != table.objects.end()) {
            object = std::move(found->second);
            table.objects.erase(found);
        }
    }
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
