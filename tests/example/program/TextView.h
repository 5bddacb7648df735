#pragma once
// The view of a text: its lines, one under the other.

#include "platform/afx/View.h"

class CTextDoc;

class CTextView : public CView {
    DECLARE_DYNCREATE(CTextView)

public:
    CTextDoc* GetDocument() const;
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
};
