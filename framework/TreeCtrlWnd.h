#pragma once
// A tree view whose items own their data objects, with a context menu at a right click, a
// focus listener, label-editor clipboard commands and drops through its drag-and-drop pane.

#include "framework/DragDropPane.h"
#include "framework/LabelEdit.h"

#include "platform/afx/TreeCtrl.h"

#include <memory>

class CVNDBItemUserData;
class IVNFocusListener;

class CVNTreeCtrlWnd : public CTreeCtrl, public CVNDragDropPane, public CVNLabelEditHost {
public:
    CVNTreeCtrlWnd();
    ~CVNTreeCtrlWnd() override;

    void SetContextMenuId(UINT id) { m_contextMenuId = id; }
    void SetFocusListener(IVNFocusListener* listener, int id);
    // The window is destroyed and deleted with the tree.
    void SetCompanion(CWnd* companion);

    CVNDBItemUserData* GetItemUserData(HTREEITEM item) const;
    // The tree takes the object; the one it replaces is deleted (never the same object).
    bool SetItemUserData(HTREEITEM item, CVNDBItemUserData* data);
    // Deletes the data of the item and its descendants (of every item for null).
    void DeleteUserData(HTREEITEM item);
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems();
    HWND LabelEditor() const override;
    // Shows the insertion line after (or before) the item; null removes it.
    virtual bool SetInsertMark(HTREEITEM item, int reserved, bool after);

protected:
    void OnSetFocus(CWnd* old);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    UINT m_contextMenuId = 0;
    int m_focusId = 0;
    IVNFocusListener* m_focusListener = nullptr;
    std::unique_ptr<CWnd> m_companion;
};
