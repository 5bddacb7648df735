// File > Page Setup as a user drives it: the three pages over the workspace's print settings,
// the buttons the sheet adds, and what the command does with the way the sheet ended.

#include "tests/shell/ShellFixture.h"

#include "app/KTPrintSettings.h"
#include "app/shell/KTShellRes.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/PropertySheetTypes.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/testing/DialogDriver.h"
#include "platform/user/DialogTypes.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::DialogDriver;

class PageSetupTest : public ShellTest {
protected:
    void SetUp() override {
        document = NewWorkspace();
        ASSERT_NE(document, nullptr);
        gantt = ActiveGantt();
        ASSERT_NE(gantt, nullptr);
        settings = document->GetPrintSettings();
        document->SetModifiedFlag(FALSE);
    }

    static HWND Page(const DialogDriver& sheet) {
        return reinterpret_cast<HWND>(SendMessageW(sheet.Dialog(), PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    static void ShowPage(const DialogDriver& sheet, int index) {
        SendMessageW(sheet.Dialog(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        sheet.Deliver();
    }
    static HWND Item(const DialogDriver& sheet, int id) { return GetDlgItem(Page(sheet), id); }
    // The edit box of a spin edit that took over its placeholder.
    static void TypeInSpinEdit(const DialogDriver& sheet, int id, const wchar_t* text) {
        SetWindowTextW(GetWindow(Item(sheet, id), GW_CHILD), text);
    }
    // A radio button or check box clicked: its check moves, then the page hears of it.
    static void Click(const DialogDriver& page, int off, int on) {
        if (off != 0)
            page.Check(off, false);
        page.Check(on, SendMessageW(page.Item(on), BM_GETCHECK, 0, 0) != BST_CHECKED);
        page.Press(on);
    }
    static bool IsEnabled(const DialogDriver& sheet, int id) {
        return IsWindowEnabled(Item(sheet, id)) != FALSE;
    }
    void RunPageSetup(std::function<void(DialogDriver&)> work) {
        scripts.OnDialog(L"Page Setup", std::move(work));
        app.m_pMainWnd->SendMessage(WM_COMMAND, ID_PAGE_SETUP);
        RunPending();
    }

    CKTDocument* document = nullptr;
    CKTGanttView* gantt = nullptr;
    CKTPrintSettings* settings = nullptr;
};

TEST_F(PageSetupTest, ThePagesShowTheSettingsAndOkStoresWhatWasTyped) {
    EXPECT_TRUE(Enabled(ID_PAGE_SETUP));
    settings->SetFirstPageNumber(3);
    RunPageSetup([](DialogDriver& sheet) {
        EXPECT_EQ(sheet.Caption(), L"Page Setup");
        EXPECT_EQ(GetDlgItem(sheet.Dialog(), ID_APPLY_NOW), nullptr);
        EXPECT_EQ(GetDlgItem(sheet.Dialog(), IDHELP), nullptr);
        // The three added buttons sit in the row of OK and Cancel, as far apart as those two.
        RECT ok{};
        RECT cancel{};
        RECT print{};
        RECT preview{};
        GetWindowRect(sheet.Item(IDOK), &ok);
        GetWindowRect(sheet.Item(IDCANCEL), &cancel);
        GetWindowRect(sheet.Item(ID_FILE_PRINT), &print);
        GetWindowRect(sheet.Item(ID_FILE_PRINT_PREVIEW), &preview);
        EXPECT_EQ(sheet.Text(ID_FILE_PRINT), L"Print...");
        EXPECT_EQ(sheet.Text(ID_FILE_PRINT_PREVIEW), L"Preview...");
        EXPECT_EQ(sheet.Text(ID_FILE_PRINT_SETUP), L"Options...");
        EXPECT_EQ(print.top, ok.top);
        EXPECT_EQ(print.bottom - print.top, ok.bottom - ok.top);
        EXPECT_EQ(preview.left - print.left, cancel.left - ok.left);
        EXPECT_LT(print.right, ok.left);

        // Page: "All" and actual size; the pickers and page counts work only with their choice.
        EXPECT_EQ(SendMessageW(Item(sheet, IDC_PS_RANGE_ALL), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_FALSE(IsEnabled(sheet, IDC_PS_RANGE_FROM));
        EXPECT_FALSE(IsEnabled(sheet, IDC_PS_PAGES_WIDE));
        DialogDriver page(Page(sheet));
        Click(page, IDC_PS_ACTUAL, IDC_PS_FIT);
        EXPECT_TRUE(IsEnabled(sheet, IDC_PS_PAGES_WIDE));
        TypeInSpinEdit(sheet, IDC_PS_PAGES_WIDE, L"3");

        ShowPage(sheet, 1);
        TypeInSpinEdit(sheet, IDC_PS_LEFT, L"2.5");
        DialogDriver margins(Page(sheet));
        Click(margins, IDC_PS_BORDER_EVERY, IDC_PS_BORDER_NONE);
        EXPECT_FALSE(IsEnabled(sheet, IDC_PS_BORDER_WIDTH));

        ShowPage(sheet, 2);
        DialogDriver legend(Page(sheet));
        EXPECT_EQ(legend.Text(IDC_PS_FIRST_PAGE), L"3");
        EXPECT_EQ(legend.Text(IDC_PS_TITLE_TEXT), L"Pellmark");
        // A first page number that is not above 0 leaves the stored one.
        legend.SetText(IDC_PS_FIRST_PAGE, L"0");
        legend.SetText(IDC_PS_TITLE_TEXT, L"Plan");
        Click(legend, IDC_PS_LEGEND_EVERY, IDC_PS_LEGEND_PAGE);
        Click(legend, 0, IDC_PS_PAGE_NUMBERS);
        EXPECT_FALSE(IsEnabled(sheet, IDC_PS_FIRST_PAGE));
        sheet.Press(IDOK);
    });
    EXPECT_EQ(settings->GetFitMode(), 1);
    EXPECT_EQ(settings->GetPagesWide(), 3);
    EXPECT_EQ(settings->GetLeftMargin(), 250.0);
    EXPECT_EQ(settings->GetBorderMode(), 0);
    EXPECT_EQ(settings->GetFirstPageNumber(), 3);
    EXPECT_EQ(std::wstring(settings->GetTitleText()), L"Plan");
    EXPECT_EQ(settings->GetLegendMode(), 2);
    EXPECT_FALSE(settings->GetPrintPageNumbers());
    EXPECT_TRUE(document->IsModified());
}

TEST_F(PageSetupTest, CancelKeepsWhatLeavingAPageSavedButMarksNothing) {
    RunPageSetup([](DialogDriver& sheet) {
        ShowPage(sheet, 1);
        TypeInSpinEdit(sheet, IDC_PS_TOP, L"1.5");
        ShowPage(sheet, 2);
        sheet.Press(IDCANCEL);
    });
    EXPECT_EQ(settings->GetTopMargin(), 150.0);
    EXPECT_FALSE(document->IsModified());
    // OK without a change marks nothing either.
    RunPageSetup([](DialogDriver& sheet) { sheet.Press(IDOK); });
    EXPECT_FALSE(document->IsModified());
}

TEST_F(PageSetupTest, PrintAndPreviewEndTheSheetAndGoToTheActiveView) {
    RunPageSetup([](DialogDriver& sheet) {
        ShowPage(sheet, 2);
        DialogDriver legend(Page(sheet));
        Click(legend, IDC_PS_TITLE_EVERY, IDC_PS_TITLE_PAGE);
        sheet.Press(ID_FILE_PRINT);
    });
    EXPECT_EQ(settings->GetTitleMode(), 2);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(gantt->commands, std::vector<UINT>{ID_FILE_PRINT});
    RunPageSetup([](DialogDriver& sheet) { sheet.Press(ID_FILE_PRINT_PREVIEW); });
    EXPECT_EQ(gantt->commands.back(), static_cast<UINT>(ID_FILE_PRINT_PREVIEW));
}

TEST_F(PageSetupTest, OptionsRunsThePrinterSetupAndKeepsTheSheetOpen) {
    bool setupSeen = false;
    scripts.OnDialog(L"Print Setup", [&setupSeen](DialogDriver& setup) {
        setupSeen = true;
        setup.Press(IDCANCEL);
    });
    bool stillOpen = false;
    RunPageSetup([&stillOpen](DialogDriver& sheet) {
        ShowPage(sheet, 1);
        TypeInSpinEdit(sheet, IDC_PS_RIGHT, L"3");
        sheet.Press(ID_FILE_PRINT_SETUP);
        stillOpen = IsWindow(sheet.Dialog()) != FALSE;
        sheet.Press(IDCANCEL);
    });
    EXPECT_TRUE(setupSeen);
    EXPECT_TRUE(stillOpen);
    // Options saved the page first.
    EXPECT_EQ(settings->GetRightMargin(), 300.0);
}

// The printer setup behind Options... starts from the workspace's orientation, whatever the
// printer was left at, and what is chosen there becomes the page setup's.
TEST_F(PageSetupTest, OptionsStartsFromTheWorkspacesOrientationAndKeepsTheChoice) {
    for (const int landscape : {1, 0}) {
        settings->SetLandscape(landscape);
        bool offered = false;
        scripts.OnDialog(L"Print Setup", [&](DialogDriver& setup) {
            offered = setup.IsChecked(rad6);
            setup.Check(rad5, landscape != 0);
            setup.Check(rad6, landscape == 0);
            setup.Press(IDOK);
        });
        RunPageSetup([](DialogDriver& sheet) {
            sheet.Press(ID_FILE_PRINT_SETUP);
            sheet.Press(IDCANCEL);
        });
        EXPECT_EQ(offered, landscape != 0) << landscape;
        EXPECT_EQ(settings->GetLandscape(), landscape != 0 ? 0 : 1) << landscape;
    }
}

} // namespace
