#pragma once
// The registry side of the application: the import of the default user-interface layout at
// start-up and the registration of document types under HKEY_CLASSES_ROOT. The application
// answers the hooks; everything else is logic over the registry.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Document type flags: what the registration writes besides the type's name.
constexpr DWORD kShellDefaultIcon = 0x1;
constexpr DWORD kShellOpenWithDde = 0x2;
constexpr DWORD kShellPrintWithDde = 0x4;
constexpr DWORD kShellPrintToWithDde = 0x8;

class CVNApplicationRegistry {
public:
    virtual ~CVNApplicationRegistry() = default;

    // Whether the user asks for the default layout (Ctrl held), which layout resource to
    // import, and whether the saved state is only to be cleared. Nothing by default.
    virtual void GetDefaultSettingsRequest(bool& reset, UINT& resourceId, bool& clearOnly);
    // Whether the saved toolbar layout is of the program's own major version; yes by default.
    virtual void IsToolBarLayoutCurrent(bool& current);
    // True while there is a document type with this index; none by default.
    virtual bool GetShellFileType(int index, CString& extension, CString& progId,
                                  CString& description, DWORD& flags);
    // The program's name for the shell's DDE conversation when its path gives none.
    virtual CString GetExecutableName();

    // Deletes the saved user-interface state and imports the default layout when the user
    // asks for it, the saved layout is of another major version, or there is none. A layout
    // resource that is missing or damaged imports nothing; the start goes on either way.
    virtual void ImportDefaultSettings();
    virtual void RegisterShellFileTypes();
};

// The default value of a key under HKEY_CLASSES_ROOT, as REG_SZ.
void SetClassesRootValue(const CString& subKey, const CString& value);
