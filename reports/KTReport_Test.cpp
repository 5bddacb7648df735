#include "reports/KTReport_Test.h"

#include "kernel/DateTimeParts.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRParamResources.h"
#include "reports/KTRRoot.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"

CKTReport_Test::CKTReport_Test() : CKTReport({1, 154, 153, 155, 234}) {}

void CKTReport_Test::GetParamKinds(std::vector<int>& kinds) const {
    kinds = {kParamColums, kParamProjects, kParamResources, kParamDatePeriod};
}

void CKTReport_Test::GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const {
    columns = {{true, L"Column1"}, {true, L"Column2"}, {true, L"Column3"}, {true, L"Column4"}};
}

void CKTReport_Test::Build(CKTReportStoreManager* store) {
    std::vector<std::wstring> lines;
    const std::wstring rule(66, L'-');
    if (auto* columns = Param<IKTRParamColums>(kParamColums)) {
        lines.push_back(rule);
        lines.push_back(L"------ Column parameters:");
        for (int i = 0; i < columns->GetColumnCount(); ++i) {
            IKTRColumnInfo* column = columns->GetColumn(i);
            lines.push_back((column->IsVisible() ? L"X " : L"- ") + column->GetName());
        }
        IKTRColumnInfo* sort = columns->GetColumn(columns->GetSortColumn());
        lines.push_back(sort == nullptr ? L"Unsorted" : L"Sorted by: " + sort->GetName());
        lines.push_back(columns->IsSortDescending() ? L"Descent: X" : L"Descent: -");
        lines.push_back(L"");
    }
    if (auto* projects = Param<IKTRParamProjects>(kParamProjects)) {
        lines.push_back(rule);
        lines.push_back(L"------ Projects:");
        for (int i = 0; i < projects->GetCount(); ++i) {
            IKTProject* project = FindProject(projects->GetAt(i));
            lines.push_back(project != nullptr ? project->GetName() : L"pPrj == NULL!!!");
        }
        lines.push_back(L"");
    }
    if (auto* resources = Param<IKTRParamResources>(kParamResources)) {
        lines.push_back(rule);
        lines.push_back(L"------ Resources:");
        for (int i = 0; i < resources->GetCount(); ++i) {
            IKTResource* resource = FindResource(resources->GetAt(i));
            lines.push_back(resource != nullptr ? resource->GetName() : L"pRes == NULL!!!");
        }
        lines.push_back(L"");
    }
    if (auto* period = Param<IKTRParamDatePeriod>(kParamDatePeriod)) {
        lines.push_back(rule);
        lines.push_back(L"------ DatePeriod:");
        std::wstring date;
        FormatOleDate(date, 0, period->GetStart());
        lines.push_back(date);
        FormatOleDate(date, 0, period->GetFinish());
        lines.push_back(date);
    }
    IKTRRoot* root = store->GetRoot();
    for (const std::wstring& line : lines) {
        root->AddText(-1)->SetText(line + L"\n");
    }
}
