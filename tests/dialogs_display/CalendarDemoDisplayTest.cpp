// The working-time dialog on a real X server (Xvfb) through the SDL back end: a click on the
// Monday header, two shifts typed and Apply change Monday in the workspace calendar; one undo
// brings the old shifts back.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using pellmark::testing::DisplaySession;

// "name X Y" into its point.
bool ReadPoint(const std::string& line, const std::string& name, std::string& x, std::string& y) {
    std::istringstream in(line);
    std::string word;
    return in >> word >> x >> y && word == name;
}

TEST(CalendarDemoDisplayTest, MondaysShiftsAreAppliedAndOneUndoRestoresThem) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    int x = 0;
    int y = 0;
    std::string ready;
    ASSERT_TRUE(session.Start(PELLMARK_DIALOGS_DEMO, x, y, ready, {"calendar"})) << ready;
    std::string points[5][2];
    const char* names[5] = {"from1", "to1", "from2", "to2", "apply"};
    for (int index = 0; index < 5; ++index) {
        const std::string line = session.ReadLine();
        ASSERT_TRUE(ReadPoint(line, names[index], points[index][0], points[index][1])) << line;
    }
    const pid_t pid = session.Program().Pid();
    ASSERT_TRUE(session.Click(pid, x, y));
    const char* times[4] = {"08:00", "12:00", "13:00", "16:00"};
    for (int index = 0; index < 4; ++index) {
        ASSERT_TRUE(session.RunAndSync({"xdotool", "mousemove", points[index][0], points[index][1],
                                        "click", "--repeat", "3", "1"},
                                       pid));
        ASSERT_TRUE(session.Keys(pid, {"End", "shift+Home", "BackSpace"}));
        ASSERT_TRUE(session.Type(pid, times[index]));
    }
    ASSERT_TRUE(session.Click(pid, std::stoi(points[4][0]), std::stoi(points[4][1])));
    EXPECT_EQ(session.ReadLine(), "monday 08:00-12:00 13:00-16:00");
    // For a person to look at: the dialog after Apply.
    session.Screenshot("dialogs-calendar-xvfb");
    // Escape ends the demo: it is not waited for.
    ASSERT_TRUE(session.HasFocus(pid));
    ASSERT_EQ(session.Run({"xdotool", "key", "Escape"}), 0);
    EXPECT_EQ(session.ReadLine(), "undone monday 08:00-12:00 13:00-17:00");
}

} // namespace
