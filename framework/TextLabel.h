#pragma once
// A text label of a dialog: binds to a static control of the template and paints its text in
// its own colour and font. Every operation does nothing while the label is not bound.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CVNTextLabelImp;

class CVNTextLabel {
public:
    CVNTextLabel() = default;
    CVNTextLabel(const CVNTextLabel&) = delete;
    CVNTextLabel& operator=(const CVNTextLabel&) = delete;
    virtual ~CVNTextLabel();

    // Releases the current window first.
    void Attach(HWND window);
    // Call while the window still exists.
    void Detach();
    void SetText(const CString& text);
    void SetTextColor(COLORREF color);
    CVNTextLabelImp* GetImp() const { return m_imp; }

private:
    CVNTextLabelImp* m_imp = nullptr;
};
