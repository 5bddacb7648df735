#pragma once
// Why the last common dialog of the thread failed (0 when it succeeded or was cancelled).

#include "platform/base/WinTypes.h"

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD PDERR_RETDEFFAILURE = 0x1003;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;
constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;

DWORD CommDlgExtendedError();

namespace platform::controls {

void SetCommonDialogError(DWORD error);

} // namespace platform::controls
