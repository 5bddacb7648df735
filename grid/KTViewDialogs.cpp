/*
 * Keeps the program's single dialogs pointer; a later set replaces the earlier.
 */
#include "grid/KTViewDialogs.h"

namespace {

IKTViewDialogs* g_viewDialogs = nullptr;

} // namespace

IKTViewDialogs* GetViewDialogs() {
    return g_viewDialogs;
}

void SetViewDialogs(IKTViewDialogs* dialogs) {
    g_viewDialogs = dialogs;
}
