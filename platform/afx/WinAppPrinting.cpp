// The application's printer: the selection every print job and preview starts from.

#include "platform/afx/Dc.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/WinApp.h"
#include "platform/base/GlobalMemory.h"

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld) {
    if (bFreeOld) {
        if (m_hDevNames && m_hDevNames != hDevNames)
            GlobalFree(m_hDevNames);
        if (m_hDevMode && m_hDevMode != hDevMode)
            GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults) {
    if (m_hDevNames && !bForceDefaults)
        return;
    CPrintDialog dialog(FALSE);
    if (dialog.GetDefaults()) {
        // The defaults come with a DC the selection does not need.
        if (dialog.m_pd.hDC)
            ::DeleteDC(dialog.m_pd.hDC);
        SelectPrinter(dialog.m_pd.hDevNames, dialog.m_pd.hDevMode);
    }
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg) {
    UpdatePrinterSelection(m_hDevNames == nullptr);
    if (!pPrintDlg || !m_hDevNames)
        return FALSE;
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
    UpdatePrinterSelection(FALSE);
    if (!m_hDevNames)
        return FALSE;
    CPrintDialog dialog(FALSE);
    dialog.m_pd.hDevNames = m_hDevNames;
    dialog.m_pd.hDevMode = m_hDevMode;
    HDC printer = dialog.CreatePrinterDC();
    return printer && dc.Attach(printer);
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD) {
    UpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevNames = m_hDevNames;
    pPD->m_pd.hDevMode = m_hDevMode;
    const INT_PTR result = pPD->DoModal();
    // The dialog replaced the blocks when the user chose; either way they are ours.
    SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, FALSE);
    return result;
}

void CWinApp::OnFilePrintSetup() {
    CPrintDialog dialog(TRUE);
    DoPrintDialog(&dialog);
}
