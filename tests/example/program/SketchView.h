#pragma once
// The view of a sketch: its circles in a row.

#include "platform/afx/View.h"

class CSketchDoc;

class CSketchView : public CView {
    DECLARE_DYNCREATE(CSketchView)

public:
    CSketchDoc* GetDocument() const;
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
};
