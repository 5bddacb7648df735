#pragma once
// A child window that draws everything itself, double-buffered: each paint goes through
// IVNGraphics into a memory bitmap of the client size, copied to the screen at once. Mouse,
// key, scroll and focus events go to the panel hooks; a hook that answers false leaves the
// message to the default handling.

#include "framework/AbstractPanel.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/Wnd.h"

#include <memory>

class CVNWinPanel : public CWnd, public CVNAbstractPanel {
public:
    CVNWinPanel();
    ~CVNWinPanel() override;

    // The panel hooks, not the window's message handlers of the same names.
    using CVNAbstractPanel::OnKeyDown;
    using CVNAbstractPanel::OnKeyUp;
    using CVNAbstractPanel::OnLButtonDblClk;
    using CVNAbstractPanel::OnLButtonDown;
    using CVNAbstractPanel::OnLButtonUp;
    using CVNAbstractPanel::OnMouseMove;
    using CVNAbstractPanel::OnRButtonDown;
    using CVNAbstractPanel::OnRButtonUp;

    // Invalidates the whole window; paints at once only with the flag.
    void Redraw(bool flag) override;
    void Show(bool show) override;
    void MoveTo(int x, int y) override;
    void Resize(int cx, int cy) override;
    void SetBounds(int x, int y, int cx, int cy) override;
    void SetBoundsRect(const RECT& rect) override;
    void SetFocus() override;
    void SetVertScrollPos(int position) override;
    int GetVertScrollPos() override;
    // Moves the vertical position by lines or pages (never past the range; a line down stops
    // a page before the end) and scrolls the content; always false.
    bool OnVScroll(UINT code, int position) override;
    void OnContextMenu(int x, int y) override;
    void ScrollWindow(const RECT* rect, int dx, int dy) override;
    // Makes the memory bitmap the client size; nothing when it has that size already.
    virtual void CreateBuffer(int cx, int cy);

    // The memory bitmap's size, (0, 0) before the first size.
    SIZE GetBufferSize() const { return m_bufferSize; }

protected:
    LRESULT OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT HandleLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT HandleLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT HandleRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT HandleRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT HandleMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT HandleKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT HandleKeyUp(WPARAM wParam, LPARAM lParam);
    LRESULT HandleVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT HandleMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam);
    LRESULT HandlePaint(WPARAM wParam, LPARAM lParam);
    LRESULT HandleContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT HandleSetFocus(WPARAM wParam, LPARAM lParam);
    LRESULT HandleKillFocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CDC> m_memoryDC;
    CBitmap m_buffer;
    SIZE m_bufferSize{0, 0};
};
