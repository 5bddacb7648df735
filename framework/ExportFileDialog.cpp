/*
 * Runs a save dialog whose type list and chosen format come from BuildExportFilter. The public
 * constructor builds the filter and hands it to the private one, which fills m_ofn before the
 * dialog is shown. From then on m_filter.chosen follows the type list, and the file name is fitted
 * to it when the dialog opens and when the type changes.
 */
#include "framework/ExportFileDialog.h"

#include "framework/FrameworkMessageBox.h"
#include "framework/FrameworkPaths.h"

#include "framework/RXFormatInfo.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/DialogApi.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CVNExportFileDialog, CFileDialog)

CVNExportFileDialog::CVNExportFileDialog(const CRXFormatInfo* formats, LONG mask,
                                         const wchar_t* proposedPath, const char* defaultExtension,
                                         LONG preferredKinds, const wchar_t* title, CWnd* parent)
    : CVNExportFileDialog(BuildExportFilter(formats, mask, defaultExtension, preferredKinds),
                          proposedPath, defaultExtension, title, parent) {}

// The filter comes in as a parameter because the base class is built before m_filter and needs its
// text; only then is it moved into the member.
CVNExportFileDialog::CVNExportFileDialog(ExportFilter filter, const wchar_t* proposedPath,
                                         const char* defaultExtension, const wchar_t* title,
                                         CWnd* parent)
    : CFileDialog(FALSE, nullptr,
                  proposedPath ? ExtractFileName(proposedPath, true).GetString() : nullptr, kFlags,
                  filter.text, parent),
      m_filter(std::move(filter)) {
    m_ofn.nFilterIndex = static_cast<DWORD>(m_filter.preselected);
    if (proposedPath)
        m_folder = ExtractFolderPath(proposedPath);
    // m_ofn holds bare pointers, so folder, extension and title are kept in members that live as
    // long as the dialog.
    if (!m_folder.IsEmpty())
        m_ofn.lpstrInitialDir = m_folder;
    // A given extension wins over the first one of the chosen format.
    if (defaultExtension)
        m_defaultExtension =
            CString(std::wstring(defaultExtension, defaultExtension + std::strlen(defaultExtension))
                        .c_str());
    else if (m_filter.chosen && m_filter.chosen->GetExtensions()) {
        const std::string& first = m_filter.chosen->GetExtensions()->GetExtension();
        m_defaultExtension = CString(std::wstring(first.begin(), first.end()).c_str());
    }
    if (!m_defaultExtension.IsEmpty())
        m_ofn.lpstrDefExt = m_defaultExtension;
    if (title) {
        m_title = title;
        m_ofn.lpstrTitle = m_title;
    }
}

BOOL CVNExportFileDialog::OnInitDialog() {
    const BOOL result = CFileDialog::OnInitDialog();
    CString name = GetFileName();
    if (!name.IsEmpty()) {
        // With "dxf" as the format's only extension, "plan.dwg" becomes "plan.dxf".
        FixExtension(m_filter.chosen, name, true);
        SetControlText(kFileNameBox, name);
    }
    return result;
}

void CVNExportFileDialog::OnTypeChange() {
    // A filter index of 1 gives listed[0]; 0 gives -1, which the check below turns away.
    const int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
    // An index outside the listed formats keeps the current choice.
    if (index < 0 || index >= static_cast<int>(m_filter.listed.size()))
        return;
    m_filter.chosen = m_filter.listed[static_cast<size_t>(index)];
    CString name = GetFileName();
    if (!name.IsEmpty() && FixExtension(m_filter.chosen, name, true))
        SetControlText(kFileNameBox, name);
}

BOOL CVNExportFileDialog::OnFileNameOK() {
    const CString name = GetFileName();
    if (!name.IsEmpty() && name[0] == L'.') {
        FrameworkMessageBox(L"Invalid filename!", MB_OK, nullptr, nullptr);
        // TRUE keeps the dialog open so that another name can be entered.
        return TRUE;
    }
    return FALSE;
}
