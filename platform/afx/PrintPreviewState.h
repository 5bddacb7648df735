#pragma once
// What a frame puts aside while print preview takes its place: the id of its view, its menu
// and accelerators, which of its bars showed (bit i for the bar with id
// AFX_IDW_CONTROLBAR_FIRST + i) and its active view.

#include "platform/afx/AfxRes.h"
#include "platform/base/WinTypes.h"

class CView;

struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = nullptr;
    DWORD dwStates = 0;
    CView* pViewActiveOld = nullptr;
    HACCEL hAccelTable = nullptr;
};
