#pragma once
// A splitter: two items side by side or one above the other, with a bar between them that
// can be dragged, collapsed and restored. The splitter window defines the bar's operations.

#include "framework/SplitItem.h"

class IVNGraphics;

class CVNSplitterIFace : public CVNSplitItem {
public:
    static constexpr int kBarThickness = 4;
    static constexpr int kGripLength = 30;

    // Clears the children's parent pointers and deletes the children that are splitters.
    ~CVNSplitterIFace() override;
    bool CanResize(int delta, bool sideBySide, bool isSecond) override;
    bool IsCollapsible() override;
    bool IsSplitter() override { return true; }
    void Resize(int width, int height, int dx, int dy) override;
    int GetTotalWidth() override;
    int GetTotalHeight() override;
    void Hide() override;
    void Show() override;
    void HideContent() override;
    void ShowContent() override;
    void Redraw() override;
    void MoveEdge(int, bool, bool, bool, bool) override {}
    void MoveEdgeDeep(int offset, bool sideBySide, bool grows, bool move, bool resize) override;
    virtual int MoveSplitter(int offset, bool sideBySide, bool flag);
    virtual bool IsSideBySide() { return m_sideBySide; }
    virtual bool IsSideCollapsible(bool first);
    virtual bool Collapse(bool first, const POINT* at);
    virtual bool IsCollapsed();
    virtual void Restore();
    virtual void HideBar() = 0;
    virtual void ShowBar() = 0;
    virtual void GetTrackLimits(int& low, int& high) = 0;
    virtual CVNSplitterIFace* FindAncestor(bool sideBySide);
    virtual void MoveBar(int, int, int, int) {}
    virtual bool Create(const RECT& rect, CWnd* parent, UINT id, bool visible) = 0;
    virtual void Draw(IVNGraphics& graphics);

    CVNSplitItem* m_first = nullptr;
    CVNSplitItem* m_second = nullptr;
    bool m_sideBySide = false;
    int m_barLength = 0;
    double m_ratio = 0.5;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_moveBarFirst = false;
};
