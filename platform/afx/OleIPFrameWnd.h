#pragma once
// The frame of a server document while it is active in place inside a container's window.
// Embedding in other programs does not exist here: a container in this process hands its frame
// window to ActivateInPlace, and the in-place frame reaches it through a COleCntrFrameWnd
// wrapper (which sees that window's messages) until DeactivateInPlace. OnCreateControlBars
// lets a derived frame put its bars into the container's frame.

#include "platform/afx/FrameWnd.h"

class COleCntrFrameWnd;

class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)

public:
    COleIPFrameWnd();
    ~COleIPFrameWnd() override;

    // Wraps the container's frame window and lets the frame make its bars there; FALSE when
    // already active or the window is none, or when OnCreateControlBars refuses.
    BOOL ActivateInPlace(HWND hWndContainerFrame);
    // Releases the container's window and deletes its wrapper.
    void DeactivateInPlace();
    BOOL IsInPlaceActive() const { return m_pMainFrame != nullptr; }

    // The container's frame and document frame (the latter none here); TRUE by default.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // The frame's own bars and view inside its window; once at a time.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    COleCntrFrameWnd* m_pMainFrame = nullptr;
    COleCntrFrameWnd* m_pDocFrame = nullptr;

protected:
    BOOL m_bInsideRecalc = FALSE;
};

// The in-place frame of a document object.
class COleDocIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
};
