#pragma once
// How often each command was invoked, so personalised menus can tell often from rarely used
// commands. Stored as "CommandsUsage" with the toolbar parameters.

#include "platform/base/Map.h"
#include "platform/base/Object.h"

class CCmdUsageCount : public CObject {
public:
    CCmdUsageCount() = default;
    CCmdUsageCount(const CCmdUsageCount&) = delete;
    CCmdUsageCount& operator=(const CCmdUsageCount&) = delete;

    // Record: the total (32 bits), the pair count (archive count), then command and count of
    // each pair. Loading merges the pairs into the map and replaces the total, and only once
    // the whole record was read, so a damaged record changes nothing.
    void Serialize(CArchive& ar) override;

    void AddCommandUsage(UINT uiCommand);
    BOOL Reset();
    BOOL IsFrequentlyUsed(UINT uiCommand) const;
    BOOL HasEnoughInformation() const;
    UINT GetCount(UINT uiCommand) const;
    UINT GetTotal() const { return m_nTotalUsage; }

    static UINT m_nMinUsagePercentage;
    static UINT m_nStartCount;

private:
    CMap<UINT, UINT, UINT, UINT> m_CmdUsage;
    UINT m_nTotalUsage = 0;
};
