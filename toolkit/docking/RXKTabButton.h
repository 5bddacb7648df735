#pragma once
// A scroll or close button of a tab window: a toolkit button whose face and border the look
// draws; the look reads whether it is pressed and hot.

#include "toolkit/customize/RXKMButton.h"

class CRXKTabButton : public CRXKMButton {
public:
    BOOL IsPressed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }

protected:
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
};
