#pragma once
// The button object of every toolkit bar (not a window). What exists of it so far is what the
// look reads: its command, style bits, text and place in the bar, and whether it may be
// customised.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_CHECKED = 0x00010000;
constexpr UINT TBBS_PRESSED = 0x00020000;
constexpr UINT TBBS_DISABLED = 0x00040000;
constexpr UINT TBBS_INDETERMINATE = 0x00100000;

class CRXKMToolbarButton : public CObject {
public:
    CRXKMToolbarButton() = default;
    CRXKMToolbarButton(UINT uiID, LPCWSTR lpszText = nullptr) : m_nID(uiID), m_strText(lpszText) {}

    // No for a command the toolkit never customises.
    virtual BOOL IsEditable() const;

    UINT m_nID = 0;
    UINT m_nStyle = 0;
    CString m_strText;
    CRect m_rect;
};
