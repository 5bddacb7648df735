/*
 * Edits the caller's record in place: OnInitDialog binds the controls to their windows, fills the
 * lists and has ShowRecord copy the record in, and OnOK copies the controls back. The record is
 * held by reference, so it must outlive the dialog, and the dialog writes to it only in OnOK. The
 * lists and the record share plain positions, so the order in which entries are added is part of
 * the data's meaning.
 */
#include "dialogs/KTResourceEditDlg.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogText.h"

#include "grid/KTResourceDlgData.h"
#include "grid/KTResourceViewController.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CKTResourceEditDlg, CVNDialog)

BEGIN_MESSAGE_MAP(CKTResourceEditDlg, CVNDialog)
ON_CBN_SELCHANGE(IDC_RESOURCE_TYPE, &CKTResourceEditDlg::OnTypeChanged)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Position of the worker entry in the type list, where material is 0; the record's type is used as
// that same position.
constexpr int kWorker = 1;

std::wstring ReadText(CVNControl& control) {
    CString text;
    control.GetText(text);
    return std::wstring(static_cast<const wchar_t*>(text));
}

} // namespace

// Without a controller the cost editor gets no format manager.
CKTResourceEditDlg::CKTResourceEditDlg(CKTResourceViewController* controller,
                                       CKTResourceDlgData& record, CWnd* parent)
    : CVNDialog(IDD_RESOURCE, parent), m_record(record),
      m_cost(controller != nullptr ? controller->GetFormatManager() : nullptr) {}

BOOL CKTResourceEditDlg::OnInitDialog() {
    CVNDialog::OnInitDialog();
    m_name.Attach(GetDlgItemHwnd(this, IDC_NAME));
    m_email.Attach(GetDlgItemHwnd(this, IDC_RESOURCE_EMAIL));
    m_note.Attach(GetDlgItemHwnd(this, IDC_RESOURCE_NOTE));
    m_cost.Attach(GetDlgItemHwnd(this, IDC_RESOURCE_COST));
    m_type.Attach(GetDlgItemHwnd(this, IDC_RESOURCE_TYPE));
    m_accrual.Attach(GetDlgItemHwnd(this, IDC_RESOURCE_ACCRUAL));
    m_unit.Attach(GetDlgItemHwnd(this, IDC_RESOURCE_UNIT));
    for (const unsigned id : {IDS_MATERIAL, IDS_WORKER})
        m_type.AddString(CString(LoadDialogText(id).c_str()));
    for (const wchar_t* accrual : {L"Start", L"Prorated", L"Finish"})
        m_accrual.AddString(accrual);
    for (const wchar_t* unit : {L"hour", L"day", L"week", L"month"})
        m_unit.AddString(unit);
    m_unit.SetCurSel(1);
    ShowRecord();
    return TRUE;
}

void CKTResourceEditDlg::ShowRecord() {
    m_name.SetText(m_record.name.c_str());
    m_email.SetText(m_record.email.c_str());
    m_note.SetText(m_record.note.c_str());
    m_type.SetCurSel(m_record.type);
    m_accrual.SetCurSel(m_record.costAccrual);
    m_cost.SetCostValue(m_record.standardRate);
    // Units count from 1 in the record and from 0 in the list: a rateUnit of 2 selects position 1,
    // the day, and OnOK adds the 1 back.
    m_unit.SetCurSel(m_record.rateUnit - 1);
    EnableUnit();
}

void CKTResourceEditDlg::EnableUnit() {
    m_unit.Enable(m_type.GetCurSel() == kWorker);
}

void CKTResourceEditDlg::OnTypeChanged() {
    EnableUnit();
}

void CKTResourceEditDlg::OnOK() {
    // The typed cost is read and shown again before it is taken.
    m_cost.Commit();
    m_record.standardRate = m_cost.GetCostValue();
    m_record.costAccrual = m_accrual.GetCurSel();
    m_record.type = m_type.GetCurSel();
    m_record.email = ReadText(m_email);
    m_record.name = ReadText(m_name);
    m_record.note = ReadText(m_note);
    m_record.rateUnit = m_unit.GetCurSel() + 1;
    CVNDialog::OnOK();
}

void CKTResourceEditDlg::OnDestroy() {
    // The controls let go of their windows while these still exist, before the base class handles
    // the destruction.
    for (CVNControl* control : std::initializer_list<CVNControl*>{
             &m_name, &m_email, &m_note, &m_cost, &m_type, &m_accrual, &m_unit})
        control->Detach();
    CVNDialog::OnDestroy();
}
