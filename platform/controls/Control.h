#pragma once
// The base of every control window: the C++ object behind a control's handle, made when the
// window receives WM_NCCREATE and deleted after WM_NCDESTROY, and the services the controls
// share: notifications to the parent, colours asked of the parent, the font, painting.
//
// A control may destroy its own window while one of its handlers runs (a label editor that
// ends itself); the object then lives until the outermost handler has returned.

#include "platform/base/Rect.h"
#include "platform/controls/ControlTypes.h"

#include <string_view>

namespace platform::controls {

class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Window() const { return m_hwnd; }
    // The object behind a window of one of our classes, or null.
    static Control* From(HWND hwnd);

    // Registers a class whose windows are T objects, made as T(hwnd, create) at
    // WM_NCCREATE. Nothing happens when the class exists already.
    template <class T>
    static void Register(LPCWSTR name, UINT classStyle, LPCWSTR cursor = nullptr,
                         HBRUSH background = nullptr) {
        RegisterClass(name, classStyle, cursor, background, &ProcOf<T>);
    }

protected:
    explicit Control(HWND hwnd) : m_hwnd(hwnd) {}

    // The control's window procedure; the base answers the font, painting and erasing, and
    // hands everything else to DefWindowProcW.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Draws the whole client area.
    virtual void Paint(HDC) {}

    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    DWORD Style() const;
    DWORD ExStyle() const;
    int Id() const;
    CRect Client() const;
    bool IsEnabled() const;
    bool HasFocus() const;

    // The window notifications go to: the parent of a child, the owner of a popup.
    virtual HWND NotifyTarget() const;
    // WM_COMMAND with the control's id and the code.
    void Command(WORD code) const;
    // WM_NOTIFY: fills the header's sender, id and code and sends it; answers the result.
    LRESULT Notify(UINT code, NMHDR& header) const;
    LRESULT Notify(UINT code) const;
    // Asks the parent for the colours of a WM_CTLCOLOR* message; the answer is its brush, or
    // `fallback` (a system colour index) with the DC's colours left at the defaults set here:
    // text in `text`, background in the fallback colour.
    HBRUSH ControlColor(UINT message, HDC dc, int fallback, int text = COLOR_WINDOWTEXT) const;

    // The font set with WM_SETFONT, else the default GUI font.
    HFONT Font() const;
    HFONT SetFontHandle() const { return m_font; }
    // Height of a line of text in the control's font.
    int LineHeight() const;
    // Width of a text in the control's font.
    int TextWidth(std::wstring_view text) const;

    void Invalidate(const RECT* area = nullptr);
    // Paints the whole client area into a DC at once (WM_PRINTCLIENT, WM_PAINT with a DC).
    void PaintInto(HDC dc);

private:
    static void RegisterClass(LPCWSTR name, UINT classStyle, LPCWSTR cursor, HBRUSH background,
                              WNDPROC proc);
    template <class T>
    static LRESULT ProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE && !From(hwnd))
            Attach(hwnd, new T(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam)));
        return Dispatch(hwnd, message, wParam, lParam);
    }
    static void Attach(HWND hwnd, Control* control);
    static LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd;
    HFONT m_font = nullptr;
    int m_depth = 0;
    bool m_gone = false;
};

} // namespace platform::controls
