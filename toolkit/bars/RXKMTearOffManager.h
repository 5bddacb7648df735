#pragma once
// Hands out the ids of torn-off menu bars from a range of command ids, counting how many bars
// use each id. Optional: made only when an application enables tear-off menus.

#include "platform/base/WinTypes.h"

#include <vector>

class CRXKMTearOffManager {
public:
    CRXKMTearOffManager() = default;
    CRXKMTearOffManager(const CRXKMTearOffManager&) = delete;
    CRXKMTearOffManager& operator=(const CRXKMTearOffManager&) = delete;

    BOOL Initialize(UINT uiTearOffMenuFirst, UINT uiTearOffMenuLast);
    // The first id nobody uses (now counted once), or 0 when none is free or no range is set.
    UINT GetFreeTearOffId();
    // Counts an id of the range in or out, never below 0.
    void SetInUse(UINT uiCmdId, BOOL bUse = TRUE);
    // Null frees every id; a menu frees the ids its items (and their sub-menus) carry.
    void Reset(HMENU hMenu);
    // Gives every sub-menu item marked as a tear-off (MF_MENUBARBREAK) without an id a free
    // one, in its text; stops when none is free.
    void Build(HMENU hMenu);

private:
    bool InRange(UINT uiCmdId) const;
    // False once no id is free.
    bool BuildItems(HMENU hMenu);

    UINT m_uiTearOffMenuFirst = 0;
    UINT m_uiTearOffMenuLast = 0;
    std::vector<int> m_arTearOffIDsUsage;
};

// The process's manager, or null.
extern CRXKMTearOffManager* g_pTearOffMenuManager;
