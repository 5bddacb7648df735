#pragma once
// The document frame around every view: it opens maximised inside the main window and carries
// the two scroller bars its views scroll with.

#include "framework/WinBasePageFrame.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"

class CVNWinFrame : public CRXKMMDIChildWnd, public CVNWinBasePageFrame {
    DECLARE_DYNCREATE(CVNWinFrame)

public:
    // Child, visible, maximised, overlapped, the document's name in the title.
    static constexpr DWORD kFrameStyle = 0x51CF8000;

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

protected:
    BOOL OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext* pContext) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
