/*
 * Shows report groups and their reports as a two-level tree, and turns the selected item into a
 * picture, a description and a chosen report number. Tree items carry user data that leads back to
 * the data object: a report by its number, a group by its index. DataToControls builds the tree,
 * selection changes refresh the details through ShowSelected, and ControlsToData hands the chosen
 * number back. The tree's items and the picture's subclassing are released in OnDestroy, before
 * the base class handles the message.
 */
#include "dialogs/KTReportListDlg.h"

#include "dialogs/KTReportListDlgDataObject.h"
#include "dialogs/ReportDialogsRes.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/DialogApi.h"

IMPLEMENT_DYNAMIC(CKTReportListDlg, CKTBaseDlg)

BEGIN_MESSAGE_MAP(CKTReportListDlg, CKTBaseDlg)
ON_BN_CLICKED(IDC_REPORT_GENERATE, &CKTReportListDlg::OnGenerate)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_REPORT_TREE, &CKTReportListDlg::OnSelectionChanged)
ON_NOTIFY(TVN_BEGINLABELEDITW, IDC_REPORT_TREE, &CKTReportListDlg::OnBeginLabelEdit)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKTReportListDlg::CKTReportListDlg(CWnd* parent) : CKTBaseDlg(IDD_REPORT_LIST, parent) {}

void CKTReportListDlg::AttachControls() {
    m_tree.Attach(GetDlgItemHwnd(this, IDC_REPORT_TREE));
    m_generate.Attach(GetDlgItemHwnd(this, IDC_REPORT_GENERATE));
    // The result is remembered because ShowSelected and OnDestroy may touch the picture only when
    // it was really subclassed.
    m_pictureBound = m_picture.SubclassDlgItem(IDC_REPORT_PICTURE, this);
    m_generate.Enable(false);
    m_picture.SetBackColor(RGB(0, 0, 0));
}

void CKTReportListDlg::DetachControls() {
    m_tree.Detach();
    m_generate.Detach();
}

void CKTReportListDlg::OnDestroy() {
    // The tree frees each item's data with the item.
    m_tree.DeleteAllItems();
    if (m_pictureBound)
        m_picture.Unsubclass();
    m_pictureBound = false;
    CKTBaseDlg::OnDestroy();
}

void CKTReportListDlg::DataToControls() {
    auto* data = static_cast<CKTReportListDlgDataObject*>(GetDataObject());
    if (data == nullptr || m_tree.GetImp() == nullptr)
        return;
    // Old items go first, so a repeated call rebuilds the tree instead of appending to it.
    m_tree.DeleteAllItems();
    HTREEITEM previousGroup = nullptr;
    const auto& groups = data->GetGroups();
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        // Each item goes after its previous sibling, so the tree keeps the manager's order.
        HTREEITEM groupItem =
            m_tree.InsertItem(CString(groups[g]->GetName().c_str()), TVI_ROOT, previousGroup);
        // The data is set before the item is selected, because the selection notification leads to
        // ShowSelected, which reads it.
        m_tree.SetItemData(groupItem, new CKTTreeItemUD(0, g));
        // Groups are selected in turn, so the last one stays selected: with three groups, the
        // third is shown after loading and "Generate..." is disabled.
        m_tree.SelectItem(groupItem);
        HTREEITEM previousReport = nullptr;
        for (const auto& report : groups[g]->GetReports()) {
            previousReport =
                m_tree.InsertItem(CString(report->GetName().c_str()), groupItem, previousReport);
            m_tree.SetItemData(previousReport, new CKTTreeItemUD(report->GetNumber(), -1));
        }
        m_tree.Expand(groupItem, TVE_EXPAND);
        previousGroup = groupItem;
    }
    ShowSelected();
}

void CKTReportListDlg::ControlsToData() {
    auto* data = static_cast<CKTReportListDlgDataObject*>(GetDataObject());
    const CKTTreeItemUD* selected = SelectedData();
    if (data == nullptr || selected == nullptr)
        return;
    // For a group this stores 0, which the controller takes as nothing to run.
    data->SetSelectedNumber(selected->GetNumber());
    // SetSelectedNumber raises no flag itself, so the change is marked here, even when the same
    // report is chosen again.
    data->SetChanged();
}

// A selected group passes too; the refusal is for a tree with no usable selection.
bool CKTReportListDlg::Validate(std::wstring& error) {
    if (SelectedData() != nullptr)
        return true;
    error = L"Your can selected report!";
    return false;
}

CKTTreeItemUD* CKTReportListDlg::SelectedData() {
    if (m_tree.GetImp() == nullptr)
        return nullptr;
    HTREEITEM item = m_tree.GetSelectedItem();
    return item != nullptr ? dynamic_cast<CKTTreeItemUD*>(m_tree.GetItemData(item)) : nullptr;
}

void CKTReportListDlg::ShowSelected() {
    auto* data = static_cast<CKTReportListDlgDataObject*>(GetDataObject());
    const CKTTreeItemUD* selected = SelectedData();
    if (data == nullptr || selected == nullptr)
        return;
    // The button is set before the entry is looked up, so it matches the selection even when no
    // entry is found and the old picture and description stay.
    m_generate.Enable(selected->IsReport());
    const CKTReportObjectItem* entry = nullptr;
    if (selected->IsReport())
        entry = data->FindReport(selected->GetNumber());
    else
        entry = data->GetGroup(selected->GetGroupIndex());
    if (entry == nullptr)
        return;
    if (m_pictureBound) {
        m_picture.LoadImage(static_cast<UINT>(entry->GetBitmapId()));
        m_picture.Invalidate();
    }
    SetDlgItemTextW(GetSafeHwnd(), IDC_REPORT_DESCRIPTION, entry->GetDescription().c_str());
}

void CKTReportListDlg::OnGenerate() {
    Commit();
}

void CKTReportListDlg::OnSelectionChanged(NMHDR*, LRESULT* result) {
    ShowSelected();
    *result = 0;
}

// The edit is cancelled, and the nonzero result tells the tree control not to start it, so the
// names cannot be changed in place.
void CKTReportListDlg::OnBeginLabelEdit(NMHDR*, LRESULT* result) {
    m_tree.EndEditLabel(true);
    *result = 1;
}
