/*
 * Lets the framework create the projects view by runtime class, titled from IDS_PROJECTS_TITLE.
 */
#include "app/program/KTProjectView.h"

#include "app/shell/KTShellRes.h"
#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNCREATE(CKTProjectView, CVNView)

CKTProjectView::CKTProjectView() : CKTPlaceholderFor(IDS_PROJECTS_TITLE) {}
