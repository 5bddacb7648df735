#pragma once
// The text label on a static control of a dialog template, which it subclasses; the face of
// the button colour is painted under the text unless the window is transparent.

#include "framework/TextLabelImp.h"

#include "platform/afx/Static.h"

class CVNTextLabelImpWin : public CStatic, public CVNTextLabelImp {
public:
    explicit CVNTextLabelImpWin(HWND window);

    void SetText(const CString& text) override;
    void GetText(CString& text) override;
    void SetFontName(const wchar_t* face) override;
    void ReleaseWindow() override;
    void GetClientRect(RECT* rect) override;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
