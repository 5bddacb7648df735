#pragma once
// What a phase rolls up from its children, kept as running totals after each child so that a
// change to one child refolds only from that child on, and stops where the running totals meet
// those the last refold kept, as when a child moves but not past the phase's ends. The fold runs in
// child order exactly as a full pass would, so the sums come out bit for bit the same; appending a
// child to a long phase costs a few steps. Each child's own values are kept too, so a refold reads
// again only the children that changed and folds the others from the kept values, which lie side by
// side: a change to the first of many children refolds them all without visiting them, and a child
// inserted or removed among them moves their values with it. Not part of the task's record:
// undo, redo and a cancelled group tell it the children and the children's values they put
// back, as changes do.

#include "platform/base/WinTypes.h"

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

    // The children from the index on are others, or in other places.
    void NoteStaleFrom(int index);
    // At the index, `removed` children went and `inserted` others came in their place; the
    // children after them are the same in the same order.
    void NoteSpliced(int index, int removed, int inserted);
    // The child item of the phase's item changed in what it rolls up. A child not where its
    // place hint says is looked for at the next refresh: undo puts records back one object at a
    // time, and a child may name the phase as its parent before the phase's children hold it.
    void NoteChildChanged(CKTTreeItem& phaseItem, CKTTreeItem& child);

private:
    // One child's share, as the fold takes it; `any` false for a child without values.
    using ChildValues = CKTRollupTotals;

    // Reads the child's values into m_values (the index lies within m_values).
    void ReadChild(CKTTreeItem& phaseItem, std::size_t index);
    // Marks the child at the place changed.
    void NoteChangedAt(std::size_t place);
    // Finds the children noted changed away from their place hints among the phase's children
    // now, and marks those found.
    void PlaceUnplacedChildren(CKTTreeItem& phaseItem, std::size_t count);
    // Whether the totals are the same to the last bit.
    static bool SameBits(const CKTRollupTotals& a, const CKTRollupTotals& b);

    // Totals after every kBlock-th child: a refold starts from the last one before the first
    // stale child, and writes one entry per block instead of one per child.
    static constexpr std::size_t kBlock = 16;
    std::vector<CKTRollupTotals> m_afterBlock;
    // Whether every kept block's totals and m_totals are those of the last refresh for the
    // children now in the same places: false after a splice or children noted stale.
    bool m_keptBlocksHold = false;
    // The first m_current children are folded into the totals.
    std::size_t m_current = 0;
    // Each child's values, for the first m_read children except those marked changed (and
    // listed, each once).
    std::vector<ChildValues> m_values;
    // A byte per child, not a bit: a splice in the middle of a long phase moves the marks after
    // it at once rather than one bit at a time.
    std::vector<unsigned char> m_changed;
    std::vector<std::size_t> m_changedList;
    // The ids of children noted changed that were not at their place hints then: a child may
    // be gone for good by the next refresh.
    std::vector<LONG> m_unplaced;
    std::size_t m_read = 0;
    // Splices since the last refresh: each moves the values after it, and past a few reading
    // the children again costs less.
    int m_splices = 0;
    CKTRollupTotals m_totals;
};
