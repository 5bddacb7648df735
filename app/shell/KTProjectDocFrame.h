#pragma once
// The window of every workspace view inside the main window. Its caption is the document's
// title without its extension, " - " and the view's own title. The views scroll themselves, so
// the framework frame's scroller bars stay hidden.

#include "framework/VNBaseFrame.h"

class CKTProjectDocFrame : public CVNBaseFrame {
    DECLARE_DYNCREATE(CKTProjectDocFrame)

public:
    // Sets the caption when the active view is a workspace view and the text changed.
    void UpdateTitle() override;

protected:
    BOOL OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext* pContext) override;
};
