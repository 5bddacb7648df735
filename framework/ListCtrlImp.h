#pragma once
// The list control implementation interface of the control bridge: a list view's columns,
// items with owned data objects, selection and hit testing.

#include "framework/CtrlImp.h"

#include "platform/controls/CommonControlTypes.h"

class CVNDBItemUserData;

class CVNListCtrlImp : public virtual CVNCtrlImp {
public:
    virtual int InsertColumn(int index, const LVCOLUMNW* column) = 0;
    virtual bool DeleteColumn(int index) = 0;
    virtual int InsertItem(const LVITEMW* item) = 0;
    // Deletes the item's data object too.
    virtual bool DeleteItem(int index) = 0;
    // From the last item to the first; the last answer (false for an empty list).
    virtual bool DeleteAllItems() = 0;
    virtual int GetItemCount() = 0;
    virtual bool GetItem(LVITEMW* item) = 0;
    // (CVNDBItemUserData*)-1 for an index outside the items, without asking the window.
    virtual CVNDBItemUserData* GetItemData(int index) = 0;
    // The previous object is not deleted.
    virtual bool SetItemData(int index, CVNDBItemUserData* data) = 0;
    virtual UINT GetItemState(int index, UINT mask) = 0;
    virtual bool SetItemState(int index, UINT state, UINT mask) = 0;
    virtual bool SetItem(const LVITEMW* item) = 0;
    virtual int HitTest(int x, int y, UINT* flags) = 0;
    // −1 unless an item is hot.
    virtual int GetHotItem() = 0;
    virtual int GetFirstSelected() = 0;
    virtual int GetNextSelected(int after) = 0;
    virtual void LockUpdate() = 0;
    virtual void UnlockUpdate() = 0;
    virtual bool GetListClientRect(RECT* rect) = 0;
};
