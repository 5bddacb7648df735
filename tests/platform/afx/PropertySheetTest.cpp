// Property sheets as their user works them: pages made when first shown, a page that will
// not let go while a value is wrong, OK and Apply asking the pages that exist, Cancel, the
// wizard's buttons, and pages added and removed.

#include "AfxFixture.h"
#include "resources/resource.h"

#include "platform/afx/DataExchange.h"
#include "platform/afx/PropertySheet.h"
#include "platform/afx/TabCtrl.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"

#include <string>
#include <vector>

namespace platform::afx::testing {
namespace {

// Pages append to this one list from inside their overrides, so it records the order in which the
// sheet called them, and the tests compare it whole. It outlives a single test, which is why the
// fixture's constructor empties it.
std::vector<std::string> g_events;

class GeneralPage : public CPropertyPage {
public:
    GeneralPage() : CPropertyPage(IDD_PAGE_GENERAL) {}
    CString m_name = L"Plan";
    BOOL OnSetActive() override {
        g_events.emplace_back("general active");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override {
        g_events.emplace_back("general apply");
        return CPropertyPage::OnApply();
    }
    // Cancel writes nothing back into m_name here; the override just leaves a trace that the page
    // was told.
    void OnReset() override { g_events.emplace_back("general reset"); }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_name); }
};

class LimitsPage : public CPropertyPage {
public:
    LimitsPage() : CPropertyPage(IDD_PAGE_LIMITS) {}
    int m_limit = 10;
    int m_strict = 0;
    BOOL refuseApply = FALSE;
    BOOL OnSetActive() override {
        g_events.emplace_back("limits active");
        return CPropertyPage::OnSetActive();
    }
    // The entry is logged before the answer is given, so a refused apply still shows in g_events.
    BOOL OnApply() override {
        g_events.emplace_back("limits apply");
        return !refuseApply;
    }

protected:
    // The order matters while saving: DDX_Text first moves the typed number into m_limit, and the
    // range check then looks at that member. Checked before the transfer, a typed 500 would pass
    // on the strength of the old 10.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_LIMIT, m_limit);
        DDV_MinMaxInt(pDX, m_limit, 1, 100);
        DDX_Check(pDX, IDC_STRICT, m_strict);
    }
};

class LastPage : public CPropertyPage {
public:
    LastPage() : CPropertyPage(IDD_PAGE_LAST) {}
    BOOL allowFinish = TRUE;
    BOOL OnSetActive() override {
        // The page asks for its buttons at each activation. Leaving out PSWIZB_NEXT is what hides
        // Next, and PSWIZB_FINISH brings Finish in its place.
        GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnWizardFinish() override {
        g_events.emplace_back("finish");
        return allowFinish;
    }
};

// The sheet is handed the addresses of the fixture's own pages, so it is declared after them:
// members are destroyed in reverse order, and the sheet goes while general and limits still exist.
class PropertySheetTest : public AfxTest {
protected:
    PropertySheetTest() {
        g_events.clear();
        // The order of these calls gives the page numbers used below: general is 0, limits is 1.
        sheet.AddPage(&general);
        sheet.AddPage(&limits);
    }

    // The page's child window with the id.
    static HWND Item(CPropertyPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }

    CWinApp app{L"Sheets"};
    GeneralPage general;
    LimitsPage limits;
    CPropertySheet sheet{L"Plan Properties"};
};

TEST_F(PropertySheetTest, OkAppliesOnlyThePagesThatWereShown) {
    bool limitsMadeAtFirst = true;
    std::wstring firstTab;
    // The script has to be in place before DoModal, which does not return until the dialog has
    // closed. The checks inside it run while the sheet is open.
    scripts.OnDialog(L"Plan Properties", [&](DialogDriver& d) {
        limitsMadeAtFirst = limits.m_hWnd != nullptr;
        ASSERT_NE(general.m_hWnd, nullptr);
        EXPECT_EQ(::GetParent(general.m_hWnd), d.Dialog());
        EXPECT_TRUE(::IsWindowVisible(general.m_hWnd));
        EXPECT_EQ(harness.Text(Item(general, IDC_NAME)), L"Plan");
        ::SetWindowTextW(Item(general, IDC_NAME), L"Bridge");
        d.Press(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The flag started as true, so this also fails if the script never ran.
    EXPECT_FALSE(limitsMadeAtFirst);
    EXPECT_EQ(general.m_name, L"Bridge");
    // The limits page was not shown, so it is neither activated nor asked to apply.
    EXPECT_EQ(g_events, (std::vector<std::string>{"general active", "general apply"}));
    // The page's window goes with the sheet, while the page object and its m_name live on.
    EXPECT_EQ(general.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, AClickOnAPageReachesItsControlNotTheTabsBelow) {
    HWND clicked = nullptr;
    scripts.OnDialog(L"Plan Properties", [&](DialogDriver& d) {
        HWND name = Item(general, IDC_NAME);
        ::SetFocus(d.Item(IDOK));
        // The focus was put on OK first, so finding it on the edit field afterwards shows that the
        // click arrived there. The point lies three pixels inside the field and is turned into
        // screen coordinates.
        harness.Click(Harness::ScreenPoint(name, POINT{3, 3}));
        RunPending();
        clicked = ::GetFocus();
        EXPECT_EQ(clicked, name);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_NE(clicked, nullptr);
}

TEST_F(PropertySheetTest, APageWithAWrongValueKeepsTheFocusUntilItIsPutRight) {
    scripts.OnDialog(L"Plan Properties", [&](DialogDriver& d) {
        // Clicking the second tab shows the second page.
        CRect tab;
        // The rectangle is relative to the tab control, so its centre is converted from that
        // window before the click.
        sheet.GetTabControl()->GetItemRect(1, &tab);
        harness.Click(Harness::ScreenPoint(sheet.GetTabControl()->m_hWnd, tab.CenterPoint()));
        RunPending();
        ASSERT_EQ(sheet.GetActivePage(), &limits);
        EXPECT_FALSE(::IsWindowVisible(general.m_hWnd));
        ::SetWindowTextW(Item(limits, IDC_LIMIT), L"500");
        // Ctrl+PageUp asks to go back; the page says no.
        ::SetFocus(Item(limits, IDC_LIMIT));
        // 500 lies outside 1 to 100, so the exchange fails, the message box appears and the sheet
        // stays on this page. After the text becomes 50 the same key gets through.
        harness.Key(VK_PRIOR, kCtrl);
        RunPending();
        EXPECT_EQ(sheet.GetActivePage(), &limits);
        ::SetWindowTextW(Item(limits, IDC_LIMIT), L"50");
        harness.Key(VK_PRIOR, kCtrl);
        RunPending();
        EXPECT_EQ(sheet.GetActivePage(), &general);
        d.Press(IDOK);
    });
    // The box opens inside DoModal, so its answer must be queued beforehand. One is enough, since
    // a single attempt to leave fails.
    scripts.AnswerMessageBoxes({IDOK});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Please enter an integer between 1 and 100.");
    EXPECT_EQ(limits.m_limit, 50);
    // The refused move adds no entry: general is activated once at the start and once on the way
    // back. OK then asks both pages, as both have been shown by now.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"general active", "limits active", "general active",
                                        "general apply", "limits apply"}));
}

TEST_F(PropertySheetTest, ApplyFollowsChangesAndARefusalKeepsTheSheetOpen) {
    limits.refuseApply = TRUE;
    // Choosing the page before DoModal makes limits the first one shown. The general page then
    // never gets a window, and none of its events appear in the list below.
    sheet.SetActivePage(1);
    scripts.OnDialog(L"Plan Properties", [&](DialogDriver& d) {
        EXPECT_EQ(general.m_hWnd, nullptr);
        HWND apply = d.Item(ID_APPLY_NOW);
        EXPECT_FALSE(::IsWindowEnabled(apply));
        limits.SetModified();
        EXPECT_TRUE(::IsWindowEnabled(apply));
        // OnApply returns FALSE here, so OK neither closes the sheet nor ends DoModal.
        d.Press(IDOK);
        EXPECT_TRUE(::IsWindowVisible(d.Dialog()));
        limits.refuseApply = FALSE;
        d.Press(ID_APPLY_NOW);
        EXPECT_FALSE(::IsWindowEnabled(apply));
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The two applies are the refused OK and the accepted Apply. Cancel adds nothing because
    // LimitsPage does not override OnReset.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"limits active", "limits apply", "limits apply"}));
}

TEST_F(PropertySheetTest, CancelResetsThePagesAndKeepsTheirData) {
    scripts.OnDialog(L"Plan Properties", [&](DialogDriver&) {
        ::SetWindowTextW(Item(general, IDC_NAME), L"Changed");
        harness.Key(VK_ESCAPE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The typed "Changed" was in the control alone; without a saving exchange the member keeps its
    // old value.
    EXPECT_EQ(general.m_name, L"Plan");
    EXPECT_EQ(g_events, (std::vector<std::string>{"general active", "general reset"}));
}

TEST_F(PropertySheetTest, PagesComeAndGoWhileTheSheetIsOpen) {
    LastPage last;
    scripts.OnDialog(L"Plan Properties", [&](DialogDriver& d) {
        sheet.AddPage(&last);
        EXPECT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 3);
        sheet.SetActivePage(&last);
        // The removed page stands before the active one, so last moves from index 2 to 1 and must
        // stay active all the same.
        sheet.RemovePage(&general);
        EXPECT_EQ(general.m_hWnd, nullptr);
        EXPECT_EQ(sheet.GetActivePage(), &last);
        // This time the active page itself goes, and the sheet has to move on to the one that is
        // left.
        sheet.RemovePage(&last);
        EXPECT_EQ(sheet.GetActivePage(), &limits);
        EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 1);
        d.Press(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetPageCount(), 1);
}

TEST_F(PropertySheetTest, AWizardMovesWithBackAndNextAndEndsWithFinish) {
    LastPage last;
    sheet.AddPage(&last);
    // The mode is set before DoModal, and the sheet is then built without a tab control.
    sheet.SetWizardMode();
    scripts.OnDialog(L"Plan Properties", [&](DialogDriver& d) {
        EXPECT_EQ(sheet.GetTabControl(), nullptr);
        EXPECT_FALSE(::IsWindowVisible(d.Item(ID_WIZFINISH)));
        d.Press(ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &limits);
        d.Press(ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), &last);
        EXPECT_TRUE(::IsWindowVisible(d.Item(ID_WIZFINISH)));
        EXPECT_FALSE(::IsWindowVisible(d.Item(ID_WIZNEXT)));
        // A FALSE from OnWizardFinish holds the wizard open, just as a refused OnApply does for
        // OK.
        last.allowFinish = FALSE;
        d.Press(ID_WIZFINISH);
        EXPECT_TRUE(::IsWindowVisible(d.Dialog()));
        d.Press(ID_WIZBACK);
        EXPECT_EQ(sheet.GetActivePage(), &limits);
        // The buttons are the pages' to set.
        EXPECT_FALSE(::IsWindowVisible(d.Item(ID_WIZNEXT)));
        // LimitsPage sets no buttons, so those of the last page are still in force after Back.
        // Next has to be brought back by hand before it can be pressed.
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        d.Press(ID_WIZNEXT);
        last.allowFinish = TRUE;
        d.Press(ID_WIZFINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // LastPage logs its finish but not its activation, so "finish" follows "limits active"
    // directly. The second "limits active" comes from Back.
    EXPECT_EQ(g_events, (std::vector<std::string>{"general active", "limits active", "finish",
                                                  "limits active", "finish"}));
}

} // namespace
} // namespace platform::afx::testing
