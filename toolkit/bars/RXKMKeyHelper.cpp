/*
 * Builds the text in a fixed order, Ctrl, Shift, Alt and then the key, each present modifier
 * followed by "+".
 */
#include "toolkit/bars/RXKMKeyHelper.h"

#include "platform/user/User.h"

#include <cwctype>

namespace {

constexpr int kMaxKeyName = 50;
constexpr UINT kEscapeCharacter = 27;

} // namespace

CString CRXKMKeyHelper::GetKeyName(UINT uiVirtKey) {
    const UINT scan = MapVirtualKeyW(uiVirtKey, MAPVK_VK_TO_VSC);
    // GetKeyNameText wants an lParam like a key message's: the scan code from bit 16 up, and a
    // repeat count of 1.
    LONG lParam = static_cast<LONG>((scan << 16) | 1);
    // The navigation keys share their scan codes with the keypad; the extended bit names them.
    if (uiVirtKey >= VK_PRIOR && uiVirtKey <= VK_HELP) {
        lParam |= 1L << 24;
    }
    wchar_t buffer[kMaxKeyName + 1] = {};
    const int length = GetKeyNameTextW(lParam, buffer, kMaxKeyName);
    CString name(buffer, length);
    name.MakeLower();
    // A key without a name gives an empty string, which has no first character to set.
    if (!name.IsEmpty()) {
        name.SetAt(0, static_cast<wchar_t>(std::towupper(name[0])));
    }
    return name;
}

void CRXKMKeyHelper::Format(CString& str) const {
    str.Empty();
    if (m_lpAccel == nullptr) {
        return;
    }
    if (m_lpAccel->fVirt & FCONTROL) {
        str += GetKeyName(VK_CONTROL) + L"+";
    }
    if (m_lpAccel->fVirt & FSHIFT) {
        str += GetKeyName(VK_SHIFT) + L"+";
    }
    if (m_lpAccel->fVirt & FALT) {
        str += GetKeyName(VK_MENU) + L"+";
    }
    if (m_lpAccel->fVirt & FVIRTKEY) {
        str += GetKeyName(m_lpAccel->key);
    } else if (m_lpAccel->key != kEscapeCharacter) {
        // Without FVIRTKEY the key is a character code and stands for itself; Escape would add an
        // unprintable character.
        str += static_cast<wchar_t>(m_lpAccel->key);
    }
}
