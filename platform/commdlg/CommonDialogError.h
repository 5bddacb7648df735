#pragma once
// Why the last common dialog of the thread failed (0 when it succeeded or was cancelled).

#include "platform/base/WinTypes.h"

constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD PDERR_RETDEFFAILURE = 0x1003;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Why the last common dialog returned FALSE; 0 when the user cancelled it.
DWORD CommDlgExtendedError();

namespace platform::commdlg {

void SetCommonDialogError(DWORD error);

} // namespace platform::commdlg
