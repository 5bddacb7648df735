#pragma once
// What the print loop and print preview tell a view about the job in progress: the print
// dialog (m_pPD, with the page range and the printer DC), the page being printed, the area of
// the page to draw on (m_rectDraw, in logical units), whether this is a preview and whether
// printing should go on. Views set the document's first and last page with SetMinPage and
// SetMaxPage; kUnknownLastPage as the last page means "not known yet".

#include "platform/base/Rect.h"
#include "platform/base/String.h"

#include <memory>

class CPrintDialog;

class CPrintInfo {
public:
    static constexpr UINT kUnknownLastPage = 0xFFFF;

    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The range chosen in the dialog (the whole document when none was chosen).
    UINT GetFromPage() const;
    UINT GetToPage() const;

    CPrintDialog* m_pPD = nullptr;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // Pages the preview shows at once (1 or 2).
    UINT m_nNumPreviewPages = 1;
    // The preview's page text: the one-page format and the two-page format on separate lines.
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;

private:
    std::unique_ptr<CPrintDialog> m_dialog;
};
