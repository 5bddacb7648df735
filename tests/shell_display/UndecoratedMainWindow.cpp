// The program's display tests aim at fixed points of its maximised main window as it shows
// with no window manager or under one that honours "no decorations" (openbox): at the
// screen's top-left corner, less its own border. twm frames the window anyway and shows it
// lower, so a pass of these tests under twm skips them all. What twm does to the program is
// tested by the window manager tests, which start twm themselves in the pass without a
// window manager and aim from where the X server shows each window.

#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

namespace {

class UndecoratedMainWindow : public ::testing::Environment {
public:
    void SetUp() override {
        if (pellmark::testing::XvfbServer::WindowManagerAsked() == "twm")
            GTEST_SKIP() << "these tests aim at fixed points of a main window no window manager "
                            "framed: run them with no window manager or with openbox";
    }
};

[[maybe_unused]] ::testing::Environment* const kUndecorated =
    ::testing::AddGlobalTestEnvironment(new UndecoratedMainWindow);

} // namespace
