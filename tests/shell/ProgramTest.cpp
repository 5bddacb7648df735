// The program itself, started as a child process: what a start with a file does, printing
// from the command line, and the hand-over of a second start's file to the running program.

#include "tests/shell/ShellFixture.h"

#include "app/KTDocumentCore.h"
#include "app/KTPrintSettings.h"
#include "app/shell/KTShellAccess.h"
#include "bench/ShellProgram.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTUpdateGuard.h"
#include "framework/VNMainFrame.h"
#include "platform/afx/DocManager.h"
#include "platform/base/TextEncoding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string errors;
};

// Runs the program in a folder with the environment given (and nothing of the test's display),
// collecting what it says on stderr; killed after 30 seconds.
Outcome RunProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, const std::filesystem::path& cwd) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (chdir(cwd.c_str()) != 0)
            _exit(126);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "PELLMARK_DISPLAY"})
            unsetenv(name);
        for (const std::string& entry : environment)
            putenv(strdup(entry.c_str()));
        shellbench::ExecProgram(arguments);
    }
    close(pipeEnds[1]);
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (true) {
        char buffer[512];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
            outcome.errors.append(buffer, static_cast<std::size_t>(n));
        if (waitpid(pid, &status, WNOHANG) == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(pipeEnds[0]);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
        outcome.errors.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Folders of its own for each start: settings, the channel, the data folder and home.
class ProgramTest : public ShellTest {
protected:
    void SetUp() override {
        for (const char* name : {"config", "run", "data", "home", "work/rel"})
            std::filesystem::create_directories(Folder() / name);
        CKTDocumentCore workspace;
        workspace.OnNewDocument();
        ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / "plan.pmk").wstring()));
    }
    std::vector<std::string> Environment(const char* display = nullptr) const {
        std::vector<std::string> entries = {
            "PELLMARK_CONFIG_DIR=" + (Folder() / "config").string(),
            "XDG_RUNTIME_DIR=" + (Folder() / "run").string(),
            "XDG_DATA_HOME=" + (Folder() / "data").string(), "HOME=" + (Folder() / "home").string(),
            // Leaks of the font libraries' caches are theirs, not the program's.
            "ASAN_OPTIONS=detect_leaks=0"};
        if (display)
            entries.push_back(std::string("PELLMARK_DISPLAY=") + display);
        return entries;
    }
    Outcome Run(const std::vector<std::string>& arguments, const char* display = nullptr) {
        return RunProgram(arguments, Environment(display), Folder() / "work");
    }
    std::filesystem::path Registry() const { return Folder() / "config" / "registry.reg"; }
};

TEST_F(ProgramTest, AFileThatCannotBeReadEndsTheStartAndChangesNothing) {
    const std::filesystem::path work = Folder() / "work";
    std::ofstream(work / "damaged.pmk") << "not a workspace";
    std::ofstream(work / "picture.pmk", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    std::filesystem::create_directory(work / "folder.pmk");
    ASSERT_EQ(mkfifo((work / "pipe.pmk").c_str(), 0600), 0);
    for (const char* name :
         {"missing.pmk", "damaged.pmk", "picture.pmk", "folder.pmk", "pipe.pmk"}) {
        const Outcome outcome = Run({name}, "headless");
        EXPECT_EQ(outcome.exitCode, 1) << name;
        EXPECT_NE(outcome.errors.find("Error while try reading file: " + (work / name).string()),
                  std::string::npos)
            << name << ": " << outcome.errors;
        EXPECT_FALSE(std::filesystem::exists(Registry())) << name;
        EXPECT_FALSE(std::filesystem::exists(Folder() / "data" / "applications")) << name;
    }
}

TEST_F(ProgramTest, DamagedOrUnreachableSettingsStartWithTheDefaultLayout) {
    std::ofstream(Registry()) << "not a registry file";
    // A print starts the whole program and ends by itself.
    const Outcome damaged = Run({"--print", "rel/plan.pmk"}, "headless");
    EXPECT_EQ(damaged.exitCode, 0) << damaged.errors;
    const std::filesystem::path aside = Folder() / "config" / "registry.reg.damaged";
    EXPECT_NE(damaged.errors.find("set aside as " + aside.string()), std::string::npos)
        << damaged.errors;
    EXPECT_EQ(Read(aside), "not a registry file");
    EXPECT_TRUE(std::filesystem::exists(Registry()));

    // The settings folder under a regular file: nothing can be stored, the start goes on.
    std::ofstream(Folder() / "file") << "x";
    std::vector<std::string> environment = Environment("headless");
    environment.push_back("PELLMARK_CONFIG_DIR=" + (Folder() / "file" / "config").string());
    const Outcome unreachable =
        RunProgram({"--print", "rel/plan.pmk"}, environment, Folder() / "work");
    EXPECT_EQ(unreachable.exitCode, 0) << unreachable.errors;
}

TEST_F(ProgramTest, WithoutADisplayOnlyPrintingRuns) {
    const Outcome outcome = Run({"rel/plan.pmk"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.errors.find("no display"), std::string::npos) << outcome.errors;
}

TEST_F(ProgramTest, PrintWritesEveryPageAndTheExitRegistersTheDocumentType) {
    const Outcome printed = Run({"--print", "rel/plan.pmk"});
    EXPECT_EQ(printed.exitCode, 0) << printed.errors;
    const std::filesystem::path pdf = Folder() / "home" / "plan.pmk.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << printed.errors;
    EXPECT_EQ(Read(pdf).substr(0, 5), "%PDF-");
    if (FILE* info = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r")) {
        char line[256];
        int pages = -1;
        while (fgets(line, sizeof(line), info))
            std::sscanf(line, "Pages: %d", &pages);
        pclose(info);
        EXPECT_GE(pages, 1);
    }
    // The store is UTF-16LE text after its byte-order mark.
    const std::string stored = Read(Registry());
    ASSERT_GT(stored.size(), 2u);
    const std::string registry = platform::WideToUtf8(platform::Utf16LEToWide(
        reinterpret_cast<const std::uint8_t*>(stored.data()) + 2, stored.size() - 2));
    for (const char* text :
         {"[HKEY_CLASSES_ROOT\\.PMK]", "@=\"Pellmark.Document\"", "\"UsingTempl\"=dword:0000004d",
          "\"TemplFileName\"=\"Custom string pref\"", "\"NullFile\"=\"\""})
        EXPECT_NE(registry.find(text), std::string::npos) << text;
    EXPECT_EQ(registry.find("printto"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "data" / "applications" / "pellmark.desktop"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "data" / "mime" / "packages" / "pellmark.xml"));

    // To the file printer at a port under a regular file: the job cannot start.
    std::ofstream(Folder() / "file") << "x";
    const std::string port = (Folder() / "file" / "out.pdf").string();
    const Outcome refused = Run({"--print-to", "rel/plan.pmk", "PDF", "", port});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("Could not start print job."), std::string::npos)
        << refused.errors;
    EXPECT_FALSE(std::filesystem::exists(port));
    const std::string target = (Folder() / "home" / "to.pdf").string();
    EXPECT_EQ(Run({"--print-to", "rel/plan.pmk", "PDF", "", target}).exitCode, 0);
    EXPECT_EQ(Read(target).substr(0, 5), "%PDF-");
}

int PdfPages(const std::filesystem::path& pdf) {
    int pages = -1;
    if (FILE* info = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r")) {
        char line[256];
        while (fgets(line, sizeof(line), info))
            std::sscanf(line, "Pages: %d", &pages);
        pclose(info);
    }
    return pages;
}

TEST_F(ProgramTest, PrintingAGanttViewCutsItIntoPagesWithTitleAndLegendApart) {
    // Forty tasks run over more than one page of rows.
    CKTDocumentCore workspace;
    workspace.OnNewDocument();
    {
        CKTUpdateGuard update(*workspace.GetKernel());
        IKTProject* project =
            workspace.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
        for (int i = 0; i < 40; ++i)
            ShellTest::AddTask(ShellTest::Root(project), L"Task " + std::to_wstring(i));
    }
    CKTPrintSettings* settings = workspace.GetPrintSettings();
    ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / "tasks.pmk").wstring()));
    const Outcome printed = Run({"--print", "rel/tasks.pmk"});
    ASSERT_EQ(printed.exitCode, 0) << printed.errors;
    const std::filesystem::path pdf = Folder() / "home" / "tasks.pmk.pdf";
    const int pages = PdfPages(pdf);
    ASSERT_GE(pages, 2);

    // The title on a page of its own first, the legend on one of its own last.
    settings->SetTitleMode(2);
    settings->SetLegendMode(2);
    ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / "apart.pmk").wstring()));
    ASSERT_EQ(Run({"--print", "rel/apart.pmk"}).exitCode, 0);
    EXPECT_EQ(PdfPages(Folder() / "home" / "apart.pmk.pdf"), pages + 2);

    // Margins that leave no room print nothing and say so: no file, a failed print.
    settings->SetLeftMargin(2000);
    settings->SetRightMargin(1000);
    ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / "none.pmk").wstring()));
    const Outcome refused = Run({"--print", "rel/none.pmk"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("Margins are too big"), std::string::npos) << refused.errors;
    EXPECT_FALSE(std::filesystem::exists(Folder() / "home" / "none.pmk.pdf"));
}

TEST_F(ProgramTest, ASecondStartHandsItsFileToTheRunningProgram) {
    setenv("XDG_RUNTIME_DIR", (Folder() / "run").c_str(), 1);
    ASSERT_TRUE(app.GetInstanceChannel().Listen());
    app.GetInstanceChannel().SetHandler(
        [this](const std::wstring& command) { app.OnShellCommand(command); });
    const Outcome handed = Run({"rel/plan.pmk"}, "headless");
    EXPECT_EQ(handed.exitCode, 0) << handed.errors;
    EXPECT_FALSE(std::filesystem::exists(Registry())) << "the second start stores nothing";
    EXPECT_EQ(app.GetInstanceChannel().Poll(), 1);
    RunPending();
    CKTDocument* opened = GetActiveKTDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPathName(),
              CString((Folder() / "work" / "rel" / "plan.pmk").wstring().c_str()));
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(ProgramTest, AFileHandedOverDuringTheStartupDialogOpensWhenItCloses) {
    setenv("XDG_RUNTIME_DIR", (Folder() / "run").c_str(), 1);
    ASSERT_TRUE(app.GetInstanceChannel().Listen());
    app.GetInstanceChannel().SetHandler(
        [this](const std::wstring& command) { app.OnShellCommand(command); });
    scripts.OnDialog(L"", [this](platform::testing::DialogDriver& dialog) {
        EXPECT_EQ(Run({"rel/plan.pmk"}, "headless").exitCode, 0);
        EXPECT_EQ(app.GetInstanceChannel().Poll(), 1);
        EXPECT_EQ(dynamic_cast<CVNMainFrame&>(*app.m_pMainWnd).GetDDEQueue().GetQueue().size(), 1u)
            << "waits for the dialog";
        EXPECT_EQ(GetActiveKTDocument(), nullptr);
        dialog.Press(IDCANCEL);
    });
    EXPECT_EQ(app.RunStartupDialog(), 0);
    RunPending();
    ASSERT_NE(GetActiveKTDocument(), nullptr);
    EXPECT_EQ(GetActiveKTDocument()->GetPathName(),
              CString((Folder() / "work" / "rel" / "plan.pmk").wstring().c_str()));
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(ProgramTest, APrintCommandPrintsAndClosesTheDocument) {
    setenv("HOME", (Folder() / "home").c_str(), 1);
    const CString path((Folder() / "work" / "rel" / "plan.pmk").wstring().c_str());
    CString command = L"[print(\"" + path + L"\")]";
    EXPECT_TRUE(app.m_pDocManager->OnDDECommand(command.GetBuffer()));
    RunPending();
    EXPECT_TRUE(std::filesystem::exists(Folder() / "home" / "plan.pmk.pdf"));
    EXPECT_EQ(GetActiveKTDocument(), nullptr);
}

} // namespace
