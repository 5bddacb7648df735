/*
 * Puts the task grid and the chart side by side in one split window over one project. SetProject
 * fetches the project's timescale, walks the outline once and gives the list to the grid's
 * controller and then to the chart's. The ruler, the chart and its background draw through small
 * host classes, which use the view's current graphics, so Paint, PrintPage and measuring set it
 * first. Vertical scrolls begin in the grid and are passed on to the chart; the timeline's bar
 * moves the timescale, which reports back to the view. Task commands go to the grid's controller
 * once its state is ready.
 */
#include "gantt/KTGanttView.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttGridController.h"
#include "gantt/KTOutlineItems.h"
#include "gantt/KTTimeScaleBkgrDraw.h"
#include "gantt/KTTimeScaleDraw.h"

#include "app/KTDocumentCore.h"
#include "app/KTDskStoreManager.h"
#include "app/KTGanttListManager.h"
#include "app/KTPrintSettings.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "framework/IVNGraphics.h"
#include "framework/ProgressWnd.h"
#include "framework/ScrollThumbPosition.h"
#include "framework/VNGdiPlusDraw.h"
#include "grid/KTBaseViewGridController.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTPrintPageModel.h"
#include "grid/KTTool.h"
#include "kernel/IteratorT.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/controls/ControlTypes.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Right and bottom edges are exclusive, so rectangles that only touch do not meet: one ending at
// 10 beside one starting at 10 gives 10 < 10, false. An empty rectangle meets nothing.
bool Meets(const RECT& a, const RECT& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool Empty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Device pixels to whole pixels, halves away from zero (with the grid's margin).
LONG Whole(double value) {
    // The margin lets a value a rounding error below a half still go away from zero: 2.49999995 +
    // 0.5000001 = 3.00000005 gives 3, and -2.5 gives ceil(-3.0000001) = -3.
    return static_cast<LONG>(value < 0 ? std::ceil(value - 0.5000001)
                                       : std::floor(value + 0.5000001));
}

// Each edge is rounded on its own, so rectangles that share a logical edge share the pixel edge
// too, with no gap or overlap.
RECT WholeRect(const DoubleRect& rect) {
    return RECT{Whole(rect.left), Whole(rect.top), Whole(rect.right), Whole(rect.bottom)};
}

GraphicsPen PenOf(COLORREF colour) {
    GraphicsPen pen;
    pen.color = GraphicsColor(colour);
    return pen;
}

// The rows and the chart step once an item: tens of thousands of steps over a bar a few
// hundred pixels long. The bar is told of every step only while it has fewer than a thousand.
class CCoarseProgress : public CVNProgressInterface {
public:
    // A range of 30000 gives 30000 / 1000 = 30, so the bar moves at every 30th step; below 2000
    // the quotient is 0 or 1 and every step goes through. Counting starts from where the bar
    // stands now.
    CCoarseProgress(CVNProgressInterface& bar, int range)
        : m_bar(bar), m_start(bar.GetPos()), m_every(std::max(1, range / kResolution)) {}

    // Returns the position before the step. The count here runs ahead of the bar: with m_every at
    // 30, after 45 steps GetPos says start + 45 while the bar stands at start + 30.
    int StepIt() override {
        const int previous = GetPos();
        if (++m_steps % m_every == 0)
            m_bar.SetPos(GetPos());
        return previous;
    }
    int GetPos() override { return m_start + m_steps; }
    int SetPos(int position) override {
        const int previous = GetPos();
        // The step count is set back from the new position, so that GetPos and later steps go on
        // from there. Unlike a step, this reaches the bar at once.
        m_steps = position - m_start;
        m_bar.SetPos(position);
        return previous;
    }
    int GetRangeMax() override { return m_bar.GetRangeMax(); }

private:
    static constexpr int kResolution = 1000;
    CVNProgressInterface& m_bar;
    int m_start;
    int m_every;
    int m_steps = 0;
};
} // namespace

// --- The chart's host: device pixels of the view's client area.

class CKTGanttView::CChartHost : public IKTDViewDraw {
public:
    explicit CChartHost(CKTGanttView& view) : m_view(view) {}

    void GetChartRect(RECT& rect) override { rect = m_view.GetChartRect(); }
    void GetInnerRect(RECT& rect) override {
        rect = m_view.GetChartRect();
        rect = RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    }
    // The whole chart part, ruler included, whatever the rectangle: the back end rasterises
    // slanted edges (caps, heads, links) differently at the edge of a clip, so a part painted
    // alone would not match the pixels around it. A chart repainted whole always matches.
    void InvalidateRect(const RECT*, bool updateNow) override {
        m_view.InvalidateChartItem(false);
        // UpdateWindow has the paint done before it returns, instead of leaving it until the
        // message queue is empty.
        if (updateNow && m_view.GetSafeHwnd() != nullptr)
            ::UpdateWindow(m_view.GetSafeHwnd());
    }
    // Drawings of rows far off the chart are turned away before the update region is asked.
    bool RectVisible(const RECT& rect) override {
        // Until the split layout exists the item stays 0, 0, 0, 0, which meets no rectangle, so
        // nothing counts as visible.
        RECT item{0, 0, 0, 0};
        if (m_view.m_chartItem)
            m_view.m_chartItem->GetRect(item);
        return Meets(rect, item) && m_view.m_updateRegion.RectInRegion(&rect) != FALSE;
    }
    bool PtVisible(const POINT& point) override {
        return m_view.m_updateRegion.PtInRegion(point) != FALSE;
    }
    std::wstring GetFontFace() override { return m_view.GetFonts()->GetFaceName(); }
    // The rectangle decides only whether to paint at all. The listener is passed no area; it can
    // ask its own host for one with GetChartArea.
    void DrawBackground(const RECT& rect) override {
        if (!Empty(rect) && m_view.m_backgroundListener != nullptr)
            m_view.m_backgroundListener->Paint();
    }
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) override {
        IVNGraphics* graphics = m_view.GetGraphics();
        // Paint and PrintPage leave the view's graphics null when they end, so a drawing call made
        // outside them does nothing here.
        if (pen == nullptr || graphics == nullptr)
            return;
        graphics->BeginPath();
        graphics->AddLine(x1, y1, x2, y2);
        graphics->StrokePath(*pen);
    }
    void DrawRectangle(const RECT& rect, const GraphicsPen* pen, const CVNBrush* brush) override {
        IVNGraphics* graphics = m_view.GetGraphics();
        if (graphics == nullptr || Empty(rect) || (pen == nullptr && brush == nullptr))
            return;
        // Far outside bars are cut near the chart: the back end's coordinates stay small.
        const RECT chart = m_view.GetChartRect();
        // Beside a chart from 300 to 900, a bar from -40000 to 60000 becomes -700 to 1900: its cut
        // ends stay 1000 pixels away from the chart. A bar wholly beyond the margin comes out
        // inverted and is dropped by the test below.
        const RECT cut{std::max(rect.left, chart.left - 1000), std::max(rect.top, chart.top - 1000),
                       std::min(rect.right, chart.right + 1000),
                       std::min(rect.bottom, chart.bottom + 1000)};
        if (Empty(cut))
            return;
        graphics->BeginPath();
        graphics->AddRectangle(cut.left, cut.top, cut.right - cut.left, cut.bottom - cut.top);
        Fill(*graphics, pen, brush);
    }
    void DrawPolygon(const POINT* points, int count, const GraphicsPen* pen,
                     const CVNBrush* brush) override {
        IVNGraphics* graphics = m_view.GetGraphics();
        if (graphics == nullptr || points == nullptr || count <= 0 ||
            (pen == nullptr && brush == nullptr))
            return;
        std::vector<DoublePoint> path;
        path.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            path.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
        graphics->BeginPath();
        graphics->AddPolyline(path.data(), count);
        Fill(*graphics, pen, brush);
    }
    void DrawText(const wchar_t* text, int length, const RECT& rect, const CVNFontData* font,
                  const CVNBrush* brush, int flags) override {
        IVNGraphics* graphics = m_view.GetGraphics();
        if (graphics == nullptr || text == nullptr || brush == nullptr)
            return;
        const CVNFontData* used = font != nullptr ? font : m_view.GetFonts()->GetRegularFont();
        graphics->DrawTextInRect(rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, text, length, *used, *brush,
                                 static_cast<UINT>(flags));
    }
    DoublePoint& MeasureText(DoublePoint& size, const wchar_t* text, int length,
                             const CVNFontData* font) override {
        // Without a font the size is zero, although DrawText falls back to the regular font: a
        // caller that needs a size must name the font.
        size = text == nullptr || length <= 0 || font == nullptr
                   ? DoublePoint{0, 0}
                   : m_view.CKTBaseView::MeasureText(text, length, font);
        return size;
    }
    // Must be paired with PopClip while the same graphics is set. Without a graphics both do
    // nothing, which keeps the pairs in balance.
    void PushClip(const RECT& rect) override {
        if (IVNGraphics* graphics = m_view.GetGraphics())
            graphics->PushClipRect(rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top);
    }
    void PopClip() override {
        if (IVNGraphics* graphics = m_view.GetGraphics())
            graphics->PopClip();
    }
    void SetCursor(int kind) override {
        // With a null instance LoadCursorW gives the system's shared cursors, which must not be
        // destroyed, so no handle is kept.
        const wchar_t* name = kind == 1 || kind == 2 ? IDC_SIZEALL
                              : kind == 3            ? IDC_SIZEWE
                              : kind == 4            ? IDC_SIZENS
                                                     : IDC_ARROW;
        ::SetCursor(::LoadCursorW(nullptr, name));
    }
    CKTTool* GetTool() override { return m_view.GetTool(); }
    // A horizontal scroll repaints the chart and its ruler whole (see InvalidateRect); a
    // vertical one goes with the grid's.
    void ScrollRect(const RECT&, int dx, int) override {
        if (dx != 0)
            InvalidateRect(nullptr, false);
    }
    IKTPrintDrawing* GetPrintDrawing() override { return &m_view; }

private:
    static void Fill(IVNGraphics& graphics, const GraphicsPen* pen, const CVNBrush* brush) {
        // One path serves both calls. The fill goes first, or it would cover the inner half of the
        // outline.
        if (brush != nullptr)
            graphics.FillPath(*brush);
        if (pen != nullptr)
            graphics.StrokePath(*pen);
    }

    CKTGanttView& m_view;
};

// --- The ruler's host: logical units, drawn through the grid's host.

class CKTGanttView::CRulerHost : public IKTLDraw {
public:
    explicit CRulerHost(CKTGanttView& view) : m_view(view) {}

    void SetRulerListener(IKTLDrawListener* listener) override {
        // The view keeps the pointer without owning it; Paint and PrintChartStrip test it for null
        // before they use it.
        m_view.m_rulerListener = listener;
    }
    void GetRulerRect(DoubleRect& rect) override { rect = m_view.GetRulerRect(); }
    void RulerChanged(int) override {}
    void FillRect(double left, double top, double right, double bottom, const GraphicsPen& pen,
                  const CVNBrush& brush) override {
        if (m_view.IsRectVisible({left, top, right, bottom}))
            m_view.CKTBaseView::FillRect(left, top, right, bottom, pen, brush);
    }
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) override {
        m_view.CKTBaseView::DrawLine(x1, y1, x2, y2, pen);
    }
    void DrawHeaderCell(double left, double top, double right, double bottom) override {
        m_view.CKTBaseView::DrawHeaderCell(left, top, right, bottom, false);
    }
    void Draw3DLine(double x1, double y1, double x2, double y2) override {
        IVNGraphics* graphics = m_view.GetGraphics();
        CKTTool* tool = m_view.GetTool();
        if (graphics == nullptr || tool == nullptr)
            return;
        // The line is placed in device pixels, so that the shadow and the highlight lie exactly
        // one pixel apart whatever the tool's scale.
        const POINT from = tool->LogicalToDevicePoint(x1, y1);
        const POINT to = tool->LogicalToDevicePoint(x2, y2);
        // The longer extent decides the direction, and a tie counts as horizontal. A vertical line
        // gets its highlight one pixel to the right, a horizontal one gets it one pixel below.
        const bool vertical = std::abs(to.y - from.y) > std::abs(to.x - from.x);
        const double ox = vertical ? 1 : 0;
        const double oy = vertical ? 0 : 1;
        // Half-pixel centres: a one-pixel line covers exactly its column or row.
        const double cx = vertical ? 0.5 : 0;
        const double cy = vertical ? 0 : 0.5;
        // A vertical line at device x 100 has its shadow at 100.5 and its highlight at 101.5, and
        // so fills columns 100 and 101.
        graphics->BeginPath();
        graphics->AddLine(from.x + cx, from.y + cy, to.x + cx, to.y + cy);
        graphics->StrokePath(PenOf(::GetSysColor(COLOR_BTNSHADOW)));
        graphics->BeginPath();
        graphics->AddLine(from.x + cx + ox, from.y + cy + oy, to.x + cx + ox, to.y + cy + oy);
        graphics->StrokePath(PenOf(::GetSysColor(COLOR_BTNHIGHLIGHT)));
    }
    void DrawText(const wchar_t* text, int length, const DoubleRect& rect, const CVNFontData* font,
                  const CVNBrush& brush, int flags) override {
        // A cell may reach left of the ruler (its tick lies before the origin): the label is
        // cut at the ruler's edge, not drawn over the grid.
        DoubleRect clip;
        if (m_view.IsRectVisible(rect) && clip.Intersect(rect, m_view.GetRulerRect()))
            m_view.CKTBaseView::DrawText(text, length, font, &brush, flags, rect, &clip);
    }
    double MeasureText(const wchar_t* text, int length, const CVNFontData* font) override {
        return m_view.CKTBaseView::MeasureText(text, length, font).x;
    }
    IKTPrintDrawing* GetPrintDrawing() override { return &m_view; }

private:
    CKTGanttView& m_view;
};

// --- The background's host: logical units.

class CKTGanttView::CBackgroundHost : public IKTBDraw {
public:
    explicit CBackgroundHost(CKTGanttView& view) : m_view(view) {}

    void SetBackgroundListener(IKTBDrawListener* listener) override {
        m_view.m_backgroundListener = listener;
    }
    bool IsRectVisible(const DoubleRect& rect) override { return m_view.IsRectVisible(rect); }
    // The result means that the area is empty, not that it was obtained: a chart 600 wide and 0
    // high returns true.
    bool GetChartArea(DoubleRect& rect) override {
        rect = m_view.ToLogical(m_view.GetChartRect());
        return rect.Width() <= 0 || rect.Height() <= 0;
    }
    void FillRect(const DoubleRect& rect, const GraphicsPen* pen, const CVNBrush* brush) override {
        if (m_view.IsRectVisible(rect))
            m_view.CKTBaseView::DrawRectangle(rect, pen, brush);
    }
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) override {
        // The box is made one unit larger because a level or upright line has no height or width:
        // from y 50 to y 50 it becomes 50 to 51, which can meet the update region.
        const DoubleRect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1,
                             std::max(y1, y2) + 1};
        if (m_view.IsRectVisible(box))
            m_view.CKTBaseView::DrawLine(x1, y1, x2, y2, &pen);
    }
    GraphicsColor GetColor(int kind) override {
        if (kind == kWindow)
            return GraphicsColor(::GetSysColor(COLOR_WINDOW));
        if (kind == kButtonFace)
            return GraphicsColor(::GetSysColor(COLOR_BTNFACE));
        return GraphicsColor{};
    }
    IKTPrintDrawing* GetPrintDrawing() override { return &m_view; }

private:
    CKTGanttView& m_view;
};

// --- The view

IMPLEMENT_DYNCREATE(CKTGanttView, CKTBaseView)

BEGIN_MESSAGE_MAP(CKTGanttView, CKTBaseView)
ON_COMMAND(CKTGanttView::kZoomIn, &CKTGanttView::OnZoomIn)
ON_COMMAND(CKTGanttView::kZoomOut, &CKTGanttView::OnZoomOut)
ON_COMMAND(CKTGanttView::kTimeScaleCommand, &CKTGanttView::OnTimeScale)
ON_UPDATE_COMMAND_UI(CKTGanttView::kZoomIn, &CKTGanttView::OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(CKTGanttView::kZoomOut, &CKTGanttView::OnUpdateZoomOut)
ON_UPDATE_COMMAND_UI(CKTGanttView::kTimeScaleCommand, &CKTGanttView::OnUpdateTimeScale)
END_MESSAGE_MAP()

CKTGanttView::CKTGanttView()
    : m_chartHost(std::make_unique<CChartHost>(*this)),
      m_rulerHost(std::make_unique<CRulerHost>(*this)),
      m_backgroundHost(std::make_unique<CBackgroundHost>(*this)) {}

// The drawings are detached while their hosts still exist. The graph controller holds the draw
// manager as a plain pointer, so it is destroyed before the manager.
CKTGanttView::~CKTGanttView() {
    if (m_ruler) {
        m_ruler->Detach();
        m_ruler.reset();
    }
    if (m_background) {
        m_background->Detach();
        m_background.reset();
    }
    m_graphController.reset();
    m_drawManager.reset();
}

// --- Setting up

void CKTGanttView::InitializeView() {
    CKTDocumentCore* document = GetDocumentCore();
    if (document != nullptr)
        document->GetDocumentProperty()->AddListener(this);
    // The split comes before the scroll bar, which is placed below the chart's item: without that
    // item GetTimelineScrollBarRect gives 0, 0, 0, 0.
    CreateSplitLayout();
    m_timelineScrollBar.Create(0, WS_CHILD | WS_VISIBLE, GetTimelineScrollBarRect(), this,
                               kTimelineScrollBarId);
    CKTBaseView::InitializeView();
    CreateGraphController();
    if (document == nullptr)
        return;
    // The grid's controller joins the same row model in CreateController; the chart's can join
    // only now that it has been made.
    document->GetGanttListManager()->AttachListener(m_graphController.get());
}

// A new workspace makes its project after its first view is set up, so the choice of the
// project waits for the initial update, which follows the document's own set-up.
void CKTGanttView::OnInitialUpdate() {
    CKTBaseView::OnInitialUpdate();
    CKTDocumentCore* document = GetDocumentCore();
    if (document == nullptr || m_project != nullptr || document->GetCurrentProject() != nullptr)
        return;
    // Reached only when neither the view nor the document has a project yet. The kernel's first
    // one is taken, and a kernel without any leaves the view nothing to show.
    auto projects = document->GetKernel()->GetProjectManager()->GetProjects();
    // Forced, so the chart begins one day before the plan's start whatever origin the timescale
    // had.
    if (!projects.IsDone())
        SetProject(projects.GetCurrent(), true);
    else
        document->MarkViewForClosing(this);
}

void CKTGanttView::CreateSplitLayout() {
    // The grid's item tells that the layout exists. A second run would replace items that the
    // split manager still points at.
    if (m_gridItem)
        return;
    const RECT area = GetGridAreaRect();
    m_gridItem = std::make_unique<CKTSplitItemObject>(this, area);
    m_splitManager.m_root = m_gridItem.get();
    m_chartItem = std::make_unique<CKTSplitItemObject>(this, RECT{0, 0, 0, 0});
    RECT client{0, 0, 0, 0};
    if (GetSafeHwnd() != nullptr)
        CWnd::GetClientRect(&client);
    // The grid gets half of the client width: 1201 / 2 gives 600. Without a window the client
    // rectangle stays empty and the splitter starts at 0.
    m_splitManager.Split(m_gridItem.get(), m_chartItem.get(), true, true,
                         (client.right - client.left) / 2, this, kSplitterId, false);
}

void CKTGanttView::CreateGraphController() {
    // A view without a document still gets its controller, with no undo manager and no kernel, so
    // that later code need not tell the two cases apart.
    CKTDocumentCore* document = GetDocumentCore();
    m_graphController = std::make_unique<CKTGanttGraphController>(
        document != nullptr ? document->GetUndoManager() : nullptr);
    m_graphController->SetKernel(document != nullptr ? document->GetKernel() : nullptr);
    CreateDrawManager();
    m_graphController->SetDrawManager(m_drawManager.get());
}

void CKTGanttView::CreateDrawManager() {
    // The broadcasters hold the manager as a plain pointer. Making another would free the first
    // one while they still call it.
    if (m_drawManager)
        return;
    m_drawManager = std::make_unique<CKTDGanttDrawManager>(m_chartHost.get());
    m_drawManager->SetFontSource(GetFonts());
    m_drawManager->GetWYSIWYGManager();
    m_drawBroadcaster.AddListener(m_drawManager.get());
    m_scrollBroadcaster.AddListener(m_drawManager.get());
    m_mouseBroadcaster.AddListener(m_drawManager.get());
}

CKTDskStore_GridViewBase* CKTGanttView::GetLayoutStoreItem() {
    CKTDocumentCore* document = GetDocumentCore();
    // The layout is kept under the project's id, so there is none before a project is chosen.
    // SetProject asks again once it has one.
    if (document == nullptr || m_project == nullptr)
        return nullptr;
    return document->GetDskStoreManager()->GetGanttItem(m_project->GetId());
}

CKTBaseViewGridController* CKTGanttView::CreateController() {
    CKTDocumentCore* document = GetDocumentCore();
    auto* controller =
        new CKTGanttGridController(document != nullptr ? document->GetUndoManager() : nullptr);
    if (document != nullptr)
        document->GetGanttListManager()->AttachListener(controller);
    // From here on the grid's vertical scrolls arrive in OnVerticalScroll, which moves the chart
    // along.
    controller->SetVerticalScrollListener(this);
    return controller;
}

CKTGanttGridController* CKTGanttView::GetGridController() const {
    // The cast holds because CreateController makes this type and no other. A null controller
    // stays null, so callers have to test for it.
    return static_cast<CKTGanttGridController*>(GetController());
}

bool CKTGanttView::IsReady() const {
    // The grid's state answers for both panes: timeline scrolls, zooming, task commands and the
    // printing of the chart go by it too.
    CKTGanttGridController* controller = GetGridController();
    return controller != nullptr && controller->GetState().ready;
}

bool CKTGanttView::HasProject() const {
    return IsReady();
}

std::wstring CKTGanttView::GetTitle() const {
    if (!IsReady())
        return {};
    CString title;
    title.LoadString(190);
    std::wstring text(title.GetString());
    // For a project named Alpha this appends - "Alpha" with its quotes and a space at the end.
    if (m_project != nullptr)
        text += L" - \"" + m_project->GetName() + L"\" ";
    return text;
}

CVNProgressInterface* CKTGanttView::CreateProgress(int range) {
    // The caller owns the window. SetProject keeps it in a unique_ptr, so it closes when both
    // panes have been filled, on any way out.
    auto* progress = new CVNProgressWnd(this);
    progress->SetRange(0, range);
    CString text;
    text.LoadString(208);
    progress->SetMessageText(text);
    progress->ShowAndUpdate();
    return progress;
}

void CKTGanttView::SetProject(IKTProject* project, bool force) {
    // Null and the project already shown change nothing, even with force, which bears only on the
    // chart's origin.
    if (project == nullptr || project == m_project)
        return;
    // Set before the rest, since GetLayoutStoreItem and CreateTimeScaleDraws both read the member.
    m_project = project;
    if (CKTBaseViewGridController* controller = GetController())
        controller->SetLayoutStore(GetLayoutStoreItem());
    CreateTimeScaleDraws();
    CKTDocumentCore* document = GetDocumentCore();
    CKTKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    if (m_timeScale != nullptr && kernel != nullptr) {
        m_timeScale->SetCalendar(kernel->GetCalendarManager()->GetDefaultCalendar());
        if (m_graphController)
            m_timeScale->AddListener(m_graphController.get());
        m_timeScale->AddListener(this);
        IKTTreeItem* root = project->GetTreeItemManager()->GetRoot();
        IKTTask* task = root != nullptr ? root->GetObject() : nullptr;
        if (task != nullptr) {
            const double start = task->GetDesignStartDate();
            const double finish = task->GetDesignFinishDate();
            m_timeScale->SetVisibleStart(start);
            m_timeScale->SetVisibleFinish(finish);
            // The origin is kept while it lies between the day before the start and the finish.
            // For a plan from day 100 to 130 an origin of 99 or 120 stays, while 98.5 and 131 both
            // become 99.
            const double origin = m_timeScale->GetOrigin();
            if (force || origin < start - 1.0 || origin > finish)
                m_timeScale->SetOriginNoNotify(start - 1.0);
        }
    }
    // The project's own item and every item below it: walked once for both panes.
    const std::vector<IKTTreeItem*> outline = ListOutlineItems(project->GetTreeItemManager());
    // The bar's range allows three steps an item for both panes together: 10000 items give 30000.
    // A view without a window gets no bar, nor does a plan at or below the threshold.
    const int items = static_cast<int>(outline.size());
    std::unique_ptr<CVNProgressInterface> window(
        items > kProgressThreshold && GetSafeHwnd() != nullptr ? CreateProgress(3 * items)
                                                               : nullptr);
    // Declared after the window it refers to, so that it is destroyed before it.
    std::optional<CCoarseProgress> coarse;
    if (window)
        coarse.emplace(*window, 3 * items);
    CVNProgressInterface* progress = coarse ? &*coarse : nullptr;
    // The grid goes first: its state decides IsReady, which the scroll bar update below depends
    // on. Both controllers get the same list, so it has to outlive the two calls.
    if (CKTGanttGridController* controller = GetGridController())
        controller->SetProject(project, progress, outline);
    if (m_graphController)
        m_graphController->SetProject(project, progress, outline);
    // Until the grid's state is ready this returns without touching the bar, so it has to follow
    // the grid's SetProject.
    UpdateTimelineScrollBar();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
    UpdateFrameTitle();
}

void CKTGanttView::CreateTimeScaleDraws() {
    CKTDocumentCore* document = GetDocumentCore();
    if (document == nullptr || m_project == nullptr)
        return;
    m_timeScale = document->GetTimeScaleManager()->GetTimeScale(m_project);
    // Background and ruler are made together and only once, so testing one is enough. A later
    // project only hands them its own timescale below.
    if (!m_background) {
        m_background = std::make_unique<CKTTimeScaleBkgrDraw>(m_timeScale, document->GetKernel());
        m_background->Attach(m_backgroundHost.get());
        m_ruler = std::make_unique<CKTTimeScaleDraw>(m_timeScale);
        m_ruler->SetFontSource(GetFonts());
        m_ruler->Attach(m_rulerHost.get(), &m_rulerMouse);
    }
    m_background->SetTimeScale(m_timeScale);
    m_ruler->SetTimeScale(m_timeScale);
}

void CKTGanttView::BindDrawings(bool bind) {
    // m_timeScale itself is kept when the drawings are unbound, so a later call with true gives
    // them the same timescale back.
    if (m_ruler)
        m_ruler->SetTimeScale(bind ? m_timeScale : nullptr);
    if (m_background)
        m_background->SetTimeScale(bind ? m_timeScale : nullptr);
}

// --- Columns and menus

void CKTGanttView::SetupDefaultColumns() {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return;
    grid->SetDefaultRowHeight(20);
    // The entries have to stand in the order of CKTGanttGridController::EColumnId, from kColNumber
    // at 0 to kColBaseCost at 8, because columns are appended in this order. A caption of 0 loads
    // no string and leaves the # sign.
    const struct {
        UINT caption;
        double width;
    } columns[] = {{0, 40},   {125, 220}, {129, 90},  {130, 90}, {132, 70},
                   {136, 70}, {137, 90},  {138, 100}, {139, 100}};
    for (const auto& column : columns) {
        CString caption = L"#";
        if (column.caption != 0)
            caption.LoadString(column.caption);
        grid->AppendColumn(column.width, caption.GetString());
    }
    grid->SetFixedColumnCount(1);
    if (grid->GetRowCount() > 0) {
        // The header row is as high as the ruler, so the first grid row starts level with the
        // first chart row. It may not be resized, as the two would no longer line up.
        grid->GetRow(0)->SetHeight(kRulerHeight, false);
        grid->GetRow(0)->SetResizable(false);
    }
    grid->SetHighlightCurrentRow(true);
    grid->SetRowResizing(true);
}

void CKTGanttView::ShowContextMenu(int, int x, int y) {
    // The menu asked for is ignored: the point alone decides, by way of MenuAt.
    CKTBaseView::ShowContextMenu(MenuAt(x, y), x, y);
}

int CKTGanttView::MenuAt(int x, int y) {
    const POINT point{x, y};
    // The grid's rectangle is asked before the ruler's. A point on the chart's rows is in neither
    // and gives 0.
    if (m_gridItem && m_gridItem->IsVisible()) {
        RECT grid;
        m_gridItem->GetRect(grid);
        if (::PtInRect(&grid, point))
            return ContextMenuAt(x, y, kTaskMenu);
    }
    return InRuler(point) ? kRulerMenu : 0;
}

// --- Geometry

RECT CKTGanttView::ToPixels(const DoubleRect& rect) const {
    // GetTool is not const, hence the cast. Without a tool, logical units are taken as pixels and
    // only rounded.
    CKTTool* tool = const_cast<CKTGanttView*>(this)->GetTool();
    return tool != nullptr ? tool->LogicalToDeviceRect(rect) : WholeRect(rect);
}

DoubleRect CKTGanttView::ToLogical(const RECT& rect) const {
    // These values stand when there is no tool: the pixels pass unchanged, as the counterpart of
    // ToPixels.
    DoubleRect out{static_cast<double>(rect.left), static_cast<double>(rect.top),
                   static_cast<double>(rect.right), static_cast<double>(rect.bottom)};
    if (CKTTool* tool = const_cast<CKTGanttView*>(this)->GetTool())
        tool->DeviceToLogicalRect(rect).GetBounds(out, true);
    return out;
}

bool CKTGanttView::GetClientRect(DoubleRect& rect) {
    // To the base view the grid's part is the whole client area, so its rows and columns keep out
    // of the chart. Before the split exists the base answers for the full window.
    if (!m_gridItem)
        return CKTBaseView::GetClientRect(rect);
    RECT grid;
    m_gridItem->GetRect(grid);
    rect = ToLogical(grid);
    return rect.Width() != 0 && rect.Height() != 0;
}

RECT CKTGanttView::GetChartRect() {
    RECT rect{0, 0, 0, 0};
    if (!m_chartItem)
        return rect;
    m_chartItem->GetRect(rect);
    // The ruler is 40 high, bottom exclusive, as the grid's header row is: rows meet on
    // screen and on paper.
    CKTTool* tool = GetTool();
    // The ruler's height is logical and the item's rectangle is in pixels: at 1.5 pixels a unit,
    // the 40 become 60. If the item is lower than that, the chart ends up with no height instead
    // of a negative one.
    rect.top += Whole(tool != nullptr ? tool->LogicalToDeviceY(kRulerHeight) : kRulerHeight);
    if (rect.top > rect.bottom)
        rect.top = rect.bottom;
    return rect;
}

DoubleRect CKTGanttView::GetRulerRect() {
    RECT chart{0, 0, 0, 0};
    if (m_chartItem)
        m_chartItem->GetRect(chart);
    // The ruler runs on over the width of the vertical scroll bar, beyond the chart's item, so it
    // is wider than GetChartRect. Its height is set after the conversion and takes no rounding.
    chart.right += GetVertScrollBarWidth();
    DoubleRect ruler = ToLogical(chart);
    ruler.bottom = ruler.top + kRulerHeight;
    return ruler;
}

bool CKTGanttView::InChartItem(const POINT& point) const {
    if (!m_chartItem)
        return false;
    const DoubleRect item = m_chartItem->GetBounds();
    // All four edges count as inside, with room for rounding in the bounds: a point at 900 is
    // still in an item whose right edge came out as 899.999999995.
    constexpr double kTolerance = 1e-8;
    return point.x >= item.left - kTolerance && point.x <= item.right + kTolerance &&
           point.y >= item.top - kTolerance && point.y <= item.bottom + kTolerance;
}

bool CKTGanttView::InRuler(const POINT& point) {
    // False without a tool, which OnLButtonDblClk relies on when it uses the tool untested. The
    // point is converted because the ruler's rectangle is logical.
    if (!m_chartItem || GetTool() == nullptr)
        return false;
    return GetRulerRect().Contains(GetTool()->DeviceToLogicalPoint(point));
}

RECT CKTGanttView::GetHorzScrollBarRect() {
    if (!m_gridItem)
        return CKTBaseView::GetHorzScrollBarRect();
    RECT rect;
    m_gridItem->GetRect(rect);
    // The bar hangs directly below the grid's item: with the item's bottom at 580 and a bar 17
    // high it takes 580 to 597.
    rect.top = rect.bottom;
    rect.bottom = rect.top + GetHorzScrollBarHeight();
    return rect;
}

RECT CKTGanttView::GetTimelineScrollBarRect() {
    RECT rect{0, 0, 0, 0};
    if (!m_chartItem)
        return rect;
    m_chartItem->GetRect(rect);
    rect.top = rect.bottom;
    rect.bottom = rect.top + GetHorzScrollBarHeight();
    return rect;
}

void CKTGanttView::PositionScrollBars() {
    CKTBaseView::PositionScrollBars();
    if (m_timelineScrollBar.IsVisible())
        m_timelineScrollBar.MoveWindow(GetTimelineScrollBarRect());
}

void CKTGanttView::UpdateScrollBars() {
    if (m_gridItem && m_chartItem && m_splitManager.m_root != nullptr) {
        // The split items take their new size before the base view works on the bars, since
        // GetClientRect and both horizontal bars' rectangles are read from the items.
        const RECT area = GetGridAreaRect();
        m_splitManager.m_root->Resize(area.right - area.left, area.bottom - area.top, 0, 0);
    }
    CKTBaseView::UpdateScrollBars();
}

// --- Split items

void CKTGanttView::ScrollRect(const DoubleRect& rect, int dx, int dy) {
    // Without SW_SCROLLCHILDREN the scroll below moves pixels but no child windows, so an open
    // cell edit is ended first.
    if (CKTGridCross* grid = GetGrid())
        grid->CancelEdit();
    HWND window = GetSafeHwnd();
    if (window == nullptr)
        return;
    RECT area = WholeRect(rect);
    area.left -= 3;
    area.right -= 2;
    ::ScrollWindowEx(window, dx, dy, &area, &area, nullptr, nullptr, SW_INVALIDATE);
}

void CKTGanttView::RepaintRect(const DoubleRect& rect) {
    HWND window = GetSafeHwnd();
    if (window == nullptr)
        return;
    RECT area = WholeRect(rect);
    // Twenty pixels more on each side, so that what lies right beside the item is painted anew
    // with it: 600 to 606 becomes 580 to 626.
    area.left -= 20;
    area.right += 20;
    ::InvalidateRect(window, &area, FALSE);
    ::UpdateWindow(window);
    if (CKTGridCross* grid = GetGrid())
        grid->UpdateScrollBars();
}

// --- Scrolling

void CKTGanttView::ScrollTimeline(UINT code, int position) {
    if (!IsReady() || m_timeScale == nullptr)
        return;
    // The position counts for SB_THUMBTRACK alone. Letting go of the thumb sends SB_THUMBPOSITION,
    // which changes nothing, as tracking has moved the origin already. The bar is not set here but
    // in OnOriginChanged, which the timescale calls.
    switch (code) {
    case SB_LINELEFT:
        m_timeScale->ScrollOriginBack(false);
        break;
    case SB_LINERIGHT:
        m_timeScale->ScrollOriginForward(false);
        break;
    case SB_PAGELEFT:
        m_timeScale->ScrollOriginBack(true);
        break;
    case SB_PAGERIGHT:
        m_timeScale->ScrollOriginForward(true);
        break;
    case SB_THUMBTRACK:
        m_timeScale->SetScrollPos(position);
        break;
    default:
        break;
    }
}

void CKTGanttView::UpdateTimelineScrollBar() {
    if (!IsReady() || m_timeScale == nullptr)
        return;
    int minimum = 0;
    int maximum = 0;
    m_timeScale->GetScrollRange(minimum, maximum);
    // The range goes first, because a position given against the old range could be cut to fit it.
    m_timelineScrollBar.SetRangeMin(minimum);
    m_timelineScrollBar.SetRangeMax(maximum);
    m_timelineScrollBar.SetPos(m_timeScale->GetScrollPos());
}

void CKTGanttView::ScrollWindow(double dx, double dy, const DoubleRect& rect) {
    CKTTool* tool = GetTool();
    HWND window = GetSafeHwnd();
    if (window == nullptr || tool == nullptr || GetGrid() == nullptr)
        return;
    if (dy == 0) {
        RECT area = tool->LogicalToDeviceRect(rect);
        // Pending paints are carried out first, so that ScrollWindowEx moves finished pixels and
        // not stale ones.
        CWnd::UpdateWindow();
        ::ScrollWindowEx(window, Whole(tool->LogicalToDeviceX(dx)), 0, &area, &area, nullptr,
                         nullptr, SW_INVALIDATE);
        return;
    }
    // A vertical scroll repaints the grid's rows and the chart beside them whole (see the
    // chart host's InvalidateRect): both halves then show the same rows, pixel for pixel as a
    // fresh paint.
    RECT area = tool->LogicalToDeviceRect(rect);
    ::InvalidateRect(window, &area, FALSE);
    InvalidateChartItem(false);
    // These fields carry the scroll over to the calls that follow: OnVerticalScroll notes that the
    // chart went along, then InvalidateRect compares the grid's strip with this area.
    m_scrolledRows = rect;
    m_rowsScrolled = true;
    m_chartFollowed = false;
}

void CKTGanttView::InvalidateRect(const DoubleRect* rect, bool updateNow) {
    // After a vertical scroll the rows' area was invalidated whole, and the chart, following
    // the scroll at once, painted it with the rows where they now stand. The grid's own strip
    // inside that area would be painted a second time, pixel for pixel the same.
    const bool painted = m_rowsScrolled && m_chartFollowed && rect != nullptr &&
                         rect->left >= m_scrolledRows.left && rect->top >= m_scrolledRows.top &&
                         rect->right <= m_scrolledRows.right &&
                         rect->bottom <= m_scrolledRows.bottom;
    // Both flags are cleared whatever the outcome, so one scroll excuses one call at most; a later
    // change in the same rows is invalidated as usual. A null rectangle is never taken as painted.
    m_rowsScrolled = false;
    m_chartFollowed = false;
    if (!painted) {
        CKTBaseView::InvalidateRect(rect, updateNow);
        return;
    }
    // Other areas may still be waiting for a paint, so a request to update at once is carried out
    // even when the strip itself is left out.
    if (updateNow && GetSafeHwnd() != nullptr)
        CWnd::UpdateWindow();
}

void CKTGanttView::OnVerticalScroll(CKTGridCross*, double offset, bool&) {
    // True only for a scroll that came through ScrollWindow and invalidated the rows there. Any
    // other leaves it false, and the next InvalidateRect then does its full work.
    m_chartFollowed = m_rowsScrolled;
    if (m_drawManager)
        m_drawManager->ScrollToY(offset);
}

double CKTGanttView::DateToX(double date) {
    // Printing hands this x to the draw manager as a place in its scene. XToDate has to fall back
    // in the same order, or dates turned into x would not come back as the same dates.
    if (m_graphController)
        return m_graphController->DateToChartX(date);
    return m_timeScale != nullptr ? m_timeScale->DateToOffsetX(date) : 0.0;
}

double CKTGanttView::XToDate(double x) {
    if (m_graphController)
        return m_graphController->ChartXToDate(x);
    return m_timeScale != nullptr ? m_timeScale->OffsetXToDate(x) : 0.0;
}

// --- Listeners

// The origin stays where the change of scale left it: the zoom commands keep what the user
// looks at in view themselves. Going to the current row's task here would throw the chart
// away from the plan whenever that task lies outside the chart.
void CKTGanttView::OnScaleChanged() {
    UpdateTimelineScrollBar();
    // A new scale marks the document modified, while OnOriginChanged does not; GoToTask marks it
    // for itself when it has moved the chart.
    MarkDocumentModified();
}

void CKTGanttView::OnOriginChanged(double) {
    UpdateTimelineScrollBar();
}

void CKTGanttView::OnVisibleRangeChanged(double, double) {
    UpdateTimelineScrollBar();
}

// The timescale manager has given every project's timescale the new first day already.
void CKTGanttView::OnWeekStartChanged(LONG) {
    InvalidateChartItem(true);
}

void CKTGanttView::InvalidateChartItem(bool erase) {
    if (GetSafeHwnd() == nullptr || !m_chartItem)
        return;
    RECT rect;
    // The item's rectangle takes in the ruler, which GetChartRect leaves out, so both are
    // repainted together.
    m_chartItem->GetRect(rect);
    ::InvalidateRect(GetSafeHwnd(), &rect, erase ? TRUE : FALSE);
}

// --- Commands

CKTGanttView::ZoomAnchor CKTGanttView::GetZoomAnchor() {
    // Needs a timescale, which Zoom has checked. The date to hold on to is the middle of the chart
    // unless the selected task can be seen.
    ZoomAnchor anchor;
    anchor.width = ToLogical(GetChartRect()).Width();
    const double left = m_timeScale->GetOrigin();
    const double right = m_timeScale->OffsetXToDate(anchor.width);
    anchor.date = m_timeScale->OffsetXToDate(anchor.width / 2);
    IKTTreeItem* item = GetSelectedTreeItem();
    IKTTask* task = item != nullptr ? item->GetObject() : nullptr;
    // Only the visible part of the task counts. On a chart from day 100 to 160 a task from 150 to
    // 200 is cut to 150 to 160 and gives 155; one from 170 to 180 gives 170 > 160 and the middle,
    // 130, stays.
    if (task != nullptr) {
        const double start = std::max(task->GetDesignStartDate(), left);
        const double finish = std::min(task->GetDesignFinishDate(), right);
        if (start <= finish)
            anchor.date = (start + finish) / 2;
    }
    anchor.x = m_timeScale->DateToOffsetX(anchor.date);
    return anchor;
}

void CKTGanttView::Zoom(bool in) {
    // CanZoomIn and CanZoomOut need somewhere to put the preset, but only their answer is used. At
    // the last preset the command does nothing.
    int preset = 0;
    if (!IsReady() || m_timeScale == nullptr ||
        !(in ? m_timeScale->CanZoomIn(preset) : m_timeScale->CanZoomOut(preset)))
        return;
    // Taken before the scale changes, because anchor.x is the date's place at the old scale.
    // KeepInView then gets the date together with that place and the chart's width.
    const ZoomAnchor anchor = GetZoomAnchor();
    if (in)
        m_timeScale->ZoomIn();
    else
        m_timeScale->ZoomOut();
    m_timeScale->KeepInView(anchor.date, anchor.x, anchor.width);
}

void CKTGanttView::OnZoomIn() {
    Zoom(true);
    InvalidateChartItem(false);
}

void CKTGanttView::OnZoomOut() {
    Zoom(false);
    InvalidateChartItem(false);
}

void CKTGanttView::OnUpdateZoomIn(CCmdUI* ui) {
    int preset = 0;
    ui->Enable(m_timeScale != nullptr && m_timeScale->CanZoomIn(preset));
}

void CKTGanttView::OnUpdateZoomOut(CCmdUI* ui) {
    int preset = 0;
    ui->Enable(m_timeScale != nullptr && m_timeScale->CanZoomOut(preset));
}

void CKTGanttView::OnTimeScale() {
    // Sends the same double click as one on the ruler itself, so the command and the mouse take
    // the same path. No mouse position lies behind it, hence the point 0, 0.
    m_rulerMouse.BroadcastRulerMouse(IKTLMouseBroadcaster::kDoubleClick,
                                     MouseKeysToGridFlags(GetModifiers()), {0, 0});
}

void CKTGanttView::OnUpdateTimeScale(CCmdUI* ui) {
    ui->Enable(TRUE);
}

// --- Task commands: the task grid carries them out.

IKTTreeItem* CKTGanttView::GetSelectedTreeItem() const {
    CKTGanttGridController* controller = GetGridController();
    return controller != nullptr ? controller->GetSelectedTreeItem() : nullptr;
}

std::vector<IKTTreeItem*> CKTGanttView::GetSelectedTreeItems() const {
    std::vector<IKTTreeItem*> items;
    if (CKTGanttGridController* controller = GetGridController())
        controller->GetSelectedTreeItems(items);
    return items;
}

bool CKTGanttView::HasSelectedTreeItems(std::size_t count) const {
    std::vector<IKTTreeItem*> items;
    // The count is also the limit, so asking for 2 among thousands of selected rows stops at the
    // second. A count of 0 holds even without a controller.
    if (CKTGanttGridController* controller = GetGridController())
        controller->GetSelectedTreeItems(items, count);
    return items.size() >= count;
}

bool CKTGanttView::AreSubtasksVisible(IKTTreeItem* item) const {
    CKTGanttGridController* controller = GetGridController();
    // Without a controller the answer is true, as the controller's own is for an item the row
    // model has no entry for.
    return controller == nullptr || controller->IsSubtreeVisible(item);
}

// Runs a task command of the grid's controller when it shows a project.
template <class Command> void CKTGanttView::RunTaskCommand(Command command) {
    // The commands from InsertItem to UnlinkTasks come through here. While no project is ready
    // they do nothing and give no message.
    if (CKTGanttGridController* controller = GetGridController();
        controller != nullptr && IsReady())
        (controller->*command)();
}

void CKTGanttView::InsertItem() {
    RunTaskCommand(&CKTGanttGridController::InsertTask);
}
void CKTGanttView::DeleteItem() {
    RunTaskCommand(&CKTGanttGridController::DeleteTasks);
}
void CKTGanttView::AddSubtask() {
    RunTaskCommand(&CKTGanttGridController::AddSubtask);
}
void CKTGanttView::AppendTask() {
    RunTaskCommand(&CKTGanttGridController::AppendTask);
}
void CKTGanttView::MoveTaskUp() {
    RunTaskCommand(&CKTGanttGridController::MoveTasksUp);
}
void CKTGanttView::MoveTaskDown() {
    RunTaskCommand(&CKTGanttGridController::MoveTasksDown);
}
void CKTGanttView::IndentTask() {
    RunTaskCommand(&CKTGanttGridController::IndentTasks);
}
void CKTGanttView::OutdentTask() {
    RunTaskCommand(&CKTGanttGridController::OutdentTasks);
}
void CKTGanttView::ShowSubtasks() {
    RunTaskCommand(&CKTGanttGridController::ShowSubtasks);
}
void CKTGanttView::HideSubtasks() {
    RunTaskCommand(&CKTGanttGridController::HideSubtasks);
}
void CKTGanttView::ToggleMilestone() {
    RunTaskCommand(&CKTGanttGridController::ToggleMilestone);
}
void CKTGanttView::ToggleDeadline() {
    RunTaskCommand(&CKTGanttGridController::ToggleDeadline);
}
void CKTGanttView::LinkTasks() {
    RunTaskCommand(&CKTGanttGridController::LinkTasks);
}
void CKTGanttView::UnlinkTasks() {
    RunTaskCommand(&CKTGanttGridController::UnlinkTasks);
}

void CKTGanttView::ShowAllSubtasks() {
    SetAllSubtasksVisible(true);
}

void CKTGanttView::HideAllSubtasks() {
    SetAllSubtasksVisible(false);
}

void CKTGanttView::SetAllSubtasksVisible(bool visible) {
    // Goes straight to the row model and not through RunTaskCommand, so the test for a ready
    // project is made here, before m_project is used. The document is marked only when the row
    // model answers true.
    CKTDocumentCore* document = GetDocumentCore();
    // The rows shown are the workspace file's, not the undo history's.
    if (IsReady() && document != nullptr &&
        document->GetGanttListManager()->SetOutlineSubItemsVisible(
            m_project->GetTreeItemManager()->GetRoot(), visible))
        MarkDocumentModified();
}

void CKTGanttView::GoToTask(IKTTreeItem* item) {
    if (!IsReady() || !m_graphController)
        return;
    // The chart's place is the workspace file's, not the undo history's.
    const double origin = m_timeScale != nullptr ? m_timeScale->GetOrigin() : 0.0;
    m_graphController->GoToTask(item);
    // An exact comparison is enough: an origin that was not moved is the same number, and a jump
    // to a task already in view leaves the document unmarked.
    if (m_timeScale != nullptr && m_timeScale->GetOrigin() != origin)
        MarkDocumentModified();
}

// --- Input

void CKTGanttView::OnMouseMove(const POINT& point) {
    CKTBaseView::OnMouseMove(point);
    // The point goes out wherever it lies, so a drag begun on the chart is still followed over the
    // grid. It is in device pixels, as the chart's host is.
    m_mouseBroadcaster.MouseMove(0, &point);
}

void CKTGanttView::OnLButtonDown(const POINT& point) {
    CKTBaseView::OnLButtonDown(point);
    // A press on the chart ends a cell edit in the grid before the chart gets the press, so that
    // no drag begins with an editor open.
    if (InChartItem(point)) {
        if (CKTGridCross* grid = GetGrid())
            grid->CancelEdit();
    }
    m_mouseBroadcaster.LButtonDown(0, &point);
}

void CKTGanttView::OnLButtonUp(const POINT& point) {
    CKTBaseView::OnLButtonUp(point);
    m_mouseBroadcaster.LButtonUp(0, &point);
}

void CKTGanttView::OnRButtonDown(const POINT& point) {
    CKTBaseView::OnRButtonDown(point);
    m_mouseBroadcaster.RButtonDown(0, &point);
}

void CKTGanttView::OnLButtonDblClk(const POINT& point) {
    CKTBaseView::OnLButtonDblClk(point);
    m_mouseBroadcaster.LButtonDblClk(0, &point);
    // The draw manager gets the double click in pixels, the ruler's listeners get it in logical
    // units. InRuler is false without a tool, so the tool can be used here.
    if (InRuler(point))
        m_rulerMouse.BroadcastRulerMouse(IKTLMouseBroadcaster::kDoubleClick,
                                         MouseKeysToGridFlags(GetModifiers()),
                                         GetTool()->DeviceToLogicalPoint(point));
}

bool CKTGanttView::GetHint(int x, int y, CString& text, int&) {
    CKTGanttGridController* controller = GetGridController();
    DoubleRect grid;
    if (controller == nullptr || GetTool() == nullptr || !GetClientRect(grid))
        return false;
    const DoublePoint at = GetTool()->DeviceToLogicalPoint(POINT{x, y});
    std::wstring note;
    // Notes are offered over the grid alone. The controller wants the logical point, and the
    // caller's text is written only when there is a note that is not empty.
    if (!grid.Contains(at) || !controller->GetNoteAtPoint(at.x, at.y, note) || note.empty())
        return false;
    text = note.c_str();
    return true;
}

LRESULT CKTGanttView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        const LRESULT result = CKTBaseView::WindowProc(message, wParam, lParam);
        // Both horizontal bars send WM_HSCROLL to this window. lParam holds the handle of the bar,
        // and its control id tells the timeline's from the grid's, which the base view has handled
        // already.
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (message == WM_HSCROLL && id == static_cast<int>(kTimelineScrollBarId))
            ScrollTimeline(LOWORD(wParam),
                           ScrollThumbPosition(GetSafeHwnd(), message, wParam, lParam));
        else if (message == WM_VSCROLL && id == static_cast<int>(kVertScrollBarId))
            ScrollTimelineVert(LOWORD(wParam),
                               ScrollThumbPosition(GetSafeHwnd(), message, wParam, lParam));
        return result;
    }
    return CKTBaseView::WindowProc(message, wParam, lParam);
}

// --- Painting

void CKTGanttView::Paint(IVNGraphics& graphics, const RECT& client) {
    // A screen paint during printing would put its own graphics in place of the page's and then
    // leave none, so it is turned away until PrintPage is done.
    if (m_printingChart || GetGridController() == nullptr)
        return;
    // Repeated at each paint, since the project can become ready or stop being so between two of
    // them.
    BindDrawings(IsReady());
    CKTBaseView::Paint(graphics, client);
    CKTTool* tool = GetTool();
    if (tool == nullptr)
        return;
    // Needed for the hosts, which draw through GetGraphics and return at once when it is null.
    // Smoothing is off for the ruler, whose one-pixel lines would blur, and on for the chart's
    // slanted edges.
    SetGraphics(&graphics);
    graphics.SetSmoothing(false);
    const DoubleRect ruler = GetRulerRect();
    const RECT rulerPixels = tool->LogicalToDeviceRect(ruler);
    if (m_rulerListener != nullptr && m_updateRegion.RectInRegion(&rulerPixels)) {
        // The size has to be given before Paint, which takes no area. The clip around it keeps
        // cells that reach past the ruler from being drawn over the grid.
        m_rulerListener->SetSize(ruler.Width(), ruler.Height());
        graphics.PushClipRect(rulerPixels.left, rulerPixels.top,
                              rulerPixels.right - rulerPixels.left,
                              rulerPixels.bottom - rulerPixels.top);
        m_rulerListener->Paint();
        graphics.PopClip();
    }
    graphics.SetSmoothing(true);
    // The background has no call of its own here: it is painted when the chart's host is asked for
    // DrawBackground.
    m_drawBroadcaster.Paint(nullptr);
    graphics.SetSmoothing(false);
    // The gap between the grid's and the timeline's scroll bars.
    const RECT gridBar = GetHorzScrollBarRect();
    const RECT timelineBar = GetTimelineScrollBarRect();
    // With the grid's bar ending at 600 and the timeline's starting at 604, a strip 4 wide is
    // filled in the button colour. Bars that touch leave nothing to fill.
    if (timelineBar.left > gridBar.right) {
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        graphics.BeginPath();
        graphics.AddRectangle(gridBar.right, gridBar.top, timelineBar.left - gridBar.right,
                              gridBar.bottom - gridBar.top);
        graphics.FillPath(CVNBrush(CVNBrush::kSolid, face, face));
    }
    graphics.SetSmoothing(true);
    SetGraphics(nullptr);
}

int CKTGanttView::GetPrintedPageCount() {
    IKTPrintPageModel* model = GetPageModel();
    CKTPrintSettings* settings = GetPrintSettings();
    if (model == nullptr || settings == nullptr)
        return 0;
    // Mode 2 gives the title or the legend a page of its own: with both and six strip pages the
    // count is 1 + 6 + 1 = 8. PrintPage relies on this count to find the legend's page.
    return (settings->GetTitleMode() == 2 ? 1 : 0) + model->GetStripPageCount() +
           (settings->GetLegendMode() == 2 ? 1 : 0);
}

double CKTGanttView::GetPrintLegendHeight() {
    DoublePoint size;
    m_drawBroadcaster.GetLegendSize(size);
    return size.y;
}

CKTTimeScale* CKTGanttView::GetPrintTimeScale() {
    CKTDocumentCore* document = GetDocumentCore();
    return document != nullptr && m_project != nullptr
               ? document->GetTimeScaleManager()->GetTimeScale(m_project)
               : nullptr;
}

bool CKTGanttView::GetPrintProjectDates(double& start, double& finish) {
    IKTTreeItem* root = m_project != nullptr ? m_project->GetTreeItemManager()->GetRoot() : nullptr;
    IKTTask* task = root != nullptr ? root->GetObject() : nullptr;
    // The root's task stands for the whole plan. Without it the caller's dates are left as they
    // were.
    if (task == nullptr)
        return false;
    start = task->GetDesignStartDate();
    finish = task->GetDesignFinishDate();
    return true;
}

bool CKTGanttView::MeasuringOnScreen(const std::function<bool()>& ask) {
    // Captions no paint has measured yet are measured as the screen would, on a context taken
    // for it.
    CClientDC screen(this);
    CVNGdiPlusDraw measuring(&screen);
    // The graphics in use is put back afterwards, because the question can come up while a page is
    // being printed; otherwise the rest of that page would go to the screen's context.
    IVNGraphics* painting = GetGraphics();
    SetGraphics(&measuring);
    const bool answer = ask();
    SetGraphics(painting);
    return answer;
}

bool CKTGanttView::GetPrintChartDates(double& first, double& last) {
    if (m_drawManager == nullptr || !IsReady())
        return false;
    DoubleRect extent;
    if (!MeasuringOnScreen([&] { return m_drawManager->GetShownExtent(extent); }))
        return false;
    // Outlines stand half their pen outside their boxes, and a printed text may come out a
    // little wider than measured.
    constexpr double kInk = 4.0;
    // The margin is added in chart units before the change to dates: an extent from 100 to 900
    // gives the dates at 96 and 904.
    first = XToDate(extent.left - kInk);
    last = XToDate(extent.right + kInk);
    return true;
}

bool CKTGanttView::PrintChartShowsPlan(double start, double end, double top, double bottom) {
    if (m_drawManager == nullptr || !IsReady())
        return false;
    // The part of the scene the page prints, as PrintChartStrip takes it, below the project's
    // own row: its bar spans every date of the plan and alone shows no task.
    CKTTool* tool = GetTool();
    const double projectRow =
        tool != nullptr ? tool->DeviceToLogicalY(GetPrintRowHeight(GetPrintFixedRowCount())) : 0.0;
    const DoubleRect area{DateToX(start), std::max(top, projectRow), DateToX(end), bottom};
    // With a project row 20 high, a strip from 0 to 15 gets its top moved to 20, past its bottom:
    // it holds only the project's bar and counts as empty.
    if (!(area.bottom > area.top))
        return false;
    return MeasuringOnScreen([&] { return m_drawManager->ShowsAnythingIn(area); });
}

void CKTGanttView::PrintLegend(const DoubleRect& area, bool ruled) {
    DoublePoint size;
    m_drawBroadcaster.GetLegendSize(size);
    // The legend stands at the foot of the area over its full width: 120 high in an area ending at
    // 1000, it takes 880 to 1000. The rule is its top edge alone, parting it from the chart above.
    const DoubleRect legend{area.left, area.bottom - size.y, area.right, area.bottom};
    m_drawBroadcaster.DrawLegend(legend);
    if (ruled) {
        const GraphicsPen black = PenOf(RGB(0, 0, 0));
        CKTBaseView::DrawLine(legend.left, legend.top, legend.right, legend.top, &black);
    }
}

void CKTGanttView::PrintPage(IVNGraphics& graphics, int page) {
    IKTPrintPageModel* model = GetPageModel();
    CKTPrintSettings* settings = GetPrintSettings();
    CKTTool* tool = GetTool();
    if (model == nullptr || settings == nullptr || tool == nullptr)
        return;
    // Stays set for the whole page, which keeps Paint from touching the graphics meanwhile.
    m_printingChart = true;
    SetGraphics(&graphics);
    // Pages count from 1, so the legend's own page is the one whose number equals the page count.
    if (settings->GetLegendMode() == 2 && page == GetPrintedPageCount()) {
        // The last page holds the legend alone.
        PrintLegend(model->GetPrintableRect(), false);
    } else {
        CKTBaseView::PrintPage(graphics, page);
        // Set again for the chart's hosts, which need this graphics whatever the base view's part
        // has left behind. A title page of its own gets no chart strip.
        SetGraphics(&graphics);
        if (settings->GetTitleMode() != 2 || page != 1)
            PrintChartStrip(graphics, page);
    }
    SetGraphics(nullptr);
    m_printingChart = false;
}

void CKTGanttView::PrintChartStrip(IVNGraphics&, int page) {
    IKTPrintPageModel& model = *GetPageModel();
    CKTPrintSettings& settings = *GetPrintSettings();
    const int columnStrips = model.GetColumnStripCount();
    const int rowStrips = model.GetRowStripCount();
    if (columnStrips <= 0 || rowStrips <= 0)
        return;
    // Strip pages count from 0. With a title page of its own, page 2 is strip page 0; otherwise
    // page 1 is.
    const int index = settings.GetTitleMode() == 2 ? page - 2 : page - 1;
    // Both start one past the last strip, so a value that is never filled in cannot pass for strip
    // 0.
    int columnStrip = columnStrips;
    int rowStrip = rowStrips;
    model.GetStripPage(index, columnStrip, rowStrip);
    const CKTPrintPageInfoH* columns = model.GetColumnStrip(columnStrip);
    const CKTPrintPageInfoV* rows = model.GetRowStrip(rowStrip);
    DoubleRect area = model.GetPrintableRect();
    // The bands for the title and the page number are taken off first, so the chart and the legend
    // stay between them.
    if (settings.GetTitleMode() == 1)
        area.top += model.GetTitleBandHeight();
    if (settings.GetPrintPageNumbers())
        area.bottom -= model.GetPageNumberBandHeight();
    // Range mode 0 prints no chart. A column strip whose two dates are equal has no chart part,
    // and a row strip needs some height, or there would be nothing to map.
    const bool strip = IsReady() && settings.GetRangeMode() != 0 && columns != nullptr &&
                       rows != nullptr && columns->chartStart != columns->chartEnd &&
                       rows->endOffset > rows->startOffset && m_timeScale != nullptr;
    if (strip) {
        // The chart lies right of the page's grid columns, at the strips' scale (its texts too,
        // as the grid's): its top 40 units hold the ruler and its rows start 40 lower, as the
        // grid's rows do.
        PrintScaled(columns->scale, rows->scale, [&] {
            // Inside PrintScaled lengths are in unscaled units, so the page's edges are divided by
            // the scale while the columns' width is added as it is. At scale 0.5, a left edge of
            // 100 with columns 300 wide gives 200 + 300 = 500.
            const DoubleRect scaled{area.left / columns->scale + columns->width,
                                    area.top / rows->scale, area.right / columns->scale,
                                    area.bottom / rows->scale};
            const DoubleRect ruler{scaled.left, scaled.top, scaled.right,
                                   scaled.top + kRulerHeight};
            // The chart ends with its last row and not at the foot of the page: with the ruler's
            // bottom at 100 and rows from 0 to 400 it stops at 500, even if the page reaches 900.
            DoubleRect chart{
                scaled.left, ruler.bottom, scaled.right,
                std::min(scaled.bottom, ruler.bottom + rows->endOffset - rows->startOffset)};
            const double start = columns->chartStart;
            const double end = columns->chartEnd;
            // Likewise the chart stops where the strip's dates end. The clip below uses this edge
            // for the ruler too, so both end at the same date.
            chart.right = std::min(chart.right, chart.left + DateToX(end) - DateToX(start));
            BindDrawings(true);
            CKTBaseView::PushClipRect({ruler.left, ruler.top, chart.right, chart.bottom});
            // The background has to come first, or it would cover the bars, which are painted
            // last.
            if (m_backgroundListener != nullptr)
                m_backgroundListener->PaintTo(chart, start, end);
            if (m_rulerListener != nullptr)
                m_rulerListener->PaintTo(ruler, start, end);
            // The part of the scene to print: x from the strip's dates, y from its row offsets. It
            // is in the same unscaled units as the target, since PrintScaled applies the scale to
            // both.
            const DoubleRect source{DateToX(start), rows->startOffset, DateToX(end),
                                    rows->endOffset};
            m_drawBroadcaster.PaintTo(chart, source);
            CKTBaseView::PopClip();
        });
    }
    // In mode 1 the legend stands on each strip page, with or without a chart part. It is drawn
    // outside PrintScaled and so keeps its full size.
    if (settings.GetLegendMode() == 1)
        PrintLegend(area, settings.GetBorderMode() != 0);
}
