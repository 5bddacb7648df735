/*
 * Holds a document's report services and makes the three it owns, the parameter factory, report
 * factory and store manager, on first request. Reports are reached by number through the factory
 * or by position through the groups, and both ways lead to the same instances. The decoder should
 * be set before the groups are built, since names and texts are read at that moment.
 */
#include "reports/KTReportManager.h"

#include "reports/KTRParamFactory.h"
#include "reports/KTReport.h"
#include "reports/KTReportFactory.h"
#include "reports/KTReportGroup.h"
#include "reports/KTReportStoreManager.h"
#include "reports/KTReportStrings.h"
#include "reports/KTStringResDecoder.h"

CKTReportManager::CKTReportManager() = default;

CKTReportManager::~CKTReportManager() {
    // Groups hold raw pointers to reports that the factory owns, so they go before it.
    m_groups.clear();
    m_reportFactory.reset();
    m_storeManager.reset();
    m_paramFactory.reset();
}

void CKTReportManager::RegisterOutput(int id, IKTROutput* output) {
    if (id != 0) {
        m_outputs[id] = output;
    }
}

IKTROutput* CKTReportManager::GetCurrentOutput() const {
    // The current id starts at 0, which RegisterOutput refuses, so this yields null until
    // SetCurrentOutput picks a registered id.
    const auto found = m_outputs.find(m_currentOutput);
    return found != m_outputs.end() ? found->second : nullptr;
}

IKTReport* CKTReportManager::GetReport(int number) {
    return GetReportFactory()->GetReport(number);
}

IKTReportGroup* CKTReportManager::GetGroup(int index) const {
    if (index < 0 || index >= GetGroupCount()) {
        return nullptr;
    }
    return m_groups[static_cast<std::size_t>(index)].get();
}

CKTRParamFactory* CKTReportManager::GetParamFactory() {
    if (m_paramFactory == nullptr) {
        // The kernel and decoder are passed on as they stand at the first call; setting others on
        // the manager later does not update this factory.
        m_paramFactory = std::make_unique<CKTRParamFactory>(m_kernel);
        m_paramFactory->SetStringDecoder(m_decoder);
    }
    return m_paramFactory.get();
}

CKTReportFactory* CKTReportManager::GetReportFactory() {
    if (m_reportFactory == nullptr) {
        m_reportFactory = std::make_unique<CKTReportFactory>(this);
    }
    return m_reportFactory.get();
}

CKTReportStoreManager* CKTReportManager::GetStoreManager() {
    if (m_storeManager == nullptr) {
        m_storeManager = std::make_unique<CKTReportStoreManager>();
    }
    return m_storeManager.get();
}

// Creates reports 2 to 16 as a side effect; report 1 belongs to no group and is reached only by
// number. Groups are appended, so call this once per manager.
void CKTReportManager::BuildReportGroups() {
    CreateGroup(ktrstr::kGroupCurrentActivities, 253, {2, 3, 4, 5, 6, 7, 8, 9, 10});
    CreateGroup(ktrstr::kGroupAssignments, 255, {11, 14});
    CreateGroup(ktrstr::kGroupCosts, 258, {12, 15});
    CreateGroup(ktrstr::kGroupOverview, 401, {13, 16});
}

void CKTReportManager::CreateGroup(int nameId, int bitmapId, const std::vector<int>& numbers) {
    auto group = std::make_unique<CKTReportGroup>();
    group->SetName(m_decoder != nullptr ? m_decoder->GetString(nameId) : std::wstring());
    group->SetBitmapId(bitmapId);
    for (int number : numbers) {
        group->AddReport(GetReport(number));
    }
    m_groups.push_back(std::move(group));
}
