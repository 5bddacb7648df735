/*
 * Activates a frame in place by subclassing the container's frame window with a wrapper it owns,
 * and undoes this on request, on refusal or on destruction. A null m_pMainFrame means inactive, so
 * deactivating twice does nothing more.
 */
#include "platform/afx/OleIPFrameWnd.h"

#include "platform/afx/OleCntrFrameWnd.h"
#include "platform/user/User.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd() {
    DeactivateInPlace();
}

BOOL COleIPFrameWnd::ActivateInPlace(HWND hWndContainerFrame) {
    if (m_pMainFrame != nullptr || !::IsWindow(hWndContainerFrame)) {
        return FALSE;
    }
    auto* wrapper = new COleCntrFrameWnd(this);
    if (!wrapper->SubclassWindow(hWndContainerFrame)) {
        delete wrapper;
        return FALSE;
    }
    // Set before the bars are made, so OnCreateControlBars already sees an active frame and a
    // refusal can be undone by DeactivateInPlace.
    m_pMainFrame = wrapper;
    if (!OnCreateControlBars(m_pMainFrame, m_pDocFrame)) {
        DeactivateInPlace();
        return FALSE;
    }
    return TRUE;
}

void COleIPFrameWnd::DeactivateInPlace() {
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
    delete m_pDocFrame;
    m_pDocFrame = nullptr;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*) {
    return TRUE;
}

void COleIPFrameWnd::RecalcLayout(BOOL bNotify) {
    // A layout requested while the base class is laying out returns at once instead of recursing.
    if (m_bInsideRecalc) {
        return;
    }
    m_bInsideRecalc = TRUE;
    CFrameWnd::RecalcLayout(bNotify);
    m_bInsideRecalc = FALSE;
}
