// A project that arrives in a workspace whose weeks start on Monday, whichever way it comes
// (inserted, pasted from another workspace, imported from MS Project XML or outline text),
// has its ruler's weeks start on Monday at once, and follows the workspace's later changes.

#include "app/KTCopyPaste.h"
#include "app/KTDocumentCore.h"
#include "app/KTDocumentProperty.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "exchange/MSProjectXmlConverter.h"
#include "exchange/OutlineTextConverter.h"
#include "kernel/DateTimeParts.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/Desktop.h"

#include "tests/app/DocumentFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

namespace {

// A document whose active view has a window, so that it may own the clipboard.
class CViewDocument : public CKTDocumentCore {
public:
    HWND GetClipboardOwner() const override { return reinterpret_cast<HWND>(0x2000); }
};

// The weekday (0 Sunday) of every week the ruler's top tier shows over 600 units.
std::set<int> WeekTickDays(const CKTTimeScale& scale) {
    std::vector<CKTTimeScaleTick> ticks;
    scale.BuildTierTicks(ticks, dsuWeek, -1, 600);
    std::set<int> days;
    for (const CKTTimeScaleTick& tick : ticks) {
        DateTimeParts parts;
        parts.FromOleDate(tick.date);
        days.insert(parts.weekday);
    }
    return days;
}

TEST(NewProjectWeekStart, EveryWayAProjectArrivesTakesTheWorkspacesWeekStart) {
    platform::shell::ResetClipboard();
    platform::user::Desktop::Reset(std::make_unique<platform::backend::HeadlessBackend>());
    apptest::CTestFolder folder;
    const std::filesystem::path outline = folder.Path("plan.txt");
    std::ofstream(outline, std::ios::binary) << "Alpha\r\n\tBeta\r\n";
    // A copy: the import into an open workspace leaves its log beside the file.
    const std::filesystem::path xml = folder.Path("links.xml");
    std::filesystem::copy_file(
        std::filesystem::path(PELLMARK_MSPDI_FIXTURES) / "task-links-project2016-mspdi.xml", xml);

    struct Way {
        const char* name;
        std::function<bool(CViewDocument&)> add;
    };
    const Way ways[] = {
        {"inserted",
         [](CViewDocument& document) {
             CKTUpdateGuard update(*document.GetKernel());
             return document.GetKernel()->GetProjectManager()->CreateProject() != nullptr;
         }},
        {"pasted",
         [](CViewDocument& document) {
             CViewDocument source;
             source.OnNewDocument();
             return source.CopyProjects(
                        {source.GetKernel()->GetProjectManager()->GetProjects().GetCurrent()}) &&
                    document.PasteProjects();
         }},
        {"imported from MS Project XML",
         [&xml](CViewDocument& document) {
             return MSProjectXmlConverter().ImportInto(apptest::CTestFolder::Wide(xml), document,
                                                       nullptr);
         }},
        {"imported from outline text",
         [&outline](CViewDocument& document) {
             return OutlineTextConverter(document.GetKernel())
                 .Import(apptest::CTestFolder::Wide(outline));
         }},
    };
    for (const Way& way : ways) {
        CViewDocument document;
        document.OnNewDocument();
        document.GetDocumentProperty()->SetWeekStartDay(1);
        IKTProjectManager* projects = document.GetKernel()->GetProjectManager();
        ASSERT_TRUE(way.add(document)) << way.name;
        ASSERT_EQ(projects->GetCount(), 2) << way.name;
        CKTTimeScale* arrived = document.GetTimeScaleManager()->GetTimeScale(
            projects->GetProjectsReverse().GetCurrent());
        EXPECT_EQ(WeekTickDays(*arrived), std::set<int>{1}) << way.name << ": weeks from Monday";

        document.GetDocumentProperty()->SetWeekStartDay(3);
        CKTTimeScale* first =
            document.GetTimeScaleManager()->GetTimeScale(projects->GetProjects().GetCurrent());
        EXPECT_EQ(WeekTickDays(*arrived), std::set<int>{3}) << way.name;
        EXPECT_EQ(WeekTickDays(*first), std::set<int>{3}) << way.name;
    }
}

} // namespace
