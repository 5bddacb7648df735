#pragma once
// System sounds by alias. There is no alias scheme of sounds on this desktop, so nothing is
// heard; every request is still kept, in order and with the time it came, so tests see it.
// Safe to call from any thread (the menu-sound worker calls it).

#include "platform/base/WinTypes.h"

#include <chrono>
#include <string>
#include <vector>

constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_NOWAIT = 0x00002000;
constexpr DWORD SND_ALIAS = 0x00010000;

BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);

namespace platform {

struct SoundRequest {
    std::wstring sound; // empty for a null name (SND_PURGE)
    DWORD flags = 0;
    std::chrono::steady_clock::time_point when;
};

std::vector<SoundRequest> SoundRequests();
void ClearSoundRequests();

} // namespace platform
