/*
 * Builds the object on one kernel cell shared by both bases, and answers the mirror queries
 * through the item the derived class gives.
 */
#include "kernel/KTTreeItemObject.h"

#include "kernel/KTTreeItem.h"

CKTTreeItemObject::CKTTreeItemObject(CKTKernel** kernelCell)
    : CKTObject(kernelCell), CSUUndoObjectBase(UndoManagerOf(kernelCell)) {}

bool CKTTreeItemObject::IsKindOf(kt_classid classId) const {
    return classId == kt_cid_tree_item_object || CKTObject::IsKindOf(classId);
}

CKTTreeItem* CKTTreeItemObject::GetTreeItemAt(int index) {
    CKTTreeItem* item = GetTreeItem();
    return item != nullptr ? item->GetMirror(index) : nullptr;
}

int CKTTreeItemObject::GetTreeItemCount() {
    CKTTreeItem* item = GetTreeItem();
    // Matches GetTreeItemAt: without an item there are no mirrors to count.
    return item != nullptr ? item->GetMirrorCount() : 0;
}
