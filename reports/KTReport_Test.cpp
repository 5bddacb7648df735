/*
 * Dumps the values of four parameters as lines of text. Build gathers the lines in one list, a
 * section per parameter, and only then adds them to the root, one text node a line. A parameter
 * that is absent drops its section and leaves the others as they are.
 */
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
    // A section: the rule, its heading, its lines, and an empty line unless it is the last.
    const auto section = [&lines](const wchar_t* heading, const std::vector<std::wstring>& items,
                                  bool last) {
        lines.push_back(std::wstring(66, L'-'));
        lines.push_back(heading);
        lines.insert(lines.end(), items.begin(), items.end());
        // A column section for two columns comes to seven lines: the rule, the heading, two
        // columns, the sort line, the direction line and the empty one.
        if (!last) {
            lines.push_back(L"");
        }
    };
    if (auto* columns = Param<IKTRParamColums>(kParamColums)) {
        std::vector<std::wstring> items;
        for (int i = 0; i < columns->GetColumnCount(); ++i) {
            IKTRColumnInfo* column = columns->GetColumn(i);
            items.push_back((column->IsVisible() ? L"X " : L"- ") + column->GetName());
        }
        // The lookup tells whether there is a sort: a null column is reported as unsorted.
        IKTRColumnInfo* sort = columns->GetColumn(columns->GetSortColumn());
        items.push_back(sort == nullptr ? L"Unsorted" : L"Sorted by: " + sort->GetName());
        items.push_back(columns->IsSortDescending() ? L"Descent: X" : L"Descent: -");
        section(L"------ Column parameters:", items, false);
    }
    if (auto* projects = Param<IKTRParamProjects>(kParamProjects)) {
        std::vector<std::wstring> items;
        for (int i = 0; i < projects->GetCount(); ++i) {
            IKTProject* project = FindProject(projects->GetAt(i));
            // A selected project that cannot be found still gets a line, so the count of lines
            // matches the selection and the loss shows.
            items.push_back(project != nullptr ? project->GetName() : L"pPrj == NULL!!!");
        }
        section(L"------ Projects:", items, false);
    }
    if (auto* resources = Param<IKTRParamResources>(kParamResources)) {
        std::vector<std::wstring> items;
        for (int i = 0; i < resources->GetCount(); ++i) {
            IKTResource* resource = FindResource(resources->GetAt(i));
            items.push_back(resource != nullptr ? resource->GetName() : L"pRes == NULL!!!");
        }
        section(L"------ Resources:", items, false);
    }
    if (auto* period = Param<IKTRParamDatePeriod>(kParamDatePeriod)) {
        std::wstring start;
        std::wstring finish;
        FormatOleDate(start, 0, period->GetStart());
        FormatOleDate(finish, 0, period->GetFinish());
        // The last section, so no empty line follows it. When the period is missing, the output
        // ends with the empty line of the section before.
        section(L"------ DatePeriod:", {start, finish}, true);
    }
    IKTRRoot* root = store->GetRoot();
    for (const std::wstring& line : lines) {
        // The break is added here, so the section code deals in bare lines.
        root->AddText(-1)->SetText(line + L"\n");
    }
}
