#pragma once
// The page setup sheet on a workspace's print settings: the Page, Margins and Legend pages,
// without Apply or Help, and three buttons of its own beside OK and Cancel. "Print..." and
// "Preview..." save every page that was shown and end the sheet with their command's id;
// "Options..." saves them too and runs the printer setup, leaving the sheet open: it starts
// from the workspace's orientation, and the printer's page chosen there becomes the page setup's.

#include "app/shell/KTPSLegend.h"
#include "app/shell/KTPSMargins.h"
#include "app/shell/KTPSPage.h"

#include "framework/VNPropertySheet.h"
#include "platform/afx/Button.h"

class CKTPageSetup : public CVNPropertySheet {
    DECLARE_DYNAMIC(CKTPageSetup)

public:
    explicit CKTPageSetup(CKTPrintSettings* settings);

    // DoModal answers IDOK, IDCANCEL, or the print (57607) or preview (57609) command that
    // ended the sheet.
    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SaveInitialisedPages();
    void RunPrinterSetup();

    CKTPrintSettings* m_settings;
    CKTPSPage m_page;
    CKTPSMargins m_margins;
    CKTPSLegend m_legend;
    CButton m_print;
    CButton m_preview;
    CButton m_options;
};
