/*
 * Keeps a child frame's caption in step with its active view, and hides two bars of the base frame
 * once the client area exists.
 */
#include "app/shell/KTProjectDocFrame.h"

#include "app/IKTBaseView.h"
#include "framework/VNDocument.h"
#include "platform/afx/View.h"

IMPLEMENT_DYNCREATE(CKTProjectDocFrame, CVNBaseFrame)

void CKTProjectDocFrame::UpdateTitle() {
    CView* active = GetActiveView();
    auto* view = dynamic_cast<IKTBaseView*>(active);
    // This also covers a frame without an active view: the cast of null gives null, so active can
    // be used below.
    if (view == nullptr) {
        return;
    }
    auto* document = dynamic_cast<CVNDocument*>(active->GetDocument());
    const CString caption =
        (document != nullptr ? document->GetTitleWithoutExtension() : CString()) + L" - " +
        CString(view->GetViewTitle());
    CString current;
    GetWindowText(current);
    if (current != caption) {
        SetWindowText(caption);
    }
}

BOOL CKTProjectDocFrame::OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext* pContext) {
    const BOOL created = CVNBaseFrame::OnCreateClient(lpcs, pContext);
    if (created) {
        ShowControlBar(&m_horzBar, FALSE, FALSE);
        ShowControlBar(&m_vertBar, FALSE, FALSE);
    }
    return created;
}
