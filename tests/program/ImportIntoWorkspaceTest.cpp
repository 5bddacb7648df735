// Workspace > "Import MSProject XML to workspace...": the chosen file becomes one more project of
// the open workspace in one undo step; a file that cannot be read says so and changes nothing.

#include "tests/program/ProgramFrameTest.h"

#include "app/program/KTProgramViews.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "app/shell/KTShellServices.h"
#include "exchange/MSProjectXmlConverter.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FrameWnd.h"
#include "platform/commdlg/CommDlgRes.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(PELLMARK_MSPDI_FIXTURES) / "task-links-project2016-mspdi.xml";

class ImportIntoWorkspaceTest : public ProgramFrameTest {
protected:
    ImportIntoWorkspaceTest() {
        GetShellServices().converters[L"xml"] = &converter;
        ShowMainFrame();
        app.OnFileNew();
        RunPending();
        document = GetActiveKTDocument();
        folder = std::filesystem::temp_directory_path() /
                 ("pellmark-import-into-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~ImportIntoWorkspaceTest() override {
        CloseMainFrame();
        std::filesystem::remove_all(folder);
    }
    bool Enabled(UINT id) {
        bool enabled = false;
        int check = 0;
        return app.UpdateCommand(id, enabled, check) && enabled;
    }
    int Projects() const { return document->GetKernel()->GetProjectManager()->GetCount(); }
    int Tasks() const {
        int count = 0;
        for (auto it = document->GetKernel()->GetTaskManager()->GetTasks(true); !it.IsDone();
             it.Next())
            ++count;
        return count;
    }
    // The command, with the import dialog answered by typing the path.
    void ImportThroughTheMenu(const std::filesystem::path& file) {
        scripts.OnDialog(L"Select file for import", [file](platform::testing::DialogDriver& d) {
            d.SetText(edt1, file.wstring());
            d.Press(IDOK);
        });
        app.m_pMainWnd->SendMessage(WM_COMMAND, ID_IMPORT_MSXML_INTO);
        RunPending();
    }

    MSProjectXmlConverter converter;
    CKTDocument* document = nullptr;
    std::filesystem::path folder;
};

TEST_F(ImportIntoWorkspaceTest, TheFileBecomesOneMoreProjectThatOneUndoTakesBack) {
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(Projects(), 1);
    const int tasksBefore = Tasks();
    document->SetModifiedFlag(FALSE);
    ASSERT_TRUE(Enabled(ID_IMPORT_MSXML_INTO));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));

    ImportThroughTheMenu(kFixture);
    EXPECT_TRUE(scripts.MessageBoxes().empty());
    ASSERT_EQ(Projects(), 2);
    EXPECT_GT(Tasks(), tasksBefore + 10) << "the file's tasks joined the workspace's";
    EXPECT_TRUE(document->IsModified());

    ASSERT_TRUE(Enabled(ID_EDIT_UNDO));
    app.m_pMainWnd->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    RunPending();
    EXPECT_EQ(Projects(), 1);
    EXPECT_EQ(Tasks(), tasksBefore);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "the whole import was one step";
}

TEST_F(ImportIntoWorkspaceTest, AFileThatCannotBeReadSaysSoAndChangesNothing) {
    ASSERT_NE(document, nullptr);
    // Cut off inside the first task; another program's XML; a file that is not there.
    std::ifstream whole(kFixture, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(whole)), {});
    const std::size_t cut = text.find("<Name>Task 1</Name>");
    ASSERT_NE(cut, std::string::npos);
    std::ofstream(folder / "cut.xml", std::ios::binary) << text.substr(0, cut);
    std::ofstream(folder / "other.xml") << "<?xml version=\"1.0\"?><plan><task/></plan>";
    document->SetModifiedFlag(FALSE);
    const int tasksBefore = Tasks();
    int boxes = 0;
    for (const char* name : {"cut.xml", "other.xml", "missing.xml"}) {
        scripts.AnswerMessageBoxes({IDOK});
        EXPECT_FALSE(document->ImportMSProjectXml((folder / name).wstring().c_str())) << name;
        ASSERT_EQ(scripts.MessageBoxes().size(), static_cast<std::size_t>(++boxes)) << name;
        EXPECT_EQ(scripts.MessageBoxes().back().text, L"Error while try reading file") << name;
        EXPECT_EQ(Projects(), 1) << name;
        EXPECT_EQ(Tasks(), tasksBefore) << name;
        EXPECT_FALSE(document->IsModified()) << name;
        EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << name;
    }
    // A good file still goes in afterwards.
    EXPECT_TRUE(document->ImportMSProjectXml(kFixture.wstring().c_str()));
    EXPECT_EQ(Projects(), 2);
}

TEST_F(ImportIntoWorkspaceTest, TheCommandNeedsAWorkspaceAndTheConverter) {
    EXPECT_TRUE(Enabled(ID_IMPORT_MSXML_INTO));
    GetShellServices().converters.clear();
    EXPECT_FALSE(Enabled(ID_IMPORT_MSXML_INTO));
    GetShellServices().converters[L"xml"] = &converter;
    app.m_pDocManager->CloseAllDocuments(TRUE);
    RunPending();
    EXPECT_FALSE(Enabled(ID_IMPORT_MSXML_INTO));
}

} // namespace
