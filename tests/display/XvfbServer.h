#pragma once
// A virtual X server for one test. The server picks a free display number itself and says
// which once it accepts connections, so tests running side by side never race for a number;
// when the test ends it is asked to end, and removes its socket and lock.

#include "tests/display/ChildProcess.h"

#include <string>

namespace pellmark::testing {

class XvfbServer {
public:
    XvfbServer(int width, int height);

    // ":N" once the server accepts connections; empty when it could not start.
    const std::string& Display() const { return m_display; }

private:
    ChildProcess m_server;
    std::string m_display;
};

} // namespace pellmark::testing
