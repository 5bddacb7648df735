#include "tests/display/XvfbServer.h"

namespace pellmark::testing {

XvfbServer::XvfbServer(int width, int height)
    : m_server({"Xvfb", "-displayfd", "1", "-screen", "0",
                std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
               {}, true) {
    if (!m_server.Started())
        return;
    const auto number = m_server.ReadLine(Clock::now() + std::chrono::seconds(20));
    if (number && !number->empty() && number->find_first_not_of("0123456789") == std::string::npos)
        m_display = ":" + *number;
}

} // namespace pellmark::testing
