#pragma once
// The pre-order walk over the items below a start item of an outline. Items that stand for an
// inserted project are visited, with everything below them, only when the walk includes
// project items. The task-only walk leaves out the items that show phases, but still visits
// what lies below them. The walk reads the live outline at every step.

#include "kernel/IteratorAlgorithmBaseT.h"
#include "kernel/KTTreeItem.h"

#include <memory>

class CTreeItemAlgorithm : public IteratorAlgorithmBaseT<CKTTreeItem, IKTTreeItem> {
public:
    using IteratorAlgorithmBaseT::GetCurrent;
    using IteratorAlgorithmBaseT::IsEqual;

    // Positioned on the first wanted item below `start`; done at once when there is none.
    CTreeItemAlgorithm(CKTTreeItem* start, bool includeProjectItems, bool taskOnly);

    std::unique_ptr<IteratorAlgorithmBaseT> CloneAlgorithm() const override;
    void Next() override;
    // A forward walk does not go back.
    void Prev() override {}
    bool IsDone() const override { return m_parent == nullptr || m_index < 0; }
    CKTTreeItem* GetCurrent(CKTTreeItem*& current) const override;
    bool IsEqual(const ClassSide& other) const override;

private:
    // One pre-order step, wanted or not; never enters a project item the walk leaves out.
    void Advance();
    bool IsWanted(CKTTreeItem& item) const;
    void SkipUnwanted();

    CKTTreeItem* m_start;
    CKTTreeItem* m_parent;
    int m_index = 0;
    bool m_includeProjectItems;
    bool m_taskOnly;
};
