#pragma once
// The container's frame window as an in-place frame sees it: a wrapper that takes over the
// window (and its messages) while the in-place frame is active, and gives it back when it is
// deleted. The in-place frame owns it; the window outlives it.

#include "platform/afx/FrameWnd.h"

class COleIPFrameWnd;

class COleCntrFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(COleCntrFrameWnd)

public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    ~COleCntrFrameWnd() override;

    COleIPFrameWnd* m_pInPlaceFrame;

protected:
    // The window is the container's: the wrapper never deletes itself with it.
    void PostNcDestroy() override {}
};
