#pragma once
// The process's table of kernel objects behind HANDLE values (open files so far). Handle
// values come from one counter shared by every owner of HANDLEs (global memory too), so no
// value is ever reused and a stale or foreign handle finds nothing.

#include "platform/base/WinTypes.h"

#include <memory>

namespace platform {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// A handle value never handed out before.
HANDLE NewHandleValue();
HANDLE InsertKernelObject(std::unique_ptr<KernelObject> object);
// The object behind the handle, or null for a handle that is closed, unknown or of another
// kind.
KernelObject* FindKernelObject(HANDLE handle);
template <class T> T* FindKernelObjectOf(HANDLE handle) {
    return dynamic_cast<T*>(FindKernelObject(handle));
}

} // namespace platform

// Destroys the object behind the handle; FALSE (ERROR_INVALID_HANDLE) for an unknown handle.
BOOL CloseHandle(HANDLE hObject);
