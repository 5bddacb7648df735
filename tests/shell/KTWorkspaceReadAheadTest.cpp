// The workspace file a start names, read ahead on a thread of its own: the document takes it
// only when it opens that same file, unchanged, and then holds what its own open would have
// made; every other case leaves the open to the document.

#include "tests/shell/ShellFixture.h"

#include "app/KTDocumentCore.h"
#include "app/shell/KTWorkspaceReadAhead.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class WorkspaceReadAheadTest : public ShellTest {
protected:
    void SetUp() override { SaveWorkspace(Plan(), {L"Dig", L"Pour"}); }
    std::filesystem::path Plan() const { return Folder() / "plan.pmk"; }
    static void SaveWorkspace(const std::filesystem::path& file,
                              const std::vector<std::wstring>& tasks) {
        CKTDocumentCore workspace;
        workspace.OnNewDocument();
        {
            CKTUpdateGuard update(*workspace.GetKernel());
            IKTProject* project =
                workspace.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
            for (const std::wstring& task : tasks)
                AddTask(Root(project), task);
        }
        ASSERT_TRUE(workspace.OnSaveDocument(file.wstring()));
    }
};

// Taken by a document, the read workspace is the document's as its own open leaves it: saved
// again it gives the file's bytes, and it is unmodified, not imported, with nothing to undo.
// The same file named another way is still that file.
TEST_F(WorkspaceReadAheadTest, TheFileReadAheadBecomesTheDocumentsAsItsOwnOpenWouldMakeIt) {
    const std::filesystem::path sameFile = Folder() / "." / "plan.pmk";
    for (const std::filesystem::path& named : {Plan(), sameFile}) {
        CKTWorkspaceReadAhead readAhead;
        readAhead.Start(Plan().wstring());
        std::unique_ptr<CKTDocumentCore> read = readAhead.Take(named.wstring());
        ASSERT_NE(read, nullptr) << named;

        CKTDocumentCore document;
        document.OnNewDocument();
        document.TakeOpened(*read);
        EXPECT_FALSE(document.IsModified());
        EXPECT_FALSE(document.IsImported());
        EXPECT_FALSE(document.GetUndoManager()->CanUndo());
        const std::filesystem::path again = Folder() / "again.pmk";
        ASSERT_TRUE(document.OnSaveDocument(again.wstring()));
        EXPECT_EQ(Read(again), Read(Plan())) << named;
        EXPECT_EQ(readAhead.Take(named.wstring()), nullptr) << "a read ahead was taken twice";
    }
}

// Where the read cannot stand for the document's own open, nothing is handed over, and the
// document opens the file itself, with its own messages.
TEST_F(WorkspaceReadAheadTest, NothingIsHandedOverThatTheDocumentsOwnOpenWouldNotMake) {
    const std::filesystem::path other = Folder() / "other.pmk";
    SaveWorkspace(other, {L"Frame"});
    const std::filesystem::path damaged = Folder() / "damaged.pmk";
    std::ofstream(damaged) << "not a workspace";
    const std::filesystem::path imported = Folder() / "plan.xml";
    std::filesystem::copy_file(Plan(), imported);
    struct Case {
        const char* name;
        std::filesystem::path started;
        std::filesystem::path taken;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"another file", Plan(), other, [] {}},
        {"a damaged file", damaged, damaged, [] {}},
        {"a missing file", Folder() / "missing.pmk", Folder() / "missing.pmk", [] {}},
        {"a foreign format", imported, imported, [] {}},
        {"a file saved again since", Plan(), Plan(),
         [this] {
             SaveWorkspace(Plan(), {L"Dig", L"Pour", L"Cure"});
         }},
        {"a file gone since", other, other, [&] { std::filesystem::remove(other); }},
    };
    for (const Case& c : cases) {
        CKTWorkspaceReadAhead readAhead;
        readAhead.Start(c.started.wstring());
        c.meanwhile();
        EXPECT_EQ(readAhead.Take(c.taken.wstring()), nullptr) << c.name;
    }
    CKTWorkspaceReadAhead never;
    EXPECT_EQ(never.Take(Plan().wstring()), nullptr) << "nothing was started";
}

} // namespace
