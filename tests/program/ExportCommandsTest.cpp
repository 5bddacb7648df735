// File > Export: the path, then the export's options dialog, then only what it chose is
// written; a cancelled options dialog writes nothing and says nothing, a file that cannot be
// written says so. Saving under ".txt" or ".xml" runs the same exports.

#include "tests/program/ConvertersFrameTest.h"

#include "app/program/KTProgramViews.h"
#include "app/shell/KTApplication.h"
#include "app/shell/KTDocument.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "app/shell/KTShellServices.h"
#include "exchange/resources/ExchangeResource.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FrameWnd.h"
#include "platform/commdlg/CommDlgRes.h"

#include <filesystem>
#include <fstream>

namespace {

using platform::testing::DialogDriver;

// The commands' path dialogs, by command.
struct Command {
    // Sent to the main frame as WM_COMMAND; it also decides which options dialog AnswerOptions
    // prepares for.
    UINT id;
    // The title by which the dialog script recognises the path dialog.
    const wchar_t* pathDialog;
    const char* fileName;
};
const Command kMSProjectXml{ID_EXPORT_MSXML, L"Export to MSXML", "plan.xml"};
const Command kDiagram{ID_EXPORT_DIAGRAM, L"Export to RXXML", "plan.rxx"};
const Command kOutline{ID_EXPORT_OUTLINE, L"Export to Idealog Outline", "plan.txt"};

// What a click on a radio button does: it is checked, its partner cleared, and the dialog told.
void Choose(DialogDriver& d, int radio, int partner) {
    // Both buttons are settled before the press, so the dialog already finds the new choice when
    // it is notified.
    d.Check(radio, true);
    d.Check(partner, false);
    d.Press(radio);
}

// Prepares a workspace with two projects and the scripts that answer an export's dialogs. Scripts
// have to be registered before the command runs, because the dialogs open and close while it is
// being handled; a test therefore calls one of the Answer methods first and Run second.
class ExportCommandsTest : public ConvertersFrameTest {
protected:
    ExportCommandsTest() : ConvertersFrameTest("pellmark-export-commands") {
        app.OnFileNew();
        RunPending();
        document = GetActiveKTDocument();
        // Alpha holds Beta as an inserted project; each has a task of its own.
        CKTKernel& kernel = *document->GetKernel();
        {
            // The guard lives in a block of its own, so the update has ended by the time a test
            // starts.
            CKTUpdateGuard update(kernel);
            // The new document already has a current project, which becomes Alpha; only Beta is
            // created.
            IKTProject* alpha = kernel.GetProjectManager()->GetProjects().GetCurrent();
            alpha->SetName(L"Alpha");
            IKTProject* beta = kernel.GetProjectManager()->CreateProject();
            beta->SetName(L"Beta");
            AddTask(alpha, L"Alpha work");
            AddTask(beta, L"Beta work");
            IKTTask* alphaSummary = alpha->GetTreeItemManager()->GetRoot()->GetObject();
            // Using the child count as index appends Beta behind "Alpha work". Beta also remains a
            // project of its own, so its task can appear in an export twice.
            alphaSummary->InsertProject(alphaSummary->GetChildCount(), beta);
        }
    }
    static void AddTask(IKTProject* project, const wchar_t* name) {
        IKTTask* summary = project->GetTreeItemManager()->GetRoot()->GetObject();
        // The child count as index places the new task last.
        summary->InsertChild(summary->GetChildCount())->SetName(name);
    }
    bool Enabled(UINT id) {
        bool enabled = false;
        int check = 0;
        // Both are required: the command must be recognised by the call, and its handler must have
        // enabled it.
        return app.UpdateCommand(id, enabled, check) && enabled;
    }
    // The command with its path dialog answered by typing the path; the options dialog is
    // worked by the caller's script.
    void Run(const Command& command, const std::filesystem::path& file) {
        // The path is captured by value, because the script is stored and runs only when the
        // dialog opens.
        scripts.OnDialog(command.pathDialog, [file](DialogDriver& d) {
            d.SetText(edt1, file.wstring());
            d.Press(IDOK);
        });
        // SendMessage returns only after the command has been handled, dialogs included;
        // RunPending then deals with whatever it left queued.
        app.m_pMainWnd->SendMessage(WM_COMMAND, command.id);
        RunPending();
    }
    // The XML exports' options: a named project (or all when null) and the inserted projects.
    void AnswerXmlOptions(const wchar_t* project, bool includeSubprojects, int button = IDOK) {
        // Both XML exports use this dialog title, so one script serves them. The flag records that
        // the dialog really opened, which a test cannot tell from the written file alone.
        scripts.OnDialog(L"Export to XML", [=, this](DialogDriver& d) {
            optionsShown = true;
            EXPECT_TRUE(::IsWindowVisible(d.Item(IDC_INCLUDE_SUBPROJECTS)));
            if (project != nullptr) {
                Choose(d, IDC_NAMED_PROJECT, IDC_ALL_PROJECTS);
                // The start index -1 searches the whole list, and only an exact match counts. A
                // missing name yields a negative result, which the assertion below catches before
                // it is used as a selection.
                const LRESULT index =
                    ::SendMessageW(d.Item(IDC_PROJECT_COMBO), CB_FINDSTRINGEXACT,
                                   static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(project));
                ASSERT_GE(index, 0) << "the workspace's projects are offered";
                ::SendMessageW(d.Item(IDC_PROJECT_COMBO), CB_SETCURSEL, index, 0);
            }
            d.Check(IDC_INCLUDE_SUBPROJECTS, includeSubprojects);
            d.Press(button);
        });
    }
    void AnswerOutlineOptions(bool spaces, bool includeSubprojects, int button = IDOK) {
        scripts.OnDialog(L"Export to Outline", [=, this](DialogDriver& d) {
            optionsShown = true;
            // Without spaces the dialog's default stands, which is a tab for each level.
            if (spaces)
                Choose(d, IDC_INDENT_SPACE, IDC_INDENT_TAB);
            d.Check(IDC_INCLUDE_SUBPROJECTS, includeSubprojects);
            d.Press(button);
        });
    }
    // The options dialog of the command's format, answered with OK and its defaults.
    void AnswerOptions(const Command& command, int button = IDOK) {
        if (command.id == ID_EXPORT_OUTLINE)
            AnswerOutlineOptions(false, true, button);
        else
            AnswerXmlOptions(nullptr, true, button);
    }
    static std::string Read(const std::filesystem::path& file) {
        // Binary mode keeps the line ends as written, so tests can look for "\r\n". A file that
        // cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        // The search resumes behind each match, so matches never overlap. The part must not be
        // empty, or the position would stop advancing.
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    CKTDocument* document = nullptr;
    // Set by the options scripts and never cleared by them, so a test that runs several exports
    // resets it before each one.
    bool optionsShown = false;
};

TEST_F(ExportCommandsTest, TheXmlExportsWriteTheChosenProjectWithOrWithoutItsInsertedOnes) {
    ASSERT_NE(document, nullptr);
    struct Case {
        const wchar_t* project;
        bool includeSubprojects;
        int alphaWork;
        int betaWork;
    };
    // Beta alone carries only its own task. Alpha carries Beta's task too, but only when inserted
    // projects are included: counts 1 and 0 without them, 1 and 1 with them.
    const Case cases[] = {
        {L"Beta", true, 0, 1},
        {L"Alpha", false, 1, 0},
        {L"Alpha", true, 1, 1},
    };
    for (const Command& command : {kMSProjectXml, kDiagram}) {
        ASSERT_TRUE(Enabled(command.id));
        int number = 0;
        for (const Case& c : cases) {
            // The number gives each case a file of its own, such as "1-plan.xml" and "2-plan.xml",
            // so no case can read what an earlier one wrote.
            const std::filesystem::path file =
                folder / (std::to_string(++number) + "-" + command.fileName);
            optionsShown = false;
            AnswerXmlOptions(c.project, c.includeSubprojects);
            Run(command, file);
            SCOPED_TRACE(file.filename().string());
            EXPECT_TRUE(optionsShown);
            const std::string written = Read(file);
            // An empty text would also satisfy the expected zero counts, so the test first makes
            // sure something was written.
            ASSERT_FALSE(written.empty());
            EXPECT_EQ(Count(written, "Alpha work"), c.alphaWork);
            EXPECT_EQ(Count(written, "Beta work"), c.betaWork);
        }
    }
    EXPECT_TRUE(scripts.MessageBoxes().empty());
}

TEST_F(ExportCommandsTest, TheOutlineTakesTheChosenIndentAndInsertedProjects) {
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Enabled(ID_EXPORT_OUTLINE));
    AnswerOutlineOptions(true, false);
    Run(kOutline, folder / "without.txt");
    // Every project, one space a level; Beta's task only in Beta's own map.
    const std::string without = Read(folder / "without.txt");
    EXPECT_NE(without.find("Alpha\r\n Alpha work\r\n"), std::string::npos) << without;
    EXPECT_NE(without.find("Beta\r\n Beta work\r\n"), std::string::npos) << without;
    // Alpha leaves its inserted project out here, so the single match comes from Beta's own map.
    EXPECT_EQ(Count(without, "Beta work"), 1);

    AnswerOutlineOptions(false, true);
    Run(kOutline, folder / "with.txt");
    const std::string with = Read(folder / "with.txt");
    EXPECT_NE(with.find("Alpha\r\n\tAlpha work\r\n"), std::string::npos) << with;
    EXPECT_EQ(Count(with, "Beta work"), 2) << "also under Alpha, where Beta is inserted";
    EXPECT_TRUE(scripts.MessageBoxes().empty());
}

TEST_F(ExportCommandsTest, ACancelledOptionsDialogWritesNothingAndSaysNothing) {
    ASSERT_NE(document, nullptr);
    for (const Command& command : {kMSProjectXml, kDiagram, kOutline}) {
        optionsShown = false;
        // The path dialog is still confirmed with OK; only the options dialog is cancelled, and
        // the chosen path must stay unused.
        AnswerOptions(command, IDCANCEL);
        Run(command, folder / command.fileName);
        EXPECT_TRUE(optionsShown) << command.fileName;
        EXPECT_FALSE(std::filesystem::exists(folder / command.fileName)) << command.fileName;
    }
    EXPECT_TRUE(scripts.MessageBoxes().empty());
}

TEST_F(ExportCommandsTest, AFileThatCannotBeWrittenSaysSo) {
    ASSERT_NE(document, nullptr);
    for (const Command& command : {kMSProjectXml, kDiagram, kOutline}) {
        AnswerOptions(command);
        // The answer has to be queued before Run, since the message box opens while the command is
        // being handled.
        scripts.AnswerMessageBoxes({IDOK});
        // The record of message boxes grows over the loop, so each round compares with the count
        // it started from.
        const std::size_t before = scripts.MessageBoxes().size();
        // The folder "missing" is never created, so the file cannot be opened for writing.
        Run(command, folder / "missing" / command.fileName);
        ASSERT_EQ(scripts.MessageBoxes().size(), before + 1) << command.fileName;
        // The message gives the bare file name without its folder, for example 'plan.xml'.
        EXPECT_EQ(scripts.MessageBoxes().back().text,
                  L"Cannot save the file '" + std::filesystem::path(command.fileName).wstring() +
                      L"'");
    }
    // The failed exports must not have created the folder on their own either.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(ExportCommandsTest, SavingAsOutlineOrXmlExportsAndKeepsTheWorkspaceUnsaved) {
    ASSERT_NE(document, nullptr);
    // The flag is set beforehand so that the check at the end can show the exports did not clear
    // it.
    document->SetModifiedFlag(TRUE);
    AnswerOutlineOptions(true, true);
    // The path is passed in directly, so only the options dialog needs a script. The result is
    // false although the file gets written: an export does not count as saving the workspace.
    EXPECT_FALSE(document->OnSaveDocument((folder / "saved.txt").wstring().c_str()));
    EXPECT_NE(Read(folder / "saved.txt").find("Alpha\r\n Alpha work\r\n"), std::string::npos);
    AnswerXmlOptions(L"Beta", true);
    EXPECT_FALSE(document->OnSaveDocument((folder / "saved.xml").wstring().c_str()));
    const std::string xml = Read(folder / "saved.xml");
    EXPECT_EQ(Count(xml, "Alpha work"), 0);
    EXPECT_EQ(Count(xml, "Beta work"), 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(scripts.MessageBoxes().empty());
}

TEST_F(ExportCommandsTest, TheExportsNeedTheirConverterAndTheOptionsDialogs) {
    ASSERT_NE(document, nullptr);
    for (const Command& command : {kMSProjectXml, kDiagram, kOutline})
        EXPECT_TRUE(Enabled(command.id)) << command.fileName;
    // Without the options dialogs all three commands are disabled, even though their converters
    // are still registered.
    GetShellServices().exportDialogs = nullptr;
    for (const Command& command : {kMSProjectXml, kDiagram, kOutline})
        EXPECT_FALSE(Enabled(command.id)) << command.fileName;
    // The dialogs are put back first, so the next checks depend on the converter alone: removing
    // the one for "diagram" disables its own command and leaves the MSXML export enabled.
    GetShellServices().exportDialogs = &exportDialogs;
    GetShellServices().converters.erase(L"diagram");
    EXPECT_FALSE(Enabled(ID_EXPORT_DIAGRAM));
    EXPECT_TRUE(Enabled(ID_EXPORT_MSXML));
}

} // namespace
