#pragma once
// A sketch of the example program: a number of circles, drawn filled or not.

#include "platform/afx/Document.h"

class CCmdUI;

class CSketchDoc : public CDocument {
    DECLARE_DYNCREATE(CSketchDoc)

public:
    int m_circles = 0;
    BOOL m_filled = FALSE;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override {
        m_circles = 0;
        m_filled = FALSE;
    }

protected:
    afx_msg void OnShapeCircle();
    afx_msg void OnShapeFilled();
    afx_msg void OnUpdateShapeFilled(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
