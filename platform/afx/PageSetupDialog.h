#pragma once
// The page-setup dialog of the class library, over PageSetupDlgW: m_psd is the record the
// dialog fills in (paper size and margins in the units its flags name).

#include "platform/afx/Dialog.h"
#include "platform/base/String.h"
#include "platform/commdlg/PageSetupDialog.h"
#include "platform/shell/Printers.h"

class CPageSetupDialog : public CDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)

public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS, CWnd* pParentWnd = nullptr);
    ~CPageSetupDialog() override;

    INT_PTR DoModal() override;

    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    // Either pointer may be null.
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    DEVMODEW* GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    // A printer DC for the choice; the caller deletes it.
    HDC CreatePrinterDC();

    PAGESETUPDLGW m_psd;
};
