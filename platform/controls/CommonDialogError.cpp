/*
 * Keeps one common dialog error code per thread, which stays until SetCommonDialogError overwrites
 * it.
 */
#include "platform/controls/CommonDialogError.h"

namespace {

thread_local DWORD g_error = 0;

} // namespace

DWORD CommDlgExtendedError() {
    return g_error;
}

namespace platform::controls {

void SetCommonDialogError(DWORD error) {
    g_error = error;
}

} // namespace platform::controls
