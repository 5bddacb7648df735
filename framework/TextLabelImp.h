#pragma once
// A text label painted through the drawing interface in its own colour and font.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <string>

class IVNGraphics;

class CVNTextLabelImp {
public:
    virtual ~CVNTextLabelImp() = default;
    virtual void SetText(const CString& text) = 0;
    virtual void GetText(CString& text) = 0;
    virtual COLORREF SetTextColor(COLORREF color) {
        m_textColor = color;
        return m_textColor;
    }
    virtual void SetFontStyle(int style) { m_fontStyle = style; }
    // The face is copied.
    virtual void SetFontName(const wchar_t* face) { m_fontFace = face != nullptr ? face : L""; }
    virtual void SetFontSize(double size) { m_fontSize = size; }
    virtual void ReleaseWindow() {}
    virtual void GetClientRect(RECT* rect) = 0;

    // The text at the top-left corner in the label's font and colour.
    void Paint(IVNGraphics& graphics);

protected:
    COLORREF m_textColor = 0;
    int m_fontStyle = 0;
    std::wstring m_fontFace = L"Arial";
    double m_fontSize = 12.0;
};
