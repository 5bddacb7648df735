#pragma once
// The embedded object of a container item, as far as its holder asks it anything. No object
// of another program can be embedded in this process, so no implementation exists; the
// interface is here for code that asks an item's object when it has one.

#include "platform/ole/Unknown.h"

constexpr DWORD OLEMISC_INSIDEOUT = 0x00000080;

inline constexpr IID IID_IOleObject = OleInterfaceId(0x00000112);

class IOleObject : public IUnknown {
public:
    // The OLEMISC_* bits of the object for an aspect.
    virtual HRESULT GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) = 0;

protected:
    ~IOleObject() = default;
};
using LPOLEOBJECT = IOleObject*;
