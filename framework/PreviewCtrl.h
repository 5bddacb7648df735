#pragma once
// The preview pane of the import dialog: the picture a callback makes of the selected file,
// fitted into the pane, or the pane's text when there is none.

#include "platform/afx/Static.h"

// A picture of the file at the path, or null; the pane owns what it gets.
using PreviewCallback = HBITMAP (*)(const wchar_t* path);

class CVNPreviewCtrl : public CStatic {
    DECLARE_DYNAMIC(CVNPreviewCtrl)

public:
    ~CVNPreviewCtrl() override;

    void SetCallback(PreviewCallback callback) { m_callback = callback; }
    void SetFile(const CString& path, bool enabled, bool redraw);
    void UpdatePreview(bool redraw);
    HBITMAP GetPreviewBitmap() const { return m_bitmap; }

protected:
    afx_msg void OnPaint();

private:
    void DeleteBitmap();

    CString m_path;
    bool m_enabled = false;
    HBITMAP m_bitmap = nullptr;
    PreviewCallback m_callback = nullptr;

    DECLARE_MESSAGE_MAP()
};
