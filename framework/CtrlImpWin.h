#pragma once
// The window side of every control implementation: each common operation is one call or
// message on the window handle, with a fixed answer while there is no window.

#include "framework/CtrlImp.h"

class CVNCtrlImpWin : public virtual CVNCtrlImp {
public:
    explicit CVNCtrlImpWin(HWND window) : m_window(window) {}
    CVNCtrlImpWin(const CVNCtrlImpWin&) = delete;
    CVNCtrlImpWin& operator=(const CVNCtrlImpWin&) = delete;
    // Deletes the font; the window is not destroyed.
    ~CVNCtrlImpWin() override;

    virtual HWND GetHwnd() const { return m_window; }
    virtual HFONT GetFont() const { return m_font; }

    void Enable(bool enable) override;
    bool IsEnabled() override;
    void Show(bool show) override;
    bool IsVisible() override;
    void Redraw(bool updateNow) override;
    void Invalidate() override;
    void InvalidateRect(const RECT* rect) override;
    void Update() override;
    void SetFocus() override;
    void SetText(const CString& text) override;
    void GetText(CString& text) override;
    bool HasFocus() override;
    void SetFont(const CVNFontData& font) override;
    void MoveWindow(const RECT& rect) override;
    // A "STATIC" child window with the control id.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    void SetContextMenu(UINT) override {}
    void SetDragDropHandler(IVNDragDropHandler*) override {}
    void EnableDrop(bool) override {}
    void SetFocusListener(IVNFocusListener*, UINT) override {}
    void GetClientRect(RECT* rect) override;
    int GetScrollPos(bool vertical) override;
    void ScrollTo(bool vertical, int position) override;
    int GetScrollInfo(bool vertical, int* minimum, int* maximum, int* position) override;

protected:
    // A window of the class as a child of `parent` with the control id; false when none was
    // made.
    bool CreateChild(const wchar_t* windowClass, DWORD exStyle, DWORD style, const RECT& rect,
                     CWnd* parent, UINT id);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetHwnd(HWND window) { m_window = window; }

private:
    HWND m_window = nullptr;
    HFONT m_font = nullptr;
};
