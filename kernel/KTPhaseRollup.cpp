#include "kernel/KTPhaseRollup.h"

#include "kernel/KTObjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_set>

const CKTRollupTotals& CKTPhaseRollup::Refresh(CKTTask& phase) {
    m_splices = 0;
    CKTTreeItem* item = phase.GetTreeItem();
    const auto count =
        static_cast<std::size_t>(item != nullptr ? std::max(item->GetChildCount(), 0) : 0);
    m_current = std::min(m_current, count);
    m_read = std::min(m_read, count);
    if (item != nullptr) {
        PlaceUnplacedChildren(*item, count);
    }
    // Past the last child read again, a refold that meets the kept totals of a block, bit for
    // bit, goes on from there as the last refresh did: it would give every later block's totals
    // and the phase's totals again.
    const bool resumable = m_keptBlocksHold && count == m_values.size();
    std::size_t lastChanged = 0;
    for (std::size_t at : m_changedList) {
        m_changed[at] = 0;
        if (at < m_read) {
            ReadChild(*item, at);
            lastChanged = std::max(lastChanged, at);
        }
    }
    m_changedList.clear();
    if (m_read < count) {
        lastChanged = count;
    }
    m_values.resize(count);
    m_changed.resize(count);
    for (std::size_t i = m_read; i < count; ++i) {
        ReadChild(*item, i);
    }
    m_read = count;

    // The children before m_current are unchanged: folding them again from the start of their
    // block gives the same totals.
    m_afterBlock.resize(count / kBlock);
    const std::size_t from = m_current / kBlock * kBlock;
    const CKTRollupTotals first = from > 0 ? m_afterBlock[from / kBlock - 1] : CKTRollupTotals{};
    bool any = first.any;
    double start = first.start;
    double finish = first.finish;
    double duration = first.duration;
    double cost = first.cost;
    double baseCost = first.baseCost;
    double weighted = first.weighted;
    for (std::size_t i = from; i < count; ++i) {
        const ChildValues& child = m_values[i];
        if (child.any) {
            start = any ? std::min(start, child.start) : child.start;
            finish = any ? std::max(finish, child.finish) : child.finish;
            duration += child.duration;
            cost += child.cost;
            baseCost += child.baseCost;
            weighted += child.weighted;
            any = true;
        }
        if ((i + 1) % kBlock == 0) {
            const CKTRollupTotals after{any, start, finish, duration, cost, baseCost, weighted};
            CKTRollupTotals& kept = m_afterBlock[i / kBlock];
            if (resumable && i >= lastChanged && SameBits(after, kept)) {
                m_current = count;
                return m_totals;
            }
            kept = after;
        }
    }
    m_current = count;
    m_keptBlocksHold = true;
    m_totals = {any, start, finish, duration, cost, baseCost, weighted};
    return m_totals;
}

bool CKTPhaseRollup::SameBits(const CKTRollupTotals& a, const CKTRollupTotals& b) {
    const auto same = [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    };
    return a.any == b.any && same(a.start, b.start) && same(a.finish, b.finish) &&
           same(a.duration, b.duration) && same(a.cost, b.cost) && same(a.baseCost, b.baseCost) &&
           same(a.weighted, b.weighted);
}

void CKTPhaseRollup::ReadChild(CKTTreeItem& phaseItem, std::size_t index) {
    CKTTreeItem* childItem = phaseItem.GetChild(static_cast<int>(index));
    CKTTask* task = childItem != nullptr ? childItem->GetTask() : nullptr;
    const CKTTaskProp* values = task != nullptr ? task->GetProp() : nullptr;
    ChildValues& child = m_values[index];
    child = ChildValues{};
    if (values != nullptr) {
        child = {true,
                 values->designStart,
                 values->designFinish,
                 values->designDuration,
                 values->cost,
                 values->baseCost,
                 values->designDuration * values->complete};
    }
    if (childItem != nullptr) {
        childItem->SetPlaceHint(static_cast<int>(index));
    }
}

void CKTPhaseRollup::NoteStaleFrom(int index) {
    const auto from = static_cast<std::size_t>(std::max(index, 0));
    if (from == 0) {
        m_unplaced.clear();
    }
    m_current = std::min(m_current, from);
    m_read = std::min(m_read, from);
    m_keptBlocksHold = false;
}

void CKTPhaseRollup::NoteSpliced(int index, int removed, int inserted) {
    constexpr int kMostSplices = 8;
    const auto at = static_cast<std::size_t>(std::max(index, 0));
    if (at >= m_read || ++m_splices > kMostSplices ||
        at + static_cast<std::size_t>(std::max(removed, 0)) > m_read) {
        NoteStaleFrom(index);
        return;
    }
    m_current = std::min(m_current, at);
    // The blocks after the splice hold other children now.
    m_keptBlocksHold = false;
    const auto gone = static_cast<std::size_t>(std::max(removed, 0));
    const auto come = static_cast<std::size_t>(std::max(inserted, 0));
    // The children listed changed keep their marks where they move to; those that went lose
    // them, and those that came are read as changed.
    std::vector<std::size_t> changed;
    for (std::size_t place : m_changedList) {
        if (place < at) {
            changed.push_back(place);
        } else if (place >= at + gone) {
            changed.push_back(place - gone + come);
        }
    }
    const auto first = static_cast<std::ptrdiff_t>(at);
    m_values.erase(m_values.begin() + first,
                   m_values.begin() + first + static_cast<std::ptrdiff_t>(gone));
    m_values.insert(m_values.begin() + first, come, ChildValues{});
    m_changed.erase(m_changed.begin() + first,
                    m_changed.begin() + first + static_cast<std::ptrdiff_t>(gone));
    m_changed.insert(m_changed.begin() + first, come, 1);
    for (std::size_t i = 0; i < come; ++i) {
        changed.push_back(at + i);
    }
    m_changedList = std::move(changed);
    m_read = m_read - gone + come;
}

void CKTPhaseRollup::NoteChildChanged(CKTTreeItem& phaseItem, CKTTreeItem& child) {
    if (phaseItem.HoldsAtPlaceHint(child)) {
        NoteChangedAt(static_cast<std::size_t>(child.GetPlaceHint()));
        return;
    }
    // More than the phase has children cannot all be among them: read them all again.
    if (m_unplaced.size() >= m_values.size()) {
        NoteStaleFrom(0);
        return;
    }
    m_unplaced.push_back(child.GetId());
}

void CKTPhaseRollup::NoteChangedAt(std::size_t place) {
    m_current = std::min(m_current, place);
    if (place < m_read && m_changed[place] == 0) {
        m_changed[place] = 1;
        m_changedList.push_back(place);
    }
}

void CKTPhaseRollup::PlaceUnplacedChildren(CKTTreeItem& phaseItem, std::size_t count) {
    if (m_unplaced.empty()) {
        return;
    }
    const CKTObjectManager* objects = phaseItem.GetObjectManager();
    std::unordered_set<const CKTTreeItem*> wanted;
    for (const LONG id : m_unplaced) {
        // By id: an item deleted for good since is no longer in the table.
        auto* child =
            objects != nullptr ? static_cast<CKTTreeItem*>(objects->FindById(id)) : nullptr;
        // One gone since, or now under another parent, is not among the children.
        if (child == nullptr || child->GetParent() != &phaseItem) {
            continue;
        }
        if (phaseItem.HoldsAtPlaceHint(*child)) {
            NoteChangedAt(static_cast<std::size_t>(child->GetPlaceHint()));
        } else {
            wanted.insert(child);
        }
    }
    m_unplaced.clear();
    // From the back: plans mostly grow and change at their end. Every child passed is placed
    // too: after a load no child has a place yet, and a search for each one would make the first
    // change to every child of a phase cost its children squared.
    for (std::size_t place = count; place-- > 0 && !wanted.empty();) {
        CKTTreeItem* passed = phaseItem.GetChild(static_cast<int>(place));
        if (passed == nullptr) {
            continue;
        }
        passed->SetPlaceHint(static_cast<int>(place));
        if (wanted.erase(passed) != 0) {
            NoteChangedAt(place);
        }
    }
}
