#pragma once
// The row model of the Gantt views: for every outline node of every project, whether its row
// is shown, whether its sub-rows are shown, and its height. It follows the kernel (a node added
// or moved under a collapsed phase expands that phase and every collapsed ancestor below the
// root) and undo and redo (what reappears is revealed). Which nodes have an entry follows undo
// and redo (the map is the manager's versioned record); the entries' values do not. A deleted
// node's entry leaves the map in the deleting step and comes back with it on undo, so the map
// never holds an entry the undo manager has destroyed.
//
// Item 180: the number of entries written, then per entry of a live node, by ascending node
// id: the node's id (32-bit), visible and subItemsVisible (bytes), the height (double). A load
// reads the entries aside and applies them once every item is read, with the file's ids
// translated through the kernel's table of the load; entries of ids that name no node are
// skipped.
//
// Its own bus tells attached listeners of the rows the Gantt view's commands show, hide,
// expand, collapse or resize, one batch per command. What it does to follow the kernel and undo
// is not told: listeners learn of that from the kernel's events.

#include "app/KTGanttListEventManager.h"
#include "app/KTGanttListItem.h"
#include "app/KTGanttListListener.h"
#include "app/KTSerializationItem.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoManagerListener.h"
#include "kernel/SUUndoObjectBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CKTKernel;

// The entries by ascending object id of their node: ids are never handed out twice, and a
// node the undo manager has destroyed leaves no address behind. New nodes take the highest id so
// far, so a new entry goes last; the entries lie in one sorted block. Copies of the record share
// that block until one of them is changed: a group that adds no row, or a load's whole set of
// rows, is then committed without copying an entry per row of the plan.
class CKTGanttListManagerProp : public CSUPropT<CKTGanttListManagerProp> {
public:
    using Entry = std::pair<LONG, CKTGanttListItem*>;
    using Items = std::vector<Entry>;

    bool operator==(const CKTGanttListManagerProp& other) const {
        return m_items == other.m_items || *m_items == *other.m_items;
    }

    const Items& GetItems() const { return *m_items; }
    // The first entry whose id is not below the id.
    Items::const_iterator LowerBound(LONG id) const;
    // The same, sought from `from` on: ids sought in ascending order mostly follow each other,
    // so a few steps are tried before a search.
    Items::const_iterator SeekFrom(Items::const_iterator from, LONG id) const;
    // The id's entry, null when there is none.
    CKTGanttListItem* Find(LONG id) const;
    // The entry at `at` when it is the id's, else null.
    CKTGanttListItem* ItemAt(Items::const_iterator at, LONG id) const;
    // For changing: a block another record still shares is copied first.
    Items& EditItems();

private:
    std::shared_ptr<Items> m_items = std::make_shared<Items>();
};

class CKTGanttListManager : public CKTGanttListEventManager,
                            public CSUUndoObjectBase,
                            public CKTKernelEventListenerBase,
                            public ISUUndoManagerListener,
                            public IKTSerializationItem {
public:
    static constexpr LONG kId = 180;

    CKTGanttListManager(CKTKernel* kernel, CSUUndoManager* undoManager,
                        IKTSerializationManager* manager);
    ~CKTGanttListManager() override;

    // The node's entry; null when it has none.
    CKTGanttListItem* FindItem(IKTTreeItem* item);
    // True for a node without an entry.
    bool AreSubItemsVisible(IKTTreeItem* item);
    // Both answer whether a node's sub-items changed (what a workspace file holds of them
    // and the undo history does not).
    bool SetSubItemsVisible(IKTTreeItem* item, bool visible);
    // Every node below the item, over all levels (the item itself is left as it is): on a
    // project's root, Hide All collapses the phases and keeps the top-level rows.
    bool SetOutlineSubItemsVisible(IKTTreeItem* item, bool visible);
    // Changes below 1e-6 are ignored.
    void SetItemHeight(IKTTreeItem* item, double height);

    void AttachListener(CKTGanttListListener* listener);
    // Counts the changes of whether rows or sub-rows are shown, by a command or to reveal a node
    // the kernel or undo added or moved: a view that finds the count as it left it knows that
    // nothing was shown or hidden since.
    std::uint64_t GetVisibilityChanges() const { return m_visibilityChanges; }

    void OnBatchBegin(const CKTKernelEventListenerBase::Batch& batch) override;
    const Kinds* GetHeardKinds() const override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;
    void OnBatchEnd(const CKTKernelEventListenerBase::Batch& batch) override;
    void OnUndo(const SUChangeList& changes) override;
    void OnRedo(const SUChangeList& changes) override;

    void Serialize(IKTSerializationStream& stream) override;
    void EndSerialize(IKTSerializationStream& stream) override;
    LONG GetId() const override { return kId; }

    static constexpr int kEntryBytes = 4 + 1 + 1 + 8;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    struct ReadEntry {
        LONG id = 0;
        BYTE visible = 1;
        BYTE subItemsVisible = 1;
        double height = CKTGanttListItem::kDefaultHeight;
    };

    CKTGanttListManagerProp* Prop();
    CKTGanttListItem* GetOrCreateItem(IKTTreeItem* item);
    // Marks the node's entry deleted; it leaves the map with the others of the batch.
    void DeleteItem(IKTTreeItem* item);
    void DropDeletedItems();
    void ChangeItemVisible(IKTTreeItem* item, bool visible);
    // The same with the item's entry already found.
    void ChangeItemVisible(IKTTreeItem* item, CKTGanttListItem* entry, bool visible);
    // Whether it changed the node's sub-items.
    bool ChangeSubItemsVisible(IKTTreeItem* item, bool visible);
    void ChangeItemHeight(IKTTreeItem* item, double height);
    void RevealPendingItems();
    // Shows the nodes, sorted by id and each once, and the collapsed ancestors above them.
    using Pending = std::vector<std::pair<LONG, IKTTreeItem*>>;
    void Reveal(const Pending& pending);
    void AddPending(IKTTreeItem* item);
    // The entry of the node with the id; null when it has none.
    CKTGanttListItem* FindItemById(LONG id);
    void FollowUndo(const SUChangeList& changes);

    CKTKernel* m_kernel;
    // Nodes to reveal at the end of the batch, with their ids; a node may be noted more than
    // once. Revealed by ascending id, each once.
    Pending m_pending;
    // The ids of the nodes deleted in the batch, whose entries leave at its end.
    std::vector<LONG> m_deleted;
    std::uint64_t m_visibilityChanges = 0;
    // Entries made while no undo group was open: the undo manager does not know them.
    std::vector<std::unique_ptr<CKTGanttListItem>> m_unregistered;
    std::vector<ReadEntry> m_read;
    // Where the last entry sought was found (or would be): where the next search may start.
    std::size_t m_lastFound = 0;
};
