// Every report read by other programs' parsers: with names full of markup characters, controls
// and characters beyond U+FFFF, and on a workspace of 500 tasks.

#include "HtmlTable.h"
#include "OutsideReaders.h"
#include "ReportFixture.h"

#include <algorithm>

#include <unistd.h>

using namespace reporttest;

namespace {

// The fixture behind these tests runs the reports and checks them in two stages. libxml gets each
// report's bytes as soon as they are written, so a failure names the report's number; the returned
// paths are for one later OutsideCheck call over all the files together.
class ReportReadersTest : public ReportFixture {
protected:
    // Runs all sixteen reports with everything selected; answers the files' paths.
    std::vector<std::string> RunAll(std::vector<std::string>* bytes = nullptr) {
        std::vector<std::string> paths;
        // Report numbers start at 1 but the collected bytes at 0, so report n lies at bytes[n -
        // 1]: bytes[1] is report 2 and bytes[14] is report 15.
        for (int number = 1; number <= 16; ++number) {
            IKTReport* report = manager.GetReport(number);
            SelectEverything(report);
            const std::string written = RunReport(report);
            EXPECT_EQ(LibxmlMessages(written), std::vector<std::string>()) << number;
            if (bytes != nullptr) {
                bytes->push_back(written);
            }
            // The path is taken right after the run, because the one output object serves every
            // run of the loop.
            paths.push_back(std::filesystem::path(output.GetPath()).string());
        }
        return paths;
    }
};

// The whole cell has to equal the text. A name still escaped, or with anything added around it, is
// not found.
bool HasCell(const Rows& rows, const std::string& text) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
        return std::find(row.begin(), row.end(), text) != row.end();
    });
}

TEST_F(ReportReadersTest, MarkupInNamesIsEscapedAndReadsBack) {
    BuildF1();
    project->SetName(L"R&D <\"alpha\">");
    design->SetName(L"a<b & c>d \"q\"");
    worker->SetName(L"O'Brien & Sons");
    // U+0001 is not allowed in an XML document even as a character reference, so it cannot come
    // back as itself.
    build->SetName(std::wstring(L"ctl") + L'\x0001' + L"x");
    material->SetName(L"smile \U0001F600");
    std::vector<std::string> bytes;
    EXPECT_EQ(OutsideCheck(RunAll(&bytes)), "");
    const Rows tasks = ReadRows(bytes[1]);
    EXPECT_TRUE(HasCell(tasks, "R&D <\"alpha\">"));
    EXPECT_TRUE(HasCell(tasks, "a<b & c>d \"q\""));
    // EF BF BD is U+FFFD, the replacement character, in UTF-8, standing where the control was. The
    // x after it ends the escape only because it is no hex digit; a letter from a to f there would
    // be read as part of it.
    EXPECT_TRUE(HasCell(tasks, "ctl\xEF\xBF\xBDx"));
    // Both resource names are expected in one cell, joined by a semicolon and a space; F0 9F 98 80
    // is U+1F600 in UTF-8.
    EXPECT_TRUE(HasCell(tasks, "O'Brien & Sons; smile \xF0\x9F\x98\x80"));
    EXPECT_TRUE(HasCell(ReadRows(bytes[14]), "O'Brien & Sons"));
}

// Five projects of 100 tasks in phases of ten, twenty resources, two assignments a task.
TEST_F(ReportReadersTest, LargeWorkspaceReportsParseCleanly) {
    kernel->BeginUpdate();
    std::vector<CKTResource*> resources;
    for (int r = 0; r < 20; ++r) {
        CKTResource* resource = kernel->GetResourceManager()->CreateResource(false);
        resource->SetName(L"R" + std::to_wstring(r));
        // Resources 4, 9, 14 and 19 are materials, the other sixteen workers.
        resource->SetType(r % 5 == 4 ? krtMaterial : krtWorker);
        resource->SetStdRate(10 + r);
        resources.push_back(resource);
    }
    // The count runs on across phases and projects, so the names go from Task 1 to Task 450
    // without repeating. With the 50 phases that makes the 500 tasks.
    int count = 0;
    for (int p = 0; p < 5; ++p) {
        IKTProject* plan = kernel->GetProjectManager()->CreateProject();
        plan->SetName(L"Plan " + std::to_wstring(p));
        CKTTask* root = static_cast<CKTProject*>(plan)->GetRootTask();
        for (int g = 0; g < 10; ++g) {
            CKTTask* group = kernel->GetTaskManager()->InsertChild(root, g);
            group->SetName(L"Phase " + std::to_wstring(g));
            for (int t = 0; t < 9; ++t) {
                CKTTask* task = kernel->GetTaskManager()->InsertChild(group, t);
                task->SetName(L"Task " + std::to_wstring(++count));
                // t + g is at most 8 + 9 = 17, so the day of the month runs from 5 to 22 and stays
                // inside March.
                task->SetStartDate(Day(2007, 3, 5 + (t + g) % 20, 8));
                // Durations cycle through 1/3, 2/3, 1 and 4/3 of a day, so the reports also have
                // to print fractions; the completion below cycles through 0, 0.5 and 1.
                task->SetDuration((1 + t % 4) / 3.0, kduDay);
                task->SetComplete((t % 3) / 2.0);
                kernel->GetAssignmentManager()->Assign(resources[(t + g) % 20], task, 100);
                // Both picks can fall on the same resource: with p, g and t all 0 each is resource
                // 0, which is then assigned to the one task twice, with 100 and with 50.
                kernel->GetAssignmentManager()->Assign(resources[(t * 3 + p) % 20], task, 50);
            }
        }
    }
    kernel->EndUpdate();
    EXPECT_EQ(OutsideCheck(RunAll()), "");
}

} // namespace

namespace {

// The readers are not content with anything: a mis-nested, unknown-tag file without CR is
// refused by each of them.
TEST_F(ReportReadersTest, ReadersRefuseBrokenMarkup) {
    // Outside the reports folder, which holds only reports that must read cleanly.
    const std::filesystem::path broken = std::filesystem::temp_directory_path() /
                                         ("pellmark-broken-" + std::to_string(getpid()) + ".html");
    const std::string bytes = "<HTML><BODY><table><tr><td><b>x</td></tr></table>\n"
                              "<blink>y</blink></BODY></HTML>\n";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the readers open it.
    std::ofstream(broken, std::ios::binary) << bytes;
    const std::string said = OutsideCheck({broken.string()});
    // OutsideCheck puts what it finds into one string, so each complaint is looked for by its own
    // words, and the whole string is printed when one is absent.
    EXPECT_NE(said.find("unknown tag <b>"), std::string::npos) << said;
    EXPECT_NE(said.find("</td> closes <b>"), std::string::npos) << said;
    EXPECT_NE(said.find("line end without CR"), std::string::npos) << said;
    EXPECT_NE(said.find("xmllint"), std::string::npos) << said;
    EXPECT_FALSE(LibxmlMessages(bytes).empty());
    // The checks above are EXPECTs, which do not leave the test, so the file is removed even when
    // one of them fails.
    std::filesystem::remove(broken);
}

} // namespace
