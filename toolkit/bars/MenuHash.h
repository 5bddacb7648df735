#pragma once
// The customised button set of each menu, kept while the process runs: one temporary file per
// menu handle, which has no name once it is open, so nothing is left behind, not even after a
// crash. Failures answer FALSE; the caller then builds the bar from the menu itself.

#include "platform/base/WinTypes.h"

#include <unordered_map>

class CRXKMToolBar;

class CMenuHash {
public:
    CMenuHash() = default;
    CMenuHash(const CMenuHash&) = delete;
    CMenuHash& operator=(const CMenuHash&) = delete;
    ~CMenuHash();

    // Replaces the set kept for the menu by the bar's buttons; FALSE for a bar without buttons
    // (the old set is then kept) or when the file cannot be made or written.
    BOOL SaveMenuState(HMENU hMenu, CRXKMToolBar* pBar);
    // The bar reads the set kept for the menu; FALSE when there is none or it cannot be read.
    BOOL LoadMenuState(HMENU hMenu, CRXKMToolBar* pBar);
    // Forgets the menu's set; FALSE when there is none.
    BOOL RemoveMenuState(HMENU hMenu);

private:
    std::unordered_map<HMENU, HANDLE> m_files;
};

extern CMenuHash& g_menuHash;
