#pragma once
// What a phase rolls up from its children, kept as running totals after each child so that a
// change to one child refolds only from that child on. The fold runs in child order exactly as a
// full pass would, so the sums come out bit for bit the same; appending a child to a long phase
// costs one step. Not part of the task's record: undo, redo and cancelled groups discard it.

#include <cstddef>
#include <vector>

class CKTTask;
class CKTTreeItem;

struct CKTRollupTotals {
    bool any = false; // some child has values
    double start = 0.0;
    double finish = 0.0;
    double duration = 0.0;
    double cost = 0.0;
    double baseCost = 0.0;
    double weighted = 0.0; // design duration times completion
};

class CKTPhaseRollup {
public:
    // The totals over every child of the phase, refolded from the first child noted stale.
    const CKTRollupTotals& Refresh(CKTTask& phase);

    // The child at the index, and those after it, changed.
    void NoteStaleFrom(int index);
    // The child item of the phase's item changed in what it rolls up; its place is looked for
    // among the children still current only, since any later one is refolded anyway.
    void NoteChildChanged(CKTTreeItem& phaseItem, const CKTTreeItem& child);

private:
    // Totals after each child, for the first m_current children.
    std::vector<CKTRollupTotals> m_after;
    std::size_t m_current = 0;
    unsigned long m_restoresSeen = 0;
    CKTRollupTotals m_totals;
};
