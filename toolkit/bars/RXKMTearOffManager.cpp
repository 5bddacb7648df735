/*
 * Keeps one use count per id of a command range and hands out ids whose count is 0. Build walks a
 * menu tree and writes such ids into the item texts; Reset reads them back out of the texts and
 * frees them.
 */
#include "toolkit/bars/RXKMTearOffManager.h"

#include "platform/base/String.h"
#include "platform/user/MenuApi.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMTearOffId.h"

CRXKMTearOffManager* g_pTearOffMenuManager = nullptr;

BOOL CRXKMTearOffManager::Initialize(UINT uiTearOffMenuFirst, UINT uiTearOffMenuLast) {
    m_uiTearOffMenuFirst = uiTearOffMenuFirst;
    m_uiTearOffMenuLast = uiTearOffMenuLast;
    // One counter per id, both ends included: 100 to 109 gives ten. A zero start or reversed range
    // gives an empty vector, which InRange takes as containing no id.
    m_arTearOffIDsUsage.assign(uiTearOffMenuFirst != 0 && uiTearOffMenuLast >= uiTearOffMenuFirst
                                   ? uiTearOffMenuLast - uiTearOffMenuFirst + 1
                                   : 0,
                               0);
    return TRUE;
}

bool CRXKMTearOffManager::InRange(UINT uiCmdId) const {
    return !m_arTearOffIDsUsage.empty() && uiCmdId >= m_uiTearOffMenuFirst &&
           uiCmdId <= m_uiTearOffMenuLast;
}

UINT CRXKMTearOffManager::GetFreeTearOffId() {
    if (m_uiTearOffMenuFirst == 0 || m_uiTearOffMenuLast == 0 ||
        m_uiTearOffMenuLast < m_uiTearOffMenuFirst) {
        return 0;
    }
    for (std::size_t i = 0; i < m_arTearOffIDsUsage.size(); ++i) {
        if (m_arTearOffIDsUsage[i] == 0) {
            m_arTearOffIDsUsage[i] = 1;
            return m_uiTearOffMenuFirst + static_cast<UINT>(i);
        }
    }
    return 0;
}

void CRXKMTearOffManager::SetInUse(UINT uiCmdId, BOOL bUse) {
    if (!InRange(uiCmdId)) {
        return;
    }
    int& usage = m_arTearOffIDsUsage[uiCmdId - m_uiTearOffMenuFirst];
    // A surplus release stays at 0 rather than going negative, where GetFreeTearOffId would no
    // longer see the id as free.
    usage = bUse ? usage + 1 : (usage > 0 ? usage - 1 : 0);
}

void CRXKMTearOffManager::Reset(HMENU hMenu) {
    if (hMenu == nullptr) {
        m_arTearOffIDsUsage.assign(m_arTearOffIDsUsage.size(), 0);
        return;
    }
    const int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        CString text = RXKMMenuItemText(hMenu, i);
        const UINT id = RXKMExtractTearOffId(text);
        // An item without a mark yields 0, which no accepted range contains.
        if (InRange(id)) {
            m_arTearOffIDsUsage[id - m_uiTearOffMenuFirst] = 0;
        }
        if (HMENU sub = GetSubMenu(hMenu, i)) {
            Reset(sub);
        }
    }
}

void CRXKMTearOffManager::Build(HMENU hMenu) {
    BuildItems(hMenu);
}

bool CRXKMTearOffManager::BuildItems(HMENU hMenu) {
    const int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = GetSubMenu(hMenu, i);
        if (sub == nullptr) {
            continue;
        }
        CString text = RXKMMenuItemText(hMenu, i);
        const UINT state = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        // A text that already begins with the mark keeps its id, so Build can run again over the
        // same menu.
        if ((state & MF_MENUBARBREAK) != 0 && (text.IsEmpty() || text[0] != L'\x01')) {
            const UINT id = GetFreeTearOffId();
            if (id == 0) {
                return false;
            }
            RXKMSetTearOffIdText(id, text);
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_STRING;
            info.dwTypeData = const_cast<LPWSTR>(text.GetString());
            SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
        }
        // A failure deep in the tree is passed up through each level, which ends the whole walk.
        if (!BuildItems(sub)) {
            return false;
        }
    }
    return true;
}
