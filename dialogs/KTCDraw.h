#pragma once
// What the month calendar draws through, and the host's two channels of mouse and key input.
// The calendar knows no window: its host implements these over an off-screen image.

#include "grid/KTGBroadcaster.h"

#include "platform/base/WinTypes.h"

#include <string>

// Text alignment in DrawText's flags: bits 16-17 across, 18-19 down; 0 near, 1 centre, 2 far.
constexpr unsigned kCAlignCentre = (1u << 16) | (1u << 18);

class IKTCDraw {
public:
    virtual ~IKTCDraw() = default;
    // The host paints again.
    virtual void Invalidate() = 0;
    virtual void SetPenColor(COLORREF colour) = 0;
    virtual void SetFillColor(COLORREF colour) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Outlined with the pen, filled with the fill colour.
    virtual void Rectangle(const RECT& rect) = 0;
    void Rectangle(int left, int top, int right, int bottom) {
        Rectangle(RECT{left, top, right, bottom});
    }
    // Outlined with the pen, filled with the fill colour, every point moved by (dx, dy).
    virtual void Polygon(const POINT* points, int count, int dx, int dy) = 0;
    virtual void RaisedPanel(const RECT& rect) = 0;
    void RaisedPanel(int left, int top, int right, int bottom) {
        RaisedPanel(RECT{left, top, right, bottom});
    }
    virtual void SunkenPanel(const RECT& rect) = 0;
    void SunkenPanel(int left, int top, int right, int bottom) {
        SunkenPanel(RECT{left, top, right, bottom});
    }
    virtual RECT GetClientRect() = 0;
    virtual void SetTextColor(COLORREF colour) = 0;
    virtual void DrawText(const std::wstring& text, const RECT& rect, unsigned flags) = 0;
    virtual COLORREF GetWindowColor() = 0;
    virtual COLORREF GetWindowFrameColor() = 0;
    virtual COLORREF GetWindowTextColor() = 0;
    virtual COLORREF GetHighlightColor() = 0;
    virtual COLORREF GetHighlightTextColor() = 0;
    virtual COLORREF GetButtonFaceColor() = 0;
};

// Told to paint; shows and focus losses are no concern of the calendar.
class IKTCDrawListener {
public:
    virtual ~IKTCDrawListener() = default;
    virtual void OnPaint() = 0;
};

// Modifiers of a mouse message: bit 0 Shift, bit 1 Ctrl, bit 2 Alt.
enum : int { kCModShift = 1, kCModCtrl = 2, kCModAlt = 4 };

class IKTCMouseListener : public CKTGListenerT<IKTCMouseListener> {
public:
    virtual int OnLButtonUp(int modifiers, int x, int y) = 0;
    virtual int OnLButtonDown(int modifiers, int x, int y) = 0;
    virtual int OnMouseMove(int modifiers, int x, int y) = 0;
    virtual int OnLButtonDblClk(int modifiers, int x, int y) = 0;
};

class IKTCMouseBroadcaster : public CKTGBroadcasterT<IKTCMouseListener> {
public:
    enum Kind { kLButtonUp, kLButtonDown, kMouseMove, kLButtonDblClk };
    void Broadcast(Kind kind, int modifiers, int x, int y) {
        for (IKTCMouseListener* listener : Listeners()) {
            switch (kind) {
            case kLButtonUp:
                listener->OnLButtonUp(modifiers, x, y);
                break;
            case kLButtonDown:
                listener->OnLButtonDown(modifiers, x, y);
                break;
            case kMouseMove:
                listener->OnMouseMove(modifiers, x, y);
                break;
            case kLButtonDblClk:
                listener->OnLButtonDblClk(modifiers, x, y);
                break;
            }
        }
    }
};

class IKTCKeyListener : public CKTGListenerT<IKTCKeyListener> {
public:
    virtual int OnKeyDown(unsigned key, int modifiers) = 0;
    virtual int OnChar(unsigned character, int modifiers) = 0;
};

class IKTCKeyBroadcaster : public CKTGBroadcasterT<IKTCKeyListener> {
public:
    void BroadcastKeyDown(unsigned key, int modifiers) {
        for (IKTCKeyListener* listener : Listeners())
            listener->OnKeyDown(key, modifiers);
    }
};
