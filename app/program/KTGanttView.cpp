#include "app/program/KTGanttView.h"

#include "app/shell/KTShellRes.h"
#include "kernel/KTProject.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNCREATE(CKTGanttView, CVNView)

CKTGanttView::CKTGanttView() : CKTPlaceholderFor(IDS_GANTT_TITLE) {}

void CKTGanttView::SetProject(IKTProject* project) {
    m_project = project;
    if (CFrameWnd* frame = GetParentFrame()) {
        // The project is already stored here, so a title built from TitleSuffix names the new one.
        frame->OnUpdateFrameTitle(TRUE);
    }
    Invalidate();
}

std::wstring CKTGanttView::TitleSuffix() const {
    return m_project != nullptr ? L" - \"" + m_project->GetName() + L"\" " : std::wstring();
}
