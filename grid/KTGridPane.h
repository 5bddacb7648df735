#pragma once
// A child window that hosts one grid in a dialog, in place of a hidden placeholder control:
// it paints the grid, feeds it mouse, key, wheel and scroll-bar input and shows its scroll
// bars as the window's own.

#include "grid/KTGDraw.h"
#include "grid/KTGKeyBroadcaster.h"
#include "grid/KTGMouseBroadcaster.h"
#include "grid/KTGScrollBroadcaster.h"

#include "framework/Panel.h"

#include <memory>
#include <string>

class CKTGridCross;

class CKTGridPane : public CVNPanel,
                    public IKTGDraw,
                    public IKTGKeyBroadcaster,
                    public IKTGScrollBroadcaster,
                    public IKTGMouseBroadcaster {
public:
    CKTGridPane();
    // Unbinds and deletes the grid.
    ~CKTGridPane() override;

    // Null when the window cannot be made (or its class registered).
    CKTGridCross* Create(CWnd* parent, UINT placeholderId);
    CKTGridCross* GetGrid() const { return m_grid.get(); }
    // Five captioned columns of 80, one fixed, rows resizable, no highlighting.
    void SetupDefaultColumns();

    // --- IKTGDraw
    int GetDefaultSpacing() override { return 3; }
    bool GetClientRect(DoubleRect& rect) override;
    void GetSysColor(GraphicsColor& colour, int kind) override;
    CVNFont* GetFont() override;
    void SetCursor(int kind) override;
    void SetFocus() override;
    void InvertRect(const DoubleRect& rect) override;
    void DrawCheckBox(const DoubleRect& rect, bool checked) override;
    void DrawText(const std::wstring& text, const DoubleRect& rect, const CVNFont* font,
                  const CVNBrush& brush, unsigned format, bool printing) override;
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) override;
    void FillRect(double left, double top, double right, double bottom, const GraphicsPen& pen,
                  const CVNBrush& brush) override;
    void DrawHeaderCell(double left, double top, double right, double bottom,
                        bool current) override;
    bool IsRectVisible(const DoubleRect& rect) override;
    void DrawOutlineGlyph(const DoubleRect& rect, bool expanded, bool printing) override;
    void InvalidateRect(const DoubleRect* rect, bool updateNow) override;

    // --- IKTGScrollBroadcaster
    void SetVertScroll(int minimum, int maximum, int position) override;
    void SetHorzScroll(int minimum, int maximum, int position) override;
    void ScrollWindow(double dx, double dy, const DoubleRect& rect) override;

    // --- The panel
    void Paint(IVNGraphics* graphics, const RECT* client, CRgn* update) override;
    bool OnVScroll(UINT code, int position) override;
    bool OnKeyDown(const KeyEvent& event) override;
    void ReservedPanelHook() override {}
    void ReservedPanelHook2() override {}
    void ReservedPanelHook3(int, int, int) override {}
    UINT GetContextMenuId() override { return 0; }

    static constexpr const wchar_t* kClassName = L"KTGridPaneClass";

protected:
    LRESULT HandleChar(WPARAM wParam, LPARAM lParam);
    LRESULT HandleHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT HandlePaneWheel(WPARAM wParam, LPARAM lParam);
    LRESULT HandleEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT HandleGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT HandlePaneMouse(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void BroadcastScroll(bool vertical, UINT code, int position);

    std::unique_ptr<CKTGridCross> m_grid;
    IVNGraphics* m_graphics = nullptr;
    CRgn* m_update = nullptr;
    std::wstring m_faceName = L"Arial";
    int m_fontSize = 8;
    std::unique_ptr<CVNFont> m_font;
    int m_lastCursor = 1;
};
