/*
 * Gathers, while the kernel bus flushes, the outlines that need new numbers, and renumbers each
 * once at the end of the flush. OnEvent marks an outline at its first event, and OnFlushEnd works
 * through the marked list by id. NoteTouched fills a second list, which is worked off after the
 * renumbering. Flags on the outline keep both lists free of duplicates.
 */
#include "kernel/KTOutlineNumbering.h"

#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelEventTreeItem.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>

namespace {

// The kinds that may change an outline's numbering.
constexpr CKTKernelEventEnum kOutlineKinds[] = {keTreeItemAdd, keTreeItemDel, keTreeItemMoveUp,
                                                keTreeItemMoveDown, keTreeItemChangeParent};

} // namespace

void CKTOutlineNumbering::Join(CKTTreeItemManager& outline, CKTKernelEventManager& bus) {
    // Without this flag both NoteTouched and OnEvent pass the outline by.
    outline.m_numberedOnFlush = true;
    if (!m_joined) {
        m_joined = true;
        bus.AddListener(this);
    }
}

void CKTOutlineNumbering::NoteTouched(CKTTreeItemManager& outline) {
    if (outline.m_numberedOnFlush && !outline.m_touched) {
        outline.m_touched = true;
        m_touched.push_back(&outline);
    }
}

const CKTOutlineNumbering::Kinds* CKTOutlineNumbering::GetHeardKinds() const {
    static const Kinds heard(kOutlineKinds);
    return &heard;
}

void CKTOutlineNumbering::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    // The unchecked cast relies on every heard kind arriving as a tree item event.
    IKTTreeItem* item = static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem();
    auto* outline =
        item != nullptr ? static_cast<CKTTreeItemManager*>(item->GetTreeItemManager()) : nullptr;
    if (outline != nullptr && outline->m_numberedOnFlush && !outline->m_renumber) {
        outline->m_renumber = true;
        m_marked.push_back(outline);
    }
}

void CKTOutlineNumbering::OnFlushBegin() {
    for (CKTTreeItemManager* outline : m_marked) {
        // Flag and list entry go together: a flag left set would keep OnEvent from marking the
        // outline again.
        outline->m_renumber = false;
    }
    m_marked.clear();
}

void CKTOutlineNumbering::OnFlushEnd() {
    // In the order the outlines were made, as when each listened for itself.
    std::sort(m_marked.begin(), m_marked.end(),
              [](const CKTTreeItemManager* a, const CKTTreeItemManager* b) {
                  return a->GetId() < b->GetId();
              });
    // Swapped out first, so that a mark made while the loop runs lands in the emptied member and
    // not in the vector being walked.
    std::vector<CKTTreeItemManager*> marked;
    marked.swap(m_marked);
    for (CKTTreeItemManager* outline : marked) {
        outline->m_renumber = false;
        if (!outline->IsDead()) {
            outline->RenumberChanged();
        }
    }
    // The cycle checker flushes before each link it checks: thousands of flushes in a row.
    for (std::size_t i = 0; i < m_touched.size(); ++i) {
        // The size is read anew each round, so an outline appended meanwhile is reached too.
        m_touched[i]->ForgetChangedChildren();
    }
    m_touched.clear();
}
