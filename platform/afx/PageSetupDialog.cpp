/*
 * Runs the system page-setup dialog on one record, m_psd, and answers questions about the printer
 * from what that record holds. DoModal passes the record to the system dialog; the getters and
 * CreatePrinterDC then read its two global memory blocks. Without a block of device names, the
 * driver name is empty and no printer context is made.
 */
#include "platform/afx/PageSetupDialog.h"

#include "platform/base/GlobalMemory.h"
#include "platform/shell/PrinterDc.h"
#include "platform/shell/PrinterHandles.h"

IMPLEMENT_DYNAMIC(CPageSetupDialog, CDialog)

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    m_psd.Flags = dwFlags;
}

CPageSetupDialog::~CPageSetupDialog() {
    // The blocks belong to the dialog unless a caller took them over (and cleared them).
    GlobalFree(m_psd.hDevMode);
    GlobalFree(m_psd.hDevNames);
}

INT_PTR CPageSetupDialog::DoModal() {
    m_psd.hwndOwner = GetSafeOwner(m_pParentWnd);
    return PageSetupDlgW(&m_psd) ? IDOK : IDCANCEL;
}

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const {
    if (lpRectMargins)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

DEVMODEW* CPageSetupDialog::GetDevMode() const {
    // A block smaller than the structure counts as no block, so no field read through the result
    // lies outside it.
    if (!m_psd.hDevMode || GlobalSize(m_psd.hDevMode) < sizeof(DEVMODEW))
        return nullptr;
    // The block is still locked on return; the caller unlocks m_psd.hDevMode when done with the
    // pointer.
    return static_cast<DEVMODEW*>(GlobalLock(m_psd.hDevMode));
}

CString CPageSetupDialog::GetDriverName() const {
    return m_psd.hDevNames ? CString(L"winspool") : CString();
}

CString CPageSetupDialog::GetDeviceName() const {
    return CString(platform::shell::DeviceNameOf(m_psd.hDevNames).c_str());
}

CString CPageSetupDialog::GetPortName() const {
    return CString();
}

HDC CPageSetupDialog::CreatePrinterDC() {
    if (!m_psd.hDevNames)
        return nullptr;
    const platform::shell::PrinterSelection selection =
        platform::shell::SelectionOf(m_psd.hDevNames, m_psd.hDevMode);
    return CreateDCW(L"WINSPOOL", selection.device.c_str(), nullptr, &selection.mode);
}
