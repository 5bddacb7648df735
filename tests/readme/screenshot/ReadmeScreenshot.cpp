// The README's picture of the main window: the program opens a plan on a virtual X server of
// its own (Xvfb, 1024 x 768, no window manager) with settings of its own, and once its window
// stands alone (the splash screen gone) and the program has painted, the screen is written as
// a PNG. tools/readme-screenshot.sh runs it on the README's plan.
//
//   readme_screenshot PROGRAM PLAN OUTPUT.png

#include "tests/display/DisplaySession.h"
#include "tests/shell_display/ProgramFolder.h"

#include <filesystem>
#include <iostream>

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: readme_screenshot PROGRAM PLAN OUTPUT.png\n";
        return 2;
    }
    DisplaySession session(1024, 768, "");
    if (!session.Unavailable().empty()) {
        std::cerr << "readme_screenshot: " << session.Unavailable() << "\n";
        return 1;
    }
    const ProgramFolder folder("pellmark-screenshot");
    if (!folder.Made()) {
        std::cerr << "readme_screenshot: no temporary folder\n";
        return 1;
    }
    // A copy, so that nothing the program does at exit reaches the plan in the tree.
    const std::filesystem::path plan = folder.Path() / std::filesystem::path(argv[2]).filename();
    std::error_code error;
    std::filesystem::copy_file(argv[2], plan, error);
    int status = 1;
    if (error) {
        std::cerr << "readme_screenshot: cannot copy " << argv[2] << ": " << error.message()
                  << "\n";
    } else {
        ChildProcess program({argv[1], plan.string()}, folder.Environment(session.Display()),
                             false);
        const pid_t pid = program.Pid();
        if (!program.Started() || !session.WaitForWindowOf(pid) ||
            !session.WaitForOnlyWindowOf(pid)) {
            std::cerr << "readme_screenshot: the program's window did not come\n";
        } else if (session.Run({"import", "-window", "root", "-strip", argv[3]}) != 0) {
            std::cerr << "readme_screenshot: the screen could not be written to " << argv[3]
                      << "\n";
        } else {
            status = 0;
        }
    }
    folder.Remove();
    return status;
}
