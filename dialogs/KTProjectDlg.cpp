/*
 * Moves the project's name, dates, author and company between the data object and the dialog's
 * controls. Controls are attached to their windows first; DataToControls then fills them and
 * ControlsToData reads them back. Both do nothing while no data object is joined. The static casts
 * rely on that object being a CKTProjectDlgDataObject.
 */
#include "dialogs/KTProjectDlg.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogDates.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTProjectDlgDataObject.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CKTProjectDlg, CKTBaseDlg)

BEGIN_MESSAGE_MAP(CKTProjectDlg, CKTBaseDlg)
ON_NOTIFY(DTN_USERSTRINGW, IDC_START_DATE, &CKTProjectDlg::OnDateTyped)
ON_NOTIFY(DTN_USERSTRINGW, IDC_FINISH_DATE, &CKTProjectDlg::OnDateTyped)
END_MESSAGE_MAP()

namespace {

CString ToText(const std::wstring& text) {
    return CString(text.c_str());
}

// GetText fills a CString, so the text is copied into a std::wstring for the data object.
std::wstring ReadText(CVNEditControl& edit) {
    CString text;
    edit.GetText(text);
    return std::wstring(static_cast<const wchar_t*>(text));
}

} // namespace

CKTProjectDlg::CKTProjectDlg(CWnd* parent) : CKTBaseDlg(IDD_PROJECT, parent) {}

void CKTProjectDlg::AttachControls() {
    m_name.Attach(GetDlgItemHwnd(this, IDC_NAME));
    m_startDate.Attach(GetDlgItemHwnd(this, IDC_START_DATE));
    m_finishDate.Attach(GetDlgItemHwnd(this, IDC_FINISH_DATE));
    m_author.Attach(GetDlgItemHwnd(this, IDC_AUTHOR));
    m_company.Attach(GetDlgItemHwnd(this, IDC_COMPANY));
    // The finish date is shown but cannot be edited; ControlsToData still stores the picker's
    // value with the other fields.
    m_finishDate.Enable(false);
    m_name.SetFocus();
}

void CKTProjectDlg::DetachControls() {
    m_name.Detach();
    m_startDate.Detach();
    m_finishDate.Detach();
    m_author.Detach();
    m_company.Detach();
}

void CKTProjectDlg::DataToControls() {
    auto* data = static_cast<CKTProjectDlgDataObject*>(GetDataObject());
    if (data == nullptr)
        return;
    m_name.SetText(ToText(data->GetName()));
    m_startDate.SetTime(data->GetStartDate());
    m_finishDate.SetTime(data->GetFinishDate());
    m_author.SetText(ToText(data->GetAuthor()));
    m_company.SetText(ToText(data->GetCompany()));
}

void CKTProjectDlg::ControlsToData() {
    auto* data = static_cast<CKTProjectDlgDataObject*>(GetDataObject());
    if (data == nullptr)
        return;
    data->SetAuthor(ReadText(m_author));
    data->SetCompany(ReadText(m_company));
    data->SetName(ReadText(m_name));
    data->SetFinishDate(m_finishDate.GetTime());
    data->SetStartDate(m_startDate.GetTime());
}

// Only the name is checked, and only for being empty; no trimming is done here. On failure the
// focus goes to the name so the user can correct it. The false result is the signal, since the
// error text is itself empty if the string table lacks the id.
bool CKTProjectDlg::Validate(std::wstring& error) {
    if (!ReadText(m_name).empty())
        return true;
    error = LoadDialogText(IDS_EMPTY_PROJECT_NAME);
    m_name.SetFocus();
    return false;
}

// Serves both date pickers; the notification's header tells the helper which typed text to read
// and answer.
void CKTProjectDlg::OnDateTyped(NMHDR* header, LRESULT* result) {
    AnswerTypedPickerDate(header, result);
}
