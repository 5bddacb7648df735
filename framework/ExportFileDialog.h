#pragma once
// The save-as and export dialog: its filters come from the format list, and the file name's
// extension follows the chosen type.

#include "framework/FileDialogFilter.h"

#include "platform/afx/FileDialog.h"

class CVNExportFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(CVNExportFileDialog)

public:
    static constexpr DWORD kFlags = 0x280006;
    // The file dialog's name box.
    static constexpr int kFileNameBox = 0x480;

    CVNExportFileDialog(const CRXFormatInfo* formats, LONG mask, const wchar_t* proposedPath,
                        const char* defaultExtension, LONG preferredKinds, const wchar_t* title,
                        CWnd* parent = nullptr);

    const CRXFormatInfo* GetChosenFormat() const { return m_filter.chosen; }
    int GetPreselectedFilter() const { return static_cast<int>(m_ofn.nFilterIndex); }

    BOOL OnInitDialog() override;
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;

private:
    CVNExportFileDialog(ExportFilter filter, const wchar_t* proposedPath,
                        const char* defaultExtension, const wchar_t* title, CWnd* parent);

    ExportFilter m_filter;
    CString m_folder;
    CString m_defaultExtension;
    CString m_title;
};
