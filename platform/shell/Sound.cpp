/*
 * Records sound requests in one process-wide list; adding, copying and clearing all take the same
 * mutex.
 */
#include "platform/shell/Sound.h"

#include <mutex>

namespace {

std::mutex g_lock;
std::vector<platform::SoundRequest> g_requests;

} // namespace

BOOL PlaySoundW(LPCWSTR sound, HMODULE, DWORD flags) {
    const std::lock_guard<std::mutex> guard(g_lock);
    g_requests.push_back({sound ? sound : L"", flags, std::chrono::steady_clock::now()});
    return TRUE;
}

namespace platform {

std::vector<SoundRequest> SoundRequests() {
    const std::lock_guard<std::mutex> guard(g_lock);
    // The copy is made before the guard lets go, so later requests don't change it.
    return g_requests;
}

void ClearSoundRequests() {
    const std::lock_guard<std::mutex> guard(g_lock);
    g_requests.clear();
}

} // namespace platform
