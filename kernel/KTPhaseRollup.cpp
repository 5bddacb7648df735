#include "kernel/KTPhaseRollup.h"

#include "kernel/KTKernel.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/SUUndoManager.h"

#include <algorithm>

const CKTRollupTotals& CKTPhaseRollup::Refresh(CKTTask& phase) {
    // A restore puts back records without telling anyone which; start over.
    CKTKernel* kernel = phase.GetKernel();
    const CSUUndoManager* undo = kernel != nullptr ? kernel->GetUndoManager() : nullptr;
    const unsigned long restores = undo != nullptr ? undo->GetRestoreCount() : 0;
    if (restores != m_restoresSeen) {
        m_restoresSeen = restores;
        m_current = 0;
    }
    const auto count = static_cast<std::size_t>(std::max(phase.GetChildCount(), 0));
    m_current = std::min(m_current, count);
    m_after.resize(count);
    CKTRollupTotals totals = m_current > 0 ? m_after[m_current - 1] : CKTRollupTotals{};
    for (std::size_t i = m_current; i < count; ++i) {
        CKTTask* child = phase.GetChild(static_cast<int>(i));
        const CKTTaskProp* values = child != nullptr ? child->GetProp() : nullptr;
        if (values != nullptr) {
            totals.start =
                totals.any ? std::min(totals.start, values->designStart) : values->designStart;
            totals.finish =
                totals.any ? std::max(totals.finish, values->designFinish) : values->designFinish;
            totals.duration += values->designDuration;
            totals.cost += values->cost;
            totals.baseCost += values->baseCost;
            totals.weighted += values->designDuration * values->complete;
            totals.any = true;
        }
        m_after[i] = totals;
    }
    m_current = count;
    m_totals = totals;
    return m_totals;
}

void CKTPhaseRollup::NoteStaleFrom(int index) {
    m_current = std::min(m_current, static_cast<std::size_t>(std::max(index, 0)));
}

void CKTPhaseRollup::NoteChildChanged(CKTTreeItem& phaseItem, const CKTTreeItem& child) {
    // From the back: plans mostly grow and change at their end.
    for (std::size_t i = m_current; i-- > 0;) {
        if (phaseItem.GetChild(static_cast<int>(i)) == &child) {
            m_current = i;
            return;
        }
    }
}
