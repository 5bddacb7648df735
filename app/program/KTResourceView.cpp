/*
 * Lets the framework create the resource view by runtime class, titled from IDS_RESOURCES_TITLE.
 */
#include "app/program/KTResourceView.h"

#include "app/shell/KTShellRes.h"
#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNCREATE(CKTResourceView, CVNView)

CKTResourceView::CKTResourceView() : CKTPlaceholderFor(IDS_RESOURCES_TITLE) {}
