// The README tells the truth about what can drift: the menu commands and keys it quotes are
// the program's, its layout lists every folder that is built with the library and the links
// the build gives it, and the benchmarks it names exist. Checked on the README itself and, to
// show the check sees what it must, on small READMEs against small facts.

#include "ReadmeCheck.h"

#include "app/KTDocumentCore.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// All paths of this test are built on the source root that the build passes in as a macro, so the
// result does not depend on the folder the test is started from.
const std::filesystem::path kSourceRoot = PELLMARK_SOURCE_DIR;

// Reads the bytes unchanged, without newline translation. A file that cannot be opened raises no
// error here: nothing is streamed and the result is an empty string, so a caller has to check for
// that itself.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ReadProgramFacts throws std::runtime_error when a script or the manifest cannot be read. Nothing
// catches it here, so the calling test fails instead of going on with partial facts.
ReadmeFacts ReadTheProgram() {
    return ReadProgramFacts(kSourceRoot,
                            {kSourceRoot / "res/pellmark.rc", kSourceRoot / "res/gantt.rc",
                             kSourceRoot / "res/grid.rc"},
                            PELLMARK_LAYERS_MANIFEST);
}

TEST(ReadmeTest, TheReadmeQuotesOnlyWhatTheProgramHas) {
    // The count is asserted first because `at` throws on a missing key; a lost menu item is then
    // reported as a failed comparison.
    const ReadmeFacts facts = ReadTheProgram();
    // The menus were read as the program shows them, mnemonics out and keys apart.
    ASSERT_EQ(facts.menuItems.count("File > New > Workspace..."), 1u);
    EXPECT_EQ(facts.menuItems.at("File > New > Workspace..."), "Ctrl+N");
    EXPECT_EQ(facts.libraries.at("kernel/"), "kernel");

    const std::string readme = ReadText(kSourceRoot / "README.md");
    // An unreadable README arrives as an empty string. Stopping here keeps that apart from a
    // README that was read but leaves folders out of its layout.
    ASSERT_FALSE(readme.empty());
    EXPECT_THAT(ReadmeCheck(facts).Check(readme), IsEmpty());
}

TEST(ReadmeTest, ThePlanTheReadmeOpensIsAWorkspace) {
    CKTDocumentCore workspace;
    EXPECT_TRUE(workspace.OnOpenDocument((kSourceRoot / "docs/shed.pmk").wstring()));
}

// The facts differ just enough to set the cases apart. `Save As...` has no key. `res/` is a folder
// that is neither built nor a library's, so its row holds dashes. `app/shell/` has a library but
// is not in builtFolders, while `kernel/` is in both.
ReadmeFacts SmallFacts() {
    ReadmeFacts facts;
    facts.menuItems = {
        {"File > Save", "Ctrl+S"}, {"File > Save As...", ""}, {"Tasks > Indent", "Ctrl+Right"}};
    facts.folders = {"app/", "app/shell/", "kernel/", "res/"};
    facts.builtFolders = {"app/", "kernel/"};
    facts.libraries = {{"app/", "app"}, {"app/shell/", "app_shell"}, {"kernel/", "kernel"}};
    facts.links = {{"app", {"kernel"}}, {"app_shell", {"app", "kernel"}}, {"kernel", {}}};
    facts.benchmarkSources = "BENCHMARK(GanttView_Paint);";
    return facts;
}

// Ends right after the separator line, so table rows can be appended directly. It is a
// std::string, which lets the cases join it to literals with `+`.
const std::string kHeader =
    "## Layout\n\n| Folder | Library | Links | Holds |\n|---|---|---|---|\n";
// Agrees with SmallFacts row by row, with a dash where there is no library or no link. Change the
// two together, or the cases that expect no fault will fail.
const std::string kRows = "| `kernel/` | `kernel` | — | the model |\n"
                          "| `app/` | `app` | `kernel` | the document |\n"
                          "| `app/shell/` | `app_shell` | `app`, `kernel` | the shell |\n"
                          "| `res/` | — | — | resources |\n";

struct ReadmeCase {
    const char* what;
    std::string readme;
    std::vector<std::string> faults;
};

// Nearly every README here carries a full layout, because a missing row is a fault of its own and
// would blur the one under test. Leaving out `kernel/` gives two faults, as a built folder and as
// a library's folder; leaving out `app/shell/` gives one. Bold text counts as a menu path only
// with ` > ` in it, so `**Indent**` passes and `**Save > File**` does not.
TEST(ReadmeTest, EachQuoteIsHeldToTheFacts) {
    const std::vector<ReadmeCase> cases = {
        {"a true README",
         "Save with **File > Save** (<kbd>Ctrl+S</kbd>), then **File > Save As...**"
         " and <kbd>Ctrl+Right</kbd>; `./dev bench GanttView` times it.\n" +
             kHeader + kRows,
         {}},
        {"bold text that is no path", "**Note** and **Tasks**\n" + kHeader + kRows, {}},
        {"a command the menus lack",
         "**File > Save All**\n" + kHeader + kRows,
         {"no menu item File > Save All"}},
        {"a path one level short",
         "**Indent**, **Save > File**\n" + kHeader + kRows,
         {"no menu item Save > File"}},
        {"another command's key",
         "**File > Save** (<kbd>Ctrl+Right</kbd>)\n" + kHeader + kRows,
         {"File > Save is written with Ctrl+Right; its menu shows Ctrl+S"}},
        {"a key for a command without one",
         "**File > Save As...** (<kbd>Ctrl+S</kbd>)\n" + kHeader + kRows,
         {"File > Save As... is written with Ctrl+S; its menu shows no key"}},
        {"a key no menu shows",
         "<kbd>Ctrl+Q</kbd>\n" + kHeader + kRows,
         {"no menu shows the key Ctrl+Q"}},
        {"a benchmark that is not there",
         "`./dev bench Nothing`\n" + kHeader + kRows,
         {"no benchmark Nothing"}},
        {"a folder that is not there",
         kHeader + kRows + "| `gone/` | — | — | nothing |\n",
         {"the layout lists gone/, which is no folder"}},
        {"a built folder left out",
         kHeader + "| `app/` | `app` | `kernel` | x |\n| `app/shell/` | `app_shell` | `app`, "
                   "`kernel` | x |\n",
         {"the layout does not list the built folder kernel/",
          "the layout does not list kernel/, the folder of kernel"}},
        {"a library's folder left out",
         kHeader + "| `kernel/` | `kernel` | — | x |\n| `app/` | `app` | `kernel` | x |\n",
         {"the layout does not list app/shell/, the folder of app_shell"}},
        {"another library",
         kHeader + "| `kernel/` | `kernel` | — | x |\n| `app/` | `app_shell` | `kernel` | x |\n"
                   "| `app/shell/` | `app_shell` | `app`, `kernel` | x |\n",
         {"the layout gives app/ the library app_shell; the build gives it app"}},
        {"no library for a library's folder",
         kHeader + "| `kernel/` | — | — | x |\n| `app/` | `app` | `kernel` | x |\n"
                   "| `app/shell/` | `app_shell` | `app`, `kernel` | x |\n",
         {"the layout gives kernel/ the library —; the build gives it kernel"}},
        {"a link too few and one too many",
         kHeader + "| `kernel/` | `kernel` | `app` | x |\n| `app/` | `app` | — | x |\n"
                   "| `app/shell/` | `app_shell` | `app`, `kernel` | x |\n",
         {"the layout says kernel links app; it links —",
          "the layout says app links —; it links kernel"}},
        {"a table under another heading is no layout",
         "## Other\n\n| `gone/` | — | — | x |\n\n" + kHeader + kRows,
         {}},
        {"the layout ends at the next heading",
         kHeader + kRows + "\n## Next\n\n| `gone/` | — | — | x |\n",
         {}},
    };
    const ReadmeCheck check(SmallFacts());
    // One ReadmeCheck serves all cases, so nothing may carry over from one Check to the next.
    // ElementsAreArray compares number, text and order of the faults; an empty list demands that
    // none is found.
    for (const ReadmeCase& c : cases) {
        EXPECT_THAT(check.Check(c.readme), ElementsAreArray(c.faults)) << c.what;
    }
}

} // namespace
