/*
 * Sets up the virtual screen and turns each limited wait into elapsed time, virtual or real,
 * without adding events.
 */
#include "platform/backend/HeadlessBackend.h"

#include "platform/base/ProcessClock.h"

#include <chrono>
#include <thread>

namespace platform::backend {

// The work area equals the bounds, so nothing is reserved at the edges.
HeadlessBackend::HeadlessBackend()
    : HeadlessBackend({MonitorArea{RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 1024}}}, 32) {}

HeadlessBackend::HeadlessBackend(std::vector<MonitorArea> monitors, int bitsPerPixel,
                                 bool typesCharacters)
    : m_monitors(std::move(monitors)), m_bitsPerPixel(bitsPerPixel),
      m_typesCharacters(typesCharacters) {}

DisplayBackend::WaitResult HeadlessBackend::Wait(int timeoutMs, std::vector<InputEvent>&) {
    // This must come before the cast below: -1 as an unsigned 64-bit number would be
    // 18446744073709551615, a huge jump of the virtual clock.
    if (timeoutMs < 0)
        return WaitResult::Stalled;
    auto& clock = ProcessClock::Instance();
    if (clock.IsVirtual())
        clock.Advance(static_cast<std::uint64_t>(timeoutMs));
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return WaitResult::TimedOut;
}

} // namespace platform::backend
