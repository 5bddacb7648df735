#pragma once
// The "SysTreeView32" class: an outline of items, each with a label, images for its normal
// and selected look, a state and a data value, shown indented under their parents with
// buttons to expand and collapse them (TVS_HASBUTTONS) and dotted lines between them
// (TVS_HASLINES, from the root too with TVS_LINESATROOT).
//
// The selection is one item: changing it is offered to the parent as TVN_SELCHANGING (a
// non-zero answer refuses it) and reported as TVN_SELCHANGED, whether the user or a message
// made it. Expanding by the user is offered and reported the same way (TVN_ITEMEXPANDING,
// TVN_ITEMEXPANDED); by message only the first time. With TVS_EDITLABELS a click on the
// selected item's label (or F2) opens an edit box over it, as in the list view.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform::controls {

class LabelEditor;

class TreeView : public Control {
public:
    TreeView(HWND hwnd, const CREATESTRUCTW& create);
    ~TreeView() override;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    struct Node {
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        std::wstring text;
        bool callbackText = false;
        int image = 0;
        int selectedImage = 0;
        UINT state = 0;
        LPARAM data = 0;
        int childrenFlag = 0; // TVIF_CHILDREN: 0 none, 1 some, I_CHILDRENCALLBACK ask
        bool childrenSet = false;
    };

    // ---- Items
    Node* FromHandle(HTREEITEM item) const;
    static HTREEITEM Handle(const Node* node) {
        return reinterpret_cast<HTREEITEM>(const_cast<Node*>(node));
    }
    std::vector<std::unique_ptr<Node>>& Siblings(Node* parent) {
        return parent ? parent->children : m_roots;
    }
    const std::vector<std::unique_ptr<Node>>& Siblings(const Node* parent) const {
        return parent ? parent->children : m_roots;
    }
    int IndexInParent(const Node* node) const;
    int Level(const Node* node) const;
    bool HasChildren(const Node* node) const;
    std::wstring Text(const Node* node) const;
    bool IsExpanded(const Node* node) const { return (node->state & TVIS_EXPANDED) != 0; }
    HTREEITEM Insert(const TVINSERTSTRUCTW& insert);
    void Delete(Node* node);
    void DeleteAll();
    bool SetItem(const TVITEMW& item);
    bool GetItem(TVITEMW& item) const;
    Node* Next(WPARAM code, Node* node) const;

    // ---- Visible rows
    std::vector<Node*> VisibleNodes() const;
    int RowOf(const Node* node) const; // -1 when hidden under a collapsed parent
    int RowHeight() const;
    int VisibleRows() const;
    CRect RowRect(int row) const;
    CRect ItemRect(const Node* node, bool textOnly) const;
    CRect ButtonRect(const Node* node) const;
    int LabelLeft(const Node* node) const;
    Node* HitTest(POINT point, UINT* flags) const;
    void EnsureVisible(Node* node);
    void ScrollTo(int top, int left);
    void UpdateScrollBars();

    // ---- Changes
    // Selects an item (none for null); false when the parent refused.
    bool Select(Node* node, UINT action);
    // Expands, collapses or toggles; `user`: always asks and tells the parent.
    bool Expand(Node* node, WPARAM code, bool user);
    LRESULT NotifyTree(UINT code, UINT action, Node* oldNode, Node* newNode, POINT point = {0, 0});
    HWND EditLabel(Node* node);

    // ---- Input
    void OnButtonDown(POINT point, bool doubleClick);
    void OnKeyDown(UINT vk);

    void DrawLines(HDC dc, const std::vector<Node*>& rows) const;

    std::vector<std::unique_ptr<Node>> m_roots;
    std::unordered_set<const Node*> m_live;
    Node* m_selected = nullptr;
    Node* m_dropTarget = nullptr;
    Node* m_insertMark = nullptr;
    bool m_insertAfter = false;
    HIMAGELIST m_images[3] = {};
    int m_indent = 19;
    int m_itemHeight = 0; // 0: from the font and images
    int m_top = 0;        // first row shown
    int m_scrollX = 0;
    LabelEditor* m_editor = nullptr;
    Node* m_editing = nullptr;
    Node* m_pendingEdit = nullptr;
};

} // namespace platform::controls
