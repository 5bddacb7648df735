#pragma once
// The display text of one accelerator entry: the modifier names and the key's name joined by
// "+", e.g. "Ctrl+Shift+F5".

#include "platform/base/String.h"
#include "platform/user/MenuTypes.h"

class CRXKMKeyHelper {
public:
    explicit CRXKMKeyHelper(const ACCEL* lpAccel = nullptr) : m_lpAccel(lpAccel) {}

    void Format(CString& str) const;

private:
    // The name the keyboard layout gives a virtual key, with only its initial in capitals.
    static CString GetKeyName(UINT uiVirtKey);

    const ACCEL* m_lpAccel;
};
