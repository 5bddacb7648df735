#include "platform/gdi/GdiplusStartup.h"

#include <set>

namespace Gdiplus {

namespace {

std::set<ULONG_PTR>& Tokens() {
    static std::set<ULONG_PTR> tokens;
    return tokens;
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
