#include "platform/gdi/GdiplusStartup.h"

#include <set>

namespace Gdiplus {

namespace {

std::set<ULONG_PTR>& Tokens() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* tokens = new std::set<ULONG_PTR>;
    return *tokens;
}

} // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    static ULONG_PTR next = 0;
    *token = ++next;
    Tokens().insert(*token);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
    Tokens().erase(token);
}

bool GdiplusIsStarted() {
    return !Tokens().empty();
}

} // namespace Gdiplus
