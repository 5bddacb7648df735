// The print and page-setup dialogs, worked from the keyboard and through their controls: what
// they hand back (range, copies, printer settings in global blocks, margins in the units asked
// for), what they refuse, and the calls that show no dialog.

#include "CommDlgFixture.h"

#include "platform/base/GlobalMemory.h"
#include "platform/commdlg/CommonDialogError.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/commdlg/PageSetupDialog.h"
#include "platform/commdlg/PrintDialog.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/PrinterHandles.h"
#include "platform/shell/Process.h"
#include "platform/testing/ModalScripts.h"
#include "platform/user/User.h"

namespace platform::commdlg::testing {
namespace {

class PrintDialogTest : public CommDlgTest {
protected:
    PrintDialogTest() {
        // No CUPS here: "PDF" is the only printer and the default.
        shell::SetProcessRunner(
            [](const shell::ProcessRequest&) { return shell::ProcessResult(); });
    }
    ~PrintDialogTest() override {
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
        GlobalFree(psd.hDevMode);
        GlobalFree(psd.hDevNames);
        if (pd.hDC)
            DeleteDC(pd.hDC);
        shell::SetProcessRunner({});
    }

    DEVMODEW ModeOf(HGLOBAL block) const { return shell::DevModeOf(block).value_or(DEVMODEW()); }

    PRINTDLGW pd;
    PAGESETUPDLGW psd;
};

TEST_F(PrintDialogTest, KeyboardChoosesThePageRangeCopiesAndOrientation) {
    pd.Flags = PD_RETURNDC | PD_NOSELECTION;
    pd.nMinPage = 1;
    pd.nMaxPage = 5;
    std::wstring shownFrom, shownTo;
    scripts.OnDialog(L"Print", [&](DialogDriver& d) {
        shownFrom = d.Text(edt1);
        shownTo = d.Text(edt2);
        EXPECT_TRUE(d.IsChecked(rad1));
        harness.Key('F', kAlt);
        harness.TypeText(L"2");
        harness.Key('T', kAlt);
        harness.TypeText(L"3");
        harness.Key('C', kAlt);
        harness.TypeText(L"2");
        harness.Key('L', kAlt);
        harness.Key(VK_RETURN);
    });
    ASSERT_TRUE(PrintDlgW(&pd));
    EXPECT_EQ(shownFrom, L"1");
    EXPECT_EQ(shownTo, L"5");
    // Typing a page number chose "Pages".
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 3);
    EXPECT_EQ(pd.nCopies, 2);
    EXPECT_EQ(shell::DeviceNameOf(pd.hDevNames), L"PDF");
    const DEVMODEW mode = ModeOf(pd.hDevMode);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.dmCopies, 2);
    // The DC is the chosen printer's, landscape.
    ASSERT_NE(pd.hDC, nullptr);
    EXPECT_GT(GetDeviceCaps(pd.hDC, HORZRES), GetDeviceCaps(pd.hDC, VERTRES));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(PrintDialogTest, RefusesPagesOutsideTheDocumentAndCopiesOutOfRange) {
    struct Case {
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* copies;
        const wchar_t* message;
    };
    const wchar_t* range = L"This value is not within the page range.\nEnter a number between 1 "
                           L"and 4.";
    const Case cases[] = {
        {L"0", L"2", L"1", range},
        {L"2", L"9", L"1", range},
        {L"3", L"2", L"1", range},
        {L"1", L"", L"1", range},
        {L"1", L"2", L"0", L"Enter a number of copies between 1 and 9999."},
    };
    for (const Case& c : cases) {
        PRINTDLGW record;
        record.Flags = PD_PAGENUMS;
        record.nMinPage = 1;
        record.nMaxPage = 4;
        bool stayedOpen = false;
        scripts.OnDialog(L"Print", [&](DialogDriver& d) {
            d.SetText(edt1, c.from);
            d.SetText(edt2, c.to);
            d.SetText(edt3, c.copies);
            d.Press(IDOK);
            stayedOpen = IsWindowVisible(d.Dialog()) != FALSE;
            d.Press(IDCANCEL);
        });
        scripts.AnswerMessageBoxes({IDOK});
        EXPECT_FALSE(PrintDlgW(&record)) << c.from << "-" << c.to;
        EXPECT_TRUE(stayedOpen) << c.from << "-" << c.to;
        ASSERT_FALSE(scripts.MessageBoxes().empty());
        EXPECT_EQ(scripts.MessageBoxes().back().text, c.message);
        // Cancelled: nothing was handed back and nothing failed.
        EXPECT_EQ(record.hDevNames, nullptr);
        EXPECT_EQ(record.nFromPage, 0);
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

TEST_F(PrintDialogTest, SetupModeKeepsTheSelectionItWasGiven) {
    DEVMODEW given = shell::DefaultDevMode(L"PDF");
    given.dmPaperSize = DMPAPER_A4;
    given.dmOrientation = DMORIENT_LANDSCAPE;
    pd.hDevMode = shell::MakeDevMode(given);
    pd.hDevNames = shell::MakeDevNames(L"PDF", true);
    pd.Flags = PD_PRINTSETUP;
    bool hasNoRange = false;
    scripts.OnDialog(L"Print Setup", [&](DialogDriver& d) {
        EXPECT_TRUE(d.IsChecked(rad6));
        hasNoRange = GetDlgItem(d.Dialog(), edt1) == nullptr;
        harness.Key('R', kAlt);
        harness.Key(VK_RETURN);
    });
    ASSERT_TRUE(PrintDlgW(&pd));
    EXPECT_TRUE(hasNoRange);
    const DEVMODEW mode = ModeOf(pd.hDevMode);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(pd.hDC, nullptr);
}

TEST_F(PrintDialogTest, CallsWithoutADialog) {
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlgW(&pd));
    EXPECT_EQ(shell::DeviceNameOf(pd.hDevNames), L"PDF");
    EXPECT_EQ(ModeOf(pd.hDevMode).dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 600);

    // Defaults into blocks that are already there, and a record of the wrong size, fail.
    PRINTDLGW again = pd;
    again.hDC = nullptr;
    EXPECT_FALSE(PrintDlgW(&again));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);
    PRINTDLGW wrong;
    wrong.lStructSize = 12;
    EXPECT_FALSE(PrintDlgW(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);

    psd.Flags = PSD_RETURNDEFAULT | PSD_INTHOUSANDTHSOFINCHES;
    ASSERT_TRUE(PageSetupDlgW(&psd));
    // The default paper is A4, 210 x 297 mm.
    EXPECT_EQ(psd.ptPaperSize.x, 8268);
    EXPECT_EQ(psd.ptPaperSize.y, 11693);
}

TEST_F(PrintDialogTest, PageSetupReturnsMarginsAndOrientationInTheUnitsAsked) {
    struct Case {
        DWORD units;
        const wchar_t* left;
        RECT margins;
        POINT paper;
    };
    // A4 turned to landscape.
    const Case cases[] = {
        {PSD_INHUNDREDTHSOFMILLIMETERS, L"12.5", {1250, 2000, 1500, 500}, {29700, 21000}},
        {0, L"12.5", {1250, 2000, 1500, 500}, {29700, 21000}},
        {PSD_INTHOUSANDTHSOFINCHES, L"0.75", {750, 2000, 1500, 500}, {11693, 8268}},
    };
    for (const Case& c : cases) {
        PAGESETUPDLGW record;
        DEVMODEW given = shell::DefaultDevMode(L"PDF");
        given.dmPaperSize = DMPAPER_A4;
        record.hDevMode = shell::MakeDevMode(given);
        record.Flags = c.units;
        const bool inches = c.units == PSD_INTHOUSANDTHSOFINCHES;
        std::wstring shownLeft;
        scripts.OnDialog(L"Page Setup", [&](DialogDriver& d) {
            shownLeft = d.Text(edt4);
            d.Check(rad1, false);
            d.Check(rad2);
            d.SetText(edt4, c.left);
            d.SetText(edt5, inches ? L"2" : L"20");
            d.SetText(edt6, inches ? L"1.5" : L"15");
            d.SetText(edt7, inches ? L"0.5" : L"5");
            d.Press(IDOK);
        });
        ASSERT_TRUE(PageSetupDlgW(&record));
        // Without PSD_MARGINS the dialog starts from one inch.
        EXPECT_EQ(shownLeft, inches ? L"1.00" : L"25.4");
        EXPECT_TRUE(record.Flags &
                    (inches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS));
        EXPECT_EQ(record.rtMargin.left, c.margins.left);
        EXPECT_EQ(record.rtMargin.top, c.margins.top);
        EXPECT_EQ(record.rtMargin.right, c.margins.right);
        EXPECT_EQ(record.rtMargin.bottom, c.margins.bottom);
        EXPECT_EQ(record.ptPaperSize.x, c.paper.x);
        EXPECT_EQ(record.ptPaperSize.y, c.paper.y);
        EXPECT_EQ(ModeOf(record.hDevMode).dmOrientation, DMORIENT_LANDSCAPE);
        GlobalFree(record.hDevMode);
        GlobalFree(record.hDevNames);
    }
}

TEST_F(PrintDialogTest, PageSetupRefusesMarginsThatLeaveNoPaper) {
    struct Case {
        int field;
        const wchar_t* text;
        const wchar_t* message;
    };
    const Case cases[] = {
        {edt4, L"-1", L"Enter a margin of at least 0.0."},
        {edt5, L"wide", L"Enter a margin of at least 0.0."},
        {edt4, L"200", L"The left and right margins leave no paper."},
        {edt7, L"300", L"The top and bottom margins leave no paper."},
        {edt6, L"5", L"Enter a margin of at least 10.0."},
    };
    for (const Case& c : cases) {
        PAGESETUPDLGW record;
        record.Flags = PSD_MARGINS | PSD_MINMARGINS;
        record.rtMargin = RECT{2000, 2000, 2000, 2000};
        record.rtMinMargin = RECT{0, 0, 1000, 0};
        bool stayedOpen = false;
        scripts.OnDialog(L"Page Setup", [&](DialogDriver& d) {
            d.SetText(c.field, c.text);
            d.Press(IDOK);
            stayedOpen = IsWindowVisible(d.Dialog()) != FALSE;
            d.Press(IDCANCEL);
        });
        scripts.AnswerMessageBoxes({IDOK});
        EXPECT_FALSE(PageSetupDlgW(&record)) << c.text;
        EXPECT_TRUE(stayedOpen) << c.text;
        ASSERT_FALSE(scripts.MessageBoxes().empty());
        EXPECT_EQ(scripts.MessageBoxes().back().text, c.message);
        EXPECT_EQ(record.rtMargin.left, 2000);
        EXPECT_EQ(record.hDevMode, nullptr);
    }
}

TEST_F(PrintDialogTest, ListsTheCupsPrintersAndHandsBackTheOneChosen) {
    shell::SetProcessRunner([](const shell::ProcessRequest& request) {
        shell::ProcessResult result;
        result.started = result.finished = true;
        result.exitCode = 0;
        if (request.argv == std::vector<std::string>{"lpstat", "-e"})
            result.output = "Office\n";
        return result;
    });
    pd.Flags = PD_NOSELECTION;
    pd.nMinPage = pd.nMaxPage = 1;
    std::vector<std::wstring> listed;
    scripts.OnDialog(L"Print", [&](DialogDriver& d) {
        HWND printers = d.Item(cmb4);
        const auto count = static_cast<int>(SendMessageW(printers, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t name[64] = {};
            SendMessageW(printers, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(name));
            listed.push_back(name);
        }
        SendMessageW(printers, CB_SETCURSEL, 1, 0);
        d.Press(IDOK);
    });
    ASSERT_TRUE(PrintDlgW(&pd));
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"PDF", L"Office"}));
    EXPECT_EQ(shell::DeviceNameOf(pd.hDevNames), L"Office");
    EXPECT_STREQ(ModeOf(pd.hDevMode).dmDeviceName, L"Office");
}

} // namespace
} // namespace platform::commdlg::testing
