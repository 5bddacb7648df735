/*
 * Opens files for import, with filters built from a format table and an optional preview pane. The
 * constructor prepares the dialog structure, OnInitDialog attaches the pane's controls, and
 * UpdatePreviewPane runs on each click of the check box.
 */
#include "framework/ImportFileDialog.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CVNImportFileDialog, CFileDialog)

BEGIN_MESSAGE_MAP(CVNImportFileDialog, CFileDialog)
ON_BN_CLICKED(CVNImportFileDialog::kShowPreviewId, &CVNImportFileDialog::UpdatePreviewPane)
END_MESSAGE_MAP()

CVNImportFileDialog::CVNImportFileDialog(const CRXFormatInfo* formats, LONG mask, LONG defaultKind,
                                         const char* defaultExtension, bool showPreview,
                                         const wchar_t* title, bool multipleSelection, CWnd* parent)
    : CVNImportFileDialog(BuildImportFilter(formats, mask, defaultKind, defaultExtension),
                          showPreview, title, multipleSelection, parent) {}

CVNImportFileDialog::CVNImportFileDialog(const ImportFilter& filter, bool showPreview,
                                         const wchar_t* title, bool multipleSelection, CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr, kFlags | (multipleSelection ? OFN_ALLOWMULTISELECT : 0),
                  filter.text, parent),
      m_showPreview(showPreview) {
    if (showPreview) {
        // The pane's controls come from this template, so they exist only when a preview was asked
        // for.
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.lpTemplateName = MAKEINTRESOURCEW(kPreviewTemplate);
    }
    // Windows counts filters from 1, so the preselected number must do so too.
    m_ofn.nFilterIndex = static_cast<DWORD>(filter.preselected);
    if (multipleSelection) {
        // Many paths can outgrow the base dialog's buffer, so a larger member buffer takes its
        // place.
        m_ofn.lpstrFile = m_selection;
        m_ofn.nMaxFile = kMultipleSelectionBuffer;
    }
    if (title) {
        m_title = title;
        // The structure keeps only a pointer, so it refers to the member, which lasts as long as
        // the dialog.
        m_ofn.lpstrTitle = m_title;
    }
}

int CVNImportFileDialog::GetSelectedPaths(std::vector<CString>& paths) const {
    paths.clear();
    // GetNextPathName advances the position and makes it null after the last path.
    for (POSITION pos = GetStartPosition(); pos;)
        paths.push_back(GetNextPathName(pos));
    return static_cast<int>(paths.size());
}

BOOL CVNImportFileDialog::OnInitDialog() {
    const BOOL result = CFileDialog::OnInitDialog();
    if (m_showPreview) {
        // The controls can be attached only after the base class has initialised the dialog.
        m_preview.SubclassDlgItem(kPreviewId, this);
        m_showPreviewBox.SubclassDlgItem(kShowPreviewId, this);
        m_preview.SetCallback(m_previewCallback);
        m_showPreviewBox.SetCheck(BST_CHECKED);
    }
    return result;
}

void CVNImportFileDialog::UpdatePreviewPane() {
    // The handle test skips calls made before the pane is attached.
    if (m_showPreview && m_preview.m_hWnd)
        m_preview.SetFile(GetPathName(), m_showPreviewBox.GetCheck() == BST_CHECKED, true);
}
