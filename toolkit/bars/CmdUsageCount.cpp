/*
 * Counts command invocations and judges from them which commands are used often. AddCommandUsage
 * and loading feed both the map of counts and the total. IsFrequentlyUsed divides one by the
 * other, so a change to either must keep them in step.
 */
#include "toolkit/bars/CmdUsageCount.h"

#include "platform/base/Archive.h"
#include "toolkit/bars/RXKMIsSystemCommand.h"
#include "toolkit/bars/RXKMToolBar.h"

#include <utility>
#include <vector>

UINT CCmdUsageCount::m_nMinUsagePercentage = 5;
UINT CCmdUsageCount::m_nStartCount = 0;

void CCmdUsageCount::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nTotalUsage;
        m_CmdUsage.Serialize(ar);
        return;
    }
    UINT total = 0;
    ar >> total;
    const DWORD_PTR count = ar.ReadCount();
    std::vector<std::pair<UINT, UINT>> pairs;
    for (DWORD_PTR i = 0; i < count; ++i) {
        UINT command = 0;
        UINT uses = 0;
        ar >> command >> uses;
        pairs.emplace_back(command, uses);
    }
    for (const auto& [command, uses] : pairs) {
        // A loaded count replaces the command's current one; it is not added to it.
        m_CmdUsage[command] = uses;
    }
    m_nTotalUsage = total;
}

void CCmdUsageCount::AddCommandUsage(UINT uiCommand) {
    if (CRXKMToolBar::IsCustomizeMode() || uiCommand == 0 || uiCommand == static_cast<UINT>(-1) ||
        CRXKMToolBar::IsBasicCommand(uiCommand) || RXKMIsSystemCommand(uiCommand)) {
        return;
    }
    ++m_CmdUsage[uiCommand];
    ++m_nTotalUsage;
}

BOOL CCmdUsageCount::Reset() {
    m_CmdUsage.RemoveAll();
    m_nTotalUsage = 0;
    return TRUE;
}

UINT CCmdUsageCount::GetCount(UINT uiCommand) const {
    UINT uses = 0;
    // Lookup leaves the 0 when the command has no entry and, unlike operator[], adds none.
    m_CmdUsage.Lookup(uiCommand, uses);
    return uses;
}

BOOL CCmdUsageCount::IsFrequentlyUsed(UINT uiCommand) const {
    // Leaves before the division by zero below.
    if (m_nTotalUsage == 0) {
        return FALSE;
    }
    // Integer percent, strictly above the minimum share: 1 of 20 is not frequent, 2 of 30 is.
    const unsigned long long percent = 100ULL * GetCount(uiCommand) / m_nTotalUsage;
    return percent > m_nMinUsagePercentage;
}

BOOL CCmdUsageCount::HasEnoughInformation() const {
    // With a start count of 0 this holds before any command is counted.
    return m_nTotalUsage >= m_nStartCount;
}
