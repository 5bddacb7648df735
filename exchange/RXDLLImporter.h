#pragma once
// One run-time library bound by path: the module, the path it came from and the entry points a
// derived binding resolves. Failures throw an integer (1 no module, 2 entry points missing)
// unless the binding is set not to throw.

#include "platform/base/WinTypes.h"

class CRXDLLImporter {
public:
    static constexpr int kMaxPath = 256;

    CRXDLLImporter() = default;
    CRXDLLImporter(const CRXDLLImporter&) = delete;
    CRXDLLImporter& operator=(const CRXDLLImporter&) = delete;

    virtual ~CRXDLLImporter();
    virtual bool Load(const wchar_t* path);
    // True when a module was freed; the path is cleared either way.
    virtual bool Unload();
    virtual bool IsLoaded() const { return m_module != nullptr; }
    // At most the first kMaxPath characters of the last loaded path.
    virtual const wchar_t* GetPath() const { return m_path; }
    virtual bool ResolveEntryPoints() { return true; }

    void SetNoThrow(bool noThrow) { m_noThrow = noThrow; }

protected:
    // Null when the name is missing.
    FARPROC Resolve(const wchar_t* name) const;
    // Keeps the library that holds the symbol mapped until the process ends: parsers' global
    // state may not be torn down before then, and other users of the same library share it.
    static void KeepMapped(const void* symbol);

private:
    void CopyPath(const wchar_t* path);

    wchar_t m_path[kMaxPath + 1] = {};
    HMODULE m_module = nullptr;
    bool m_noThrow = false;
};
