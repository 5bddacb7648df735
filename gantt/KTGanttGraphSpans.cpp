/*
 * Holds the link spans in one list sorted by id, which lets Replace merge in a single pass and
 * FindThrough return links in that order. Make fills the list and marks it valid, and SetAside
 * empties it and clears the mark. MoveRows and Replace neither check nor set the mark, so the list
 * is complete only if Make came first.
 */
#include "gantt/KTGanttGraphSpans.h"

#include <algorithm>
#include <iterator>

namespace {
bool ByLink(const CKTGanttGraphSpans::Span& a, const CKTGanttGraphSpans::Span& b) {
    return a.id < b.id;
}
} // namespace

void CKTGanttGraphSpans::SetAside() {
    m_spans.clear();
    m_valid = false;
}

void CKTGanttGraphSpans::Make(std::vector<Span> spans) {
    m_spans = std::move(spans);
    std::sort(m_spans.begin(), m_spans.end(), ByLink);
    m_valid = true;
}

void CKTGanttGraphSpans::MoveRows(const std::vector<RowEdit>& edits) {
    if (edits.empty())
        return;
    // What each edit moves the rows after it by, counting those before it.
    std::vector<std::ptrdiff_t> moved;
    moved.reserve(edits.size());
    std::ptrdiff_t by = 0;
    for (const RowEdit& edit : edits) {
        by += static_cast<std::ptrdiff_t>(edit.added) - static_cast<std::ptrdiff_t>(edit.removed);
        moved.push_back(by);
    }
    // A row's new number; false for a row that went.
    const auto renumber = [&](std::size_t& row) {
        // Edits are looked up by the old row numbers. An edit at the row itself counts, so rows
        // added at 4 push row 4 down.
        const auto after =
            std::upper_bound(edits.begin(), edits.end(), row,
                             [](std::size_t at, const RowEdit& edit) { return at < edit.at; });
        if (after == edits.begin())
            return true;
        const auto edit = std::prev(after);
        if (row < edit->at + edit->removed)
            return false;
        // With one edit at 2 removing 1 and adding 3, row 1 stays, row 2 goes and row 5 becomes 7.
        row = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(row) +
                                       moved[static_cast<std::size_t>(edit - edits.begin())]);
        return true;
    };
    std::erase_if(m_spans,
                  [&](Span& span) { return !renumber(span.upper) || !renumber(span.lower); });
}

void CKTGanttGraphSpans::Replace(std::vector<LONG> ids, std::vector<Span> made) {
    if (ids.empty() && made.empty())
        return;
    std::sort(ids.begin(), ids.end());
    std::sort(made.begin(), made.end(), ByLink);
    // Spans 1, 3, 5 with ids {3} and made {3, 4} merge to 1, 3, 4, 5.
    std::vector<Span> spans;
    spans.reserve(m_spans.size() + made.size());
    auto gone = ids.begin();
    auto in = made.begin();
    for (const Span& span : m_spans) {
        while (in != made.end() && in->id < span.id)
            spans.push_back(*in++);
        while (gone != ids.end() && *gone < span.id)
            ++gone;
        if (gone == ids.end() || *gone != span.id)
            spans.push_back(span);
    }
    spans.insert(spans.end(), in, made.end());
    m_spans = std::move(spans);
}

// Both ends of a span count as inside it: rows 2 to 5 meet [5, 6) but not [6, 9).
std::vector<IKTLink*> CKTGanttGraphSpans::FindThrough(std::size_t first, std::size_t last) const {
    std::vector<IKTLink*> links;
    for (const Span& span : m_spans)
        if (span.upper < last && first <= span.lower)
            links.push_back(span.link);
    return links;
}
