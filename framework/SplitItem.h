/*
 * Defines the interface through which a splitter treats a plain pane and a nested splitter alike,
 * which is what lets splits form a tree.
 */
#pragma once
// One side of a split: a pane window or a splitter. The defaults act on the item's window,
// which GetWnd finds; the splitter classes define the operations of their own.

#include "platform/base/WinTypes.h"

class CVNSplitterIFace;
class CWnd;

class CVNSplitItem {
public:
    CVNSplitItem() = default;
    // Splitters hold raw pointers to their items, so a copy would carry a parent link that no
    // parent returns.
    CVNSplitItem(const CVNSplitItem&) = delete;
    CVNSplitItem& operator=(const CVNSplitItem&) = delete;

    // Unlinks the item from its parent.
    virtual ~CVNSplitItem();
    virtual bool CanSplit(int, bool) { return true; }
    virtual bool CanResize(int delta, bool sideBySide, bool isSecond);
    virtual bool IsCollapsible() { return m_collapsible; }
    virtual bool IsSplitter() { return false; }
    virtual int GetWidth();
    virtual int GetHeight();
    virtual void GetPosition(POINT& position);
    virtual void GetClientRect(RECT& rect);
    virtual void GetRect(RECT& rect);
    virtual void SetRect(const RECT& rect);
    virtual void Resize(int width, int height, int dx, int dy);
    // The total extent is what a splitter shares space by. For a pane it is the window's own; a
    // splitter answers with the sum over its children and its bar.
    virtual int GetTotalWidth() { return GetWidth(); }
    virtual int GetTotalHeight() { return GetHeight(); }
    virtual void Hide();
    virtual void Show();
    // For a pane the content is the window itself; a splitter passes the call to its children and
    // leaves its bar to Hide.
    virtual void HideContent() { Hide(); }
    virtual void ShowContent() { Show(); }
    // By default all four end in GetWnd, and the two for the second side follow an override of
    // their counterpart.
    virtual CWnd* GetPaneWnd() { return GetWnd(); }
    virtual CWnd* GetPaneWndAgain() { return GetWnd(); }
    virtual CWnd* GetPaneWndSecond() { return GetPaneWnd(); }
    virtual CWnd* GetPaneWndAgainSecond() { return GetPaneWndAgain(); }
    virtual void OffsetBy(int dx, int dy, int dWidth, int dHeight) {
        OffsetWindow(dx, dy, dWidth, dHeight);
    }
    virtual CWnd* GetWnd();
    virtual void OffsetWindow(int dx, int dy, int dWidth, int dHeight);
    virtual void Redraw() {}
    virtual void MoveEdge(int offset, bool sideBySide, bool grows, bool move, bool resize);
    virtual void MoveEdgeDeep(int offset, bool sideBySide, bool grows, bool move, bool resize) {
        MoveEdge(offset, sideBySide, grows, move, resize);
    }

    // A link without ownership, null for the root of the tree.
    CVNSplitterIFace* m_parent = nullptr;
    bool m_collapsible = true;
    // Smallest extents that CanResize accepts when shrinking; 0 lets the item shrink to nothing
    // but not below.
    int m_minimumWidth = 0;
    int m_minimumHeight = 0;
};
