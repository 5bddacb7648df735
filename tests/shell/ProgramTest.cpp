// The program itself, started as a child process: what a start with a file does, printing
// from the command line, and the hand-over of a second start's file to the running program.

#include "tests/shell/ShellFixture.h"

#include "app/KTDocumentCore.h"
#include "app/KTPrintSettings.h"
#include "app/shell/KTShellAccess.h"
#include "bench/ShellProgram.h"
#include "framework/VNMainFrame.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/afx/DocManager.h"
#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"
#include "tests/ScopedVariable.h"
#include "tests/platform/base/ForeignNames.h"
#include "tests/platform/shell/PdfPages.h"
#include "tests/platform/shell/SilentListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <poll.h>
#include <regex>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::shell::testing::SilentListener;

// The display of the running program and of the starts that reach it.
constexpr char kDisplay[] = ":90";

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
    // A start on the running program's display, with its settings folder.
    std::vector<std::string> HandOverEnvironment() const {
        std::vector<std::string> entries = Environment("headless");
        entries.push_back(std::string("DISPLAY=") + kDisplay);
        return entries;
    }
    // The socket a start with these entries reaches ("NAME" alone: without that variable).
    static std::filesystem::path SocketPathFor(const std::vector<std::string>& entries) {
        std::vector<std::unique_ptr<ScopedVariable>> scoped;
        for (const std::string& entry : entries) {
            const std::size_t equals = entry.find('=');
            scoped.push_back(equals == std::string::npos
                                 ? std::make_unique<ScopedVariable>(entry)
                                 : std::make_unique<ScopedVariable>(entry.substr(0, equals),
                                                                    entry.substr(equals + 1)));
        }
        return platform::shell::InstanceChannel("pellmark").SocketPath();
    }
    // The program under test listens as the program running on the display of the starts
    // that hand over, with their settings folder, and carries out what they send.
    void ListenAsTheRunningProgram(
        std::function<platform::shell::InstanceChannel::Answer(const std::wstring&)> handler =
            nullptr) {
        {
            const ScopedVariable runtime("XDG_RUNTIME_DIR", (Folder() / "run").string());
            const ScopedVariable display("DISPLAY", kDisplay);
            const ScopedVariable settings("PELLMARK_CONFIG_DIR", (Folder() / "config").string());
            ASSERT_TRUE(app.GetInstanceChannel().Listen());
        }
        if (!handler)
            handler = [this](const std::wstring& command) { return app.OnShellCommand(command); };
        app.GetInstanceChannel().SetHandler(std::move(handler));
    }
    std::filesystem::path Registry() const { return Folder() / "config" / "registry.reg"; }
    // A second start waits for the running program's answer: the channel is polled while it
    // runs, as the program's timer does.
    Outcome RunWhilePolling(const std::vector<std::string>& arguments) {
        return RunWhilePolling(arguments, HandOverEnvironment());
    }
    Outcome RunWhilePolling(const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment) {
        std::future<Outcome> started = std::async(std::launch::async, [&] {
            return RunProgram(arguments, environment, Folder() / "work");
        });
        while (started.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            app.GetInstanceChannel().Poll();
        return started.get();
    }
    // A new workspace whose project holds forty tasks.
    static void AddFortyTasks(CKTDocumentCore& workspace) {
        workspace.OnNewDocument();
        CKTUpdateGuard update(*workspace.GetKernel());
        IKTProject* project =
            workspace.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
        for (int i = 0; i < 40; ++i)
            AddTask(Root(project), L"Task " + std::to_wstring(i));
    }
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
    // The error output names a damaged file in any script as the bytes of its name.
    for (const ForeignName& name : ForeignNames()) {
        SCOPED_TRACE(name.what);
        const std::string file = name.bytes + ".pmk";
        std::ofstream(work / file) << "not a workspace";
        for (const bool print : {false, true}) {
            const Outcome outcome =
                print ? Run({"--print-to", file, "PDF", "", "out.pdf"}) : Run({file}, "headless");
            EXPECT_EQ(outcome.exitCode, 1) << print;
            EXPECT_NE(outcome.errors.find(
                          "Error while try reading file: " + (work / file).string() + "\n"),
                      std::string::npos)
                << print << ": " << outcome.errors;
        }
    }
}

// A page setup no sheet could have made (margins that are not numbers or lie beyond the
// paper, no pages to fit into) makes the workspace unreadable as a whole: opening or printing
// it says so in the program's words, and the file stays as it was.
TEST_F(ProgramTest, AWorkspaceWithAnImpossiblePageSetupIsRefusedAndKept) {
    struct Case {
        const char* name;
        std::function<void(CKTPrintSettings&)> spoil;
    };
    const Case cases[] = {
        {"nan-margins.pmk",
         [](CKTPrintSettings& s) {
             s.SetLeftMargin(std::numeric_limits<double>::quiet_NaN());
             s.SetTopMargin(std::numeric_limits<double>::quiet_NaN());
         }},
        {"wide-margins.pmk", [](CKTPrintSettings& s) { s.SetRightMargin(5000.0); }},
        {"no-pages.pmk", [](CKTPrintSettings& s) { s.SetPagesWide(0); }},
    };
    const std::filesystem::path work = Folder() / "work";
    for (const Case& c : cases) {
        CKTDocumentCore workspace;
        workspace.OnNewDocument();
        c.spoil(*workspace.GetPrintSettings());
        ASSERT_TRUE(workspace.OnSaveDocument((work / c.name).wstring())) << c.name;
        const std::string before = Read(work / c.name);
        for (const bool print : {false, true}) {
            const Outcome outcome = print ? Run({"--print", c.name}) : Run({c.name}, "headless");
            EXPECT_EQ(outcome.exitCode, 1) << c.name << " " << print;
            EXPECT_NE(outcome.errors.find("Error while try reading file"), std::string::npos)
                << c.name << " " << print << ": " << outcome.errors;
        }
        EXPECT_EQ(Read(work / c.name), before) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Folder() / "home" / (std::string(c.name) + ".pdf")))
            << c.name;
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

    // One damaged value costs only itself: it is named, the rest is read and written back.
    std::ofstream(Registry()) << "Windows Registry Editor Version 5.00\r\n\r\n"
                                 "[HKEY_CURRENT_USER\\Software\\Mine]\r\n"
                                 "\"Bad\"=hex:zz\r\n\"Kept\"=\"yes\"\r\n";
    const Outcome oneValue = Run({"--print", "rel/plan.pmk"}, "headless");
    EXPECT_EQ(oneValue.exitCode, 0) << oneValue.errors;
    EXPECT_NE(oneValue.errors.find("line 4: invalid byte \"zz\" in hex data; the value was left "
                                   "out"),
              std::string::npos)
        << oneValue.errors;
    const std::string rewritten = Read(Registry());
    EXPECT_NE(rewritten.find(std::string("K\0e\0p\0t\0", 8)), std::string::npos);
    EXPECT_EQ(rewritten.find(std::string("B\0a\0d\0", 6)), std::string::npos);

    // A FIFO held every start in its open: now the start goes on and says why.
    std::filesystem::remove(Registry());
    ASSERT_EQ(::mkfifo(Registry().c_str(), 0600), 0);
    const Outcome fifo = Run({"--print", "rel/plan.pmk"}, "headless");
    EXPECT_EQ(fifo.exitCode, 0) << fifo.errors;
    EXPECT_NE(fifo.errors.find(Registry().string() + " is not a regular file"), std::string::npos)
        << fifo.errors;
    EXPECT_TRUE(std::filesystem::is_fifo(Registry()));
    std::filesystem::remove(Registry());

    // The settings folder under a regular file: nothing can be stored, the start goes on.
    std::ofstream(Folder() / "file") << "x";
    std::vector<std::string> environment = Environment("headless");
    environment.push_back("PELLMARK_CONFIG_DIR=" + (Folder() / "file" / "config").string());
    const Outcome unreachable =
        RunProgram({"--print", "rel/plan.pmk"}, environment, Folder() / "work");
    EXPECT_EQ(unreachable.exitCode, 0) << unreachable.errors;
}

// Without a display only printing runs. A start with none says so and ends, and so does one
// whose DISPLAY cannot be opened (a stale one in a remote shell), which ran the program where
// nobody saw it; a print is carried out all the same.
TEST_F(ProgramTest, WithoutADisplayOnlyPrintingRuns) {
    std::vector<std::string> unopenable = Environment();
    // No server has that number: test servers take the lowest free ones.
    unopenable.push_back("DISPLAY=:65000");
    const struct {
        const char* name;
        std::vector<std::string> environment;
        const char* says;
    } cases[] = {
        {"none", Environment(), "no display"},
        {"cannot be opened", unopenable, "the display \":65000\" cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunProgram({"rel/plan.pmk"}, c.environment, Folder() / "work");
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        const Outcome printed =
            RunProgram({"--print", "rel/plan.pmk"}, c.environment, Folder() / "work");
        EXPECT_EQ(printed.exitCode, 0) << printed.errors;
    }
}

TEST_F(ProgramTest, AHeadlessStartWithNothingToDoEndsCleanly) {
    // Without a folder for the channel a second start would hand its file through, nothing
    // can ever arrive. The windows are still up when the loop ends; they must go before the
    // toolkit's shared objects do.
    std::vector<std::string> environment = Environment("headless");
    environment.push_back("XDG_RUNTIME_DIR=" + (Folder() / "missing").string());
    const Outcome outcome = RunProgram({"rel/plan.pmk"}, environment, Folder() / "work");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_NE(outcome.errors.find("ending its message loop"), std::string::npos) << outcome.errors;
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

// The text of a printed PDF with its layout, pages parted by form feeds; empty when unread.
std::string PdfText(const std::filesystem::path& pdf) {
    std::string text;
    if (FILE* pipe =
            popen(("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").c_str(), "r")) {
        char chunk[4096];
        for (std::size_t n; (n = fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
            text.append(chunk, n);
        pclose(pipe);
    }
    return text;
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
    CKTDocumentCore workspace;
    AddFortyTasks(workspace);
    // The grid's columns alone keep the pages few: on a portrait page the rows fit one page,
    // the columns two.
    CKTPrintSettings* settings = workspace.GetPrintSettings();
    settings->SetLandscape(0);
    settings->SetRangeMode(0);
    settings->SetFirstPageNumber(5);
    ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / "tasks.pmk").wstring()));
    const Outcome printed = Run({"--print", "rel/tasks.pmk"});
    ASSERT_EQ(printed.exitCode, 0) << printed.errors;
    const std::filesystem::path pdf = Folder() / "home" / "tasks.pmk.pdf";
    const int pages = PdfPages(pdf);
    ASSERT_EQ(pages, 2);
    // Each page carries its number from the first one; the columns run on to the second.
    const std::string text = PdfText(pdf);
    const std::size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    EXPECT_NE(text.substr(0, pageBreak).find("Page 5"), std::string::npos) << text;
    EXPECT_NE(text.substr(pageBreak).find("Page 6"), std::string::npos) << text;
    EXPECT_NE(text.substr(0, pageBreak).find("Task 39"), std::string::npos) << text;
    EXPECT_NE(text.substr(pageBreak).find("Basecost"), std::string::npos) << text;
    EXPECT_EQ(text.substr(pageBreak).find("Task 39"), std::string::npos) << text;

    // The title on a page of its own first, the legend on one of its own last.
    settings->SetTitleMode(2);
    settings->SetTitleText(L"Quarterly plan");
    settings->SetLegendMode(2);
    ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / "apart.pmk").wstring()));
    ASSERT_EQ(Run({"--print", "rel/apart.pmk"}).exitCode, 0);
    const std::filesystem::path apart = Folder() / "home" / "apart.pmk.pdf";
    EXPECT_EQ(PdfPages(apart), pages + 2);
    const std::string apartText = PdfText(apart);
    const std::string titlePage = apartText.substr(0, apartText.find('\f'));
    EXPECT_NE(titlePage.find("Quarterly plan"), std::string::npos) << apartText;
    EXPECT_EQ(titlePage.find("Task"), std::string::npos) << "the title page holds the title alone";

    // Margins that leave no room print nothing and say so: no file, a failed print.
    settings->SetLeftMargin(2000);
    settings->SetRightMargin(1000);
    ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / "none.pmk").wstring()));
    const Outcome refused = Run({"--print", "rel/none.pmk"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("Margins are too big"), std::string::npos) << refused.errors;
    EXPECT_FALSE(std::filesystem::exists(Folder() / "home" / "none.pmk.pdf"));
}

// A print to the PDF printer from the shell prints on the page setup's orientation, with the
// pages cut for it: the last row and the page's number are there.
TEST_F(ProgramTest, PrintToPrintsThePageSetupsOrientation) {
    struct Case {
        const char* name;
        int landscape;
        const char* size;
    };
    const Case cases[] = {{"landscape", 1, "841.92 x 595.32"}, {"portrait", 0, "595.32 x 841.92"}};
    for (const Case& c : cases) {
        CKTDocumentCore workspace;
        AddFortyTasks(workspace);
        workspace.GetPrintSettings()->SetLandscape(c.landscape);
        const std::string name = std::string(c.name) + ".pmk";
        ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / name).wstring()));
        const std::filesystem::path pdf = Folder() / "home" / (std::string(c.name) + ".pdf");
        const Outcome printed = Run({"--print-to", "rel/" + name, "PDF", "", pdf.string()});
        ASSERT_EQ(printed.exitCode, 0) << c.name << printed.errors;
        const std::string info = platform::shell::testing::PdfInfo(pdf);
        EXPECT_NE(info.find(c.size), std::string::npos) << c.name << "\n" << info;
        const std::string text = PdfText(pdf);
        EXPECT_NE(text.find("Task 39"), std::string::npos) << c.name;
        EXPECT_NE(text.find("Page " + std::to_string(PdfPages(pdf))), std::string::npos) << c.name;
    }
}

// The printed page is the PDF printer's A4, portrait as the page setup says. With margins that
// leave 100 mm from top to bottom and 10 mm at the sides, the border lines stand 100 mm and
// 190 mm apart, and the cells' text is 8 points (the title, 1.2 times as large, 10 after
// rounding).
TEST_F(ProgramTest, APrintedPageHasThePaperBorderAndTextSizesOfThePageSetup) {
    CKTDocumentCore workspace;
    AddFortyTasks(workspace);
    CKTPrintSettings* settings = workspace.GetPrintSettings();
    settings->SetLandscape(0);
    settings->SetRangeMode(0);
    settings->SetTopMargin(985);
    settings->SetBottomMargin(985);
    ASSERT_EQ(settings->GetBorderMode(), 1);
    ASSERT_TRUE(workspace.OnSaveDocument((Folder() / "work" / "rel" / "border.pmk").wstring()));
    const Outcome printed = Run({"--print", "rel/border.pmk"});
    ASSERT_EQ(printed.exitCode, 0) << printed.errors;
    const std::filesystem::path pdf = Folder() / "home" / "border.pmk.pdf";

    const std::string info = platform::shell::testing::Output({"pdfinfo", "-box", pdf.string()});
    const std::size_t box = info.find("MediaBox:");
    ASSERT_NE(box, std::string::npos) << info;
    std::istringstream media(info.substr(box + 9));
    double x0 = -1, y0 = -1, x1 = 0, y1 = 0;
    media >> x0 >> y0 >> x1 >> y1;
    EXPECT_EQ(x0, 0.0);
    EXPECT_EQ(y0, 0.0);
    EXPECT_NEAR(x1, 210 * 72 / 25.4, 0.1) << info;
    EXPECT_NEAR(y1, 297 * 72 / 25.4, 0.1) << info;

    // At 254 dpi a pixel is a tenth of a millimetre. The border is the outermost ink on the
    // page's middle row and column; its lines are measured from centre to centre.
    const platform::shell::testing::PdfPage page(pdf, 1, 254);
    const auto dark = [&](int x, int y) { return page.Grey(x, y) >= 0 && page.Grey(x, y) < 128; };
    // The middle of the first run of ink met from `from` on in steps of `step`.
    const auto inkFrom = [&](int from, int step, auto isDark) {
        int at = from;
        while (at >= 0 && at < 2970 && !isDark(at))
            at += step;
        int end = at;
        while (end >= 0 && end < 2970 && isDark(end + step))
            end += step;
        return (at + end) / 2.0;
    };
    const auto onRow = [&](int at) { return dark(at, 1485); };
    const auto onColumn = [&](int at) { return dark(1050, at); };
    const double left = inkFrom(0, 1, onRow);
    const double right = inkFrom(2099, -1, onRow);
    EXPECT_NEAR(left, 100, 5);
    EXPECT_NEAR(right - left, 1900, 5);
    const double top = inkFrom(0, 1, onColumn);
    const double bottom = inkFrom(2969, -1, onColumn);
    EXPECT_NEAR(top, 985, 5);
    EXPECT_NEAR(bottom - top, 1000, 5);

    // The font sizes pdftohtml reads from the page, in whole points.
    const std::string xml = platform::shell::testing::Output(
        {"pdftohtml", "-xml", "-i", "-zoom", "1", "-stdout", "-f", "1", "-l", "1", pdf.string()});
    const auto sizeOf = [&](const std::string& text) {
        const std::regex element(R"re(<text [^>]*font="(\d+)"[^>]*>)re" + text + "</text>");
        std::smatch found;
        if (!std::regex_search(xml, found, element))
            return std::string("none");
        const std::regex spec("<fontspec id=\"" + found[1].str() + "\" size=\"([0-9.]+)\"");
        std::smatch size;
        return std::regex_search(xml, size, spec) ? size[1].str() : std::string("none");
    };
    EXPECT_EQ(sizeOf("Task 1"), "8") << xml;
    EXPECT_EQ(sizeOf("Pellmark"), "10") << xml;
}

TEST_F(ProgramTest, ASecondStartHandsItsFileToTheRunningProgram) {
    int handedOn = 0;
    ListenAsTheRunningProgram([&](const std::wstring& command) {
        ++handedOn;
        return app.OnShellCommand(command);
    });
    const Outcome handed = RunWhilePolling({"rel/plan.pmk"});
    EXPECT_EQ(handed.exitCode, 0) << handed.errors;
    EXPECT_FALSE(std::filesystem::exists(Registry())) << "the second start stores nothing";
    EXPECT_EQ(handedOn, 1);
    RunPending();
    CKTDocument* opened = GetActiveKTDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPathName(),
              CString((Folder() / "work" / "rel" / "plan.pmk").wstring().c_str()));
}

TEST_F(ProgramTest, AFileHandedOverDuringTheStartupDialogOpensWhenItCloses) {
    int handedOn = 0;
    ListenAsTheRunningProgram([&](const std::wstring& command) {
        ++handedOn;
        return app.OnShellCommand(command);
    });
    scripts.OnDialog(L"", [&](platform::testing::DialogDriver& dialog) {
        EXPECT_EQ(RunWhilePolling({"rel/plan.pmk"}).exitCode, 0) << "taken: it waits its turn";
        EXPECT_EQ(handedOn, 1);
        // A print is answered with whether its pages were written: it cannot wait behind the
        // dialog, and its start says it was not done, and why.
        const Outcome print = RunWhilePolling({"--print", "rel/plan.pmk"});
        EXPECT_EQ(print.exitCode, 1);
        EXPECT_NE(print.errors.find("did not carry out the command: a dialog is open"),
                  std::string::npos)
            << print.errors;
        EXPECT_FALSE(std::filesystem::exists(Folder() / "home" / "plan.pmk.pdf"));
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
}

// A print handed to the running program ends with the code of the print it ran there.
TEST_F(ProgramTest, APrintHandedOverEndsWithTheRunningProgramsOutcome) {
    const ScopedVariable home("HOME", (Folder() / "home").string());
    ListenAsTheRunningProgram();
    const std::filesystem::path pdf = Folder() / "handed.pdf";
    const Outcome printed =
        RunWhilePolling({"--print-to", "rel/plan.pmk", "PDF", "", pdf.string()});
    EXPECT_EQ(printed.exitCode, 0) << printed.errors;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    // The running program says it cannot read the file; its box is answered there, and its
    // words reach the start.
    scripts.AnswerMessageBoxes({IDOK});
    const std::filesystem::path none = Folder() / "none.pdf";
    const Outcome missing =
        RunWhilePolling({"--print-to", "rel/none.pmk", "PDF", "", none.string()});
    EXPECT_EQ(missing.exitCode, 1) << missing.errors;
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_NE(missing.errors.find("did not carry out the command: " +
                                  platform::WideToUtf8(scripts.MessageBoxes().front().text)),
              std::string::npos)
        << missing.errors;
    EXPECT_FALSE(std::filesystem::exists(none));
}

// Whoever takes a command from the channel and hangs up without answering has not carried it
// out: the start that sent it does not end as if it had (a print would leave no PDF behind a
// success).
TEST_F(ProgramTest, ACommandNobodyAnsweredEndsWithAnError) {
    const std::filesystem::path path = SocketPathFor(HandOverEnvironment());
    ASSERT_EQ(mkdir(path.parent_path().c_str(), 0700), 0);
    const int listener = SilentListener(path);
    ASSERT_GE(listener, 0);
    std::atomic<bool> done = false;
    std::thread hangingUp([&] {
        while (!done) {
            pollfd waiting{listener, POLLIN, 0};
            if (poll(&waiting, 1, 50) > 0)
                if (const int fd = accept(listener, nullptr, nullptr); fd >= 0) {
                    // The text is taken whole, then the listener hangs up.
                    char buffer[256];
                    while (read(fd, buffer, sizeof buffer) > 0) {
                    }
                    close(fd);
                }
        }
    });
    const std::filesystem::path pdf = Folder() / "out.pdf";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--print-to", "rel/plan.pmk", "PDF", "", pdf.string()},
          std::vector<std::string>{"--print", "rel/plan.pmk"},
          std::vector<std::string>{"rel/plan.pmk"}}) {
        const Outcome outcome = RunProgram(arguments, HandOverEnvironment(), Folder() / "work");
        EXPECT_EQ(outcome.exitCode, 1) << arguments.front();
        EXPECT_NE(outcome.errors.find("did not carry out"), std::string::npos) << outcome.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "home" / "plan.pmk.pdf"));
    done = true;
    hangingUp.join();
    close(listener);
}

// Without a runtime folder the channel lives in the temporary folder, where another user may
// have made the program's folder first and listen in it. Such a folder (here one open to
// others, as a folder of the user's own name that is not the user's would be) is not used: the
// print runs by itself and writes its pages, and the listener learns nothing.
TEST_F(ProgramTest, APrintDoesNotGoToAChannelFolderThatIsNotPrivate) {
    const std::filesystem::path temporary = Folder() / "tmp";
    std::vector<std::string> environment = HandOverEnvironment();
    std::erase_if(environment,
                  [](const std::string& entry) { return entry.rfind("XDG_RUNTIME_DIR=", 0) == 0; });
    environment.push_back("TMPDIR=" + temporary.string());
    std::vector<std::string> lookup = environment;
    lookup.push_back("XDG_RUNTIME_DIR");
    const std::filesystem::path path = SocketPathFor(lookup);
    ASSERT_EQ(path.parent_path().parent_path(), temporary);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(chmod(path.parent_path().c_str(), 0755), 0);
    const int listener = SilentListener(path);
    ASSERT_GE(listener, 0);
    const std::filesystem::path pdf = Folder() / "alone.pdf";
    const std::vector<std::string> arguments = {"--print-to", "rel/plan.pmk", "PDF", "",
                                                pdf.string()};
    const Outcome printed = RunProgram(arguments, environment, Folder() / "work");
    EXPECT_EQ(printed.exitCode, 0) << printed.errors;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_LT(accept(listener, nullptr, nullptr), 0) << "nothing connected";
    close(listener);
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

// Names on the command line keep their bytes: the workspace printed and the PDF named after it,
// the port a print goes to (a backslash is a character of its name, not a folder), and the
// file a second start hands to the running program.
TEST_F(ProgramTest, NamesOnTheCommandLineKeepTheirBytes) {
    const auto plan = [this](const ForeignName& name) {
        return (Folder() / "work" / "rel").string() + "/" + name.bytes + ".pmk";
    };
    for (const ForeignName& name : ForeignNames()) {
        SCOPED_TRACE(name.what);
        CKTDocumentCore workspace;
        workspace.OnNewDocument();
        ASSERT_TRUE(workspace.OnSaveDocument(platform::WidePath(plan(name))));
        const std::string relative = "rel/" + name.bytes + ".pmk";
        const Outcome printed = Run({"--print", relative});
        EXPECT_EQ(printed.exitCode, 0) << printed.errors;
        EXPECT_EQ(Read((Folder() / "home").string() + "/" + name.bytes + ".pmk.pdf").substr(0, 5),
                  "%PDF-");
        const Outcome printedTo = Run({"--print-to", relative, "PDF", "", name.bytes + ".pdf"});
        EXPECT_EQ(printedTo.exitCode, 0) << printedTo.errors;
        EXPECT_EQ(Read((Folder() / "work").string() + "/" + name.bytes + ".pdf").substr(0, 5),
                  "%PDF-");
    }
    std::vector<std::wstring> handed;
    ListenAsTheRunningProgram([&](const std::wstring& command) {
        handed.push_back(command);
        return true;
    });
    for (const ForeignName& name : ForeignNames()) {
        SCOPED_TRACE(name.what);
        handed.clear();
        EXPECT_EQ(RunWhilePolling({"rel/" + name.bytes + ".pmk"}).exitCode, 0);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(platform::NativePath(handed[0]), "[open(\"" + plan(name) + "\")]");
    }
}

// One instance per display: a print started on the running program's display with its
// settings folder is carried out there; one started on another display, with other settings,
// or from a script without a display runs by itself and leaves the running program alone.
TEST_F(ProgramTest, OnlyAStartOnTheSameDisplayWithTheSameSettingsHandsOver) {
    int handedOn = 0;
    ListenAsTheRunningProgram([&](const std::wstring& command) {
        ++handedOn;
        return app.OnShellCommand(command);
    });
    const std::vector<std::string> same = HandOverEnvironment();
    std::vector<std::string> otherDisplay = same;
    otherDisplay.push_back("DISPLAY=:91");
    std::vector<std::string> otherSettings = same;
    otherSettings.push_back("PELLMARK_CONFIG_DIR=" + (Folder() / "other").string());
    const struct {
        const char* name;
        std::vector<std::string> environment;
        int handed;
    } cases[] = {
        {"same", same, 1},
        {"another display", otherDisplay, 0},
        {"other settings", otherSettings, 0},
        {"no display", Environment(), 0},
    };
    for (const auto& c : cases) {
        handedOn = 0;
        const std::filesystem::path pdf = Folder() / (std::string(c.name) + ".pdf");
        const Outcome printed =
            RunWhilePolling({"--print-to", "rel/plan.pmk", "PDF", "", pdf.string()}, c.environment);
        EXPECT_EQ(printed.exitCode, 0) << c.name << ": " << printed.errors;
        EXPECT_TRUE(std::filesystem::exists(pdf)) << c.name;
        EXPECT_EQ(handedOn, c.handed) << c.name;
    }
}

// A running program too busy to take a start's command (starts queued while it prints, or a
// listener that accepts and never answers) holds the start only a moment: it says so and
// prints by itself, since the busy one never carries out what it did not take in time.
TEST_F(ProgramTest, ABusyRunningProgramHoldsAStartOnlyAMoment) {
    const std::filesystem::path path = SocketPathFor(HandOverEnvironment());
    ASSERT_EQ(mkdir(path.parent_path().c_str(), 0700), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.native().begin(), path.native().end(), address.sun_path);
    for (const bool full : {true, false}) {
        const int listener = SilentListener(path, full ? 0 : 4);
        ASSERT_GE(listener, 0);
        const int queued = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (full) {
            ASSERT_EQ(connect(queued, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
        const std::filesystem::path pdf = Folder() / (full ? "full.pdf" : "silent.pdf");
        const Outcome printed = RunProgram({"--print-to", "rel/plan.pmk", "PDF", "", pdf.string()},
                                           HandOverEnvironment(), Folder() / "work");
        EXPECT_EQ(printed.exitCode, 0) << full << ": " << printed.errors;
        EXPECT_NE(printed.errors.find("does not answer"), std::string::npos) << printed.errors;
        EXPECT_TRUE(std::filesystem::exists(pdf)) << full;
        close(queued);
        close(listener);
        std::filesystem::remove(path);
    }
}

// Printing onto the very file being printed, by its name, through a symbolic link or another
// hard link, is refused with a message, and the workspace stays as it was.
TEST_F(ProgramTest, APrintoutIsNeverWrittenOverTheWorkspaceItPrints) {
    const std::filesystem::path work = Folder() / "work";
    std::filesystem::create_symlink(work / "rel" / "plan.pmk", work / "link.pdf");
    std::filesystem::create_hard_link(work / "rel" / "plan.pmk", work / "hard.pdf");
    const std::string before = Read(work / "rel" / "plan.pmk");
    for (const char* output : {"rel/plan.pmk", "link.pdf", "hard.pdf"}) {
        const Outcome printed = Run({"--print-to", "rel/plan.pmk", "PDF", "", output});
        EXPECT_EQ(printed.exitCode, 1) << output;
        EXPECT_NE(printed.errors.find("cannot be printed onto its own file"), std::string::npos)
            << output << ": " << printed.errors;
        EXPECT_TRUE(Read(work / "rel" / "plan.pmk") == before) << output << ": overwritten";
    }
}

// Set for a test process started as `./dev test` runs one in a session where the user has the
// program open: the display the program would talk on.
constexpr char kUsersDisplayVariable[] = "PELLMARK_TEST_USERS_DISPLAY";

// What any test may do: start the program with nothing but the environment its process has,
// without a desktop of the test harness (which gives its own settings folder). It runs only
// inside the test below.
TEST(ProgramStartTest, AProgramStartedWithTheTestsOwnEnvironment) {
    const char* display = std::getenv(kUsersDisplayVariable);
    if (display == nullptr)
        GTEST_SKIP() << "started by ATestNeverReachesAProgramTheUserHasOpen";
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    CKTDocumentCore workspace;
    workspace.OnNewDocument();
    ASSERT_TRUE(workspace.OnSaveDocument((folder / "plan.pmk").wstring()));
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display, 1);
        setenv("PELLMARK_DISPLAY", "headless", 1);
        // Leaks of the font libraries' caches are theirs, not the program's.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        shellbench::ExecProgram({"--print-to", (folder / "plan.pmk").string(), "PDF", "",
                                 (folder / "printed.pdf").string()});
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "printed.pdf")) << "printed by itself";
}

// `./dev test` in a session where the user has the program open: every test process keeps to
// a runtime and a settings folder of its own, so a program a test starts never hands its work
// to the user's. The user's program is the one under test here, listening with the user's
// folders; a test process is started with them, and starts the program as any test may.
TEST_F(ProgramTest, ATestNeverReachesAProgramTheUserHasOpen) {
    const std::filesystem::path run = Folder() / "user-run";
    const std::filesystem::path config = Folder() / "user-config";
    ASSERT_EQ(mkdir(run.c_str(), 0700), 0);
    int handedOn = 0;
    {
        const ScopedVariable runtime("XDG_RUNTIME_DIR", run.string());
        const ScopedVariable display("DISPLAY", kDisplay);
        const ScopedVariable settings("PELLMARK_CONFIG_DIR", config.string());
        ASSERT_TRUE(app.GetInstanceChannel().Listen());
    }
    app.GetInstanceChannel().SetHandler([&](const std::wstring&) {
        ++handedOn;
        return true;
    });
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::vector<std::string> users = {"XDG_RUNTIME_DIR=" + run.string(),
                                            "PELLMARK_CONFIG_DIR=" + config.string(),
                                            std::string(kUsersDisplayVariable) + "=" + kDisplay};
    std::vector<std::string> environment = users;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('=') + 1);
        if (std::none_of(users.begin(), users.end(),
                         [&](const std::string& user) { return user.rfind(name, 0) == 0; }))
            environment.push_back(text);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string filter =
        "--gtest_filter=ProgramStartTest.AProgramStartedWithTheTestsOwnEnvironment";
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()),
                               nullptr};
    std::future<int> tested = std::async(std::launch::async, [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            execve(self.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    });
    while (tested.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        app.GetInstanceChannel().Poll();
    EXPECT_EQ(tested.get(), 0);
    EXPECT_EQ(handedOn, 0) << "a test's program handed its print to the user's";
}

} // namespace
