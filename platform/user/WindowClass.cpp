/*
 * Keeps registered window classes in a map whose key is the upper-cased name, so "Edit" and "EDIT"
 * share one entry. Registering copies the caller's record into an object the table owns, and the
 * pointer returned stays valid until that class is unregistered. Lookup by name goes through the
 * same key, while lookup by atom walks the map. Removal goes through Find, so it takes either
 * form.
 */
#include "platform/user/WindowClass.h"

#include "platform/base/LastError.h"
#include "platform/base/String.h"

namespace platform::user {

std::wstring ClassTable::Key(std::wstring_view name) {
    CString key{std::wstring(name)};
    key.MakeUpper();
    return key.Str();
}

WindowClass* ClassTable::Register(const WNDCLASSEXW& wc) {
    // The order matters: a resource-style name is a number in a pointer, so it must be ruled out
    // before the name is dereferenced.
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName ||
        wc.cbClsExtra < 0 || wc.cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::wstring key = Key(wc.lpszClassName);
    if (m_classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return nullptr;
    }
    auto cls = std::make_unique<WindowClass>();
    cls->name = wc.lpszClassName;
    // The first class gets 0xC000, the next 0xC001.
    cls->atom = m_nextAtom++;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->classExtra = wc.cbClsExtra;
    cls->windowExtra = wc.cbWndExtra;
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->smallIcon = wc.hIconSm;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    if (wc.lpszMenuName && IS_INTRESOURCE(wc.lpszMenuName))
        cls->menuId = reinterpret_cast<LONG_PTR>(wc.lpszMenuName);
    else if (wc.lpszMenuName)
        cls->menuName = wc.lpszMenuName;
    cls->extra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
    // Taken before the move below, which leaves cls empty.
    WindowClass* result = cls.get();
    m_classes.emplace(std::move(key), std::move(cls));
    return result;
}

bool ClassTable::Unregister(LPCWSTR name) {
    WindowClass* cls = Find(name);
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    if (cls->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return false;
    }
    // The key is rebuilt from the stored name because the argument may be an atom.
    m_classes.erase(Key(cls->name));
    return true;
}

WindowClass* ClassTable::Find(LPCWSTR name) const {
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (const auto& [key, cls] : m_classes) {
            if (cls->atom == atom)
                return cls.get();
        }
        return nullptr;
    }
    auto it = m_classes.find(Key(name));
    return it == m_classes.end() ? nullptr : it->second.get();
}

} // namespace platform::user
