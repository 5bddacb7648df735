#pragma once
// The Gantt view: one project of the workspace, its task grid on the left and, right of a
// splitter, a two-tier ruler over the bar chart and its background of ticks and non-working
// time. Grid and chart share the vertical scroll bar; the chart has its own horizontal one,
// which moves the timescale's origin and the ruler with it. The view hosts the draw layer, the
// ruler and the background, owns the zoom and timescale commands and prints chart strips.

#include "gantt/KTBDraw.h"
#include "gantt/KTDDrawListener.h"
#include "gantt/KTDMouseListener.h"
#include "gantt/KTDScrollListener.h"
#include "gantt/KTDViewDraw.h"
#include "gantt/KTGridScrollListener.h"
#include "gantt/KTLDraw.h"
#include "gantt/KTLMouseListener.h"
#include "gantt/KTSplitItemObject.h"

#include "app/IKTGanttView.h"
#include "app/KTDocumentProperty.h"
#include "app/KTTimeScaleEventListener.h"
#include "framework/SplitManager.h"
#include "grid/KTBaseView.h"

#include <functional>
#include <memory>

class CCmdUI;
class CKTDGanttDrawManager;
class CKTGanttGraphController;
class CKTGanttGridController;
class CKTTimeScale;
class CKTTimeScaleBkgrDraw;
class CKTTimeScaleDraw;
class CVNProgressInterface;

class CKTGanttView : public CKTBaseView,
                     public IKTGanttView,
                     public IKTSplitItemWindowManipulator,
                     public IKTGridScrollListener,
                     public CKTDocumentPropertyListener,
                     public CKTTimeScaleEventListener {
    DECLARE_DYNCREATE(CKTGanttView)

public:
    static constexpr UINT kTimelineScrollBarId = 103;
    static constexpr UINT kSplitterId = 111;
    static constexpr UINT kZoomIn = 32827;
    static constexpr UINT kZoomOut = 32828;
    static constexpr UINT kTimeScaleCommand = 32881;
    static constexpr int kTaskMenu = 190;
    static constexpr int kRulerMenu = 236;
    static constexpr double kRulerHeight = 40.0;
    // Projects with more outline items than this show a progress window while they open.
    static constexpr int kProgressThreshold = 100;

    CKTGanttView();
    ~CKTGanttView() override;

    // --- The base view
    void InitializeView() override;
    void OnInitialUpdate() override;
    CKTDskStore_GridViewBase* GetLayoutStoreItem() override;
    CKTBaseViewGridController* CreateController() override;
    std::wstring GetTitle() const override;
    void ShowContextMenu(int menuId, int x, int y) override;
    // The menu a right click at the client point opens: the task menu (the column menu over
    // the header row) in the grid, the ruler's menu on the ruler, none elsewhere.
    int MenuAt(int x, int y);
    void SetupDefaultColumns() override;
    RECT GetHorzScrollBarRect() override;
    void PositionScrollBars() override;
    void UpdateScrollBars() override;
    void InsertItem() override;
    void DeleteItem() override;
    void DeleteSelection() override { DeleteItem(); }
    bool GetClientRect(DoubleRect& rect) override;
    void ScrollWindow(double dx, double dy, const DoubleRect& rect) override;
    void InvalidateRect(const DoubleRect* rect, bool updateNow) override;
    void Paint(IVNGraphics& graphics, const RECT& client) override;
    // The page's grid part and chart strip, or the legend alone on the last page.
    void PrintPage(IVNGraphics& graphics, int page) override;
    // The pages the view prints: a title page, the strips, a legend page, as set.
    int GetPrintedPageCount();
    bool IsGanttView() override { return true; }
    double GetPrintLegendHeight() override;
    CKTTimeScale* GetPrintTimeScale() override;
    bool GetPrintProjectDates(double& start, double& finish) override;
    bool GetPrintChartDates(double& first, double& last) override;
    bool PrintChartShowsPlan(double start, double end, double top, double bottom) override;
    bool GetHint(int x, int y, CString& text, int& id) override;
    void OnMouseMove(const POINT& point) override;
    void OnLButtonDown(const POINT& point) override;
    void OnLButtonUp(const POINT& point) override;
    void OnRButtonDown(const POINT& point) override;
    void OnLButtonDblClk(const POINT& point) override;

    // --- Own operations
    virtual void ScrollTimeline(UINT code, int position);
    virtual void ScrollTimelineVert(UINT, int) {}
    virtual RECT GetTimelineScrollBarRect();
    virtual CVNScrollBarControl* GetTimelineScrollBar() { return &m_timelineScrollBar; }
    virtual CVNScrollBarControl* GetChartVertScrollBar() { return GetVertScrollBarControl(); }
    virtual void CreateTimeScaleDraws();
    virtual void CreateGraphController();
    virtual double DateToX(double date);
    virtual double XToDate(double x);

    void SetProject(IKTProject* project, bool force);
    void UpdateTimelineScrollBar();
    // The chart part's rectangle in client pixels, below the ruler.
    RECT GetChartRect();
    // The ruler's rectangle in logical units.
    DoubleRect GetRulerRect();
    CKTSplitItemObject* GetGridItem() const { return m_gridItem.get(); }
    CKTSplitItemObject* GetChartItem() const { return m_chartItem.get(); }
    CKTGanttGraphController* GetGraphController() const { return m_graphController.get(); }
    CKTGanttGridController* GetGridController() const;
    CKTDGanttDrawManager* GetDrawManager() const { return m_drawManager.get(); }
    CKTTimeScale* GetTimeScale() const { return m_timeScale; }
    CKTTimeScaleDraw* GetRulerDrawing() const { return m_ruler.get(); }
    IKTLMouseBroadcaster& GetRulerMouse() { return m_rulerMouse; }
    // Made for a project of more than 100 items; tests look at it.
    virtual CVNProgressInterface* CreateProgress(int range);

    // --- IKTGanttView
    bool HasProject() const override;
    IKTProject* GetProject() const override { return m_project; }
    void SetProject(IKTProject* project) override { SetProject(project, false); }
    IKTTreeItem* GetSelectedTreeItem() const override;
    std::vector<IKTTreeItem*> GetSelectedTreeItems() const override;
    bool HasSelectedTreeItems(std::size_t count) const override;
    void AddSubtask() override;
    void AppendTask() override;
    void MoveTaskUp() override;
    void MoveTaskDown() override;
    void IndentTask() override;
    void OutdentTask() override;
    bool AreSubtasksVisible(IKTTreeItem* item) const override;
    void ShowSubtasks() override;
    void HideSubtasks() override;
    void ShowAllSubtasks() override;
    void HideAllSubtasks() override;
    // Marks the document modified when a row was shown or hidden.
    void SetAllSubtasksVisible(bool visible);
    void GoToTask(IKTTreeItem* item) override;
    void ToggleMilestone() override;
    void ToggleDeadline() override;
    void LinkTasks() override;
    void UnlinkTasks() override;

    // --- IKTSplitItemWindowManipulator
    void ScrollRect(const DoubleRect& rect, int dx, int dy) override;
    void RepaintRect(const DoubleRect& rect) override;

    // --- Listeners
    void OnVerticalScroll(CKTGridCross* grid, double offset, bool& updateNow) override;
    void OnWeekStartChanged(LONG day) override;
    void OnScaleChanged() override;
    void OnOriginChanged(double oldOrigin) override;
    void OnVisibleRangeChanged(double start, double finish) override;

    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateZoomIn(CCmdUI* ui);
    afx_msg void OnUpdateZoomOut(CCmdUI* ui);
    afx_msg void OnTimeScale();
    afx_msg void OnUpdateTimeScale(CCmdUI* ui);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    class CChartHost;
    class CRulerHost;
    class CBackgroundHost;

    // What a zoom keeps in view: the middle of the part of the current row's bar that the
    // chart shows, or else the date under the chart's centre; its x from the chart's left
    // edge and the chart's width, in logical units.
    struct ZoomAnchor {
        double date = 0.0;
        double x = 0.0;
        double width = 0.0;
    };
    ZoomAnchor GetZoomAnchor();
    void Zoom(bool in);
    void CreateSplitLayout();
    void CreateDrawManager();
    template <class Command> void RunTaskCommand(Command command);
    // Whether the task grid shows a project.
    bool IsReady() const;
    void InvalidateChartItem(bool erase);
    RECT ToPixels(const DoubleRect& rect) const;
    DoubleRect ToLogical(const RECT& rect) const;
    bool InChartItem(const POINT& point) const;
    bool InRuler(const POINT& point);
    void BindDrawings(bool bind);
    void PrintChartStrip(IVNGraphics& graphics, int page);
    void PrintLegend(const DoubleRect& area, bool ruled);
    // The answer of a question about the chart's drawings, their captions measured on the
    // screen where no paint has measured them yet.
    bool MeasuringOnScreen(const std::function<bool()>& ask);

    std::unique_ptr<CChartHost> m_chartHost;
    std::unique_ptr<CRulerHost> m_rulerHost;
    std::unique_ptr<CBackgroundHost> m_backgroundHost;
    IKTDDrawBroadcaster m_drawBroadcaster;
    IKTDScrollBroadcaster m_scrollBroadcaster;
    IKTDMouseBroadcaster m_mouseBroadcaster;
    IKTLMouseBroadcaster m_rulerMouse;
    CVNSplitManager m_splitManager;
    CVNScrollBarControl m_timelineScrollBar;
    std::unique_ptr<CKTTimeScaleBkgrDraw> m_background;
    std::unique_ptr<CKTTimeScaleDraw> m_ruler;
    CKTTimeScale* m_timeScale = nullptr;
    std::unique_ptr<CKTDGanttDrawManager> m_drawManager;
    std::unique_ptr<CKTGanttGraphController> m_graphController;
    IKTProject* m_project = nullptr;
    std::unique_ptr<CKTSplitItemObject> m_gridItem;
    std::unique_ptr<CKTSplitItemObject> m_chartItem;
    IKTLDrawListener* m_rulerListener = nullptr;
    IKTBDrawListener* m_backgroundListener = nullptr;
    bool m_printingChart = false;
    // The rows' area a vertical grid scroll invalidated whole, and whether the chart has
    // followed that scroll since (see InvalidateRect).
    DoubleRect m_scrolledRows;
    bool m_rowsScrolled = false;
    bool m_chartFollowed = false;
};
