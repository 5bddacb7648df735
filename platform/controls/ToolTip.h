#pragma once
// The "tooltips_class32" class: a small popup that names the tool under the mouse. Tools
// are windows (TTF_IDISHWND) or rectangles of windows, with their own text or text the
// tool's window gives on request (TTN_GETDISPINFO). The program relays the mouse messages of
// the tool windows (TTM_RELAYEVENT): resting on a tool shows its tip after the initial
// delay (after the shorter reshow delay when another tip has just shown), the tip goes after
// the auto-pop delay, when the mouse leaves the tool or when a button is pressed. A tracking
// tool (TTF_TRACK) shows at once where TTM_TRACKPOSITION puts it, until deactivated. The
// tool's window hears TTN_SHOW and TTN_POP; TTS_BALLOON draws the tip as a balloon.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <string>
#include <vector>

namespace platform::controls {

class ToolTip : public Control {
public:
    ToolTip(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    struct Tool {
        UINT flags = 0;
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        RECT rect{};
        HINSTANCE instance = nullptr;
        std::wstring text;
        bool callback = false;
        LPARAM data = 0;
    };

    int Find(HWND hwnd, UINT_PTR id) const;
    int Find(const TTTOOLINFOW* info) const;
    int ToolAt(HWND window, POINT client) const;
    void Fill(const Tool& tool, TTTOOLINFOW& info) const;
    void SetText(Tool& tool, LPCWSTR text, HINSTANCE instance);
    // The tip's text of a tool, asking its window when it keeps none.
    std::wstring TextOf(int index);
    LRESULT NotifyTool(const Tool& tool, UINT code, NMHDR& header) const;

    void Relay(const MSG& msg);
    SIZE Measure(const std::wstring& text) const;
    // Shows the tip of a tool with its top-left corner at a screen point.
    void Show(int index, POINT at);
    void Hide();
    void ResetDelays();
    bool IsShown() const { return m_shown >= 0; }

    std::vector<Tool> m_tools;
    bool m_active = true;
    int m_current = -1;  // the tool under the mouse
    int m_shown = -1;    // the tool whose tip shows
    bool m_held = false; // the current tool's tip waits until the mouse leaves it
    std::wstring m_text;
    UINT m_initial = 0;
    UINT m_reshow = 0;
    UINT m_autopop = 0;
    DWORD m_hiddenAt = 0;
    bool m_recentlyShown = false;
    int m_maxWidth = -1;
    COLORREF m_background;
    COLORREF m_foreground;
    bool m_tracking = false;
    int m_trackTool = -1;
    POINT m_trackPoint{0, 0};
};

} // namespace platform::controls
