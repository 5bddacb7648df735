/*
 * Holds the items as a list of kind and item pairs, looked up by kind and filled on demand with
 * the class that fits the kind. New entries go to the end, so the order of first requests becomes
 * the order of the wizard's pages.
 */
#include "dialogs/KTReportPropertyDlgDataObject.h"

#include "reports/KTRParam.h"

CKTReportParamDOItem* CKTReportPropertyDlgDataObject::FindItem(int kind) const {
    for (const Entry& entry : m_items)
        if (entry.first == kind)
            return entry.second.get();
    return nullptr;
}

CKTReportParamDOItem* CKTReportPropertyDlgDataObject::GetOrCreateItem(int kind) {
    if (CKTReportParamDOItem* found = FindItem(kind))
        return found;
    std::unique_ptr<CKTReportParamDOItem> item;
    switch (kind) {
    case kParamColums:
        item = std::make_unique<CKTReportParamDOColumns>(this);
        break;
    case kParamProjects:
        item = std::make_unique<CKTReportParamDOProjects>(this);
        break;
    case kParamResources:
        item = std::make_unique<CKTReportParamDOResources>(this);
        break;
    case kParamDatePeriod:
        item = std::make_unique<CKTReportParamDODatePeriod>(this);
        break;
    case kParamTimeInterval:
        item = std::make_unique<CKTReportParamDOTimeInterval>(this);
        break;
    case kParamLevelTasks:
        item = std::make_unique<CKTReportParamDOLevelTask>(this);
        break;
    default:
        // Leaves before anything is appended, so the list never holds an entry with a null item.
        return nullptr;
    }
    // The move empties the local pointer, so the result is read from the stored entry. It stays
    // valid while the vector grows, because only the owning pointer moves, and ends with Clear.
    m_items.emplace_back(kind, std::move(item));
    return m_items.back().second.get();
}
