#pragma once
// Starting OLE and the OLE clipboard. OLE lives in this process only and always starts.
// OleSetClipboard puts every format a data object offers in global memory onto the clipboard
// at once (other programs cannot ask later, so there is nothing to gain by waiting), and
// OleGetClipboard reads the clipboard, whoever filled it, through a data object.

#include "platform/ole/DataObject.h"

// S_OK the first time, S_FALSE when already started; every call needs its OleUninitialize.
HRESULT OleInitialize(LPVOID pvReserved);
void OleUninitialize();
// COM alone, with its own count: the same answers.
HRESULT CoInitialize(LPVOID pvReserved);
void CoUninitialize();
// Null empties the clipboard when this process's data is on it.
HRESULT OleSetClipboard(LPDATAOBJECT pDataObj);
// A data object over what the clipboard holds now; the caller releases it.
HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj);
// S_OK when the clipboard still holds what that data object put there.
HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj);

constexpr HRESULT CLIPBRD_E_CANT_OPEN = static_cast<HRESULT>(0x800401D0);
constexpr HRESULT CLIPBRD_E_CANT_SET = static_cast<HRESULT>(0x800401D2);

namespace platform::ole {

// The hidden window that owns the clipboard for OLE and holds the mouse during a drag.
HWND OleWindow();
// How many OleInitialize calls are not yet balanced.
int OleInitializeCount();
// How many CoInitialize calls are not yet balanced.
int CoInitializeCount();

} // namespace platform::ole
