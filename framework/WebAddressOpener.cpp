/*
 * Keeps one process-wide pointer to the registered opener, null until one is set.
 */
#include "framework/WebAddressOpener.h"

namespace {

IVNWebAddressOpener* g_opener = nullptr;

} // namespace

IVNWebAddressOpener* GetWebAddressOpener() {
    return g_opener;
}

void SetWebAddressOpener(IVNWebAddressOpener* opener) {
    g_opener = opener;
}
