#pragma once
// Where a bar last stood, docked and floating: what docking back to the recent position and
// floating again read. The dock bar and row are only compared, never followed: either may be
// gone by the time the bar returns. A row is named by its serial, which no later row reuses.
// Docking panes also keep the node of their group they stood in (docked and floating), the
// default slider of that group and the frame they floated in, the windows by handle.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "toolkit/docking/RXKMRecentContainerInfo.h"

#include <vector>

class CRXKMControlBar;
class CRXKMDockBar;
class CRXKMDockBarRow;
class CRXKMSlider;

class CRXKMRecentDockInfo {
public:
    explicit CRXKMRecentDockInfo(CRXKMControlBar* pOwner) : m_pOwner(pOwner) {}
    virtual ~CRXKMRecentDockInfo() = default;
    CRXKMRecentDockInfo(const CRXKMRecentDockInfo&) = delete;
    CRXKMRecentDockInfo& operator=(const CRXKMRecentDockInfo&) = delete;

    // Records the owner's current place: in its floating frame, in its docked group, or
    // neither (its screen rectangle, no node).
    virtual void StoreDockInfo(CRXKMBarContainer* pRecentContainer,
                               CRXKMBaseTabbedBar* pTabbedBar = nullptr);
    // Takes over the docked half (bDocked) or the floating half of another bar's record.
    virtual void SetInfo(BOOL bDocked, const CRXKMRecentDockInfo& other);

    void SetRecentRow(const CRXKMDockBarRow* pRow);
    BOOL IsRecentRow(const CRXKMDockBarRow* pRow) const;
    CRXKMControlBar* GetOwner() const { return m_pOwner; }

    CRXKMRecentContainerInfo& GetRecord(BOOL bDocked) {
        return bDocked ? m_recentSliderInfo : m_recentMiniFrameInfo;
    }
    const CRXKMRecentContainerInfo& GetRecord(BOOL bDocked) const {
        return bDocked ? m_recentSliderInfo : m_recentMiniFrameInfo;
    }
    CRXKMBarContainer* GetRecentContainer(BOOL bDocked) const {
        return GetRecord(bDocked).GetRecentContainer();
    }
    CRXKMBarContainer* GetRecentTabContainer(BOOL bDocked) const {
        return GetRecord(bDocked).GetRecentTabContainer();
    }
    CRect GetRecentRect(BOOL bDocked) const { return GetRecord(bDocked).m_rectDockedRect; }
    int GetRecentShare(BOOL bDocked) const { return GetRecord(bDocked).m_nRecentPercent; }
    BOOL IsRecentLeftBar(BOOL bDocked) const { return GetRecord(bDocked).m_bIsRecentLeftBar; }
    const std::vector<HWND>& GetRecentNeighbourList(BOOL bDocked) const {
        return GetRecord(bDocked).m_lstRecentListOfBars;
    }
    void SetRecentNeighbourList(const std::vector<HWND>& bars, BOOL bDocked) {
        GetRecord(bDocked).m_lstRecentListOfBars = bars;
    }
    // Null once the slider's window is gone.
    CRXKMSlider* GetRecentDefaultSlider() const;

    CRect m_rectRecentFloatingRect{10, 10, 110, 110};
    DWORD m_dwRecentAlignmentToFrame = 0x1000;
    int m_nRecentRowIndex = 0;
    CRXKMDockBar* m_pRecentDockBar = nullptr;
    // The recent docked rectangle, in the dock bar's client coordinates, and the same in the
    // owning frame's.
    CRect m_rectRecentDocked{0, 0, 30, 30};
    CRect m_rectRecentDockedInFrame;
    HWND m_hRecentDefaultSlider = nullptr;
    HWND m_hRecentMiniFrame = nullptr;

private:
    unsigned long long m_nRecentRowSerial = 0;
    CRXKMControlBar* m_pOwner;
    CRXKMRecentContainerInfo m_recentSliderInfo;
    CRXKMRecentContainerInfo m_recentMiniFrameInfo;
};
