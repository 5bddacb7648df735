#pragma once
// The print dialog of the class library, over PrintDlgW: m_pd is the record the dialog fills
// in. Made with bPrintSetupOnly it is the printer-setup dialog (no pages, no copies);
// otherwise it also makes the printer DC for the choice (PD_RETURNDC).

#include "platform/afx/Dialog.h"
#include "platform/base/String.h"
#include "platform/commdlg/PrintDialog.h"
#include "platform/shell/Printers.h"

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)

public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override = default;

    INT_PTR DoModal() override;
    // The default printer's settings without a dialog (and its DC unless in setup mode).
    BOOL GetDefaults();

    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    // The locked DEVMODEW block of the choice; null before one was made.
    DEVMODEW* GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A new printer DC for the choice (the record keeps it in hDC, deleting an older one).
    HDC CreatePrinterDC();

    PRINTDLGW m_pd;
};
