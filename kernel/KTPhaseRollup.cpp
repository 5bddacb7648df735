#include "kernel/KTPhaseRollup.h"

#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"

#include <algorithm>

const CKTRollupTotals& CKTPhaseRollup::Refresh(CKTTask& phase) {
    m_splices = 0;
    CKTTreeItem* item = phase.GetTreeItem();
    const auto count =
        static_cast<std::size_t>(item != nullptr ? std::max(item->GetChildCount(), 0) : 0);
    m_current = std::min(m_current, count);
    m_read = std::min(m_read, count);
    for (std::size_t at : m_changedList) {
        m_changed[at] = false;
        if (at < m_read) {
            ReadChild(*item, at);
        }
    }
    m_changedList.clear();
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
            m_afterBlock[i / kBlock] = {any, start, finish, duration, cost, baseCost, weighted};
        }
    }
    m_current = count;
    m_totals = {any, start, finish, duration, cost, baseCost, weighted};
    return m_totals;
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
    m_current = std::min(m_current, from);
    m_read = std::min(m_read, from);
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
    m_changed.insert(m_changed.begin() + first, come, true);
    for (std::size_t i = 0; i < come; ++i) {
        changed.push_back(at + i);
    }
    m_changedList = std::move(changed);
    m_read = m_read - gone + come;
}

void CKTPhaseRollup::NoteChildChanged(CKTTreeItem& phaseItem, CKTTreeItem& child) {
    const int count = phaseItem.GetChildCount();
    int place = child.GetPlaceHint();
    if (place < 0 || place >= count || phaseItem.GetChild(place) != &child) {
        // From the back: plans mostly grow and change at their end. Every child passed is
        // placed too: after a load no child has a place yet, and a search for each one would
        // make the first change to every child of a phase cost its children squared.
        place = count;
        while (place-- > 0) {
            CKTTreeItem* passed = phaseItem.GetChild(place);
            if (passed == &child) {
                break;
            }
            if (passed != nullptr) {
                passed->SetPlaceHint(place);
            }
        }
        if (place < 0) {
            return;
        }
        child.SetPlaceHint(place);
    }
    const auto at = static_cast<std::size_t>(place);
    m_current = std::min(m_current, at);
    if (at < m_read && !m_changed[at]) {
        m_changed[at] = true;
        m_changedList.push_back(at);
    }
}
