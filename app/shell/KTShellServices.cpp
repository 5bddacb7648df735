/*
 * Keeps the one set of services in a function-local static, built on the first call.
 */
#include "app/shell/KTShellServices.h"

CKTShellServices& GetShellServices() {
    static CKTShellServices services;
    return services;
}
