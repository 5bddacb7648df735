#pragma once
// The open and import dialog: its filters come from the format list (with a combined entry of
// all supported formats when the mask asks for one), optionally several files at once.

#include "framework/FileDialogFilter.h"
#include "framework/PreviewCtrl.h"

#include "platform/afx/Button.h"
#include "platform/afx/FileDialog.h"

#include <vector>

class CVNImportFileDialog : public CFileDialog {
    DECLARE_DYNAMIC(CVNImportFileDialog)

public:
    static constexpr DWORD kFlags = 0x281006;
    static constexpr int kMultipleSelectionBuffer = 3000;
    static constexpr UINT kPreviewTemplate = 900;
    static constexpr int kPreviewId = 9000;
    static constexpr int kShowPreviewId = 9001;

    CVNImportFileDialog(const CRXFormatInfo* formats, LONG mask, LONG defaultKind,
                        const char* defaultExtension, bool showPreview, const wchar_t* title,
                        bool multipleSelection, CWnd* parent = nullptr);

    // Every chosen path in order; answers their count.
    int GetSelectedPaths(std::vector<CString>& paths) const;
    int GetPreselectedFilter() const { return static_cast<int>(m_ofn.nFilterIndex); }
    // What makes the pictures of the preview pane; none by default.
    void SetPreviewCallback(PreviewCallback callback) { m_previewCallback = callback; }
    CVNPreviewCtrl& GetPreview() { return m_preview; }

    BOOL OnInitDialog() override;

protected:
    void OnFileNameChange() override { UpdatePreviewPane(); }
    void OnFolderChange() override { UpdatePreviewPane(); }
    void OnTypeChange() override { UpdatePreviewPane(); }
    afx_msg void UpdatePreviewPane();

private:
    CVNImportFileDialog(const ImportFilter& filter, bool showPreview, const wchar_t* title,
                        bool multipleSelection, CWnd* parent);

    CString m_title;
    bool m_showPreview;
    CVNPreviewCtrl m_preview;
    CButton m_showPreviewBox;
    PreviewCallback m_previewCallback = nullptr;
    wchar_t m_selection[kMultipleSelectionBuffer] = {};

    DECLARE_MESSAGE_MAP()
};
