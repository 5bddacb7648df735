#pragma once
// A button of a shortcut-bar page: a large image with its label below, centred in the page's
// width. The page gives it the shared large images and its minimum size before each layout.

#include "platform/base/Rect.h"
#include "toolkit/bars/RXKMToolbarButton.h"

class CRXKMOutlookBarPane;

class CRXKMOutlookButton : public CRXKMToolbarButton {
    DECLARE_SERIAL(CRXKMOutlookButton)

public:
    // Its image indexes the pages' own large strip, so the command's image is left alone,
    // also when the button is made again from a saved page.
    CRXKMOutlookButton() { m_bLocked = TRUE; }
    CRXKMOutlookButton(UINT uiID, int iImage, LPCWSTR lpszText)
        : CRXKMToolbarButton(uiID, iImage, lpszText, FALSE, TRUE) {}

    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    // Only a page takes a shortcut button.
    BOOL CanBeDropped(CRXKMToolBar* pToolbar) override;

    void SetMinSize(CSize size) { m_sizeMin = size; }
    CRXKMOutlookBarPane* GetPage() const { return m_pWndParentBar; }
    BOOL IsSingleLineLabel() const { return m_bIsWholeText; }

protected:
    CRXKMOutlookBarPane* m_pWndParentBar = nullptr;
    CSize m_sizeMin{0, 0};
    BOOL m_bIsWholeText = TRUE;
};
