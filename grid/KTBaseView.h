#pragma once
// The common base of the document views: a view window that hosts one grid. It draws the
// grid, hands it the window's keys, mouse, wheel and scroll-bar input, owns the two scroll
// bars, the fonts and the coordinate tool, and makes and wires the view's controller.

#include "grid/KTFontDataSrc.h"
#include "grid/KTGDraw.h"
#include "grid/KTGKeyBroadcaster.h"
#include "grid/KTGMouseBroadcaster.h"
#include "grid/KTGScrollBroadcaster.h"
#include "grid/KTPrintDrawing.h"
#include "grid/KTPrintView.h"
#include "grid/KTSpaceConvert.h"

#include "app/IKTBaseView.h"
#include "framework/HintWindow.h"
#include "framework/ScrollBarControl.h"
#include "framework/View.h"

#include <functional>
#include <memory>
#include <string>

class CCmdUI;
class CKTBaseViewGridController;
class CKTPrintSettings;
class IKTPrintPageModel;
class CKTDocumentCore;
class CKTDskStore_GridViewBase;
class CKTGridCross;
class CKTTool;

class CKTBaseView : public CVNView,
                    public IKTGDraw,
                    public IKTGKeyBroadcaster,
                    public IKTGScrollBroadcaster,
                    public IKTGMouseBroadcaster,
                    public IKTSpaceConvert,
                    public IKTPrintDrawing,
                    public IKTPrintView,
                    public IVNHintWindow,
                    public virtual IKTBaseView {
    DECLARE_DYNAMIC(CKTBaseView)

public:
    static constexpr UINT kHorzScrollBarId = 100;
    static constexpr UINT kVertScrollBarId = 101;

    CKTBaseView();
    ~CKTBaseView() override;

    // --- What the views supply
    virtual CKTDskStore_GridViewBase* GetLayoutStoreItem() = 0;
    virtual CKTBaseViewGridController* CreateController() = 0;
    virtual std::wstring GetTitle() const { return {}; }
    // The frame's caption shows the title: asked again whenever what the title shows changed.
    void UpdateFrameTitle();
    // A client point; nothing for a menu id of 0 or less.
    virtual void ShowContextMenu(int menuId, int x, int y);
    // Once; later calls answer the grid made first.
    virtual CKTGridCross* CreateGrid();
    virtual void SetupDefaultColumns();
    // The bars' own controls (the framework's scroll-bar getters name the frame's bars).
    virtual CVNScrollBarControl* GetHorzScrollBarControl() { return &m_horzScrollBar; }
    virtual CVNScrollBarControl* GetVertScrollBarControl() { return &m_vertScrollBar; }
    virtual RECT GetHorzScrollBarRect();
    virtual RECT GetVertScrollBarRect();
    virtual int GetHorzScrollBarHeight();
    virtual int GetVertScrollBarWidth();
    virtual void PositionScrollBars();
    virtual void OnHorzScroll(UINT code, int position);
    virtual void OnVertScroll(UINT code, int position);
    virtual RECT GetGridAreaRect();
    virtual void InsertItem() {}
    virtual void DeleteItem() {}
    virtual void OnUpdateInsertItem(CCmdUI* ui);
    virtual void OnUpdateDeleteItem(CCmdUI* ui);
    // --- What the program's shell asks of every view
    std::wstring GetViewTitle() const override { return GetTitle(); }
    // A cell editor of the grid is open.
    bool IsEditing() const override;
    void SelectAll() override;
    // The document's Cut asks the active view to delete what it copied; nothing here.
    void DeleteSelection() override {}
    bool CanCustomizeColumns() const override { return m_controller != nullptr; }
    void CustomizeColumns() override;

    // The menu a right-click on the current cell gives, just below that cell; without a
    // current cell in sight, the menu of the rows' part at its top left corner.
    void ShowContextMenuAtCurrentCell();
    // The column menu over the header row of a grid with rows, `rowMenu` elsewhere in the
    // grid, none (0) outside it; the point is in client pixels.
    int ContextMenuAt(int x, int y, int rowMenu);
    static constexpr int kColumnMenu = 256;
    // The workspace document the view shows; null without one.
    CKTDocumentCore* GetDocumentCore();
    void MarkDocumentModified();

    // Stores and wires the controller to the document, the fonts and the layout store.
    void SetController(CKTBaseViewGridController* controller);
    CKTBaseViewGridController* GetController() const { return m_controller.get(); }
    CKTGridCross* GetGrid() const { return m_grid.get(); }
    CKTFontDataSrc* GetFonts() { return &m_fonts; }
    // The framework's modifier word as the grid's flags: Shift, Ctrl, Alt.
    static int MouseKeysToGridFlags(UINT modifiers);
    // Insert and Delete without modifiers run the insert and delete commands when their
    // update handlers leave them enabled.
    bool TranslateInsertDeleteKey(const KeyEvent& event);

    // --- The framework view
    void InitializeView() override;
    void CreateViewTool() override;
    void OnRButtonDown(const POINT& point) override;
    void OnLButtonDown(const POINT& point) override;
    void OnLButtonDblClk(const POINT& point) override;
    void OnMouseMove(const POINT& point) override;
    void OnLButtonUp(const POINT& point) override;
    bool OnKeyDown(const KeyEvent& event) override;
    bool PreKeyDown(const KeyEvent& event) override { return TranslateInsertDeleteKey(event); }
    void GetContentSize(SIZE& size) override { size = SIZE{1000, 1500}; }
    // The view scrolls only through its grid.
    void UpdateScrollBars() override;
    void ResetScrollBars() override {}
    void OnContentChanged() override {}
    void ResetOrigin() override {}
    void ScrollContent(int, int) override {}
    bool OnScroll(UINT, int) override { return true; }
    void OnWheel(bool horizontal, int notches) override;
    bool ScrollBy(int dx, int dy) override;
    void Paint(IVNGraphics& graphics, const RECT& client) override;
    void PreparePrintPage(IVNGraphics& graphics, int page) override;
    // The page's title, page number, borders and block of cells, from the document's page
    // model and print settings.
    void PrintPage(IVNGraphics& graphics, int page) override;
    void EndPrintPage() override;
    // The document's print manager as a page model; null when it has none.
    virtual IKTPrintPageModel* GetPageModel();
    // The document's print settings; null without a document.
    CKTPrintSettings* GetPrintSettings() override;

    // --- IKTPrintView
    void ApplyPrinterPage() override;
    void ApplyPrintedPage(CDC& printer) override;
    int GetPrintRowCount() override;
    int GetPrintFixedRowCount() override;
    double GetPrintRowHeight(int row) override;
    int GetPrintColumnCount() override;
    double GetPrintColumnWidth(int column) override;
    int GetScreenFontHeight(bool large) override;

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

    // --- IKTSpaceConvert
    void LogicalToDevice(DoubleRect& rect) override;

    // --- IKTPrintDrawing
    CKTTool* GetTool() override;
    IVNGraphics* GetGraphics() override { return m_graphics; }
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) override;
    void DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                       const CVNBrush* brush) override;
    void DrawEllipse(const DoubleRect& rect, const GraphicsPen* pen,
                     const CVNBrush* brush) override;
    void DrawArc(const DoubleRect& rect, double startAngle, double sweepAngle,
                 const GraphicsPen* pen, const CVNBrush* brush) override;
    void DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                     const CVNBrush* brush) override;
    void DrawText(const wchar_t* text, int length, const CVNFontData* font, const CVNBrush* brush,
                  int flags, const DoubleRect& rect, const DoubleRect* clip) override;
    DoublePoint MeasureText(const wchar_t* text, int length, const CVNFontData* font) override;
    void PushClipRect(const DoubleRect& rect) override;
    void PopClip() override;

    // --- IVNHintWindow: the view shows no hints of its own.
    bool GetHint(int, int, CString&, int&) override { return false; }
    CWnd* GetHintWnd() override { return this; }

    // The drawing target while a paint or a printed page runs; tests and the print loop set it.
    void SetGraphics(IVNGraphics* graphics) { m_graphics = graphics; }

protected:
    afx_msg int OnCreate(CREATESTRUCTW* create);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Runs `print` with a printed strip's scale: the tool's zoom factors times the strip's
    // factors, and the print fonts scaled by the smaller of the two so that texts keep to the
    // sizes measured on the screen; everything is put back afterwards.
    void PrintScaled(double scaleX, double scaleY, const std::function<void()>& print);

    DECLARE_MESSAGE_MAP()

private:
    // Loads the screen fonts the grid paints with: a font's first use finds its face and reads
    // its glyphs, a few milliseconds each, which the window's making can spare better than its
    // first paint (a workspace named at the start is meanwhile read on a thread of its own).
    void ReadyScreenFonts();
    // Logical to device: truncated, or scaled without rounding while printing.
    DoubleRect ToDevice(const DoubleRect& rect, bool fractional);
    GraphicsPen ScaledPen(const GraphicsPen& pen);
    DoublePoint ToLogical(const POINT& point);
    void Fill(const CVNBrush* brush, const GraphicsPen* pen);
    void PrintPageParts(IVNGraphics& graphics, int page, const IKTPrintPageModel& model,
                        const CKTPrintSettings& settings);

    std::unique_ptr<CKTBaseViewGridController> m_controller;
    CKTFontDataSrc m_fonts;
    std::wstring m_fontName = L"Arial";
    int m_fontSize = 8;
    IVNGraphics* m_graphics = nullptr;
    std::unique_ptr<CKTGridCross> m_grid;
    int m_cursorKind = 1;
    CVNScrollBarControl m_horzScrollBar;
    CVNScrollBarControl m_vertScrollBar;
    bool m_mouseInside = false;
    bool m_printing = false;
};
