#pragma once
// Where a docking pane stood in a container tree, docked or floating: the node (one counted
// reference keeps it while the pane is away), its rectangle and share, its side, and the panes
// of its group at the time it left. The bodies come with the docking panes.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CRXKMBarContainer;
class CRXKMDockingControlBar;
class CRXKMBaseTabbedBar;

class CRXKMRecentContainerInfo {
public:
    CRXKMRecentContainerInfo() = default;
    virtual ~CRXKMRecentContainerInfo() = default;
    CRXKMRecentContainerInfo(const CRXKMRecentContainerInfo&) = delete;
    CRXKMRecentContainerInfo& operator=(const CRXKMRecentContainerInfo&) = delete;

    virtual void StoreDockInfo(CRXKMBarContainer* pRecentContainer, CRXKMDockingControlBar* pBar,
                               CRXKMBaseTabbedBar* pTabbedBar = nullptr);
    virtual void SetInfo(const CRXKMRecentContainerInfo& srcInfo);

    CRXKMBarContainer* m_pRecentBarContainer = nullptr;
    CRect m_rectDockedRect{0, 0, 30, 30};
    int m_nRecentPercent = 50;
    BOOL m_bIsRecentLeftBar = TRUE;
    std::vector<HWND> m_lstRecentListOfBars;
    CRXKMBarContainer* m_pRecentContanerOfTabWnd = nullptr;
};
