#pragma once
// The edit box in which the user presses a new shortcut: it shows the combination being held
// (modifiers as they go down and up) and keeps it once a key other than Shift, Ctrl and Alt
// was pressed. A key that reaches it without a click first (after Tab, say) only arms it, so
// moving through the dialog never records the key that moved the focus.

#include "platform/afx/Edit.h"
#include "platform/user/MenuTypes.h"
#include "toolkit/bars/RXKMKeyHelper.h"

class CKeyAssign : public CEdit {
    DECLARE_DYNAMIC(CKeyAssign)

public:
    CKeyAssign();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // No key, no modifiers, no text.
    void ResetKey();
    // A key other than a modifier was pressed.
    BOOL IsKeyDefined() const { return m_bIsDefined; }
    const ACCEL* GetAccel() const { return &m_Accel; }

protected:
    void SetAccelFlag(BYTE bFlag, BOOL bOn);

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

protected:
    ACCEL m_Accel{};
    BOOL m_bIsDefined = FALSE;
    // Armed by a click, or by the first key after the focus came without one.
    BOOL m_bIsFocused = FALSE;
    CRXKMKeyHelper m_Helper;
};
