// Where the chart puts each outline item's drawings, and what the user's drags in the chart
// change in the kernel.

#include "gantt/KTGanttGraphController.h"

#include "gantt/KTDDrawingIface.h"
#include "gantt/KTDGanttDeadline.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttLink.h"
#include "gantt/KTDGanttLinkIface.h"
#include "gantt/KTDGanttMilestone.h"
#include "gantt/KTDGanttPhase.h"
#include "gantt/KTDGanttTask.h"
#include "gantt/KTDGanttTaskIface.h"
#include "gantt/KTDStateManager.h"
#include "gantt/KTGanttChartState.h"
#include "gantt/KTGanttGraphItem.h"
#include "gantt/KTOutlineItems.h"

#include "app/KTDocumentCore.h"
#include "app/KTGanttListManager.h"
#include "framework/ProgressInterface.h"
#include "kernel/DateTimeParts.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTObjectAlive.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The bar with its views as the draw layer's drawing and as a task bar, set together only.
void SetBar(CKTGanttGraphItem::Layout& layout, CKTDDrawing* bar, IKTDGanttTask* taskBar) {
    layout.bar = bar;
    layout.barDrawing = bar;
    layout.taskBar = taskBar;
}
// Dates are counted in days, so as a date difference this is about 0.09 seconds: two dates closer
// than that are one. The same tolerance also compares completed fractions and percentages of use.
constexpr double kEqual = 1e-6;
// The kernel's short date form.
constexpr int kShortDate = 1;

bool Same(double a, double b) {
    return std::fabs(a - b) <= kEqual;
}

// One decimal, whatever the value: 50 gives "50.0" and 33.333 gives "33.3". The text is used in
// captions, where the caller adds the brackets and the percent sign.
std::wstring Units(double units) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.1f", units);
    return text;
}

// Adds the drawings of a row's record, its bar and its deadline marker, to those to delete
// (those it has not are null, which deleting skips).
void AddRowDrawings(const CKTGanttGraphItem::Layout& layout, std::vector<CKTDDrawing*>& doomed) {
    doomed.push_back(layout.barDrawing);
    doomed.push_back(dynamic_cast<CKTDDrawing*>(layout.deadline));
}

// The records of the rows as they were last placed, handed back as the outline is walked again:
// in the order they were placed, as nearly all of them still come, and through a search by
// item once that order breaks (a subtree moved past its siblings).
class CPlacedRecords {
public:
    // Holds a reference to the records, not a copy: the vector must outlive this object and keep
    // its size while records are taken, since the positions and the returned pointers refer into
    // it.
    explicit CPlacedRecords(std::vector<CKTGanttGraphItem>& placed)
        : m_placed(placed), m_taken(placed.size(), false) {}

    // The item's record, each at most once; null for an item that had none.
    CKTGanttGraphItem* Take(IKTTreeItem* item) {
        // With records A B C D and a walk A C D B, A is met at the cursor, C is searched for and
        // found at 2, D is met at the cursor again, and B is searched for. A moved run thus costs
        // a search where it begins and one where the old order resumes, not one for each item.
        std::size_t at = m_next;
        if (at >= m_placed.size() || m_placed[at].GetItem() != item) {
            const auto found = Search(item);
            if (!found)
                return nullptr;
            at = *found;
        }
        // An item met a second time gets null like an unknown one, so no two new records can come
        // to own the same drawings.
        if (m_taken[at])
            return nullptr;
        m_taken[at] = true;
        // The cursor goes on behind the record just taken, also after a search, so that the items
        // following a moved one are met without searching.
        m_next = at + 1;
        return &m_placed[at];
    }

    // Every record not taken: those of items no longer in the outline.
    template <class Visit> void ForEachLeft(Visit visit) {
        for (std::size_t at = 0; at < m_placed.size(); ++at)
            if (!m_taken[at])
                visit(m_placed[at]);
    }

private:
    std::optional<std::size_t> Search(IKTTreeItem* item) {
        // The index is built at the first search: until then its size differs from that of the
        // records. A walk that keeps the old order never pays for the sort.
        if (m_byItem.size() != m_placed.size()) {
            m_byItem.clear();
            m_byItem.reserve(m_placed.size());
            for (std::size_t at = 0; at < m_placed.size(); ++at)
                m_byItem.emplace_back(m_placed[at].GetItem(), at);
            std::sort(m_byItem.begin(), m_byItem.end());
        }
        // Pairs sort by item first and position second, so the item paired with position 0 is not
        // greater than any entry of that item, and the bound lands on its first entry if there is
        // one.
        const auto found = std::lower_bound(m_byItem.begin(), m_byItem.end(),
                                            std::make_pair(item, std::size_t{0}));
        if (found == m_byItem.end() || found->first != item)
            return std::nullopt;
        return found->second;
    }

    std::vector<CKTGanttGraphItem>& m_placed;
    std::vector<bool> m_taken;
    std::size_t m_next = 0;
    std::vector<std::pair<IKTTreeItem*, std::size_t>> m_byItem;
};
} // namespace

// --- Rows and coordinates

void CKTGanttGraphController::RelayoutRows(CVNProgressInterface* progress,
                                           std::span<IKTTreeItem* const> items) {
    // Places every row from the top down, reusing the record of each item that had one, so that
    // its bar and marker survive. The shown rows are then listed, the drawings of items gone from
    // the outline deleted, and whatever was worked out from the old rows dropped.
    if (!IsReady())
        return;
    CKTGanttChartState& state = GetState();
    std::vector<IKTTreeItem*> own;
    // The vector is declared out here because the span may end up viewing it: it has to live as
    // long as the walk below.
    items = GivenOrListedItems(items, state.project->GetTreeItemManager(), own);
    // The old records are moved out, so they can be read while the new list fills in outline
    // order. The clear that follows gives the moved-from vector a known, empty state.
    std::vector<CKTGanttGraphItem> placed = std::move(state.items);
    CPlacedRecords previous(placed);
    state.items.clear();
    state.items.reserve(items.size());
    double y = 0.0;
    VisitOutlineItems(items, [&](IKTTreeItem* item) {
        if (progress != nullptr)
            progress->StepIt();
        // The copy carries the drawing pointers along. Being marked as taken keeps the old record
        // out of the clean-up below, which would otherwise delete drawings that the new record
        // still uses.
        if (CKTGanttGraphItem* record = previous.Take(item))
            state.items.push_back(*record);
        else
            state.items.emplace_back(item);
        CRowLookup row(*this, item);
        PlaceRow(state.items.back(), row, y);
    });
    ListShownRows();
    // The count of visibility changes that this placing took in. RelayoutAddedOrDeletedRows
    // compares it with the current one and refuses to work piecemeal when rows were shown or
    // hidden since.
    if (CKTGanttListManager* rows = GetGanttListManager())
        m_visibilityChangesSeen = rows->GetVisibilityChanges();
    // Items that left the outline take their drawings with them.
    std::vector<CKTDDrawing*> doomed;
    previous.ForEachLeft(
        [&doomed](CKTGanttGraphItem& record) { AddRowDrawings(record.GetLayout(), doomed); });
    if (!doomed.empty() && m_drawManager != nullptr)
        m_drawManager->DeleteDrawings(doomed);
    // The spans are kept in numbers of shown rows, which have just been dealt out anew, and the
    // area prepared for painting was filled by the old positions. Both have to be worked out
    // again.
    state.DropSpans();
    m_preparedValid = false;
}

// Asks the row model at most once for each lookup object. A separate flag tells "not asked yet"
// from "asked, no entry", so an item without an entry is not searched for again either.
CKTGanttListItem* CKTGanttGraphController::CRowLookup::GetEntry() {
    if (!m_looked) {
        CKTGanttListManager* rows = m_controller.GetGanttListManager();
        m_entry = rows != nullptr ? rows->FindItem(m_item) : nullptr;
        m_looked = true;
    }
    return m_entry;
}

// The kind is found at the first question and kept. The item must have a task, as it is used
// unchecked here: callers test for it before they ask.
CKTGanttGraphController::CRowLookup::TaskKind CKTGanttGraphController::CRowLookup::Kind() {
    if (m_kind == kUnknown) {
        // A task is exactly one of phase, milestone and task.
        IKTTask* task = m_item->GetObject();
        m_kind = task->IsPhase() ? kPhase : task->IsMilestone() ? kMilestone : kTask;
    }
    return m_kind;
}

// Places one row at y and moves y on to the next: a row 18 high placed at 40 spans 40 to 58, and
// the next shown row starts at 58. A hidden row takes no height and keeps the top and bottom it
// last had, so these count as current only while rowShown is set.
void CKTGanttGraphController::PlaceRow(CKTGanttGraphItem& graphItem, CRowLookup& row, double& y) {
    CKTGanttListItem* entry = row.GetEntry();
    CKTGanttGraphItem::Layout& layout = graphItem.GetLayout();
    layout.rowShown = entry == nullptr || entry->visible;
    if (layout.rowShown) {
        layout.rowTop = y;
        y += entry != nullptr ? entry->height : CKTGanttListItem::kDefaultHeight;
        layout.rowBottom = y;
    }
}

// Rebuilds the list of shown rows from records already placed. Afterwards a shown record's
// shownRow is its index in the list, and the list runs from top to bottom without overlap, which
// the binary searches of FindShownRows rest on.
void CKTGanttGraphController::ListShownRows() {
    CKTGanttChartState& state = GetState();
    state.rows.clear();
    state.rows.reserve(state.items.size());
    for (CKTGanttGraphItem& graphItem : state.items) {
        CKTGanttGraphItem::Layout& layout = graphItem.GetLayout();
        if (!layout.rowShown)
            continue;
        layout.shownRow = state.rows.size();
        state.rows.push_back({layout.rowTop, layout.rowBottom, graphItem.GetItem()});
    }
}

// Takes in added or deleted rows without walking the outline through the row model. False means
// that it could not, and the rows then need RelayoutRows. That may come after records were already
// inserted, which does no harm there: records are matched by item, and each is placed again.
bool CKTGanttGraphController::RelayoutAddedOrDeletedRows() {
    CKTGanttListManager* rows = GetGanttListManager();
    if (!IsReady() || rows == nullptr || rows->GetVisibilityChanges() != m_visibilityChangesSeen)
        return false;
    std::vector<IKTTreeItem*> added;
    std::size_t deleted = 0;
    // Deleted is tested first, so an item both added and deleted counts as deleted. An added item
    // may carry position or height bits, as it gets placed anyway, but the same bits on a kept
    // item mean that it moved or changed height, which the shortcut does not handle.
    for (const auto& [item, bits] : m_itemFlags) {
        if ((bits & kDeleted) != 0)
            ++deleted;
        else if ((bits & kAdded) != 0)
            added.push_back(item);
        else if ((bits & (kRowPosition | kRowHeight)) != 0)
            return false;
    }
    // One kind of change at a time: the row edits handed to the spans are numbered by the rows as
    // they were before the change, and each of the two helpers below writes only its own kind.
    if (deleted > 0 && !added.empty())
        return false;
    std::vector<CKTGanttGraphSpans::RowEdit> edits;
    const bool placed = deleted > 0 ? RemoveDeletedRecords(deleted, edits)
                                    : !added.empty() && InsertAddedRecords(std::move(added), edits);
    if (!placed)
        return false;
    // The links' spans follow their rows; those of the links of added rows are made with the
    // other links changed.
    CKTGanttChartState& state = GetState();
    if (state.spans.IsValid())
        state.spans.MoveRows(edits);
    // Each arrow remembers the count under which its own span was worked out. Raising it makes
    // DropFarDrawings ask for those spans, and for the places of the arrows' ends, once more.
    ++state.spansMade;
    m_preparedValid = false;
    return true;
}

// Takes the records of deleted items out in one pass and writes the shown rows removed to edits,
// in the numbering from before the deletion. It returns false before changing anything if the
// deleted rows found are not as many as the flags announced.
bool CKTGanttGraphController::RemoveDeletedRecords(
    std::size_t deleted, std::vector<CKTGanttGraphSpans::RowEdit>& edits) {
    std::vector<CKTGanttGraphItem>& items = GetState().items;
    const auto dead = [&](int at) {
        const auto flags = m_itemFlags.find(items[static_cast<std::size_t>(at)].GetItem());
        return flags != m_itemFlags.end() && (flags->second & kDeleted) != 0;
    };
    const std::vector<int> gone =
        FindDeletedRows(0, static_cast<int>(items.size()), dead, [&](int at) {
            return items[static_cast<std::size_t>(at)].GetItem()->GetTreePos();
        });
    // Past this test there is at least one row in gone, as the caller asks only when something was
    // deleted, so taking its front below is sound.
    if (gone.size() != deleted)
        return false;
    // The records left close up, each row after a deleted one moving up by its height, and the
    // shown rows from the first deleted one on are listed again as they go.
    std::vector<CKTDDrawing*> doomed;
    double removed = 0.0;
    // From here on kept is the place where the next surviving record goes, while the loop reads
    // ahead of it. Records before the first deleted one stay as they are, and so do their entries
    // in the row list.
    std::size_t kept = static_cast<std::size_t>(gone.front());
    std::vector<CKTGanttChartState::Row>& rows = GetState().rows;
    rows.resize(ShownRowsBefore(kept));
    auto next = gone.begin();
    for (std::size_t at = kept; at < items.size(); ++at) {
        CKTGanttGraphItem::Layout& layout = items[at].GetLayout();
        if (next != gone.end() && static_cast<std::size_t>(*next) == at) {
            ++next;
            AddRowDrawings(layout, doomed);
            if (layout.rowShown) {
                removed += layout.rowBottom - layout.rowTop;
                // A deleted record still has its old shownRow, so neighbours are joined into one
                // edit: deleted shown rows 3, 4 and 7 give an edit at 3 removing two and an edit
                // at 7 removing one.
                if (!edits.empty() && edits.back().at + edits.back().removed == layout.shownRow)
                    ++edits.back().removed;
                else
                    edits.push_back({layout.shownRow, 1, 0});
            }
            continue;
        }
        if (layout.rowShown) {
            // With a deleted row 20 high above it, a row at 100 to 120 moves to 80 to 100. The
            // heights add up, so a row further down moves by all the shown rows deleted above it,
            // while hidden ones add nothing.
            layout.rowTop -= removed;
            layout.rowBottom -= removed;
            layout.shownRow = rows.size();
            rows.push_back({layout.rowTop, layout.rowBottom, items[at].GetItem()});
        }
        if (kept != at)
            items[kept] = items[at];
        ++kept;
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
    // The drawings were gathered first and go in one call. The pointers to them left the records
    // with the erase above.
    if (!doomed.empty() && m_drawManager != nullptr)
        m_drawManager->DeleteDrawings(doomed);
    return true;
}

// Puts records for the added items in at their outline positions, then places the rows from the
// first of them on. The list must not be empty. A false from the early tests leaves the records
// untouched, one from the test of neighbours leaves the new records inserted but not placed.
bool CKTGanttGraphController::InsertAddedRecords(std::vector<IKTTreeItem*> added,
                                                 std::vector<CKTGanttGraphSpans::RowEdit>& edits) {
    // Items come added in runs, a pasted or restored subtree each: few inserts, each one move
    // of the records after it.
    constexpr std::size_t kMostRuns = 64;
    std::vector<std::pair<int, IKTTreeItem*>> places;
    places.reserve(added.size());
    for (IKTTreeItem* item : added) {
        // A position of 0 or less is refused. Every run thus has a record before it, which lets
        // the test of neighbours below look at the place before a run without wrapping around.
        const int place = item->GetTreePos();
        if (place <= 0)
            return false;
        places.emplace_back(place, item);
    }
    std::sort(places.begin(), places.end());
    std::vector<CKTGanttGraphItem>& items = GetState().items;
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    // Consecutive positions join into a run, kept as its first position and its length: 4, 5, 6
    // and 9 become a run of three at 4 and a run of one at 9.
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0 && places[i].first == places[i - 1].first + 1)
            ++runs.back().second;
        else
            runs.emplace_back(static_cast<std::size_t>(places[i].first), 1);
        if (runs.size() > kMostRuns)
            return false;
    }
    // Each run at its place once those before it are in; the records between them are the
    // items the outline kept, in their order.
    if (runs.back().first + runs.back().second > items.size() + added.size())
        return false;
    // Runs go in by rising position, and the positions are those of the finished outline. Once the
    // runs before it are in, each run's position is therefore also its index in the vector, with
    // nothing to correct. The items are drawn from the same sorted list, so this counter just
    // moves on.
    std::size_t next = 0;
    for (const auto& [at, count] : runs) {
        std::vector<CKTGanttGraphItem> run;
        run.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            run.emplace_back(places[next++].second);
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
    }
    // Checked where the runs meet the records kept: an outline changed otherwise is placed
    // again whole.
    for (const auto& [at, count] : runs) {
        // A record put in at the wrong place, or kept ones that changed their order at the seam,
        // show up as a neighbour whose outline position is not its index. Only the two records
        // beside each run are asked, not the whole outline.
        for (const std::size_t beside : {at - 1, at + count})
            if (beside < items.size() &&
                items[beside].GetItem()->GetTreePos() != static_cast<int>(beside))
                return false;
    }
    // Marks which records from the first run on are new. The flags are counted from that run's
    // start and not from the first record, as PlaceRowsFrom expects.
    std::vector<bool> fresh(items.size() - runs.front().first, false);
    for (const auto& [at, count] : runs)
        for (std::size_t i = 0; i < count; ++i)
            fresh[at + i - runs.front().first] = true;
    // Each run's shown rows come after the rows shown before it; its own records are not
    // placed yet.
    std::vector<std::size_t> before;
    // Taken before the rows are placed: new records still count as hidden and are stepped over, so
    // the numbers are those of the old row list, which the edits need.
    before.reserve(runs.size());
    for (const auto& [at, count] : runs)
        before.push_back(ShownRowsBefore(at));
    PlaceRowsFrom(runs.front().first, fresh);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const auto& [at, count] = runs[run];
        std::size_t shown = 0;
        for (std::size_t i = at; i < at + count; ++i)
            shown += items[i].GetLayout().rowShown ? 1 : 0;
        // A run of three rows, one of them hidden, that follows twelve shown rows gives an edit at
        // 12 which removes none and adds two. A run with no shown row changes no row number and
        // gives no edit.
        if (shown > 0)
            edits.push_back({before[run], 0, shown});
    }
    return true;
}

// Walks back from the given record to the nearest shown one, whose number plus one is the count of
// shown rows before it. Usually that is a step or two, with more only below a long hidden stretch.
// Zero means that nothing above is shown.
std::size_t CKTGanttGraphController::ShownRowsBefore(std::size_t at) const {
    const std::vector<CKTGanttGraphItem>& items = GetState().items;
    while (at-- > 0)
        if (items[at].GetLayout().rowShown)
            return items[at].GetLayout().shownRow + 1;
    return 0;
}

// Places the records from the given one on, below those before it. New ones are looked up in the
// row model, kept ones are only shifted with the height and visibility they had. It is therefore
// right only while no kept row has changed either, which RelayoutAddedOrDeletedRows tests first.
void CKTGanttGraphController::PlaceRowsFrom(std::size_t first, const std::vector<bool>& fresh) {
    std::vector<CKTGanttGraphItem>& items = GetState().items;
    std::vector<CKTGanttChartState::Row>& rows = GetState().rows;
    rows.resize(ShownRowsBefore(first));
    double y = 0.0;
    // The first row starts where the nearest shown row above it ends. Hidden rows in between are
    // passed over because their bottoms are not kept up to date, and with none shown above the
    // rows start at 0.
    for (std::size_t at = first; at-- > 0;)
        if (items[at].GetLayout().rowShown) {
            y = items[at].GetLayout().rowBottom;
            break;
        }
    for (std::size_t at = first; at < items.size(); ++at) {
        CKTGanttGraphItem::Layout& layout = items[at].GetLayout();
        if (fresh[at - first]) {
            CRowLookup row(*this, items[at].GetItem());
            PlaceRow(items[at], row, y);
        } else if (layout.rowShown) {
            // The height is kept only as the difference of the two edges, so it has to be read
            // before the top is overwritten.
            const double height = layout.rowBottom - layout.rowTop;
            layout.rowTop = y;
            y += height;
            layout.rowBottom = y;
        }
        if (layout.rowShown) {
            layout.shownRow = rows.size();
            rows.push_back({layout.rowTop, layout.rowBottom, items[at].GetItem()});
        }
    }
}

// False means that the item has no record, in which case the band and the visibility are left as
// they were.
bool CKTGanttGraphController::GetRowBand(IKTTreeItem* item, DoubleRect& band, bool& visible) {
    CKTGanttGraphItem* graphItem = FindGraphItem(item);
    if (graphItem == nullptr)
        return false;
    CRowLookup row(*this, item);
    GetRowBand(*graphItem, row, band, visible);
    return true;
}

void CKTGanttGraphController::GetRowBand(CKTGanttGraphItem& graphItem, CRowLookup& row,
                                         DoubleRect& band, bool& visible) {
    // The project's own row has no entry in the row model: it is always shown, at the
    // default height, as the grid shows it.
    CKTGanttListItem* entry = row.GetEntry();
    // The top comes from the last placing, the height and the visibility from the row model as it
    // is now. Left and right stay 0: callers fill them in from dates.
    const double top = graphItem.GetLayout().rowTop;
    band = DoubleRect{0.0, top, 0.0,
                      top + (entry != nullptr ? entry->height : CKTGanttListItem::kDefaultHeight)};
    visible = entry == nullptr || entry->visible;
}

// Chart coordinates include the scroll position while DateToX counts from the origin date, so the
// scroll is added last here and taken off first in ChartXToDate. With the chart scrolled by 100, a
// date 150 from the origin lies at 250, and 250 leads back to 150.
double CKTGanttGraphController::DateToChartX(double date) const {
    const double scroll = m_drawManager != nullptr ? m_drawManager->GetScrollOrigin().x : 0.0;
    return DateToX(date - GetOrigin()) + scroll;
}

double CKTGanttGraphController::ChartXToDate(double x) const {
    const double scroll = m_drawManager != nullptr ? m_drawManager->GetScrollOrigin().x : 0.0;
    return XToDate(x - scroll) + GetOrigin();
}

// Moves a date to the nearer edge of the tick around it, the later edge when both are equally
// near: in a tick from 10 to 11, 10.4 goes to 10 and 10.5 to 11. A date for which no tick is found
// comes back unchanged.
double CKTGanttGraphController::SnapToNearestTick(double date) {
    double start = 0.0;
    double end = 0.0;
    if (!GetTickAround(date, start, end))
        return date;
    return end - date <= date - start ? end : start;
}

// Works out where the item's bar belongs: the vertical place from its row, the horizontal one from
// its design dates. It returns false only for an item without a task. A hidden row still gets a
// rectangle, with visible telling the caller to hide the bar.
bool CKTGanttGraphController::GetBarRect(CKTGanttGraphItem& graphItem, CRowLookup& row,
                                         DoubleRect& rect, bool& visible) {
    IKTTreeItem* item = row.GetItem();
    IKTTask* task = item->GetObject();
    if (task == nullptr)
        return false;
    GetRowBand(graphItem, row, rect, visible);
    const double height = rect.bottom - rect.top;
    // Half of the spare height comes off at either edge, which centres the bar: a row 6 higher
    // than the bar loses 3 above and 3 below. In a lower row the bar fills the height.
    if (height > kBarHeight) {
        rect.top += (height - kBarHeight) * 0.5;
        rect.bottom -= (height - kBarHeight) * 0.5;
    }
    const double start = SnapStartDate(task->GetDesignStartDate());
    const double finish = SnapFinishDate(task->GetDesignFinishDate());
    if (row.IsMilestone() && !IsProjectRoot(item)) {
        // A milestone is one point in time: it stands at the snapped finish when snapping moves
        // the finish, and at the snapped start when it does not. The drawing reaches 5 to either
        // side, so its middle is the date, which OnDrawingMoved relies on when reading a drag
        // back.
        const double x = DateToChartX(Same(finish, task->GetDesignFinishDate()) ? start : finish);
        rect.left = x - 5.0;
        rect.right = x + 5.0;
    } else {
        rect.left = DateToChartX(start);
        rect.right = DateToChartX(finish);
    }
    // A short task on a coarse scale could come out with no width at all. It gets at least 2,
    // measured from its start, so that it can still be seen.
    if (rect.right - rect.left < 2.0)
        rect.right = rect.left + 2.0;
    return true;
}

// --- Drawings of an item

void CKTGanttGraphController::CreateDrawing(CKTGanttGraphItem::Layout& layout, CRowLookup& row) {
    // The record loses its bar first, so leaving early means "no bar". The old drawing is not
    // deleted here: a caller that replaces one must keep its pointer, as UpdateItemDrawing does.
    SetBar(layout, nullptr, nullptr);
    IKTTreeItem* item = row.GetItem();
    IKTTask* task = item != nullptr ? item->GetObject() : nullptr;
    if (task == nullptr || m_drawManager == nullptr)
        return;
    // The drawing bears the id of its item, and by that id ItemOfDrawing finds the item again when
    // the user drags it.
    const int id = static_cast<int>(item->GetId());
    // The project's root is drawn as a phase whatever its task says, with a style of its own. The
    // tests in UpdateItemDrawing and SetCompletion treat it the same way and have to stay in step
    // with this one.
    if (row.IsPhase() || IsProjectRoot(item)) {
        CKTDGanttPhase* phase = m_drawManager->CreatePhase(id, 2);
        if (IsProjectRoot(item))
            phase->SetStyle(m_drawManager->GetProjectStyle());
        SetBar(layout, phase, phase);
    } else if (row.IsTask()) {
        CKTDGanttTask* bar = m_drawManager->CreateTask(id, 2);
        SetBar(layout, bar, bar);
    } else if (row.IsMilestone()) {
        SetBar(layout, m_drawManager->CreateMilestone(id, 2), nullptr);
    }
    PlaceBelowArrows(layout.barDrawing);
}

// To be called right after the drawing was made or brought to the front, as it counts on the
// drawing being the last one.
void CKTGanttGraphController::PlaceBelowArrows(CKTDDrawing* drawing) {
    // Arrows are made last and drawings of rows go under them, so the arrows are always the
    // scene's last drawings and the one just made, the very last, goes before them.
    const std::size_t arrows = m_state ? m_state->links.size() : 0;
    const int count = m_drawManager->GetCount();
    if (drawing == nullptr || arrows == 0 || static_cast<std::size_t>(count) <= arrows)
        return;
    // With ten drawings of which three are arrows, the new one stands at index 9 and goes to 6,
    // which leaves the arrows at 7 to 9.
    m_drawManager->MoveToIndex(drawing, count - 1 - static_cast<int>(arrows));
}

void CKTGanttGraphController::UpdateItemDrawing(CKTGanttGraphItem* graphItem, IKTTreeItem* item,
                                                int bits) {
    CRowLookup row(*this, item);
    UpdateItemDrawing(graphItem, row, bits);
}

// Brings one row's drawings in line with the kernel, doing only what the bits ask for. If the bar
// is absent or of the wrong kind, it is made anew and everything is done. The deadline marker is
// looked at on every call, whatever the bits.
void CKTGanttGraphController::UpdateItemDrawing(CKTGanttGraphItem* graphItem, CRowLookup& row,
                                                int bits) {
    IKTTreeItem* item = row.GetItem();
    IKTTask* task = item->GetObject();
    if (graphItem == nullptr || task == nullptr)
        return;
    CKTGanttGraphItem::Layout& layout = graphItem->GetLayout();
    const bool phase = row.IsPhase() || IsProjectRoot(item);
    const TKTDType wanted = phase ? dtPhase : row.IsMilestone() ? dtMilestone : dtTask;
    // A task can turn into a phase or a milestone and back. Each kind has its own class of
    // drawing, so the bar cannot be changed in place and a new one takes over.
    if (layout.bar == nullptr || layout.bar->GetType() != wanted) {
        IKTDDrawing* old = layout.bar;
        CreateDrawing(layout, row);
        // Arrows of the old bar move to the new one.
        if (old != nullptr && m_state) {
            // The arrows hold pointers to the bars they join. They have to be led to the new bar
            // before the old one is deleted below, or they would point at a drawing that is gone.
            for (auto& [link, arrow] : m_state->links) {
                if (arrow.drawing == nullptr)
                    continue;
                if (arrow.drawing->GetFromDrawing() == old)
                    arrow.drawing->SetFromDrawing(layout.bar);
                if (arrow.drawing->GetToDrawing() == old)
                    arrow.drawing->SetToDrawing(layout.bar);
            }
            old->Delete();
        }
        // The marker stays over its row's new bar.
        if (auto* deadline = dynamic_cast<CKTDDrawing*>(layout.deadline)) {
            // To the front first, then back below the arrows: PlaceBelowArrows moves only the last
            // drawing correctly.
            m_drawManager->ToFront(deadline);
            PlaceBelowArrows(deadline);
        }
        if (m_kernel != nullptr)
            for (auto it = m_kernel->GetLinkManager()->GetLinksOf(task); !it.IsDone(); ++it)
                MarkLink(it.GetCurrent(), 0xf);
        // The new bar has neither bounds nor caption yet, so whatever the caller asked for, all of
        // it has to be written.
        bits = 0xf;
        if (layout.bar == nullptr)
            return;
    }
    UpdateDeadline(graphItem, row);
    if ((bits & (kGeometry | kRowPosition | kRowHeight)) != 0) {
        DoubleRect rect;
        bool visible = false;
        if (GetBarRect(*graphItem, row, rect, visible)) {
            // The bounds are set for a hidden row too, so the bar already has its place when it is
            // hidden or shown.
            layout.bar->PutBounds(rect);
            SetCompletion(graphItem, row);
            if (visible)
                layout.bar->Show();
            else
                layout.bar->Hide();
        }
        // A milestone's caption begins with its date, so a change of place may make the text out
        // of date as well.
        if (layout.bar->GetType() == dtMilestone)
            bits |= kCaption;
    }
    if ((bits & kCaption) != 0)
        WriteCaption(graphItem, item);
}

// Makes, moves, hides or removes the marker so that it matches the task. The marker exists only
// while the task has a deadline, and the pointer is cleared along with the deletion, so that a
// later deadline gets a new marker.
void CKTGanttGraphController::UpdateDeadline(CKTGanttGraphItem* graphItem, CRowLookup& row) {
    IKTTreeItem* item = row.GetItem();
    IKTTask* task = item->GetObject();
    CKTGanttGraphItem::Layout& layout = graphItem->GetLayout();
    if (!task->HasDeadline()) {
        if (layout.deadline != nullptr) {
            layout.deadline->Delete();
            layout.deadline = nullptr;
        }
        return;
    }
    if (layout.deadline == nullptr && m_drawManager != nullptr) {
        CKTDGanttDeadline* deadline =
            m_drawManager->CreateDeadline(static_cast<int>(item->GetId()), 2);
        layout.deadline = deadline;
        PlaceBelowArrows(deadline);
    }
    if (layout.deadline == nullptr)
        return;
    DoubleRect rect;
    bool visible = false;
    GetRowBand(*graphItem, row, rect, visible);
    // A hidden row's marker keeps its old bounds. They are written again below at the first update
    // after the row is shown.
    if (!visible) {
        layout.deadline->Hide();
        return;
    }
    const double height = rect.bottom - rect.top;
    if (height > kBarHeight) {
        rect.top += (height - kBarHeight) * 0.5;
        rect.bottom -= (height - kBarHeight) * 0.5;
    }
    // Centred on the deadline, 5 to either side like a milestone, so that the middle of a dragged
    // marker can be read back as a date.
    const double x = DateToChartX(SnapFinishDate(task->GetDeadline()));
    rect.left = x - 5.0;
    rect.right = x + 5.0;
    layout.deadline->Show();
    layout.deadline->PutBounds(rect);
}

void CKTGanttGraphController::SetCompletion(CKTGanttGraphItem* graphItem, IKTTreeItem* item) {
    CRowLookup row(*this, item);
    SetCompletion(graphItem, row);
}

// Sets how much of the bar is drawn as done, as a width from its left edge. Milestones have no
// such part.
void CKTGanttGraphController::SetCompletion(CKTGanttGraphItem* graphItem, CRowLookup& row) {
    IKTTreeItem* item = row.GetItem();
    IKTTask* task = item->GetObject();
    IKTDGanttTask* bar = graphItem->GetLayout().taskBar;
    if (task == nullptr || bar == nullptr || row.IsMilestone())
        return;
    double width = 0.0;
    const double complete = task->GetComplete();
    IKTCalendarMS* calendar = task->GetCalendar();
    if (complete > kEqual && calendar != nullptr) {
        const double start = task->GetDesignStartDate();
        double work = task->GetDesignDuration();
        // For a phase or the root the work is counted by the calendar between the design dates
        // rather than taken from the duration, and the completed fraction is a share of that.
        if (row.IsPhase() || IsProjectRoot(item))
            calendar->GetWorkBetween(start, task->GetDesignFinishDate(), work);
        double done = start;
        // The fraction is turned into working time and then into a date: at 0.25 of 8 units of
        // work the done part ends where 2 units have been worked since the start. Nonworking time
        // on the way widens it, as it does the bar. Both ends are snapped as the bar's own are.
        if (calendar->AddWork(start, complete * work, done))
            width = DateToChartX(SnapFinishDate(done)) - DateToChartX(SnapStartDate(start));
    }
    // Set even when nothing is done or the calendar gave no answer: a width of 0 clears what an
    // earlier call drew.
    bar->SetComplete(width);
}

// Writes the text beside the bar: a milestone's date, then its resources, parted by semicolons. A
// worker used at 50 percent adds "[50.0%]" to the name, one at 100 adds nothing, and 3 of a
// material add "[3.0]".
void CKTGanttGraphController::WriteCaption(CKTGanttGraphItem* graphItem, IKTTreeItem* item) {
    IKTTask* task = item->GetObject();
    IKTDDrawing* bar = graphItem->GetLayout().bar;
    if (task == nullptr || bar == nullptr)
        return;
    std::wstring caption;
    if (bar->GetType() == dtMilestone)
        FormatOleDate(caption, kShortDate, task->GetDesignStartDate());
    if (m_kernel != nullptr) {
        for (auto it = m_kernel->GetAssignmentManager()->GetAssignmentsByTask(task); !it.IsDone();
             ++it) {
            IKTAssignment* assignment = it.GetCurrent();
            IKTResource* resource = assignment->GetResource();
            if (resource == nullptr)
                continue;
            if (!caption.empty())
                caption += L"; ";
            caption += resource->GetName();
            if (resource->GetType() == krtWorker && !Same(assignment->GetUse(), 100.0))
                caption += L"[" + Units(assignment->GetUse()) + L"%]";
            else if (resource->GetType() == krtMaterial)
                caption += L"[" + Units(assignment->GetUse()) + L"]";
            // Remembers which item shows the assignment. This is noted while the caption is
            // written, so the map covers only assignments whose captions have been made and whose
            // resource is there.
            GetState().assignments[assignment] = item;
        }
    }
    // Written even when empty, so that the caption of a task that lost its last assignment goes
    // away.
    bar->SetCaptionText(caption.c_str());
}

// --- Links

int CKTGanttGraphController::MapLinkType(int kernelType) {
    // The draw layer numbers the four kinds of link differently from the kernel. Zero stands for a
    // kind it does not know, and CreateOrUpdateLinkDrawing then makes no arrow.
    switch (kernelType) {
    case StartToStart:
        return 3;
    case StartToFinish:
        return 4;
    case FinishToStart:
        return 1;
    case FinishToFinish:
        return 2;
    default:
        return 0;
    }
}

// Needs both bars to exist already and does nothing without them: BuildLink makes the rows first.
// A link has at most one arrow, so one that is there is joined anew instead of being doubled.
void CKTGanttGraphController::CreateOrUpdateLinkDrawing(IKTLink* link, IKTTreeItem* fromItem,
                                                        IKTTreeItem* toItem) {
    const int type = MapLinkType(link->GetType());
    CKTGanttGraphItem* from = FindGraphItem(fromItem);
    CKTGanttGraphItem* to = FindGraphItem(toItem);
    if (type == 0 || from == nullptr || to == nullptr || from->GetLayout().bar == nullptr ||
        to->GetLayout().bar == nullptr || m_drawManager == nullptr)
        return;
    IKTDDrawing* fromBar = from->GetLayout().bar;
    IKTDDrawing* toBar = to->GetLayout().bar;
    auto& links = GetState().links;
    const auto found = links.find(link);
    if (found != links.end()) {
        found->second.drawing->SetLink(type, fromBar, toBar);
        return;
    }
    IKTDGanttLink* arrow = m_drawManager->CreateLink(0, type, from->GetLayout().barDrawing,
                                                     to->GetLayout().barDrawing, 2);
    if (arrow == nullptr)
        return;
    links.emplace(link, CKTGanttChartState::Arrow{arrow});
    // An arrow with an end on a hidden row would point at nothing on the chart, so it starts out
    // hidden.
    if (!IsRowVisible(fromItem) || !IsRowVisible(toItem))
        arrow->Hide();
}

// Changes only an arrow that is already there. A link whose arrow was never made, or was dropped
// as far from the screen, is left until BuildLink is asked for it.
void CKTGanttGraphController::UpdateLinkDrawing(IKTLink* link) {
    IKTDGanttLink* arrow = FindLinkDrawing(link);
    CKTGanttGraphItem* from = FindGraphItem(ItemOfTask(link->GetFrom()));
    CKTGanttGraphItem* to = FindGraphItem(ItemOfTask(link->GetTo()));
    if (arrow == nullptr || from == nullptr || to == nullptr)
        return;
    arrow->SetLink(MapLinkType(link->GetType()), from->GetLayout().bar, to->GetLayout().bar);
}

// --- The whole scene

void CKTGanttGraphController::ClearScene(bool freeze) {
    // Without a draw manager no drawing was ever made.
    if (!m_state || m_drawManager == nullptr)
        return;
    // The scene is unfrozen at the end only if it was this call that froze it. Otherwise an outer
    // freeze, such as that of FillScene, would be lifted too early.
    const bool wasFrozen = m_drawManager->IsFrozen();
    if (freeze)
        m_drawManager->Freeze();
    // The arrows go before the bars they join, as when the chart drops them one at a time.
    std::vector<CKTDDrawing*> doomed;
    // One buffer serves both rounds. The second needs two places for each row, for its bar and its
    // marker, with null where there is none.
    doomed.reserve(std::max(m_state->links.size(), 2 * m_state->items.size()));
    for (auto& [link, arrow] : m_state->links)
        doomed.push_back(dynamic_cast<CKTDDrawing*>(arrow.drawing));
    m_drawManager->DeleteDrawings(doomed);
    // The maps go right after the drawings they point to, so nothing can reach a deleted arrow
    // while the bars are being deleted.
    m_state->links.clear();
    doomed.clear();
    for (const CKTGanttGraphItem& graphItem : m_state->items)
        AddRowDrawings(graphItem.GetLayout(), doomed);
    m_drawManager->DeleteDrawings(doomed);
    m_state->items.clear();
    m_state->assignments.clear();
    m_state->rows.clear();
    m_state->DropSpans();
    m_preparedValid = false;
    if (freeze && !wasFrozen)
        m_drawManager->Unfreeze();
}

// Widens the visible range so that the whole project fits, with a day to spare before its start: a
// project starting at 100 in a range from 99.5 moves the start to 99. The range is never narrowed,
// as each end only moves outward.
void CKTGanttGraphController::UpdateVisibleRange() {
    if (!IsReady())
        return;
    IKTTreeItem* root = m_state->project->GetTreeItemManager()->GetRoot();
    IKTTask* task = root != nullptr ? root->GetObject() : nullptr;
    if (task == nullptr)
        return;
    double start = 0.0;
    double finish = 0.0;
    GetAlignedVisibleRange(start, finish);
    if (task->GetDesignStartDate() - 1.0 < start)
        start = task->GetDesignStartDate() - 1.0;
    if (task->GetDesignFinishDate() > finish)
        finish = task->GetDesignFinishDate();
    SetVisibleRange(start, finish);
}

void CKTGanttGraphController::FillScene(CVNProgressInterface* progress,
                                        std::span<IKTTreeItem* const> items) {
    if (m_drawManager == nullptr || m_kernel == nullptr)
        return;
    // Every drawing made or dropped would ask for its own repaint, most of them far off the
    // chart: the scene is rebuilt frozen and the visible chart repainted once.
    const bool wasFrozen = m_drawManager->IsFrozen();
    m_drawManager->Freeze();
    // Cleared before the test of readiness, so a chart that is not ready ends up empty instead of
    // showing the old plan.
    ClearScene(false);
    if (IsReady()) {
        const CKTDGanttDrawManager::CStyleHold styles(*m_drawManager);
        BuildScene(progress, items);
    }
    // If the scene was frozen before, whoever froze it is still at work: unfreezing and repainting
    // are left to them.
    if (!wasFrozen) {
        m_drawManager->Unfreeze();
        DoubleRect visible;
        m_drawManager->GetVisibleRect(visible);
        m_drawManager->Invalidate(&visible);
    }
}

void CKTGanttGraphController::BuildScene(CVNProgressInterface* progress,
                                         std::span<IKTTreeItem* const> items) {
    CKTGanttChartState& state = GetState();
    RelayoutRows(progress, items);
    // A plan with at most m_keptRows rows gets all its drawings now. A larger one has only its
    // rows placed here, and PrepareScene makes the drawings as areas are about to be painted.
    state.keepsAll = state.items.size() <= m_keptRows;
    if (state.keepsAll)
        BuildAll();
}

// --- Drawings made when needed

bool CKTGanttGraphController::KeepsAll() const {
    // A chart without state counts as complete, so the code that makes drawings on demand leaves
    // it alone.
    return !m_state || m_state->keepsAll;
}

// The limit decides whether drawings are made at once or on demand, so the scene is built again
// from nothing under the new one.
void CKTGanttGraphController::SetKeptRows(std::size_t rows) {
    m_keptRows = rows;
    FillScene(nullptr);
}

// Does nothing for a row that has its bar, so overlapping areas may ask for it again. A new bar
// starts bare, hence the update with every bit set.
void CKTGanttGraphController::BuildRow(IKTTreeItem* item, CKTGanttGraphItem& graphItem) {
    if (graphItem.GetLayout().bar != nullptr)
        return;
    CRowLookup row(*this, item);
    CreateDrawing(graphItem.GetLayout(), row);
    if (graphItem.GetLayout().bar != nullptr)
        UpdateItemDrawing(&graphItem, row, 0xf);
}

// Both rows get their bars first, as an arrow needs two drawings to join. One of them may lie far
// outside the area being built: DropFarDrawings keeps such a row for as long as its arrow stays.
void CKTGanttGraphController::BuildLink(IKTLink* link) {
    if (FindLinkDrawing(link) != nullptr)
        return;
    IKTTreeItem* from = ItemOfTask(link->GetFrom());
    IKTTreeItem* to = ItemOfTask(link->GetTo());
    CKTGanttGraphItem* fromRecord = FindGraphItem(from);
    CKTGanttGraphItem* toRecord = FindGraphItem(to);
    if (fromRecord == nullptr || toRecord == nullptr)
        return;
    BuildRow(from, *fromRecord);
    BuildRow(to, *toRecord);
    CreateOrUpdateLinkDrawing(link, from, to);
}

// All bars come before the first arrow. That puts the arrows on top, and no bar has to be moved
// below them.
void CKTGanttGraphController::BuildAll() {
    for (CKTGanttGraphItem& graphItem : GetState().items)
        BuildRow(graphItem.GetItem(), graphItem);
    for (auto it = m_kernel->GetLinkManager()->GetLinks(); !it.IsDone(); ++it)
        BuildLink(it.GetCurrent());
}

// Finds the layouts of both ends, or returns false and leaves the pointers alone. They point into
// the list of records, so they hold only until records are added or removed.
bool CKTGanttGraphController::FindShownEnds(IKTLink* link, const CKTGanttGraphItem::Layout*& from,
                                            const CKTGanttGraphItem::Layout*& to) {
    const CKTGanttGraphItem* fromRecord = FindGraphItem(ItemOfTask(link->GetFrom()));
    const CKTGanttGraphItem* toRecord = FindGraphItem(ItemOfTask(link->GetTo()));
    // An arrow to a hidden row is hidden: it is made with its row.
    if (fromRecord == nullptr || toRecord == nullptr || !fromRecord->GetLayout().rowShown ||
        !toRecord->GetLayout().rowShown)
        return false;
    from = &fromRecord->GetLayout();
    to = &toRecord->GetLayout();
    return true;
}

// The vertical stretch an arrow may cover, from the upper edge of its higher row to the lower edge
// of its lower one: rows at 40 to 60 and 100 to 120 give 40 to 120, whichever end comes first.
bool CKTGanttGraphController::GetLinkSpan(IKTLink* link, double& top, double& bottom) {
    const CKTGanttGraphItem::Layout* from = nullptr;
    const CKTGanttGraphItem::Layout* to = nullptr;
    if (!FindShownEnds(link, from, to))
        return false;
    top = std::min(from->rowTop, to->rowTop);
    bottom = std::max(from->rowBottom, to->rowBottom);
    return true;
}

// The same stretch as GetLinkSpan, but in numbers of shown rows with both ends included. These can
// be shifted when rows come or go, without asking for coordinates.
bool CKTGanttGraphController::GetLinkRows(IKTLink* link, CKTGanttGraphSpans::Span& span) {
    const CKTGanttGraphItem::Layout* from = nullptr;
    const CKTGanttGraphItem::Layout* to = nullptr;
    if (!FindShownEnds(link, from, to))
        return false;
    span = {std::min(from->shownRow, to->shownRow), std::max(from->shownRow, to->shownRow),
            link->GetId(), link};
    return true;
}

// Works out the spans of all links whose two rows are shown. It needs the rows placed and listed,
// as the spans are made of their numbers.
void CKTGanttGraphController::RefreshSpans() {
    CKTGanttChartState& state = GetState();
    std::vector<CKTGanttGraphSpans::Span> spans;
    // Plans mostly join each task to about one other: room for as many spans as rows spares
    // the copies of a growing list.
    spans.reserve(state.rows.size());
    CKTGanttGraphSpans::Span span{};
    for (auto it = m_kernel->GetLinkManager()->GetLinks(); !it.IsDone(); ++it)
        if (GetLinkRows(it.GetCurrent(), span))
            spans.push_back(span);
    state.spans.Make(std::move(spans));
}

void CKTGanttGraphController::RespanLinks(std::vector<IKTLink*> links) {
    CKTGanttChartState& state = GetState();
    // Raised even when no spans are held, because the arrows keep spans of their own that depend
    // on the same links.
    ++state.spansMade;
    if (!state.spans.IsValid())
        return;
    // The same link may be handed over several times. Sorting brings the repeats together, so that
    // each gives one id and at most one span.
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    std::vector<LONG> ids;
    std::vector<CKTGanttGraphSpans::Span> made;
    ids.reserve(links.size());
    CKTGanttGraphSpans::Span span{};
    for (IKTLink* link : links) {
        // The id goes in whatever the link has become, so that its old span is taken out. A new
        // span follows only for a link that still exists and has both rows shown.
        ids.push_back(link->GetId());
        // A deleted link keeps its id and its ends, no longer listed.
        if (!KTIsDeleted(link) && GetLinkRows(link, span))
            made.push_back(span);
    }
    state.spans.Replace(std::move(ids), std::move(made));
}

// Finds the shown rows that meet the area, the last being one past the end. With rows 20 high from
// 0 on, an area from 30 to 70 gives 1 and 4: the rows at 20, 40 and 60. A row that only touches
// the area's edge counts as meeting it.
void CKTGanttGraphController::FindShownRows(const DoubleRect& area, std::size_t& first,
                                            std::size_t& last) const {
    const std::vector<CKTGanttChartState::Row>& rows = GetState().rows;
    const auto begin =
        std::partition_point(rows.begin(), rows.end(), [&](const CKTGanttChartState::Row& row) {
            return row.bottom < area.top;
        });
    const auto end =
        std::partition_point(begin, rows.end(), [&](const CKTGanttChartState::Row& row) {
            return row.top <= area.bottom;
        });
    first = static_cast<std::size_t>(begin - rows.begin());
    last = static_cast<std::size_t>(end - rows.begin());
}

std::vector<IKTLink*> CKTGanttGraphController::FindLinksThrough(const DoubleRect& area) {
    if (!IsReady() || m_kernel == nullptr)
        return {};
    std::size_t first = 0;
    std::size_t last = 0;
    FindShownRows(area, first, last);
    return FindLinksThrough(area, first, last);
}

std::vector<IKTLink*> CKTGanttGraphController::FindLinksThrough(const DoubleRect& area,
                                                                std::size_t first,
                                                                std::size_t last) {
    CKTGanttChartState& state = GetState();
    // Without spans there are two ways: look at the links of the rows down to the area's end, or
    // work out the spans of the whole plan. The first is taken while those rows are a small enough
    // share of all, and leaves the spans unmade.
    if (!state.spans.IsValid() && last * kRowsPerLinkWalk <= state.rows.size()) {
        // An arrow through the area has its upper end on a row above the area's end: near the
        // top of a large plan, as at its first paint, those rows' links are far fewer than all.
        std::vector<IKTLink*> links;
        const auto through = [&](IKTLink* link) {
            double top = 0.0;
            double bottom = 0.0;
            return GetLinkSpan(link, top, bottom) && top <= area.bottom && area.top <= bottom;
        };
        IKTLinkManager* manager = m_kernel->GetLinkManager();
        // Starts at the very first row and not at the area's: an arrow that begins far above may
        // still pass through. Links found this way that end before the area are left out by the
        // test.
        for (std::size_t row = 0; row < last; ++row)
            if (IKTTask* task = state.rows[row].item->GetObject())
                for (auto it = manager->GetLinksOf(task); !it.IsDone(); ++it)
                    if (through(it.GetCurrent()))
                        links.push_back(it.GetCurrent());
        // Each once, in the order the links were made, as a walk over all of them finds them.
        std::sort(links.begin(), links.end(),
                  [](IKTLink* a, IKTLink* b) { return a->GetId() < b->GetId(); });
        // A link with both ends among these rows can be met from either of them. After sorting by
        // id its entries are neighbours, and one stays.
        links.erase(std::unique(links.begin(), links.end()), links.end());
        return links;
    }
    if (!state.spans.IsValid())
        RefreshSpans();
    // The rows were found as the spans' rows meet the area: the first ends under its top, the
    // last begins above its end.
    return state.spans.FindThrough(first, last);
}

// Makes what the area needs, rows first and then the arrows through it, including those with
// neither end inside. Dropping comes last, so that it counts the new drawings and keeps what lies
// around this area.
void CKTGanttGraphController::BuildArea(const DoubleRect& area) {
    CKTGanttChartState& state = GetState();
    std::size_t first = 0;
    std::size_t last = 0;
    FindShownRows(area, first, last);
    const CKTDGanttDrawManager::CStyleHold styles(*m_drawManager);
    for (std::size_t row = first; row != last; ++row)
        if (CKTGanttGraphItem* graphItem = FindGraphItem(state.rows[row].item))
            BuildRow(state.rows[row].item, *graphItem);
    for (IKTLink* link : FindLinksThrough(area, first, last))
        BuildLink(link);
    DropFarDrawings(first, last);
}

// To be called before an area is painted. It has work to do only in a plan too large to keep all
// its drawings.
void CKTGanttGraphController::PrepareScene(const DoubleRect& area) {
    if (!IsReady() || KeepsAll() || m_drawManager == nullptr || m_kernel == nullptr)
        return;
    // A row or two beyond the area: the ink of a bar's outline and an arrow's turns stand a
    // little outside their rows.
    constexpr double kMargin = 2 * CKTGanttListItem::kDefaultHeight;
    // Only top and bottom matter from here on. A row is built over its whole length, so scrolling
    // sideways asks for nothing new.
    const DoubleRect wanted{area.left, area.top - kMargin, area.right, area.bottom + kMargin};
    if (m_preparedValid && m_prepared.top <= wanted.top && wanted.bottom <= m_prepared.bottom)
        return;
    // What is made here is painted by the paint that asked: it asks for no repaint.
    const bool wasFrozen = m_drawManager->IsFrozen();
    m_drawManager->Freeze();
    BuildArea(wanted);
    if (!wasFrozen)
        m_drawManager->Unfreeze();
    // Remembered so that further paints within this band cost one comparison. RelayoutRows,
    // RelayoutAddedOrDeletedRows and ClearScene drop it, as the rows in it may then be others.
    m_prepared = wanted;
    m_preparedValid = true;
}

// Tells how far the rows reach when not all have drawings, since the drawings alone would show
// only the part made so far. False means that there are no rows or that everything is drawn, in
// which case the drawings themselves tell.
bool CKTGanttGraphController::GetSceneRows(double& top, double& bottom) {
    if (!IsReady() || KeepsAll() || m_state->rows.empty())
        return false;
    top = m_state->rows.front().top;
    bottom = m_state->rows.back().bottom;
    return true;
}

void CKTGanttGraphController::DropFarDrawings(std::size_t first, std::size_t last) {
    // A bar, its marker and its caption with an arrow or two make about three drawings a row.
    constexpr std::size_t kDrawingsPerRow = 3;
    CKTGanttChartState& state = GetState();
    // With 1000 rows to keep, nothing is dropped until there are more than 3000 drawings. Short
    // scrolling back and forth thus does not make and delete the same ones over and over.
    if (static_cast<std::size_t>(m_drawManager->GetCount()) <= kDrawingsPerRow * m_keptRows ||
        state.rows.empty())
        return;
    // A press or a drag holds its drawing and the copies it shows.
    if (m_drawManager->IsWYSIWYGActive() ||
        m_drawManager->GetStateManager()->GetStateNumber() >= CKTDStateManager::kHolding)
        return;
    // A quarter of the kept rows stays on each side: with 1000 to keep and rows 600 to 640 in the
    // area, rows 350 to 889 are near. At the ends of the plan the margin is cut to the rows there
    // are.
    const std::size_t margin = m_keptRows / 4;
    const double keepTop = state.rows[first > margin ? first - margin : 0].top;
    const double keepBottom = state.rows[std::min(last + margin, state.rows.size()) - 1].bottom;
    const auto near = [&](const CKTGanttGraphItem::Layout& layout) {
        return layout.rowShown && layout.rowTop <= keepBottom && keepTop <= layout.rowBottom;
    };
    std::vector<CKTDDrawing*> doomed;
    // Rows are stamped with this number when a kept arrow joins them. Every pass has a new number,
    // so the stamps of the last one need no clearing.
    const std::uint32_t pass = ++state.dropPasses;
    const auto placeOf = [&](IKTTask* task) {
        const CKTGanttGraphItem* record = FindGraphItem(ItemOfTask(task));
        // An index rather than a pointer, as it is kept with the arrow. SIZE_MAX stands for "no
        // record" and fails the range test below.
        return record != nullptr ? static_cast<std::size_t>(record - state.items.data()) : SIZE_MAX;
    };
    for (auto it = state.links.begin(); it != state.links.end();) {
        CKTGanttChartState::Arrow& arrow = it->second;
        // The arrows that pass the area, as many as cross a printed page below a task with
        // many successors, are asked again at every page: what their rows span is kept with
        // them until the rows or the links change.
        if (arrow.spansMade != state.spansMade) {
            arrow.shown = GetLinkSpan(it->first, arrow.top, arrow.bottom);
            arrow.from = placeOf(it->first->GetFrom());
            arrow.to = placeOf(it->first->GetTo());
            arrow.spansMade = state.spansMade;
        }
        // An arrow stays if it passes the kept stretch, even with both ends outside. Its two rows
        // are stamped, since their bars must not be deleted under it.
        if (arrow.shown && arrow.top <= keepBottom && keepTop <= arrow.bottom) {
            for (const std::size_t end : {arrow.from, arrow.to})
                if (end < state.items.size())
                    state.items[end].GetLayout().joinedInPass = pass;
            ++it;
        } else {
            // The drawing is noted before the entry that holds it is erased, and erase hands back
            // the next entry to go on with.
            doomed.push_back(dynamic_cast<CKTDDrawing*>(arrow.drawing));
            it = state.links.erase(it);
        }
    }
    // The arrows go before the bars below, so no arrow is left joined to a deleted bar.
    m_drawManager->DeleteDrawings(doomed);
    doomed.clear();
    for (CKTGanttGraphItem& graphItem : state.items) {
        CKTGanttGraphItem::Layout& layout = graphItem.GetLayout();
        // A row keeps its bar while it is near, while a kept arrow joins it, and while its bar or
        // marker is selected, as dropping those would lose the user's selection.
        if (layout.bar == nullptr || near(layout) || layout.joinedInPass == pass ||
            layout.barDrawing->IsSelected() ||
            (layout.deadline != nullptr && layout.deadline->IsSelected()))
            continue;
        AddRowDrawings(layout, doomed);
        // The record itself stays with its place in the outline. Without a bar it is simply a row
        // not built, and BuildRow makes its drawings again when its area is painted.
        SetBar(layout, nullptr, nullptr);
        layout.deadline = nullptr;
    }
    m_drawManager->DeleteDrawings(doomed);
}

// --- Drags

void CKTGanttGraphController::OnBatchBegin(const CEventListener<TKTDEvent>::Batch&) {
    // The changes of one batch, such as a drag of several bars, go to the kernel as one update.
    // OnBatchEnd closes it under the same condition, so the two calls stay paired.
    if (m_kernel != nullptr)
        m_kernel->BeginUpdate();
}

void CKTGanttGraphController::OnBatchEnd(const CEventListener<TKTDEvent>::Batch&) {
    if (m_kernel != nullptr)
        m_kernel->EndUpdate();
}

void CKTGanttGraphController::OnEvent(const CEvent<TKTDEvent>& event) {
    // A move comes before a stretch: an event that shifts the drawing counts as a move even if its
    // width changed too. One that changes only the height does nothing.
    if (const auto* bound = dynamic_cast<const CKTDChangeBoundEvent*>(&event)) {
        if (bound->dx != 0.0 || bound->dy != 0.0)
            OnDrawingMoved(*bound);
        else if (bound->dw != 0.0)
            OnBarStretched(*bound);
    } else if (const auto* complete = dynamic_cast<const CKTDChangeCompleteEvent*>(&event)) {
        OnCompletionDragged(*complete);
    }
}

IKTTreeItem* CKTGanttGraphController::ItemOfDrawing(IKTDDrawing* drawing) const {
    if (drawing == nullptr || m_kernel == nullptr)
        return nullptr;
    // The drawing knows only its id. The lookup may give null or an object that is no outline
    // item, which the cast turns into null as well.
    auto* item =
        dynamic_cast<IKTTreeItem*>(m_kernel->GetObjectManager()->FindById(drawing->GetId()));
    return IsShown(item) ? item : nullptr;
}

// Puts the drawing back where the kernel's dates have it. It is used after drags that changed
// nothing, when the bar still lies where the user let go of it.
void CKTGanttGraphController::LayOutAgain(IKTTreeItem* item) {
    if (CKTGanttGraphItem* graphItem = FindGraphItem(item))
        UpdateItemDrawing(graphItem, item, kGeometry);
}

// Turns the new place of a drawing into a date for the kernel. Only the horizontal place is read,
// so a drag straight up or down changes nothing and the drawing returns to its row.
void CKTGanttGraphController::OnDrawingMoved(const CKTDChangeBoundEvent& event) {
    IKTTreeItem* item = ItemOfDrawing(event.drawing);
    IKTTask* task = item != nullptr ? item->GetObject() : nullptr;
    if (task == nullptr)
        return;
    DoubleRect bounds;
    event.drawing->GetBounds(bounds);
    bool changed = false;
    m_kernel->BeginUpdate();
    switch (event.drawing->GetType()) {
    case dtTask: {
        // A task goes by its left edge, as its bar starts at the start date. Milestones and
        // deadline markers go by their middle, since they are drawn centred on their date.
        const double start = SnapToNearestTick(ChartXToDate(bounds.left));
        if (!Same(start, task->GetStartDate())) {
            task->SetDuration(task->GetDesignDuration(), task->GetDurationUnit());
            task->SetStartDate(start);
            changed = true;
        }
        break;
    }
    case dtMilestone: {
        const double start = SnapToNearestTick(ChartXToDate((bounds.left + bounds.right) * 0.5));
        if (!Same(start, task->GetStartDate())) {
            task->SetStartDate(start);
            changed = true;
        }
        break;
    }
    case dtDeadline: {
        const double deadline = SnapToNearestTick(ChartXToDate((bounds.left + bounds.right) * 0.5));
        if (!Same(deadline, task->GetDeadline())) {
            task->SetDeadline(deadline);
            changed = true;
        }
        break;
    }
    default:
        // Phases are not moved by dragging. The update begun above still has to be closed on this
        // way out.
        m_kernel->EndUpdate();
        return;
    }
    m_kernel->EndUpdate();
    // The drop snapped to the date the task already had. With no change written to the kernel, the
    // drawing has to be put back here.
    if (!changed)
        LayOutAgain(item);
}

// Turns a dragged right edge into a new duration and keeps the work already done as an amount, not
// as a fraction. It applies to plain tasks with a calendar, and not to phases or milestones.
void CKTGanttGraphController::OnBarStretched(const CKTDChangeBoundEvent& event) {
    IKTTreeItem* item = ItemOfDrawing(event.drawing);
    IKTTask* task = item != nullptr ? item->GetObject() : nullptr;
    if (task == nullptr || event.drawing->GetType() != dtTask || task->GetCalendar() == nullptr)
        return;
    DoubleRect bounds;
    event.drawing->GetBounds(bounds);
    const double start = task->GetDesignStartDate();
    double finish = SnapToNearestTick(ChartXToDate(bounds.right));
    double tickStart = 0.0;
    double tickEnd = 0.0;
    // The bar cannot be drawn together past the end of the tick that holds its start, so the
    // finish stays at or after the start. Without a tick the start itself is the limit.
    const double least = GetTickAround(start, tickStart, tickEnd) ? tickEnd : start;
    if (finish < least)
        finish = least;
    double work = 0.0;
    if (!task->GetCalendar()->GetWorkBetween(start, finish, work)) {
        // The calendar could not tell: the bar goes back to where the kernel has it.
        LayOutAgain(item);
        return;
    }
    // A task of 10 at 0.5 has 5 done: stretched to 20 it stands at 0.25, and shortened to 4 it has
    // 4 done and stands at 1.
    double done = task->GetDesignDuration() * task->GetComplete();
    if (done > work)
        done = work;
    task->SetDuration(work, task->GetDurationUnit());
    // When no working time lies between the start and the new finish there is nothing to divide
    // by, and the fraction becomes 0.
    const double fraction = work > 0.0 ? done / work : 0.0;
    if (Same(fraction, task->GetComplete()))
        LayOutAgain(item);
    else
        task->SetComplete(fraction);
}

void CKTGanttGraphController::OnCompletionDragged(const CKTDChangeCompleteEvent& event) {
    IKTTreeItem* item = ItemOfDrawing(event.drawing);
    IKTTask* task = item != nullptr ? item->GetObject() : nullptr;
    auto* bar = dynamic_cast<IKTDGanttTask*>(event.drawing);
    if (task == nullptr || bar == nullptr || event.drawing->GetType() != dtTask)
        return;
    DoubleRect bounds;
    event.drawing->GetBounds(bounds);
    // The completed part is a width from the bar's left edge, so the two together give the place
    // of the dragged edge, and that gives the date up to which work is done.
    const double date = ChartXToDate(bounds.left + bar->GetComplete());
    const double start = task->GetDesignStartDate();
    const double duration = task->GetDesignDuration();
    double fraction = 0.0;
    // An edge dragged to the start or before it means nothing done. Further right, the working
    // time passed is divided by the duration: 6 of 8 gives 0.75. Past the finish it stays at 1.
    if (date > start) {
        double work = 0.0;
        // A task of no duration keeps its fraction: there is no work to divide.
        if (duration <= 0.0 || task->GetCalendar() == nullptr ||
            !task->GetCalendar()->GetWorkBetween(start, date, work))
            fraction = task->GetComplete();
        else
            fraction = std::min(work / duration, 1.0);
    }
    // If the fraction comes out as it was, or the task has no duration, the kernel is left alone
    // and the completed part is drawn again from its value, which undoes the drag on the chart.
    if (duration > 0.0 && !Same(fraction, task->GetComplete()))
        task->SetComplete(fraction);
    else if (CKTGanttGraphItem* graphItem = FindGraphItem(item))
        SetCompletion(graphItem, item);
}
