/*
 * Gives each test its own document, manager and output, so parameter values do not pass from one
 * test to another. The constructor wires these together, BuildF1 fills the kernel,
 * SelectEverything turns the plan into parameter values, and RunReport runs a report and reads its
 * file back. That order matters, because SelectEverything takes ids and dates from the kernel as
 * they are when it is called. Process starts during a run are recorded in runs, where tests can
 * count them.
 */
#pragma once
// Shared set-up for the report tests: the string table read through LoadStringW, the report
// manager as the document wires it with an HTML output writing below the build folder, a
// process runner that records instead of starting anything, and the small plan F1: project P
// from Monday 2007-03-05, Phase A over Design (3 d, 40 %, base cost 90) and Build (2 d after
// Design, base cost 250), milestone Review after Build; worker W at 100 a day (50 % on Design,
// 100 % on Build), material X at 3 (10 on Design).

#include "tests/reports/BrowserDesktop.h"

#include "app/KTDocumentCore.h"
#include "app/KTFormatManager.h"
#include "kernel/DateTimeParts.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "platform/base/TextEncoding.h"
#include "reports/KTROutputHTML.h"
#include "reports/KTRParamColums.h"
#include "reports/KTRParamDatePeriod.h"
#include "reports/KTRParamLevelTasks.h"
#include "reports/KTRParamManager.h"
#include "reports/KTRParamProjects.h"
#include "reports/KTRParamResources.h"
#include "reports/KTRParamTimeInterval.h"
#include "reports/KTRStringTableDecoder.h"
#include "reports/KTReport.h"
#include "reports/KTReportManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace reporttest {

// An OLE date counts days, with the time as a fraction: March 5, 2007 at 8:00 is 39146 + 8/24,
// about 39146.33.
inline double Day(int year, int month, int day, int hour = 0) {
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    return parts.ToOleDate();
}

inline std::string Narrow(const std::wstring& text) {
    return platform::WideToUtf8(text);
}

// Binary mode keeps the "\r\n" line ends that tests search for. A file that cannot be opened gives
// an empty string, not an error.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The reports folder of the tests: build/tests/reports/<suite>.
inline std::filesystem::path ReportFolder(const std::string& name) {
    return std::filesystem::path(PELLMARK_REPORT_DIR) / name;
}

class ReportFixture : public ::testing::Test {
protected:
    ReportFixture() {
        platform::shell::SetProcessRunner(BrowserDesktop(runs));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together, such as ReportManagerTest_RunningTwiceGivesTheSameFile, so
        // two tests do not write into the same folder.
        folder = ReportFolder(std::string(info->test_suite_name()) + "_" + info->name());
        // Clears what an earlier run left, so an old file cannot pass for a new one. The folder is
        // not made again here; that is left to the report run.
        std::filesystem::remove_all(folder);
        output.SetFolder(folder.wstring());
        kernel = document.GetKernel();
        manager.SetFormatManager(document.GetFormatManager());
        // Set before the groups are built, since reports have no texts without a decoder.
        manager.SetStringDecoder(&decoder);
        manager.SetKernel(kernel);
        manager.BuildReportGroups();
        manager.RegisterOutput(CKTReportManager::kHtmlOutput, &output);
        manager.SetCurrentOutput(CKTReportManager::kHtmlOutput);
    }
    // The runner is global and records into runs, so it is taken away here, before the members are
    // destroyed.
    ~ReportFixture() override { platform::shell::SetProcessRunner(nullptr); }

    void BuildF1() {
        kernel->BeginUpdate();
        project = kernel->GetProjectManager()->CreateProject();
        project->SetName(L"P");
        project->SetStartDate(Day(2007, 3, 5, 8));
        CKTTaskManager& tasks = *kernel->GetTaskManager();
        CKTTask* root = static_cast<CKTProject*>(project)->GetRootTask();
        phase = tasks.InsertChild(root, 0);
        phase->SetName(L"Phase A");
        design = tasks.InsertChild(phase, 0);
        design->SetName(L"Design");
        // Design alone gets a start date; Build and Review take their places from the
        // finish-to-start links below.
        design->SetStartDate(Day(2007, 3, 5, 8));
        design->SetDuration(1.0, kduDay);
        design->SetComplete(0.4);
        design->SetBaseCost(90);
        build = tasks.InsertChild(phase, 1);
        build->SetName(L"Build");
        // One kduDay makes three of the plan's days: 1.0 gives Design its 3 d, and 2/3 gives Build
        // 2 d.
        build->SetDuration(2.0 / 3.0, kduDay);
        build->SetBaseCost(250);
        review = tasks.InsertChild(root, 1);
        review->SetName(L"Review");
        review->SetMilestone(true);
        CKTLinkManager& links = *kernel->GetLinkManager();
        links.AddLink(design, build, FinishToStart, 0, kduDay);
        links.AddLink(build, review, FinishToStart, 0, kduDay);
        worker = kernel->GetResourceManager()->CreateResource(false);
        worker->SetName(L"W");
        worker->SetStdRate(100);
        material = kernel->GetResourceManager()->CreateResource(false);
        material->SetName(L"X");
        // Set before the assignment below, where the 10 is a quantity; for the worker the same
        // argument is a percentage.
        material->SetType(krtMaterial);
        material->SetStdRate(3);
        CKTAssignmentManager& assignments = *kernel->GetAssignmentManager();
        assignments.Assign(worker, design, 50);
        assignments.Assign(worker, build, 100);
        assignments.Assign(material, design, 10);
        kernel->EndUpdate();
    }

    // Every project and resource, every column, the span of the projects, days, all levels.
    void SelectEverything(IKTReport* report) {
        // A parameter the report does not take is passed over: report 2 has projects and columns,
        // so the resource, period and level steps do nothing. Columns and the time interval are
        // left as they stand.
        IKTRParamManager* params = report->GetParamManager();
        double start = 0;
        double finish = 0;
        bool first = true;
        for (IteratorT<IKTProject*> it = kernel->GetProjectManager()->GetProjects(); !it.IsDone();
             ++it) {
            IKTProject* p = it.GetCurrent();
            IKTTask* root = static_cast<CKTProject*>(p)->GetRootTask();
            // The first project sets both ends. Taking the minimum with the initial 0 would keep
            // the start at 0, far before any date of the plan.
            start =
                first ? root->GetDesignStartDate() : std::min(start, root->GetDesignStartDate());
            finish =
                first ? root->GetDesignFinishDate() : std::max(finish, root->GetDesignFinishDate());
            first = false;
            if (auto* projects = dynamic_cast<IKTRParamProjects*>(params->FindParam(1))) {
                projects->Add(p->GetId());
            }
        }
        if (auto* resources = dynamic_cast<IKTRParamResources*>(params->FindParam(2))) {
            for (IteratorT<IKTResource*> it = kernel->GetResourceManager()->GetResources();
                 !it.IsDone(); ++it) {
                resources->Add(it.GetCurrent()->GetId());
            }
        }
        if (auto* period = dynamic_cast<IKTRParamDatePeriod*>(params->FindParam(3))) {
            period->SetStart(start);
            period->SetFinish(finish);
        }
        if (auto* level = dynamic_cast<IKTRParamLevelTasks*>(params->FindParam(5))) {
            level->SetLevel(4);
        }
    }

    // Null when the report has no parameter of this kind or when it is of another class, so T and
    // kind must match.
    template <class T> T* Param(IKTReport* report, int kind) {
        return dynamic_cast<T*>(report->GetParamManager()->FindParam(kind));
    }

    // Runs the report and answers the file's bytes.
    std::string RunReport(IKTReport* report) {
        bool opened = false;
        // The callback writes to a local, so it has to be called before Run returns. EXPECT is
        // used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(report->Run([&opened](bool answer, const std::wstring&) { opened = answer; }),
                  IKTReport::RunResult::kWritten);
        EXPECT_TRUE(opened);
        return ReadFile(std::filesystem::path(output.GetPath()));
    }

    // Members are destroyed in reverse order: the manager goes before the output, decoder and
    // document it was given pointers to. Keep it declared after them.
    CKTDocumentCore document;
    CKTKernel* kernel = nullptr;
    CKTRStringTableDecoder decoder;
    CKTROutputHTML output;
    CKTReportManager manager;
    std::filesystem::path folder;
    std::vector<std::vector<std::string>> runs;

    // Null until BuildF1 has run. The objects are made by the kernel's managers, and the fixture
    // does not free them.
    IKTProject* project = nullptr;
    CKTTask* phase = nullptr;
    CKTTask* design = nullptr;
    CKTTask* build = nullptr;
    CKTTask* review = nullptr;
    CKTResource* worker = nullptr;
    CKTResource* material = nullptr;
};

} // namespace reporttest
