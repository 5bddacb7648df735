/*
 * Builds a report's parameter list from the kinds the report names, then serves it by position or
 * by kind.
 */
#include "reports/KTRParamManager.h"

#include "reports/KTRParamColums.h"
#include "reports/KTRParamFactory.h"
#include "reports/KTReport.h"

IKTRParam* CKTRParamManager::GetParam(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_params[static_cast<std::size_t>(index)];
}

IKTRParam* CKTRParamManager::FindParam(int kind) const {
    for (IKTRParam* param : m_params) {
        if (param->GetKind() == kind) {
            return param;
        }
    }
    return nullptr;
}

void CKTRParamManager::Init(CKTReport* report) {
    if (report == nullptr) {
        return;
    }
    // Only the pointers are dropped here; the old parameters stay with the factory, and a second
    // Init asks it for new ones.
    m_params.clear();
    std::vector<int> kinds;
    report->GetParamKinds(kinds);
    for (int kind : kinds) {
        IKTRParam* param = m_factory->CreateParam(kind);
        // A skipped kind leaves no gap, so later parameters move up one index against the report's
        // list of kinds.
        if (param == nullptr) {
            continue;
        }
        m_params.push_back(param);
        // IKTRParam is a virtual base, so static_cast cannot go down from it.
        if (auto* columns = dynamic_cast<IKTRParamColums*>(param)) {
            std::vector<ReportDefaultColumn> defaults;
            report->GetDefaultColumns(defaults);
            columns->SetColumns(defaults);
        }
    }
}
