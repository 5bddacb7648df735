#pragma once
// The borderless picture shown during start-up; it closes itself after its display time and
// deletes itself with its window. One splash exists at a time.

#include "platform/afx/GdiObject.h"
#include "platform/afx/Wnd.h"

class CVNSplashScreen : public CWnd {
    DECLARE_DYNAMIC(CVNSplashScreen)

public:
    static constexpr UINT kDisplayMs = 750;
    static constexpr UINT_PTR kTimerId = 1;

    CVNSplashScreen(UINT firstValue, UINT bitmapId, UINT displayMs = kDisplayMs);
    ~CVNSplashScreen() override;

    virtual void HideSplashScreen();
    virtual void OnBeforeCreate() {}
    // False when the bitmap is missing or the window cannot be made.
    bool Create(CWnd* parent);

    static CVNSplashScreen* GetInstance();
    // Whether start-up shows a splash at all.
    static bool& Enabled();

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override;

    CBitmap m_bitmap;
    UINT_PTR m_timerId = 0;
    UINT m_displayMs;
    UINT m_bitmapId;
    UINT m_firstValue;

    DECLARE_MESSAGE_MAP()
};

// Shows the splash when splashes are enabled; null when none is shown.
CVNSplashScreen* ShowSplashScreen(UINT firstValue, UINT bitmapId);
