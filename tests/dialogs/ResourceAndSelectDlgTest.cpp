// The resource dialog's record and cost as its user types them, and the select-project
// dialog's choice.

#include "DialogFixture.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTResourceEditDlg.h"
#include "dialogs/KTSelectProjectDlg.h"

#include "grid/KTResourceDlgData.h"
#include "grid/KTResourceViewController.h"

#include "platform/user/DialogTypes.h"

namespace {

class ResourceDlgTest : public DialogTest {
protected:
    ResourceDlgTest() : controller(document.GetUndoManager()) {
        controller.SetFormatManager(document.GetFormatManager());
    }
    // The cost's edit box inside the spin edit that took over the placeholder.
    static HWND CostEdit(const DialogDriver& dialog) {
        // The spin edit stands under the placeholder's id and the edit box is its first child
        // window.
        return GetWindow(dialog.Item(IDC_RESOURCE_COST), GW_CHILD);
    }
    static std::wstring TextOf(HWND window) {
        wchar_t text[128] = {};
        GetWindowTextW(window, text, 128);
        return text;
    }

    // A member of the derived fixture, so it is destroyed before the document whose managers it
    // was given.
    CKTResourceViewController controller;
};

TEST_F(ResourceDlgTest, TheCostIsReadShownAndStoredByTheCostRules) {
    struct Case {
        const wchar_t* typed;
        double stored;
        const wchar_t* shown;
    } cases[] = {
        {L"-5", 0.0, L"0.00 $"},  {L".5", 0.5, L"0.50 $"},   {L"$ 12.5", 12.5, L"12.50 $"},
        {L"abc", 7.0, L"7.00 $"}, {L"1e308", 1e12, nullptr},
    };
    // Each record starts at 7. A negative cost becomes 0, a currency sign is skipped, text that is
    // no number keeps the 7, and 1e308 is cut to 1e12, whose display is not compared.
    for (const Case& c : cases) {
        CKTResourceDlgData record;
        record.standardRate = 7.0;
        std::wstring shownBeforeOk;
        scripts.OnDialog(L"Resource", [&](DialogDriver& dialog) {
            SetFocus(CostEdit(dialog));
            SetWindowTextW(CostEdit(dialog), c.typed);
            // Taking the focus away makes the cost box read and reformat its text, so what is
            // shown can be checked before OK stores it.
            SetFocus(dialog.Item(IDC_NAME));
            dialog.Deliver();
            shownBeforeOk = TextOf(CostEdit(dialog));
            dialog.Press(IDOK);
        });
        CKTResourceEditDlg dialog(&controller, record);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(record.standardRate, c.stored) << c.typed;
        if (c.shown != nullptr) {
            EXPECT_EQ(shownBeforeOk, c.shown) << c.typed;
        }
    }
}

TEST_F(ResourceDlgTest, MaterialDisablesTheUnitAndTheRecordPassesThroughOrStays) {
    CKTResourceDlgData record;
    record.name = L"Ann";
    record.type = 1;
    record.costAccrual = 2;
    record.rateUnit = 3;
    scripts.OnDialog(L"Resource", [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_NAME), L"Ann");
        EXPECT_TRUE(IsWindowEnabled(dialog.Item(IDC_RESOURCE_UNIT)));
        // The accrual has no visible control, yet its value 2 must come back unchanged in the
        // record after OK.
        EXPECT_FALSE(IsWindowVisible(dialog.Item(IDC_RESOURCE_ACCRUAL)));
        SendMessageW(dialog.Item(IDC_RESOURCE_TYPE), CB_SETCURSEL, 0, 0);
        // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a
        // user's choice would cause is sent by hand; the unit box is disabled in response to it.
        SendMessageW(dialog.Dialog(), WM_COMMAND, MAKEWPARAM(IDC_RESOURCE_TYPE, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(dialog.Item(IDC_RESOURCE_TYPE)));
        EXPECT_FALSE(IsWindowEnabled(dialog.Item(IDC_RESOURCE_UNIT)));
        dialog.SetText(IDC_NAME, L"Steel");
        dialog.Press(IDOK);
    });
    CKTResourceEditDlg dialog(&controller, record);
    dialog.DoModal();
    EXPECT_EQ(record.name, L"Steel");
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.costAccrual, 2);
    // Disabling the unit box must not clear the unit: the record keeps 3 although the type went
    // from 1 to 0.
    EXPECT_EQ(record.rateUnit, 3);

    scripts.OnDialog(L"Resource", [&](DialogDriver& dialog) {
        dialog.SetText(IDC_NAME, L"Iron");
        dialog.Press(IDCANCEL);
    });
    CKTResourceEditDlg cancelled(&controller, record);
    cancelled.DoModal();
    // Cancel drops the typed Iron, so the record still holds what the first dialog stored.
    EXPECT_EQ(record.name, L"Steel");
}

TEST_F(DialogTest, SelectProjectOffersTheEntriesAndTheSubtaskOnlyWithASelectedTask) {
    struct Case {
        std::vector<std::pair<std::wstring, int>> offered;
        bool subtaskAllowed;
        int chosen;
        bool asSubtask;
    } cases[] = {
        {{}, true, -1, false},
        {{{L"Alpha", 7}, {L"Beta", 9}}, false, 7, false},
        {{{L"Alpha", 7}, {L"Beta", 9}}, true, 9, true},
    };
    // With no entries OK still closes the dialog and the chosen id is -1. In the second case the
    // script touches nothing and the first entry, id 7, is taken. In the third it selects index 1,
    // which is Beta with id 9, and checks the subtask box.
    for (const Case& c : cases) {
        scripts.OnDialog(L"Select Project", [&](DialogDriver& dialog) {
            EXPECT_EQ(IsWindowEnabled(dialog.Item(IDC_AS_SUBTASK)) != FALSE, c.subtaskAllowed);
            EXPECT_FALSE(dialog.IsChecked(IDC_AS_SUBTASK));
            if (c.subtaskAllowed && !c.offered.empty()) {
                SendMessageW(dialog.Item(IDC_SELECT_PROJECT), CB_SETCURSEL, 1, 0);
                dialog.Check(IDC_AS_SUBTASK);
            }
            dialog.Press(IDOK);
        });
        CKTSelectProjectDlg dialog;
        for (const auto& [name, id] : c.offered)
            dialog.AddProject(name, id);
        // Has to come before DoModal, because the script looks at the check box's state as soon as
        // the dialog is up.
        dialog.SetSubtaskAllowed(c.subtaskAllowed);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetChosenProjectId(), c.chosen);
        EXPECT_EQ(dialog.IsInsertAsSubtask(), c.asSubtask);
    }
}

} // namespace
