#pragma once
// A top-level window split into two panels by a bar, for tests and the panes demo. Dragging
// out of the left panel starts one of the framework's private drags (with a drag image); the
// right panel accepts it and writes down what was dropped. The right panel holds a tree and a
// thumbnail list.

#include "framework/DragDropPane.h"
#include "framework/ListImageViewImp.h"
#include "framework/Panel.h"
#include "framework/SplitItem.h"
#include "framework/SplitManager.h"
#include "framework/TreeControl.h"

#include "platform/afx/Wnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CVNSplitterWin;
class IVNGraphics;

// A panel that fills itself with one colour and frames it.
class ColourPanel : public CVNPanel, public CVNSplitItem {
public:
    explicit ColourPanel(COLORREF colour) : m_colour(colour) {}
    using CVNPanel::Redraw;
    using CVNPanel::Resize;
    using CVNPanel::Show;
    UINT GetContextMenuId() override { return 0; }
    void ReservedPanelHook() override {}
    void ReservedPanelHook2() override {}
    void ReservedPanelHook3(int, int, int) override {}
    void OnSizeHook() override;
    void Paint(IVNGraphics* graphics, const RECT* client, CRgn* update) override;

    std::function<void()> onSize;

private:
    COLORREF m_colour;
};

class PanesWindow : public CWnd, private IVNDragStartListener, private CVNDragDropPane {
public:
    static constexpr UINT kSplitterId = 100;
    static constexpr int kFirstPosition = 150;

    // A visible window of that outer size at (x, y).
    bool Create(int x, int y, int width, int height);
    CVNSplitterWin* Splitter() const;
    // "panes L R": the two panels' widths.
    std::string Widths();

    ColourPanel left{RGB(70, 110, 170)};
    ColourPanel right{RGB(230, 225, 200)};
    // What reached the right panel, one line a drop.
    std::vector<std::string> drops;
    // Called whenever a panel changes size.
    std::function<void()> onLayout;
    CVNTreeControl tree;
    std::unique_ptr<CVNListImageViewImp> thumbnails;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void AddContent();
    void OnDragStart(const POINT& point) override;
    bool OnDragEnterPrivate(const POINT&, const DragInfo* info, const DragPayload*, int) override {
        return info != nullptr;
    }
    void OnDropPrivate(const POINT& point, const DragInfo* info, const DragPayload* payload,
                       int) override;

    CVNSplitManager m_splits;
};
