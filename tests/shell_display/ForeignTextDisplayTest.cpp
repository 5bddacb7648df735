// Text from outside English ASCII on a real X server (Xvfb) through the SDL back end, with a
// German keyboard layout as a user there has it. A workspace saved as "Bücherei-Süd" (the name
// typed with the layout's own keys) prints to a PDF the print dialog names after it, and
// exports to an XML file of that name, with the program still running. AltGr types its
// characters (€ @ { [ ] } \), a dead key and an umlaut their letters, and any character starts a
// cell's value, in a task's name and in a dialog's edit box; AltGr never opens a menu.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

// The name cell of a row of a maximised Gantt view's task grid (row 1 is the project's own).
constexpr int kNameX = 150;
int RowY(int row) {
    return 187 + (row - 1) * 20 + 10;
}

// "Bücherei-Süd" as a German keyboard types it.
const std::vector<std::string> kBuechereiSued = {
    "B", "udiaeresis", "c", "h", "e", "r", "e", "i", "minus", "S", "udiaeresis", "d"};
const std::string kBuechereiSuedBytes = "B\xC3\xBC"
                                        "cherei-S\xC3\xBC"
                                        "d";

class ForeignTextDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.Unavailable().empty())
            GTEST_SKIP() << m_session.Unavailable();
        ASSERT_TRUE(m_folder.Made());
        ASSERT_EQ(m_session.Run({"setxkbmap", "-display", m_session.Display(), "de"}), 0)
            << "setxkbmap with the German layout";
    }
    void TearDown() override {
        if (m_program) {
            kill(m_program->Pid(), SIGKILL);
            m_program->Wait(m_session.Deadline());
        }
        m_folder.Remove();
    }
    // Starts the program on a plan of one task, "A".
    void Start() {
        const std::filesystem::path plan = m_folder.Path() / "Plan.pmk";
        ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject&, CKTTask& root) {
            kernel.GetTaskManager()->InsertChild(&root, 0)->SetName(L"A");
        }));
        m_program = std::make_unique<ChildProcess>(
            std::vector<std::string>{PELLMARK_PROGRAM, plan.string()},
            m_folder.Environment(m_session.Display()), false);
        ASSERT_TRUE(m_program->Started());
        ASSERT_TRUE(m_session.WaitForWindowOf(Pid()));
    }
    pid_t Pid() const { return m_program->Pid(); }
    // The keys, each handled by the program before the next.
    ::testing::AssertionResult Keys(const std::vector<std::string>& keys) {
        if (m_session.Keys(Pid(), keys))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << keys.front() << " went unanswered";
    }
    // The file's name in the test's folder, as bytes.
    std::filesystem::path File(const std::string& name) const {
        return m_folder.Path().string() + "/" + name;
    }

    DisplaySession m_session{1024, 768};
    ProgramFolder m_folder{"pellmark-foreign-text"};
    std::unique_ptr<ChildProcess> m_program;
};

TEST_F(ForeignTextDisplayTest, AWorkspaceNamedBuechereiSuedSavesPrintsAndExports) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // File > Save As, the name typed over the one proposed, in the plan's folder.
    ASSERT_TRUE(Keys({"alt+f", "a"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Save$"));
    ASSERT_TRUE(Keys(kBuechereiSued));
    m_session.Screenshot("foreign-save-as");
    ASSERT_TRUE(Keys({"Return"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(File(kBuechereiSuedBytes + ".pmk")));

    // Print to the file printer: the file's name is proposed from the workspace's.
    ASSERT_TRUE(Keys({"ctrl+p"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Print$"));
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Save As$"));
    m_session.Screenshot("foreign-print-output");
    ASSERT_TRUE(Keys({"Return"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(File(kBuechereiSuedBytes + ".pdf")));

    // File, Export, "MS Project XML...": its name proposed the same way, then the options.
    ASSERT_TRUE(Keys({"alt+f"}));
    ASSERT_TRUE(m_session.Click(Pid(), 70, 173));
    ASSERT_TRUE(m_session.RunAndSync({"xdotool", "mousemove", "260", "174"}, Pid()));
    ASSERT_TRUE(m_session.Click(Pid(), 285, 193));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Export to MSXML$"));
    m_session.Screenshot("foreign-export");
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Export to XML$"));
    ASSERT_TRUE(Keys({"Return"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(File(kBuechereiSuedBytes + ".xml")));
    // Still running: nothing left a command on the way.
    EXPECT_TRUE(m_session.Sync(Pid()));
    EXPECT_TRUE(m_program->Running());
}

TEST_F(ForeignTextDisplayTest, AltGrDeadKeysAndUmlautsTypeTheirCharactersInCellsAndDialogs) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // "(Büro € @ é {[]}\)": the parenthesis starts the value; AltGr+E is the euro sign, not
    // the Edit menu.
    const std::vector<std::string> typed = {"parenleft",
                                            "B",
                                            "udiaeresis",
                                            "r",
                                            "o",
                                            "space",
                                            "ISO_Level3_Shift+e",
                                            "space",
                                            "ISO_Level3_Shift+q",
                                            "space",
                                            "dead_acute",
                                            "e",
                                            "space",
                                            "ISO_Level3_Shift+7",
                                            "ISO_Level3_Shift+8",
                                            "ISO_Level3_Shift+9",
                                            "ISO_Level3_Shift+0",
                                            "ISO_Level3_Shift+ssharp",
                                            "parenright"};
    const std::wstring expected = L"(B\u00FCro \u20AC @ \u00E9 {[]}\\)";
    ASSERT_TRUE(m_session.Click(Pid(), kNameX, RowY(2)));
    ASSERT_TRUE(Keys(typed));
    m_session.Screenshot("foreign-typed-in-cell");
    ASSERT_TRUE(Keys({"Return", "ctrl+s"}));
    {
        CKTDocumentCore saved;
        ASSERT_TRUE(saved.OnOpenDocument((m_folder.Path() / "Plan.pmk").wstring()));
        ASSERT_NE(TaskAt(saved, 0), nullptr);
        EXPECT_EQ(TaskAt(saved, 0)->GetName(), expected);
    }

    // A new workspace's project named in its dialog's edit box, then saved beside the plan.
    ASSERT_TRUE(Keys({"ctrl+n"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Change Project Properties$"));
    ASSERT_TRUE(Keys(typed));
    m_session.Screenshot("foreign-typed-in-dialog");
    ASSERT_TRUE(Keys({"Return", "ctrl+s"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Save$"));
    ASSERT_TRUE(Keys({"ctrl+a"}));
    ASSERT_TRUE(m_session.Type(Pid(), (m_folder.Path() / "Named.pmk").string()));
    ASSERT_TRUE(Keys({"Return"}));
    CKTDocumentCore named;
    ASSERT_TRUE(named.OnOpenDocument((m_folder.Path() / "Named.pmk").wstring()));
    EXPECT_EQ(named.GetKernel()->GetProjectManager()->GetProjects().GetCurrent()->GetName(),
              expected);
}

} // namespace
