#pragma once
// The controller behind the chart half of a Gantt view. It keeps the draw manager's scene in
// step with the shown project (a bar per outline item, a marker per deadline, an arrow per link
// between two shown tasks), collecting changes from the kernel's client bus, the row model,
// undo and redo and the timescale as bit sets and applying them once per batch. In the other
// direction it turns drags in the chart into kernel changes snapped to the timescale, all of
// one drag in one undo group.
// A plan of more rows than it keeps holds drawings only for the rows the draw manager has
// needed (painted, printed or hit-tested) and for the arrows passing through them; those of
// rows far from the last need are dropped again. Every row has its record and place at once,
// as the grid has its rows.

#include "gantt/KTDEvents.h"
#include "gantt/KTDSceneSource.h"
#include "gantt/KTGanttBaseController.h"
#include "gantt/KTGanttGraphItem.h"
#include "gantt/KTGanttGraphSpans.h"

#include "app/KTGanttListListener.h"
#include "app/KTTimeScaleEventListener.h"
#include "framework/DoubleRect.h"
#include "kernel/EventListener.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/SUUndoManagerListener.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

class CKTDDrawing;
class CKTDGanttDrawManager;
class CKTGanttChartState;
class CKTKernel;
class IKTAssignment;
class IKTCalendarMS;
class IKTDDrawing;
class IKTDGanttLink;
class IKTLink;
class IKTProject;
class IKTTask;
class IKTTreeItem;
class CVNProgressInterface;
class IKTResource;

class CKTGanttGraphController : public CKTKernelEventListenerBase,
                                public CKTGanttListListener,
                                public CKTTimeScaleEventListener,
                                public ISUUndoManagerListener,
                                public CKTGanttBaseController,
                                public CEventListener<TKTDEvent>,
                                public IKTDSceneSource {
public:
    // Item bits.
    static constexpr int kGeometry = 0x1;
    static constexpr int kCaption = 0x2;
    static constexpr int kRowPosition = 0x4;
    static constexpr int kParent = 0x8;
    static constexpr int kAdded = 0x10;
    static constexpr int kDeleted = 0x20;
    static constexpr int kRowHeight = 0x40;
    // The item's parent changed, or its children: the rows keep their order.
    static constexpr int kParentChanged = 0x80;
    // Link bits.
    static constexpr int kLinkType = 0x1;
    static constexpr int kLinkEnds = 0x2;
    static constexpr int kLinkCreated = 0x10;
    static constexpr int kLinkDeleted = 0x20;

    static constexpr double kBarHeight = 10.0;
    // A plan of at most this many outline items holds every drawing; a larger one holds those
    // of about this many rows, a few hundred screens' worth.
    static constexpr std::size_t kKeptRows = 2000;
    // The links of the rows above an area are walked to find its arrows while those rows are at
    // most this share of the plan's shown rows (one in so many); past that every link's span
    // is made once.
    static constexpr std::size_t kRowsPerLinkWalk = 16;

    explicit CKTGanttGraphController(CSUUndoManager* undoManager);
    ~CKTGanttGraphController() override;

    // Joins the kernel's client bus.
    void SetKernel(CKTKernel* kernel);
    CKTKernel* GetKernel() const { return m_kernel; }
    // `items`, when given, are the project's outline items in order (ListOutlineItems).
    void SetProject(IKTProject* project, CVNProgressInterface* progress,
                    std::span<IKTTreeItem* const> items = {});
    IKTProject* GetProject() const;
    bool IsReady() const;
    void SetDrawManager(CKTDGanttDrawManager* manager);
    CKTDGanttDrawManager* GetDrawManager() const { return m_drawManager; }
    void GoToTask(IKTTreeItem* item);

    double DateToChartX(double date) const;
    double ChartXToDate(double x) const;
    double SnapToNearestTick(double date);

    // The item's record; null when the item has none.
    CKTGanttGraphItem* FindGraphItem(IKTTreeItem* item) const;
    // The link's arrow; null when it has none.
    IKTDGanttLink* FindLinkDrawing(IKTLink* link) const;
    // The item's row in scene coordinates; false without a record or a row-model entry.
    bool GetRowBand(IKTTreeItem* item, DoubleRect& band, bool& visible);

    // --- Drawings made when needed
    void PrepareScene(const DoubleRect& area) override;
    // The links whose arrows cross the area, between shown rows, in the order the links were
    // made.
    std::vector<IKTLink*> FindLinksThrough(const DoubleRect& area);
    // False while every drawing is held: the scene needs no walk in bands.
    bool GetSceneRows(double& top, double& bottom) override;
    // How many rows' drawings are kept (see kKeptRows); the chart is filled again.
    void SetKeptRows(std::size_t rows);
    std::size_t GetKeptRows() const { return m_keptRows; }

    // --- Kernel client bus
    void OnBatchBegin(const CKTKernelEventListenerBase::Batch& batch) override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;
    void OnBatchEnd(const CKTKernelEventListenerBase::Batch& batch) override;

    // --- Row model
    void OnBeginHook() override;
    void OnEndHook() override;
    void OnItemVisible(IKTTreeItem* item, CKTGanttListItem* listItem) override;
    void OnItemHeight(IKTTreeItem* item, CKTGanttListItem* listItem) override;

    // --- Timescale
    void OnScaleChanged() override;
    void OnOriginChanged(double oldOrigin) override;

    // --- Undo and redo
    void OnUndo(const SUChangeList& changes) override;
    void OnRedo(const SUChangeList& changes) override;

    // --- Draw-manager events: one kernel update per delivered batch
    void OnBatchBegin(const CEventListener<TKTDEvent>::Batch& batch) override;
    void OnEvent(const CEvent<TKTDEvent>& event) override;
    void OnBatchEnd(const CEventListener<TKTDEvent>::Batch& batch) override;

    // --- Change collection
    void OnTaskChanged(IKTTask* task) override;
    void OnTreeItemChanged(IKTTreeItem* item) override;
    void OnTreeItemAdded(IKTTreeItem* item) override;
    void OnTreeItemDeleted(IKTTreeItem* item) override;
    void BeginChanges() override;
    void OnObjectChanged(ISUUndoObject* object, int kind) override;
    void ApplyChanges() override;

    // --- Layout
    // Places every shown item's row again from the outline; items new to it get their
    // records, and those that left it lose theirs with their drawings.
    void RelayoutRows(CVNProgressInterface* progress = nullptr,
                      std::span<IKTTreeItem* const> items = {});
    // The same for a change that only added items or only deleted them, with nothing shown or
    // hidden besides: the records of those go in or out where they stand, the rows after them
    // move by their heights, and the outline is not walked. False, having changed nothing that
    // RelayoutRows would not make again, when the change was of another kind.
    bool RelayoutAddedOrDeletedRows();
    void UpdateItemDrawing(CKTGanttGraphItem* graphItem, IKTTreeItem* item, int bits);
    void SetCompletion(CKTGanttGraphItem* graphItem, IKTTreeItem* item);
    void CreateOrUpdateLinkDrawing(IKTLink* link, IKTTreeItem* fromItem, IKTTreeItem* toItem);
    void UpdateLinkDrawing(IKTLink* link);
    void ClearScene(bool freeze);
    void UpdateVisibleRange();
    void FillScene(CVNProgressInterface* progress, std::span<IKTTreeItem* const> items = {});
    // Places every shown item's row into an empty scene and, when the plan is small enough to
    // hold them all, makes its bars, captions and links.
    void BuildScene(CVNProgressInterface* progress, std::span<IKTTreeItem* const> items);

    // The draw layer's link type of a kernel link type; 0 for none.
    static int MapLinkType(int kernelType);

private:
    using Handler = void (CKTGanttGraphController::*)(const CEvent<CKTKernelEventEnum>&);

    CKTGanttChartState& GetState() const;
    bool IsShown(IKTTreeItem* item) const;
    bool IsProjectRoot(IKTTreeItem* item) const;
    IKTTreeItem* ItemOfTask(IKTTask* task) const;
    void MarkItem(IKTTreeItem* item, int bits);
    void MarkTask(IKTTask* task, int bits);
    void MarkLink(IKTLink* link, int bits);
    void MarkTasksOfResource(IKTResource* resource);
    void InvalidateChart();
    void ReplayChanges(const SUChangeList& changes);
    void RunLinkVisibilityPass();
    bool IsRowVisible(IKTTreeItem* item);
    // One item's entry in the row model and its task's kind, each looked up at most once
    // while the item's drawings are laid out: every question about the kind walks to the
    // task's children, and the row model is searched by id.
    class CRowLookup {
    public:
        CRowLookup(CKTGanttGraphController& controller, IKTTreeItem* item)
            : m_controller(controller), m_item(item) {}
        IKTTreeItem* GetItem() const { return m_item; }
        CKTGanttListItem* GetEntry();
        // The kind of the item's task, which must exist.
        bool IsPhase() { return Kind() == kPhase; }
        bool IsMilestone() { return Kind() == kMilestone; }
        bool IsTask() { return Kind() == kTask; }

    private:
        enum TaskKind { kUnknown, kPhase, kMilestone, kTask };
        TaskKind Kind();

        CKTGanttGraphController& m_controller;
        IKTTreeItem* m_item;
        bool m_looked = false;
        CKTGanttListItem* m_entry = nullptr;
        TaskKind m_kind = kUnknown;
    };
    // Gives the item's record, when its row is shown, the row's top at `y`, which then moves
    // past the row.
    void PlaceRow(CKTGanttGraphItem& graphItem, CRowLookup& row, double& y);
    // The shown rows taken again from the records as they stand.
    void ListShownRows();
    // Each lists the shown rows again from its change on and adds to `edits` how they changed.
    bool InsertAddedRecords(std::vector<IKTTreeItem*> added,
                            std::vector<CKTGanttGraphSpans::RowEdit>& edits);
    bool RemoveDeletedRecords(std::size_t deleted, std::vector<CKTGanttGraphSpans::RowEdit>& edits);
    // How many rows are shown before the record at `at`, as the rows were last listed.
    std::size_t ShownRowsBefore(std::size_t at) const;
    // Gives the records from `first` on the tops that follow the rows before them: a record new
    // to the rows is placed, any other keeps its height. The shown rows are listed again from
    // there.
    void PlaceRowsFrom(std::size_t first, const std::vector<bool>& fresh);
    // Creates the item's bar into its layout record: the bar and, for a phase or a task, the
    // same drawing as a task bar.
    void CreateDrawing(CKTGanttGraphItem::Layout& layout, CRowLookup& row);
    // A drawing just made goes under every arrow, where a scene built at once has its bars:
    // arrows cross the rows between their ends.
    void PlaceBelowArrows(CKTDDrawing* drawing);
    // The records of the rows whose bars the scene holds, in outline order.
    std::vector<CKTGanttGraphItem*> RecordsWithBars();
    // Whether every item's drawings and every arrow are held.
    bool KeepsAll() const;
    // The item's bar, marker and caption, when it has none.
    void BuildRow(IKTTreeItem* item, CKTGanttGraphItem& graphItem);
    // The link's arrow and the bars of its ends, when it has none.
    void BuildLink(IKTLink* link);
    // Every item's drawings and every arrow that are missing.
    void BuildAll();
    // The drawings of the rows and arrows in `area`; none are dropped. The rows' drawings are
    // made before the arrows that join them.
    void BuildArea(const DoubleRect& area);
    // The layouts of the rows of the link's ends; false when either end has no shown row.
    bool FindShownEnds(IKTLink* link, const CKTGanttGraphItem::Layout*& from,
                       const CKTGanttGraphItem::Layout*& to);
    // The link's rows' band from its upper end to its lower one; false when either end has no
    // shown row.
    bool GetLinkSpan(IKTLink* link, double& top, double& bottom);
    // The same as the places of those rows among the shown rows.
    bool GetLinkRows(IKTLink* link, CKTGanttGraphSpans::Span& span);
    void RefreshSpans();
    // The spans of the links made, deleted or given other ends, and of those of rows added,
    // taken again where the spans are kept.
    void RespanLinks(std::vector<IKTLink*> links);
    // The shown rows [first, last) that meet the area.
    void FindShownRows(const DoubleRect& area, std::size_t& first, std::size_t& last) const;
    // The links whose arrows cross the area, which meets the shown rows [first, last). They are
    // found through the links of the rows above its end while the spans are to be made and
    // those rows are few beside the plan, else through the spans.
    std::vector<IKTLink*> FindLinksThrough(const DoubleRect& area, std::size_t first,
                                           std::size_t last);
    // Drops the drawings of rows and arrows far from the rows [first, last) of the row list
    // once the scene holds more than it keeps; selected drawings and those of a press or drag
    // stay.
    void DropFarDrawings(std::size_t first, std::size_t last);
    void SetCompletion(CKTGanttGraphItem* graphItem, CRowLookup& row);
    void UpdateItemDrawing(CKTGanttGraphItem* graphItem, CRowLookup& row, int bits);
    bool GetBarRect(CKTGanttGraphItem& graphItem, CRowLookup& row, DoubleRect& rect, bool& visible);
    void GetRowBand(CKTGanttGraphItem& graphItem, CRowLookup& row, DoubleRect& band, bool& visible);
    void UpdateDeadline(CKTGanttGraphItem* graphItem, CRowLookup& row);
    void WriteCaption(CKTGanttGraphItem* graphItem, IKTTreeItem* item);
    IKTTreeItem* ItemOfDrawing(IKTDDrawing* drawing) const;
    void OnDrawingMoved(const CKTDChangeBoundEvent& event);
    void OnBarStretched(const CKTDChangeBoundEvent& event);
    void OnCompletionDragged(const CKTDChangeCompleteEvent& event);
    void LayOutAgain(IKTTreeItem* item);

    void OnDatesChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnItemAddedEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnItemDeletedEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnParentChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnItemMoved(const CEvent<CKTKernelEventEnum>& event);
    void MarkItemsFromFirstMoved();
    void OnNothing(const CEvent<CKTKernelEventEnum>& event);
    void OnLinksForAddedItems(const CEvent<CKTKernelEventEnum>& event);
    void OnLinkAdded(const CEvent<CKTKernelEventEnum>& event);
    void OnLinkDeleted(const CEvent<CKTKernelEventEnum>& event);
    void OnLinkFromChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnLinkToChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnLinkTypeChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnAssignmentChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnAssignmentDeleted(const CEvent<CKTKernelEventEnum>& event);
    void OnAssignmentMoved(const CEvent<CKTKernelEventEnum>& event);
    void OnResourceChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnCalendarChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event);

    mutable std::unique_ptr<CKTGanttChartState> m_state;
    std::map<IKTTreeItem*, int> m_itemFlags;
    std::map<IKTLink*, int> m_linkFlags;
    std::set<IKTCalendarMS*> m_changedCalendars;
    std::set<IKTAssignment*> m_vanishedAssignments;
    std::set<IKTTreeItem*> m_parents;
    std::set<IKTTreeItem*> m_moved;
    bool m_relayout = false;
    bool m_rowsChanged = false;
    // The row model's count of rows shown or hidden, as the rows were last placed.
    std::uint64_t m_visibilityChangesSeen = UINT64_MAX;
    std::size_t m_keptRows = kKeptRows;
    // The rows' band last made whole, and whether a change since may have left a drawing
    // missing in it: a paint, or a mouse move, over what was made already asks for nothing.
    DoubleRect m_prepared;
    bool m_preparedValid = false;
    CKTKernel* m_kernel = nullptr;
    CKTDGanttDrawManager* m_drawManager = nullptr;
    std::map<CKTKernelEventEnum, Handler> m_handlers;
};
