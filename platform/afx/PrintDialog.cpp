/*
 * Runs the system print dialog on one record, m_pd, and answers from what the record then holds.
 * DoModal asks the user, while GetDefaults fills the same record without showing a dialog. The
 * getters read the record as it stands, so one of those two comes first.
 */
#include "platform/afx/PrintDialog.h"

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/PrinterHandles.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    // The caller's flags cannot choose the kind of context returned; only bPrintSetupOnly decides
    // whether one is asked for.
    m_pd.Flags = dwFlags & ~(PD_RETURNIC | PD_RETURNDC);
    m_pd.Flags |= bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
}

INT_PTR CPrintDialog::DoModal() {
    const HWND owner = GetSafeOwner(m_pParentWnd);
    m_pd.hwndOwner = owner;
    return PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL result = PrintDlgW(&m_pd);
    // Cleared again so that a later DoModal shows the dialog.
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return result;
}

int CPrintDialog::GetCopies() const {
    // A missing settings block falls through to the record's own count; a count below 1 is taken
    // as 1.
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
        if (const std::optional<DEVMODEW> mode = platform::shell::DevModeOf(m_pd.hDevMode))
            return mode->dmCopies > 0 ? mode->dmCopies : 1;
    return m_pd.nCopies > 0 ? m_pd.nCopies : 1;
}

DEVMODEW* CPrintDialog::GetDevMode() const {
    if (!m_pd.hDevMode || GlobalSize(m_pd.hDevMode) < sizeof(DEVMODEW))
        return nullptr;
    return static_cast<DEVMODEW*>(GlobalLock(m_pd.hDevMode));
}

CString CPrintDialog::GetDriverName() const {
    return m_pd.hDevNames ? CString(L"winspool") : CString();
}

CString CPrintDialog::GetDeviceName() const {
    return CString(platform::shell::DeviceNameOf(m_pd.hDevNames).c_str());
}

CString CPrintDialog::GetPortName() const {
    // Every printer here prints through a file; none has a port of its own.
    return CString();
}

HDC CPrintDialog::CreatePrinterDC() {
    if (!m_pd.hDevNames)
        return nullptr;
    const platform::shell::PrinterSelection selection =
        platform::shell::SelectionOf(m_pd.hDevNames, m_pd.hDevMode);
    HDC dc = CreateDCW(L"WINSPOOL", selection.device.c_str(), nullptr, &selection.mode);
    // The old context goes only once a new one exists, so a failure leaves m_pd.hDC usable. The
    // returned handle is m_pd.hDC itself.
    if (dc && m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    if (dc)
        m_pd.hDC = dc;
    return dc;
}
