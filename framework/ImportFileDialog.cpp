#include "framework/ImportFileDialog.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CVNImportFileDialog, CFileDialog)

CVNImportFileDialog::CVNImportFileDialog(const CRXFormatInfo* formats, LONG mask, LONG defaultKind,
                                         const char* defaultExtension, bool showPreview,
                                         const wchar_t* title, bool multipleSelection, CWnd* parent)
    : CVNImportFileDialog(BuildImportFilter(formats, mask, defaultKind, defaultExtension), title,
                          multipleSelection, parent) {
    // The preview pane needs a picture source for files, which nothing supplies here; the
    // dialog then shows no pane.
    static_cast<void>(showPreview);
}

CVNImportFileDialog::CVNImportFileDialog(const ImportFilter& filter, const wchar_t* title,
                                         bool multipleSelection, CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr, kFlags | (multipleSelection ? OFN_ALLOWMULTISELECT : 0),
                  filter.text, parent) {
    m_ofn.nFilterIndex = static_cast<DWORD>(filter.preselected);
    if (multipleSelection) {
        m_ofn.lpstrFile = m_selection;
        m_ofn.nMaxFile = kMultipleSelectionBuffer;
    }
    if (title) {
        m_title = title;
        m_ofn.lpstrTitle = m_title;
    }
}

int CVNImportFileDialog::GetSelectedPaths(std::vector<CString>& paths) const {
    paths.clear();
    for (POSITION pos = GetStartPosition(); pos;)
        paths.push_back(GetNextPathName(pos));
    return static_cast<int>(paths.size());
}
