/*
 * Chooses the back end from the environment, trying SDL only when asked for or when a display
 * seems present, and ends at the headless one, so the caller never gets null.
 */
#include "platform/backend/DisplayBackend.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::backend {

std::unique_ptr<DisplayBackend> CreateDisplayBackend() {
    const char* wanted = std::getenv("PELLMARK_DISPLAY");
    if (wanted && std::strcmp(wanted, "headless") == 0)
        return std::make_unique<HeadlessBackend>();
    // Matching is exact: "SDL" in capitals counts as no choice, leaving the decision to the two
    // variables below.
    const bool asked = wanted && std::strcmp(wanted, "sdl") == 0;
    const bool displayHere = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (asked || displayHere) {
        if (auto sdl = SdlBackend::Open())
            return sdl;
        // Only an explicit request gets this message; otherwise the fallback is silent.
        if (asked)
            std::fputs("pellmark: the display cannot be opened; running without one\n", stderr);
    }
    return std::make_unique<HeadlessBackend>();
}

} // namespace platform::backend
