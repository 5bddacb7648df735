#pragma once
// The object model of OLE in this process: interfaces are C++ classes with virtual
// operations, identified by a GUID; every object counts its references and deletes itself
// when the last one goes. Nothing crosses a process, so there is no marshalling and no
// registration of classes.

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using REFIID = const IID&;

constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
constexpr bool IsEqualIID(REFIID a, REFIID b) {
    return a == b;
}

// The interfaces of OLE itself share one GUID pattern and differ in their first field.
constexpr IID OleInterfaceId(DWORD number) {
    return {number, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
}
inline constexpr IID IID_IUnknown = OleInterfaceId(0x00000000);

class IUnknown {
public:
    // S_OK with the object's interface (one more reference) or E_NOINTERFACE with null.
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;
