#pragma once
// The about dialog of the framework's test program: a coloured label, a picture scrolling up
// through its frame, a link and an image on a black background.

#include "framework/HLinkStatic.h"
#include "framework/ImageControl.h"
#include "framework/ScrolledBitmapControl.h"
#include "framework/TextLabel.h"

#include "platform/afx/Dialog.h"

class AboutDialog : public CDialog {
public:
    static constexpr COLORREF kLabelColor = RGB(160, 30, 30);

    explicit AboutDialog(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // Moves the picture up by one step.
    void Step();

    CVNTextLabel m_label;
    CVNScrolledBitmapControl m_picture;
    CVNHLinkStatic m_link;
    CVNImageControl m_image;
    int m_offset = 0;

protected:
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
