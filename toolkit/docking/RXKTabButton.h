#pragma once
// A scroll or close button of a tab window; the look reads whether it is pressed and hot.

#include "platform/base/WinTypes.h"

class CRXKTabButton {
public:
    virtual ~CRXKTabButton() = default;

    BOOL IsPressed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }

    BOOL m_bPushed = FALSE;
    BOOL m_bHighlighted = FALSE;
};
