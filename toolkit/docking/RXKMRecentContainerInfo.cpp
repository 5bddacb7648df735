/*
 * Keeps the counted references by which a pane remembers its former node. Take and Drop pair each
 * AddRef with one Release, and the other methods change the two handles only through them. After
 * StoreDockInfo at most one handle is set: the tab one if a tabbed bar was given, else the plain
 * one.
 */
#include "toolkit/docking/RXKMRecentContainerInfo.h"

#include "toolkit/docking/RXKMBarContainer.h"
#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockingControlBar.h"

CRXKMBarContainerHandle CRXKMRecentContainerInfo::Take(CRXKMBarContainer* pContainer) {
    if (pContainer == nullptr) {
        return nullptr;
    }
    pContainer->AddRef();
    return pContainer->GetHandle();
}

void CRXKMRecentContainerInfo::Drop(CRXKMBarContainerHandle& handle) {
    // The handle is emptied before Release, which may delete the node.
    CRXKMBarContainer* node = Read(handle);
    handle.reset();
    if (node != nullptr) {
        node->Release();
    }
}

void CRXKMRecentContainerInfo::StoreDockInfo(CRXKMBarContainer* pRecentContainer,
                                             CRXKMDockingControlBar* pBar,
                                             CRXKMBaseTabbedBar* pTabbedBar) {
    CRXKMDockingControlBar* unit =
        pTabbedBar != nullptr ? static_cast<CRXKMDockingControlBar*>(pTabbedBar) : pBar;
    CRXKMBarContainerHandle taken = Take(pRecentContainer);
    // The side is read before the old references go; without a node it keeps its earlier value.
    if (pRecentContainer != nullptr) {
        m_bIsRecentLeftBar = pRecentContainer->IsLeftBar(unit);
    }
    Drop(m_recentContainer);
    Drop(m_recentTabContainer);
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        pBar->GetWindowRect(m_rectDockedRect);
    }
    if (pTabbedBar != nullptr) {
        m_recentTabContainer = taken;
        m_nRecentPercent = pTabbedBar->GetStoredShare();
    } else {
        m_recentContainer = taken;
        m_nRecentPercent = pBar != nullptr ? pBar->GetStoredShare() : 50;
    }
}

void CRXKMRecentContainerInfo::SetInfo(const CRXKMRecentContainerInfo& srcInfo) {
    // Taking before dropping lets a record be given itself without losing its nodes.
    CRXKMBarContainerHandle container = Take(srcInfo.GetRecentContainer());
    Drop(m_recentContainer);
    m_recentContainer = container;
    CRXKMBarContainerHandle tabContainer = Take(srcInfo.GetRecentTabContainer());
    Drop(m_recentTabContainer);
    m_recentTabContainer = tabContainer;
    m_rectDockedRect = srcInfo.m_rectDockedRect;
    m_nRecentPercent = srcInfo.m_nRecentPercent;
    m_lstRecentListOfBars = srcInfo.m_lstRecentListOfBars;
}
