/*
 * Opens a library at run time and keeps its handle and path together. Load opens the module first,
 * because ResolveEntryPoints in a derived class looks names up through Resolve, which answers null
 * without a module. A module whose entry points are missing stays held until Unload or the
 * destructor frees it.
 */
#include "exchange/RXDLLImporter.h"

#include "framework/DllModule.h"

#include <dlfcn.h>

CRXDLLImporter::~CRXDLLImporter() {
    if (m_module != nullptr) {
        FreeDllModule(m_module);
    }
    m_module = nullptr;
    m_path[0] = L'\0';
}

// A null path gives an empty string; a longer one is cut at 256 characters, leaving room for the
// terminator.
void CRXDLLImporter::CopyPath(const wchar_t* path) {
    int count = 0;
    for (; path != nullptr && path[count] != L'\0' && count < kMaxPath; ++count) {
        m_path[count] = path[count];
    }
    m_path[count] = L'\0';
}

bool CRXDLLImporter::Load(const wchar_t* path) {
    m_module = LoadDllModule(path);
    if (m_module == nullptr) {
        if (!m_noThrow) {
            throw 1;
        }
        CopyPath(path);
        return false;
    }
    const bool resolved = ResolveEntryPoints();
    // Copied before the outcome is judged, so the path is also set when this throws 2.
    CopyPath(path);
    if (resolved) {
        return true;
    }
    if (m_noThrow) {
        return false;
    }
    throw 2;
}

bool CRXDLLImporter::Unload() {
    const bool freed = m_module != nullptr && FreeDllModule(m_module);
    m_module = nullptr;
    m_path[0] = L'\0';
    return freed;
}

FARPROC CRXDLLImporter::Resolve(const wchar_t* name) const {
    return m_module != nullptr ? GetDllProcAddress(m_module, name) : nullptr;
}

void CRXDLLImporter::KeepMapped(const void* symbol) {
    Dl_info info{};
    if (symbol != nullptr && dladdr(symbol, &info) != 0 && info.dli_fname != nullptr) {
        // A second reference that is never dropped; RTLD_NOLOAD maps nothing new.
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
