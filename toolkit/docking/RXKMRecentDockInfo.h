#pragma once
// Where a bar last stood, docked and floating: what docking back to the recent position and
// floating again read. The dock bar and row are only compared, never followed: either may be
// gone by the time the bar returns. A row is named by its serial, which no later row reuses.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CRXKMControlBar;
class CRXKMDockBar;
class CRXKMDockBarRow;

class CRXKMRecentDockInfo {
public:
    explicit CRXKMRecentDockInfo(CRXKMControlBar* pOwner) : m_pOwner(pOwner) {}
    virtual ~CRXKMRecentDockInfo() = default;
    CRXKMRecentDockInfo(const CRXKMRecentDockInfo&) = delete;
    CRXKMRecentDockInfo& operator=(const CRXKMRecentDockInfo&) = delete;

    // Takes over the docked half (bDocked) or the floating half of another bar's record.
    virtual void SetInfo(BOOL bDocked, const CRXKMRecentDockInfo& other);

    void SetRecentRow(const CRXKMDockBarRow* pRow);
    BOOL IsRecentRow(const CRXKMDockBarRow* pRow) const;
    CRXKMControlBar* GetOwner() const { return m_pOwner; }

    CRect m_rectRecentFloatingRect{10, 10, 110, 110};
    DWORD m_dwRecentAlignmentToFrame = 0x1000;
    int m_nRecentRowIndex = 0;
    CRXKMDockBar* m_pRecentDockBar = nullptr;
    // The recent docked rectangle, in the dock bar's client coordinates, and the same in the
    // owning frame's.
    CRect m_rectRecentDocked{0, 0, 30, 30};
    CRect m_rectRecentDockedInFrame;

private:
    unsigned long long m_nRecentRowSerial = 0;
    CRXKMControlBar* m_pOwner;
};
