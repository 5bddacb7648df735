/*
 * Maps report numbers to concrete report classes and keeps one instance of each in a map.
 * GetReport looks in the map first and goes through CreateReport only on a miss. A new report gets
 * its manager, then its texts, is stored, and has its parameters initialised last. The static
 * CreateReport does none of that and hands back a bare object.
 */
#include "reports/KTReportFactory.h"

#include "reports/KTReportCostPeriod.h"
#include "reports/KTReportManager.h"
#include "reports/KTReportOverviewPrj.h"
#include "reports/KTReportResCostPeriod.h"
#include "reports/KTReportResOverload.h"
#include "reports/KTReportTaskKinds.h"
#include "reports/KTReport_Test.h"
#include "reports/KTReport_WhoDoesWhatThen.h"
#include "reports/KTReport_WhoDoesWork.h"
#include "reports/KTStringResDecoder.h"

// Defined here, where CKTReport is a complete type; the header only forward-declares it, and
// destroying the map's unique_ptr values needs the full class.
CKTReportFactory::~CKTReportFactory() = default;

std::unique_ptr<CKTReport> CKTReportFactory::CreateReport(int number) {
    switch (number) {
    case 1:
        return std::make_unique<CKTReport_Test>();
    case 2:
        return std::make_unique<CKTReportTaskAll>();
    case 3:
        return std::make_unique<CKTReportTaskAllPeriod>();
    case 4:
        return std::make_unique<CKTReportTaskBegin>();
    case 5:
        return std::make_unique<CKTReportTaskBeginPeriod>();
    case 6:
        return std::make_unique<CKTReportTaskEnd>();
    case 7:
        return std::make_unique<CKTReportTaskEndPeriod>();
    case 8:
        return std::make_unique<CKTReportTaskProcess>();
    case 9:
        return std::make_unique<CKTReportTaskProcessPeriod>();
    case 10:
        return std::make_unique<CKTReportTaskFirstLevel>();
    case 11:
        return std::make_unique<CKTReport_WhoDoesWork>();
    case 12:
        return std::make_unique<CKTReportCostPeriod>();
    case 13:
        return std::make_unique<CKTReportOverviewPrj>();
    case 14:
        return std::make_unique<CKTReport_WhoDoesWhatThen>();
    case 15:
        return std::make_unique<CKTReportResCostPeriod>();
    case 16:
        return std::make_unique<CKTReportResOverload>();
    default:
        return nullptr;
    }
}

IKTReport* CKTReportFactory::GetReport(int number) {
    if (const auto found = m_reports.find(number); found != m_reports.end()) {
        return found->second.get();
    }
    // Unknown numbers leave the map untouched, so asking again simply returns null again.
    std::unique_ptr<CKTReport> report = CreateReport(number);
    if (report == nullptr) {
        return nullptr;
    }
    report->SetReportManager(m_manager);
    // Texts are fetched only at creation. Without a decoder the report is still stored, and a
    // decoder set later does not reach it, because the lookup above returns early.
    if (IKTStringResDecoder* decoder = m_manager->GetStringDecoder()) {
        report->SetTexts(decoder->GetString(report->GetKeyId()),
                         decoder->GetString(report->GetTitleId()),
                         decoder->GetString(report->GetDescriptionId()));
    }
    // The raw pointer is taken before the move empties the unique_ptr. The key is the report's own
    // number, which must equal its case label above for the next lookup to find it.
    CKTReport* created = report.get();
    m_reports[report->GetNumber()] = std::move(report);
    created->InitParams();
    return created;
}
