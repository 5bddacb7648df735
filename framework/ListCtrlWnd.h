#pragma once
// A list view whose items own their data objects, with a context menu at a right click, a
// focus listener, a drag start after a move of more than 5 pixels, label-editor clipboard
// commands, drops through its drag-and-drop pane and a background picture while it is empty.

#include "framework/DragDropPane.h"
#include "framework/LabelEdit.h"

#include "platform/afx/GdiObject.h"
#include "platform/afx/ListCtrl.h"

class CVNDBItemUserData;
class IVNFocusListener;

class CVNListCtrlWnd : public CListCtrl, public CVNDragDropPane, public CVNLabelEditHost {
public:
    static constexpr int kDragThreshold = 5;

    // Where the background picture of w × h goes in a client area of cw × ch: its own size,
    // centred, or shrunk with its proportions kept when the area is smaller.
    static RECT BackgroundPlacement(int cw, int ch, int w, int h);

    void SetContextMenuId(UINT id) { m_contextMenuId = id; }
    void SetFocusListener(IVNFocusListener* listener, int id);
    void SetDragEnabled(bool enabled) { m_dragEnabled = enabled; }

    CVNDBItemUserData* GetItemUserData(int index) const;
    // deleteOld: the object it replaces is deleted (never the same object).
    bool SetItemUserData(int index, CVNDBItemUserData* data, bool deleteOld);
    // A failed deletion keeps the item's data.
    bool DeleteItem(int index);
    // From the last item to the first, each with its data.
    void DeleteAllItems();
    void DeleteAllUserData();

    virtual void SetMultiSelect(bool multiple);
    virtual bool IsMultiSelect();
    virtual void SetLabelsReadOnly(bool readOnly);
    // The bitmap resource shown while the list is empty.
    virtual bool SetBackgroundBitmap(UINT id);
    virtual void OnDragOverItem(const DragInfo* info, POINT point);
    virtual void OnDropItem(POINT point, const DragInfo* info, const DragPayload* payload,
                            int reserved);

    HWND LabelEditor() const override;

    // Return, Escape and Delete go to an open label editor, not to the dialog.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnSetFocus(CWnd* old);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    UINT m_contextMenuId = 0;
    int m_focusId = 0;
    IVNFocusListener* m_focusListener = nullptr;
    int m_pressX = -1;
    int m_pressY = -1;
    bool m_dragEnabled = false;
    CBitmap m_background;
};
