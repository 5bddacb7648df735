/*
 * Keeps one error code per thread, so a dialog failing on one thread leaves another thread's
 * answer unchanged.
 */
#include "platform/commdlg/CommonDialogError.h"

namespace {

thread_local DWORD g_error = 0;

} // namespace

DWORD CommDlgExtendedError() {
    return g_error;
}

namespace platform::commdlg {

void SetCommonDialogError(DWORD error) {
    g_error = error;
}

} // namespace platform::commdlg
