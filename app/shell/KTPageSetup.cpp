/*
 * Builds a property sheet of three pages that all edit one print settings object, and puts three
 * more buttons in the row of OK and Cancel. None of the three goes through the sheet's OK, so each
 * first has the initialised pages write their controls into the settings. Print and preview then
 * end the sheet with their command id, while options runs the printer dialog with the sheet still
 * open.
 */
#include "app/shell/KTPageSetup.h"

#include "app/shell/KTApplication.h"
#include "app/shell/KTShellRes.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(CKTPageSetup, CVNPropertySheet)

namespace {

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

int ScreenDpiX() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

CKTPageSetup::CKTPageSetup(CKTPrintSettings* settings)
    : CVNPropertySheet(LoadText(IDS_PAGE_SETUP).GetString()), m_settings(settings),
      m_page(settings), m_margins(settings), m_legend(settings) {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(&m_page);
    AddPage(&m_margins);
    AddPage(&m_legend);
}

BOOL CKTPageSetup::OnInitDialog() {
    const BOOL result = CVNPropertySheet::OnInitDialog();
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // Without both buttons there is nothing to align to, so the sheet keeps only its standard
    // ones.
    if (ok == nullptr || cancel == nullptr)
        return result;
    CRect okRect;
    CRect cancelRect;
    ok->GetWindowRect(&okRect);
    cancel->GetWindowRect(&cancelRect);
    // The new buttons are children of the sheet, so their places are needed in its client
    // coordinates.
    ScreenToClient(&okRect);
    ScreenToClient(&cancelRect);
    // The row starts a little in from the left edge and keeps OK and Cancel's spacing.
    const int spacing = cancelRect.left - okRect.left;
    // Six pixels at 96 dots per inch, scaled to the screen: 6 * 144 / 96 gives 9 at 144.
    CRect place(CPoint(6 * ScreenDpiX() / 96, okRect.top), okRect.Size());
    const std::pair<CButton*, UINT> buttons[] = {{&m_print, ID_FILE_PRINT},
                                                 {&m_preview, ID_FILE_PRINT_PREVIEW},
                                                 {&m_options, ID_FILE_PRINT_SETUP}};
    // The labels are found by counting up from this id, so the three strings must have consecutive
    // ids in the order of the buttons above.
    UINT text = IDS_PS_PRINT;
    for (const auto& [button, id] : buttons) {
        button->Create(LoadText(text++).GetString(),
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, place, this, id);
        button->SetFont(ok->GetFont());
        place.OffsetRect(spacing, 0);
    }
    return result;
}

BOOL CKTPageSetup::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        SaveInitialisedPages();
        EndDialog(LOWORD(wParam));
        return TRUE;
    case ID_FILE_PRINT_SETUP:
        SaveInitialisedPages();
        RunPrinterSetup();
        return TRUE;
    default:
        return CVNPropertySheet::OnCommand(wParam, lParam);
    }
}

// A page gets its dialog only when it is first shown; one never opened has no controls to read and
// is passed over.
void CKTPageSetup::SaveInitialisedPages() {
    for (CKTPageSetupPage* page :
         {static_cast<CKTPageSetupPage*>(&m_page), static_cast<CKTPageSetupPage*>(&m_margins),
          static_cast<CKTPageSetupPage*>(&m_legend)})
        page->SaveIfInitialised();
}

void CKTPageSetup::RunPrinterSetup() {
    CPrintDialog dialog(TRUE, PD_ALLPAGES | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE |
                                  PD_USEDEVMODECOPIESANDCOLLATE);
    auto* app = GetApplicationObject();
    if (app == nullptr)
        return;
    if (m_settings != nullptr)
        app->SelectPageOrientation(*m_settings);
    // Only OK carries the printer's page into the settings; a cancelled dialog skips that step.
    if (app->DoPrintDialog(&dialog) == IDOK)
        app->ApplyPrinterPage(m_settings);
}
