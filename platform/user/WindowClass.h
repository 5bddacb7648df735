#pragma once
// Registered window classes. Names compare without regard to case; one table serves the
// whole process (module handles are recorded but do not separate classes).

#include "platform/user/UserTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::user {

class WindowClass {
public:
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::wstring menuName;
    LONG_PTR menuId = 0; // a MAKEINTRESOURCE menu name
    std::vector<BYTE> extra;
    int windowCount = 0;
};

class ClassTable {
public:
    // Null (and the last error set) when the name is taken or the record is unusable.
    WindowClass* Register(const WNDCLASSEXW& wc);
    bool Unregister(LPCWSTR name);
    // By name or by atom (MAKEINTATOM).
    WindowClass* Find(LPCWSTR name) const;

private:
    static std::wstring Key(std::wstring_view name);

    std::map<std::wstring, std::unique_ptr<WindowClass>> m_classes;
    ATOM m_nextAtom = 0xC000;
};

} // namespace platform::user
