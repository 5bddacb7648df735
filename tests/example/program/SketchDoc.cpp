/*
 * Keeps a sketch's circle count and fill flag, stores them, and changes them from menu commands.
 * Both commands then have the views redrawn.
 */
#include "tests/example/program/SketchDoc.h"

#include "tests/example/program/resources/resource.h"

#include "platform/afx/CmdUI.h"
#include "platform/base/Archive.h"

IMPLEMENT_DYNCREATE(CSketchDoc, CDocument)

BEGIN_MESSAGE_MAP(CSketchDoc, CDocument)
ON_COMMAND(ID_SHAPE_CIRCLE, &CSketchDoc::OnShapeCircle)
ON_COMMAND(ID_SHAPE_FILLED, &CSketchDoc::OnShapeFilled)
ON_UPDATE_COMMAND_UI(ID_SHAPE_FILLED, &CSketchDoc::OnUpdateShapeFilled)
END_MESSAGE_MAP()

void CSketchDoc::Serialize(CArchive& ar) {
    // The archive holds bare values, so loading must read them in the order they were stored:
    // count, then flag.
    if (ar.IsStoring())
        ar << m_circles << m_filled;
    else
        ar >> m_circles >> m_filled;
}

void CSketchDoc::OnShapeCircle() {
    ++m_circles;
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void CSketchDoc::OnShapeFilled() {
    m_filled = !m_filled;
    UpdateAllViews(nullptr);
}

void CSketchDoc::OnUpdateShapeFilled(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_filled);
    // The fill command stays greyed until the sketch has a circle.
    pCmdUI->Enable(m_circles > 0);
}
