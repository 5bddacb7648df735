#include "platform/afx/OleCntrFrameWnd.h"

IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

COleCntrFrameWnd::COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame)
    : m_pInPlaceFrame(pInPlaceFrame) {}

COleCntrFrameWnd::~COleCntrFrameWnd() {
    // The window goes back to the container as it was.
    if (m_hWnd != nullptr) {
        UnsubclassWindow();
    }
}
