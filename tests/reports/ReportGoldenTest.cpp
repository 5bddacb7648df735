// Every report of the small plan against its golden file, byte for byte, and read back by
// other programs' parsers. PELLMARK_UPDATE_GOLDEN=1 rewrites the golden files instead.

#include "OutsideReaders.h"
#include "ReportFixture.h"

#include <cstdlib>

using namespace reporttest;

namespace {

class ReportGoldenTest : public ReportFixture {};

TEST_F(ReportGoldenTest, EveryReportMatchesItsGoldenFileAndParsesCleanly) {
    BuildF1();
    const bool update = std::getenv("PELLMARK_UPDATE_GOLDEN") != nullptr;
    std::vector<std::string> written;
    for (int number = 1; number <= 16; ++number) {
        IKTReport* report = manager.GetReport(number);
        ASSERT_NE(report, nullptr) << number;
        SelectEverything(report);
        const std::string bytes = RunReport(report);
        const std::string key = Narrow(report->GetKey());
        const std::filesystem::path golden =
            std::filesystem::path(PELLMARK_GOLDEN_DIR) / (key + ".html");
        if (update) {
            std::ofstream(golden, std::ios::binary) << bytes;
        }
        EXPECT_EQ(bytes, ReadFile(golden)) << key;
        EXPECT_EQ(LibxmlMessages(bytes), std::vector<std::string>()) << key;
        written.push_back(std::filesystem::path(output.GetPath()).string());
    }
    EXPECT_EQ(OutsideCheck(written), "");
    // Each run handed its own file to the desktop once.
    ASSERT_EQ(runs.size(), 16u);
    EXPECT_EQ(runs.back(), (std::vector<std::string>{"xdg-open", written.back()}));
}

} // namespace
