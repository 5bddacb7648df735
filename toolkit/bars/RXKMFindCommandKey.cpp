/*
 * Looks up shortcuts in a frame's default accelerator table and turns virtual keys into
 * characters. Both lookups get a copied table from Entries and take the first match in table
 * order; with no frame or no table they answer FALSE. The character function uses the keyboard
 * state and no table.
 */
#include "toolkit/bars/RXKMFindCommandKey.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMKeyHelper.h"

#include <cwctype>
#include <vector>

namespace {

struct AcceleratorCache {
    HACCEL table = nullptr;
    std::vector<ACCEL> entries;
};

const std::vector<ACCEL>* Entries(CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
    static AcceleratorCache mainCache;
    static AcceleratorCache otherCache;
    if (pWndFrame == nullptr) {
        return nullptr;
    }
    HACCEL table = pWndFrame->GetDefaultAccelerator();
    if (table == nullptr) {
        return nullptr;
    }
    AcceleratorCache& cache = bIsDefaultFrame ? mainCache : otherCache;
    // Only the handle is compared, so calls that alternate between two tables in the same cache
    // copy the table each time.
    if (cache.table != table) {
        // The call without a buffer returns the number of entries, the second one fills them in. A
        // count of 0 gives an empty list, not null.
        const int count = CopyAcceleratorTableW(table, nullptr, 0);
        cache.entries.assign(static_cast<std::size_t>(count > 0 ? count : 0), ACCEL{});
        if (count > 0) {
            CopyAcceleratorTableW(table, cache.entries.data(), count);
        }
        cache.table = table;
    }
    return &cache.entries;
}

} // namespace

BOOL RXKMFindCommandKey(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
    str.Empty();
    const std::vector<ACCEL>* entries = Entries(pWndFrame, bIsDefaultFrame);
    if (entries == nullptr) {
        return FALSE;
    }
    for (const ACCEL& entry : *entries) {
        if (entry.cmd == uiCmd) {
            CRXKMKeyHelper(&entry).Format(str);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL RXKMIsAcceleratorKey(WORD wKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame) {
    const std::vector<ACCEL>* entries = Entries(pWndFrame, bIsDefaultFrame);
    if (entries == nullptr) {
        return FALSE;
    }
    for (const ACCEL& entry : *entries) {
        // The flags must match exactly: an entry with FVIRTKEY | FCONTROL is not found by FVIRTKEY
        // alone.
        if (entry.key == wKey && entry.fVirt == fVirt) {
            return TRUE;
        }
    }
    return FALSE;
}

wchar_t RXKMCharFromVirtualKey(UINT uiVirtKey) {
    const bool altDown = (GetKeyState(VK_MENU) & 0x8000) != 0;
    // Number pad codes are not character codes: VK_NUMPAD1 is 0x61, which would read as the letter
    // A. The keyboard layout translates it to the digit instead.
    if (uiVirtKey >= VK_NUMPAD0 && uiVirtKey <= VK_NUMPAD9 && !altDown) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        wchar_t buffer[4] = {};
        if (ToUnicodeEx(uiVirtKey, MapVirtualKeyW(uiVirtKey, MAPVK_VK_TO_VSC), state, buffer, 4, 0,
                        GetKeyboardLayout(0)) == 1) {
            return static_cast<wchar_t>(std::towupper(buffer[0]));
        }
    }
    // With Alt down the code is passed on unchanged, number pad keys included.
    if (altDown) {
        return static_cast<wchar_t>(uiVirtKey);
    }
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(uiVirtKey)));
}
