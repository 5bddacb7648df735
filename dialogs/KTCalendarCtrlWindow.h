#pragma once
// The month calendar's window: it takes the place of a dialog item, paints the calendar into
// an off-screen ARGB image through the drawing interface and copies it to the screen, and
// hands the mouse to the calendar with the modifier keys held at each message.

#include "dialogs/KTCDraw.h"
#include "dialogs/KTCalendarCtrl.h"

#include "framework/GraphicsImage.h"
#include "framework/VNFontData.h"

#include "platform/afx/Wnd.h"

#include <memory>

class IVNGraphics;

class CKTCalendarCtrlWindow : public CWnd,
                              public IKTCDraw,
                              public IKTCMouseBroadcaster,
                              public IKTCKeyBroadcaster {
public:
    static constexpr wchar_t kClassName[] = L"KTCalendarCtrl_ClassName";

    // Null when the item cannot be taken over.
    static std::unique_ptr<CKTCalendarCtrlWindow> Create(UINT placeholderId, CWnd* parent,
                                                         IKTCalendarCtrlListener* listener);
    // The window goes first, then the calendar.
    ~CKTCalendarCtrlWindow() override;

    CKTCalendarCtrl& GetControl() { return *m_control; }

    void Invalidate() override;
    void SetPenColor(COLORREF colour) override { m_pen = colour; }
    void SetFillColor(COLORREF colour) override { m_fill = colour; }
    void MoveTo(int x, int y) override { m_at = POINT{x, y}; }
    void LineTo(int x, int y) override;
    using IKTCDraw::Rectangle;
    void Rectangle(const RECT& rect) override;
    void Polygon(const POINT* points, int count, int dx, int dy) override;
    using IKTCDraw::RaisedPanel;
    void RaisedPanel(const RECT& rect) override { Panel(rect, false); }
    using IKTCDraw::SunkenPanel;
    void SunkenPanel(const RECT& rect) override { Panel(rect, true); }
    RECT GetClientRect() override;
    void SetTextColor(COLORREF colour) override { m_text = colour; }
    void DrawText(const std::wstring& text, const RECT& rect, unsigned flags) override;
    COLORREF GetWindowColor() override { return m_colours[kWindow]; }
    COLORREF GetWindowFrameColor() override { return m_colours[kWindowFrame]; }
    COLORREF GetWindowTextColor() override { return m_colours[kWindowText]; }
    COLORREF GetHighlightColor() override { return m_colours[kHighlight]; }
    COLORREF GetHighlightTextColor() override { return m_colours[kHighlightText]; }
    COLORREF GetButtonFaceColor() override { return m_colours[kButtonFace]; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum Colour {
        kButtonFace,
        kButtonShadow,
        kButtonHighlight,
        kWindowFrame,
        kWindow,
        kWindowText,
        kHighlight,
        kHighlightText,
        kColourCount
    };

    CKTCalendarCtrlWindow();
    void Panel(const RECT& rect, bool sunken);
    void Paint();
    void Mouse(UINT message, LPARAM lParam);

    std::unique_ptr<CKTCalendarCtrl> m_control;
    GraphicsImage m_image;
    IVNGraphics* m_graphics = nullptr;
    CVNFontData m_font;
    COLORREF m_colours[kColourCount] = {};
    COLORREF m_pen = 0;
    COLORREF m_fill = 0;
    COLORREF m_text = 0;
    POINT m_at{0, 0};
};
