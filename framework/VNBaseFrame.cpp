/*
 * Sets a document frame's window text from its active document and window number, then has the MDI
 * frame, if there is one, update its own title.
 */
#include "framework/VNBaseFrame.h"

#include "framework/FrameTitle.h"
#include "framework/VNDocument.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/MDIFrameWnd.h"

IMPLEMENT_DYNCREATE(CVNBaseFrame, CVNWinFrame)

void CVNBaseFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    UpdateTitle();
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(bAddToTitle);
}

void CVNBaseFrame::UpdateTitle() {
    auto* document = dynamic_cast<CVNDocument*>(GetActiveDocument());
    // With no active CVNDocument, MakeFrameTitle gets an empty title.
    const CString title = document != nullptr ? document->GetTitleWithoutExtension() : CString();
    AfxSetWindowText(m_hWnd, MakeFrameTitle(title, m_nWindow));
}
