/*
 * Shows the task's note in an edit control and stores its text back when the sheet is confirmed;
 * without a data object neither transfer does anything.
 */
#include "dialogs/KTTaskNotePage.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTTaskDlgDataObject.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CKTTaskNotePage, CKTTaskInfoDlgPage)

BEGIN_MESSAGE_MAP(CKTTaskNotePage, CKTTaskInfoDlgPage)
ON_EN_SETFOCUS(IDC_TASK_NOTE, &CKTTaskNotePage::OnNoteFocus)
END_MESSAGE_MAP()

CKTTaskNotePage::CKTTaskNotePage() : CKTTaskInfoDlgPage(IDD_TASK_NOTES) {}

BOOL CKTTaskNotePage::OnInitDialog() {
    // Attached first, because the base call runs DataToControls, which writes the note into this
    // control.
    m_note.Attach(GetDlgItemHwnd(this, IDC_TASK_NOTE));
    return CKTTaskInfoDlgPage::OnInitDialog();
}

void CKTTaskNotePage::DataToControls() {
    if (CKTTaskDlgDataObject* data = Data())
        m_note.SetText(CString(data->GetNote().c_str()));
}

void CKTTaskNotePage::ControlsToData() {
    CKTTaskDlgDataObject* data = Data();
    if (data == nullptr)
        return;
    CString text;
    m_note.GetText(text);
    data->SetNote(std::wstring(static_cast<const wchar_t*>(text)));
}

void CKTTaskNotePage::OnNoteFocus() {
    CString text;
    m_note.GetText(text);
    // For an edit control, a start of -1 means removing the current selection.
    m_note.SetSel(-1, text.GetLength());
}
