// Other programs' files opened from the command line on a real X server (Xvfb): a damaged MS
// Project XML file is refused in the program's own box, and an outline text whose lines end in
// carriage returns alone prints every one of its tasks.

#include "ProgramFolder.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

// A currency with 99 digits after the point would be saved into a workspace that never opens
// again: the file is refused before any window shows, and Return on the box ends the start.
TEST(ImportDisplayTest, AnOutOfRangeValueIsRefusedInTheProgramsBox) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-import-refused");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path file = programFolder.Path() / "plan.xml";
    std::ofstream(file) << "<Project xmlns='http://schemas.microsoft.com/project'>"
                           "<CurrencyDigits>99</CurrencyDigits><Tasks><Task><UID>1</UID>"
                           "<Name>Alpha</Name></Task></Tasks></Project>";
    ChildProcess program({PELLMARK_PROGRAM, file.string()},
                         programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(program.Started());
    const pid_t pid = program.Pid();
    ASSERT_TRUE(session.Shows(pid, "^Pellmark$"));
    session.Screenshot("import-refused-box");
    ASSERT_TRUE(session.HasFocus(pid));
    ASSERT_EQ(session.Run({"xdotool", "key", "Return"}), 0);
    EXPECT_EQ(program.Wait(session.Deadline()).value_or(-1), 1);
    programFolder.Remove();
}

TEST(ImportDisplayTest, AnOutlineWithCarriageReturnsAlonePrintsEveryTask) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    const ProgramFolder programFolder("pellmark-import-outline");
    ASSERT_TRUE(programFolder.Made());
    const std::filesystem::path file = programFolder.Path() / "plan.txt";
    std::ofstream(file, std::ios::binary) << "Alpha\r\tBravo\r\t\tCharlie\r\tDelta\r";
    const std::filesystem::path pdf = programFolder.Path() / "plan.pdf";
    ChildProcess print({PELLMARK_PROGRAM, "--print-to", file.string(), "PDF", "", pdf.string()},
                       programFolder.Environment(session.Display()), false);
    ASSERT_TRUE(print.Started());
    EXPECT_EQ(print.Wait(session.Deadline()).value_or(-1), 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::filesystem::path text = programFolder.Path() / "plan-pdf.txt";
    ASSERT_EQ(session.Run({"pdftotext", pdf.string(), text.string()}), 0);
    std::string printed;
    std::getline(std::ifstream(text), printed, '\0');
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"}) {
        EXPECT_NE(printed.find(name), std::string::npos) << name << " not printed:\n" << printed;
    }
    programFolder.Remove();
}

} // namespace
