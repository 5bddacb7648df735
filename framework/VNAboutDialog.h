#pragma once
// The about box: a picture that starts scrolling up after a while, two links and the version,
// laid out at its 96-dpi pixel size on any display.

#include "framework/HLinkStatic.h"
#include "framework/ScrolledBitmapControl.h"
#include "framework/TextLabel.h"
#include "framework/VNDialog.h"

#include <functional>

// What every about box shows; the application sets its colours at start-up.
struct CVNAboutSettings {
    enum Mode { kTimeMode = 0, kStepMode = 1 };
    DWORD delayMs = 3000;
    double speed = 1.0;
    int mode = kStepMode;
    COLORREF backgroundColor = 0x00FFFFFF;
    COLORREF linkColor = 0x00DD0000;
    // The version's colour and the links' hover colour.
    COLORREF textColor = 0;
};

class CVNAboutDialog : public CVNDialog {
    DECLARE_DYNAMIC(CVNAboutDialog)

public:
    static constexpr UINT kTemplateId = 153;
    static constexpr UINT kPictureId = 394;
    static constexpr UINT kFirstLinkId = 395;
    static constexpr UINT kSecondLinkId = 396;
    static constexpr UINT kVersionId = 397;
    static constexpr UINT kVersionPrefixId = 930;
    static constexpr UINT_PTR kTimerId = 0x41427574;
    static constexpr UINT kTimerPeriodMs = 15;
    static constexpr int kDesignDpi = 96;

    static CVNAboutSettings& Settings();

    explicit CVNAboutDialog(UINT templateId = kTemplateId, CWnd* parent = nullptr);
    ~CVNAboutDialog() override;

    BOOL OnInitDialog() override;
    bool OnLButtonDownHook(const POINT& point) override;
    virtual void Animate();

    // Takes a click on the box before its default handling.
    void SetClickHandler(std::function<void(const POINT&)> handler) {
        m_clickHandler = std::move(handler);
    }
    bool IsScrolling() const { return m_scrolling; }
    int GetOffset() const { return static_cast<int>(m_offset); }

    CString m_firstLinkText;
    CString m_firstLinkTarget;
    CString m_secondLinkText;
    CString m_secondLinkTarget;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Shrinks the box and its controls by 96 / dpi so they keep their designed pixel size.
    void FitToResolution();

    CVNTextLabel m_version;
    CVNScrolledBitmapControl m_picture;
    CVNHLinkStatic m_firstLink;
    CVNHLinkStatic m_secondLink;
    double m_offset = 0.0;
    UINT_PTR m_timer = 0;
    bool m_scrolling = false;
    DWORD m_startTick = 0;
    DWORD m_constructionTick = 0;
    std::function<void(const POINT&)> m_clickHandler;
};
