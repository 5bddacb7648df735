/*
 * Keeps the state of a print job in the record of a print dialog that the constructor makes, so
 * the page-range getters and setters read and write the same fields as the dialog does.
 */
#include "platform/afx/PrintInfo.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/PrintDialog.h"
#include "platform/gdi/Gdi.h"

CPrintInfo::CPrintInfo()
    // The platform's printers print to files themselves: there is no separate "to file".
    : m_dialog(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES |
                                                         PD_NOSELECTION | PD_HIDEPRINTTOFILE)) {
    // The setters below go through m_pPD, so it must be set before them.
    m_pPD = m_dialog.get();
    SetMinPage(1);
    SetMaxPage(kUnknownLastPage);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = kUnknownLastPage;
    m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
}

CPrintInfo::~CPrintInfo() {
    if (m_pPD && m_pPD->m_pd.hDC) {
        ::DeleteDC(m_pPD->m_pd.hDC);
        m_pPD->m_pd.hDC = nullptr;
    }
}

void CPrintInfo::SetMinPage(UINT nMinPage) {
    m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage);
}

// The record's field is a WORD: kUnknownLastPage (0xFFFF) is the largest value that fits.
void CPrintInfo::SetMaxPage(UINT nMaxPage) {
    m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage);
}

UINT CPrintInfo::GetMinPage() const {
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const {
    return m_pPD->m_pd.nMaxPage;
}

UINT CPrintInfo::GetFromPage() const {
    return m_pPD->m_pd.nFromPage;
}

UINT CPrintInfo::GetToPage() const {
    return m_pPD->m_pd.nToPage;
}
