#pragma once
// The look gallery: one window that paints every drawing operation of the active look, the
// menu glyphs in their four tints and an image strip drawn normal, disabled, as a shadow,
// faded and scaled. A button switches between the classic and the 2000 look and says so.

#include "platform/afx/FrameWnd.h"
#include "platform/afx/ImageList.h"
#include "toolkit/bars/RXKMToolBarImages.h"

#include <functional>

class CLookGalleryWnd : public CFrameWnd {
public:
    // Says what happened, one line at a time ("look 2000", "look classic").
    explicit CLookGalleryWnd(std::function<void(const CString&)> report);

    // A window of its own, or the view of a document window when a parent is given.
    BOOL CreateGallery(CWnd* pParent = nullptr, UINT nID = 0);
    // The switch between the looks, in client coordinates.
    CRect GetToggleRect() const { return m_rectToggle; }
    void Paint(CDC& dc);

    static constexpr int kClientWidth = 960;
    static constexpr int kClientHeight = 560;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void PaintBars(CDC& dc);
    void PaintCaptions(CDC& dc);
    void PaintStatusAndControls(CDC& dc);
    void PaintTabs(CDC& dc);
    void PaintFrames(CDC& dc);
    void PaintGlyphsAndImages(CDC& dc);
    void Label(CDC& dc, int x, int y, LPCWSTR text);

    std::function<void(const CString&)> m_report;
    CRXKMToolBarImages m_images;
    CImageList m_imageList;
    CRect m_rectToggle{650, 470, 950, 510};
};
