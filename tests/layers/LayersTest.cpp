// The layers point one way: every target of the program links only targets below it, and its
// sources include only headers of the targets it links. Checked on the program itself and, to
// show the check sees what it must, on small trees made here.

#include "LayerCheck.h"

#include "tests/platform/base/TempFolder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every check in here is an EXPECT, because a fatal ASSERT returns without a value and so cannot
// stand in a function that returns one. After a missing or unreadable manifest the failure is
// recorded and the caller still gets a LayerCheck, possibly without any layers.
LayerCheck ReadProgramManifest() {
    LayerCheck check;
    std::ifstream manifest(PELLMARK_LAYERS_MANIFEST);
    std::string error;
    EXPECT_TRUE(manifest) << "no manifest at " << PELLMARK_LAYERS_MANIFEST;
    EXPECT_TRUE(check.Read(manifest, error)) << error;
    return check;
}

TEST(LayersTest, EveryTargetOfTheProgramLinksOnlyTargetsBelowIt) {
    const LayerCheck check = ReadProgramManifest();
    // The order is there at all, from the platform's base up to the program.
    ASSERT_FALSE(check.GetLayers().empty());
    // front() and back() are undefined on an empty vector, so the ASSERT before them has to stop
    // the test first. Both ends are fixed by name: a new bottom or top target has to be entered
    // here too.
    EXPECT_EQ(check.GetLayers().front(), "platform_base");
    EXPECT_EQ(check.GetLayers().back(), "pellmark");
    EXPECT_THAT(check.CheckLinks(), IsEmpty());
}

TEST(LayersTest, EveryFolderOfTheProgramIncludesOnlyWhatItsTargetLinks) {
    const LayerCheck check = ReadProgramManifest();
    EXPECT_THAT(check.CheckIncludes(PELLMARK_SOURCE_DIR), IsEmpty());
}

// Three layers, base < mid < top, each in its folder; mid has a resource folder without a
// target, and the tree has a folder that belongs to no target.
const char* const kManifest = "layer\tbase\nlayer\tmid\nlayer\ttop\n"
                              "link\tmid\tbase\nlink\ttop\tmid\n"
                              "folder\tbase\tbase\nfolder\tmid\tmid\nfolder\ttop\ttop\n";

// One run of CheckIncludes: `files` come on top of the common tree, and `faults` are the exact
// texts expected, in order. An empty list means that nothing may be reported.
struct IncludeCase {
    const char* what;
    std::string manifest;
    std::map<std::string, std::string> files;
    std::vector<std::string> faults;
};

TEST(LayersTest, IncludesReachOnlyTheTargetsLinked) {
    // This tree has to be free of faults by itself, since some cases expect none. top/T.h may
    // include mid/resources/MidRes.h because that folder counts as mid's, which top links.
    // loose/L.h is in no listed folder, which is no fault until something includes it.
    const std::map<std::string, std::string> tree = {
        {"base/B.h", "#pragma once\n#include <vector>\n"},
        {"mid/M.h", "#include \"base/B.h\"\n"},
        {"mid/resources/MidRes.h", "#define IDS_X 1\n"},
        {"top/T.h", "#include \"mid/M.h\"\n#include \"mid/resources/MidRes.h\"\n"},
        {"loose/L.h", ""},
    };
    // In the first case top links mid and mid links base, so base/B.h is within top's reach
    // although top has no link to it. "T.h" is found beside top/T.cpp, and the spaces around the #
    // do not hide the directive.
    const IncludeCase cases[] = {
        {"through another target, beside the file, and system headers",
         kManifest,
         {{"top/T.cpp", "#include \"T.h\"\n  #  include \"base/B.h\"\n#include <string>\n"}},
         {}},
        {"an upward include",
         kManifest,
         {{"base/B.cpp", "#include \"base/B.h\"\n#include \"mid/M.h\"\n"}},
         {"base/B.cpp includes mid/M.h of mid, which base does not link"}},
        {"a resource folder is its parent's",
         kManifest,
         {{"mid/resources/Mid.rc", "#include \"top/T.h\"\n"}},
         {"mid/resources/Mid.rc includes top/T.h of top, which mid does not link"}},
        {"a nested folder with a target of its own is that target's",
         std::string(kManifest) + "layer\tinner\nlink\tinner\ttop\nfolder\tinner\tbase/inner\n",
         {{"base/inner/I.cpp", "#include \"top/T.h\"\n"}},
         {}},
        {"a script elsewhere counts as its target's",
         std::string(kManifest) + "script\tbase\tres/base.rc\n",
         {{"res/base.rc", "#include \"base/B.h\"\n#include \"top/T.h\"\n"}},
         {"res/base.rc includes top/T.h of top, which base does not link"}},
        {"a header of no target",
         kManifest,
         {{"top/T.cpp", "#include \"loose/L.h\"\n"}},
         {"top/T.cpp includes loose/L.h, which belongs to no target"}},
        {"beside the file before the root",
         kManifest,
         {{"base/mid/M.h", ""}, {"base/B.cpp", "#include \"mid/M.h\"\n"}},
         {}},
    };
    for (const IncludeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::map<std::string, std::string> files = tree;
        // insert keeps the entry that is already there, so a case can add files but not replace
        // one of the tree's. A case that reuses a name such as mid/M.h would silently run with the
        // tree's text.
        files.insert(c.files.begin(), c.files.end());
        for (const auto& [name, text] : files) {
            std::filesystem::create_directories((folder.Path() / name).parent_path());
            // An ofstream creates no folders, hence the step before. The stream is a temporary
            // that closes at the end of this statement, so the text is written out before
            // CheckIncludes reads it.
            std::ofstream(folder.Path() / name) << text;
        }
        LayerCheck check;
        std::istringstream manifest(c.manifest);
        std::string error;
        ASSERT_TRUE(check.Read(manifest, error)) << error;
        EXPECT_THAT(check.CheckIncludes(folder.Path()), ElementsAreArray(c.faults));
    }
}

// Below means strictly earlier in the layer order. With base, mid, top at 0, 1, 2, base to top
// goes up and mid to mid stays level, so both are faults. A target without a layer is a fault both
// as the end of a link and when it is listed as unplaced.
TEST(LayersTest, LinksGoOnlyDownward) {
    const struct {
        std::string manifest;
        std::vector<std::string> faults;
    } cases[] = {
        {kManifest, {}},
        {std::string(kManifest) + "link\tbase\ttop\n", {"base links top, which is not below it"}},
        {std::string(kManifest) + "link\tmid\tmid\n", {"mid links mid, which is not below it"}},
        {std::string(kManifest) + "link\ttop\tdemo\n", {"top links demo, which has no layer"}},
        {std::string(kManifest) + "unplaced\textra\n",
         {"extra is built in the program's folders but has no layer"}},
    };
    for (const auto& c : cases) {
        LayerCheck check;
        std::istringstream manifest(c.manifest);
        std::string error;
        ASSERT_TRUE(check.Read(manifest, error)) << error;
        EXPECT_THAT(check.CheckLinks(), ElementsAreArray(c.faults)) << c.manifest;
    }
}

// In turn: no name after the keyword, a link with one end, an unknown keyword, and a folder line
// with a field too many.
TEST(LayersTest, AnUnreadableManifestIsRefused) {
    for (const char* text : {"layer\n", "link\ta\n", "bogus\ta\tb\n", "folder\ta\tb\tc\n"}) {
        LayerCheck check;
        std::istringstream manifest(text);
        std::string error;
        EXPECT_FALSE(check.Read(manifest, error)) << text;
        EXPECT_THAT(error, ::testing::HasSubstr("unreadable manifest line")) << text;
    }
}

} // namespace
