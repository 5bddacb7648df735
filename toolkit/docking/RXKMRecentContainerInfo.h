#pragma once
// Where a docking pane stood in a container tree, docked or floating: the node (one counted
// reference keeps it while the pane is away), its rectangle and share, its side, and the panes
// of its group at the time it left. Nodes are held through weak handles: a node deleted while
// the pane is away reads as no node, and the readers fall back to their other ways of docking.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CRXKMBarContainer;
class CRXKMDockingControlBar;
class CRXKMBaseTabbedBar;

// Shared by a node and the records that name it; the node clears it when it is deleted.
using CRXKMBarContainerHandle = std::shared_ptr<CRXKMBarContainer*>;

class CRXKMRecentContainerInfo {
public:
    CRXKMRecentContainerInfo() = default;
    virtual ~CRXKMRecentContainerInfo() = default;
    CRXKMRecentContainerInfo(const CRXKMRecentContainerInfo&) = delete;
    CRXKMRecentContainerInfo& operator=(const CRXKMRecentContainerInfo&) = delete;

    // Records where the pane (or, given one, its tabbed bar) stands in the node. The new
    // reference is taken before the old ones go, so storing the same node again keeps it.
    virtual void StoreDockInfo(CRXKMBarContainer* pRecentContainer, CRXKMDockingControlBar* pBar,
                               CRXKMBaseTabbedBar* pTabbedBar = nullptr);
    // Takes over another record's nodes (one reference each), rectangle, share and neighbours;
    // the side stays this record's own.
    virtual void SetInfo(const CRXKMRecentContainerInfo& srcInfo);

    CRXKMBarContainer* GetRecentContainer() const { return Read(m_recentContainer); }
    CRXKMBarContainer* GetRecentTabContainer() const { return Read(m_recentTabContainer); }

    CRect m_rectDockedRect{0, 0, 30, 30};
    int m_nRecentPercent = 50;
    BOOL m_bIsRecentLeftBar = TRUE;
    std::vector<HWND> m_lstRecentListOfBars;

private:
    static CRXKMBarContainer* Read(const CRXKMBarContainerHandle& handle) {
        return handle ? *handle : nullptr;
    }
    // Gives up one reference; a node nobody names any more lets its tree shed empty nodes.
    static void Drop(CRXKMBarContainerHandle& handle);
    static CRXKMBarContainerHandle Take(CRXKMBarContainer* pContainer);

    CRXKMBarContainerHandle m_recentContainer;
    CRXKMBarContainerHandle m_recentTabContainer;
};
