#pragma once
// The open and import dialog: its filters come from the format list (with a combined entry of
// all supported formats when the mask asks for one), optionally several files at once.

#include "framework/FileDialogFilter.h"

#include "platform/afx/FileDialog.h"

#include <vector>

class CVNImportFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(CVNImportFileDialog)

public:
    static constexpr DWORD kFlags = 0x281006;
    static constexpr int kMultipleSelectionBuffer = 3000;

    CVNImportFileDialog(const CRXFormatInfo* formats, LONG mask, LONG defaultKind,
                        const char* defaultExtension, bool showPreview, const wchar_t* title,
                        bool multipleSelection, CWnd* parent = nullptr);

    // Every chosen path in order; answers their count.
    int GetSelectedPaths(std::vector<CString>& paths) const;
    int GetPreselectedFilter() const { return static_cast<int>(m_ofn.nFilterIndex); }

private:
    CVNImportFileDialog(const ImportFilter& filter, const wchar_t* title, bool multipleSelection,
                        CWnd* parent);

    CString m_title;
    wchar_t m_selection[kMultipleSelectionBuffer] = {};
};
