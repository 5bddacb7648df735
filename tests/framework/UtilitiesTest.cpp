/*
 * Checks the framework's small helpers without any window: path splitting, product version, URL
 * prefixes, text conversion, library loading, rectangle arithmetic and progress steps. Most tests
 * run a table or a few direct calls and compare exact results, with the stress on borders such as
 * empty input, null outputs and buffers that just fit. The progress test needs an object in
 * between: FakeProgress stores each position, so the whole sequence produced by the base class can
 * be compared.
 */
#include "framework/DllModule.h"
#include "framework/DoubleRect.h"
#include "framework/FrameworkPaths.h"
#include "framework/ProductInfo.h"
#include "framework/ProgressInterface.h"
#include "framework/TextConversion.h"

#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

// Only the last name has an extension: a dotted folder ("~/.local/bin/") or a hidden file is
// no extension, and a colon or a backslash is part of a name.
TEST(FrameworkPathsTest, FoldersNamesAndExtensions) {
    // The two functions differ on purpose in the table. ExtractFolderPath gives "/a" while
    // SplitPath keeps the separator in "/a/". ExtractFileName drops the extensions txt and pmk but
    // leaves "b.html" whole, whereas SplitPath separates html as well.
    const struct {
        const wchar_t* path;
        const wchar_t* folderPath;
        const wchar_t* fileName;
        const wchar_t* splitFolder;
        const wchar_t* splitName;
        const wchar_t* splitExtension;
    } cases[] = {
        {L"/a/b.txt", L"/a", L"b", L"/a/", L"b", L"txt"},
        {L"/a/b.html", L"/a", L"b.html", L"/a/", L"b", L"html"},
        {L"/a.d/b", L"/a.d", L"b", L"/a.d/", L"b", L""},
        {L"/a/c\\b.txt", L"/a", L"c\\b", L"/a/", L"c\\b", L"txt"},
        {L"/home/u/.local/bin/pellmark", L"/home/u/.local/bin", L"pellmark", L"/home/u/.local/bin/",
         L"pellmark", L""},
        {L"/home/u/Plans.2027/a.b.pmk", L"/home/u/Plans.2027", L"a.b", L"/home/u/Plans.2027/",
         L"a.b", L"pmk"},
        {L"/home/u/.profile", L"/home/u", L".profile", L"/home/u/", L".profile", L""},
        {L"/home/u/Sprint 10:30.pmk", L"/home/u", L"Sprint 10:30", L"/home/u/", L"Sprint 10:30",
         L"pmk"},
        {L"b.txt", L"", L"b", L"", L"b", L"txt"},
        {L"\\b.txt", L"", L"\\b", L"", L"\\b", L"txt"},
        {L"/home/u/plan.pmk", L"/home/u", L"plan", L"/home/u/", L"plan", L"pmk"},
    };
    for (const auto& c : cases) {
        const CString path(c.path);
        EXPECT_EQ(ExtractFolderPath(path), CString(c.folderPath)) << c.path;
        EXPECT_EQ(ExtractFileName(path, false), CString(c.fileName)) << c.path;
        CString folder, name, extension;
        EXPECT_TRUE(SplitPath(path, &folder, &name, &extension));
        EXPECT_EQ(folder, CString(c.splitFolder)) << c.path;
        EXPECT_EQ(name, CString(c.splitName)) << c.path;
        EXPECT_EQ(extension, CString(c.splitExtension)) << c.path;
    }
    CString extension;
    // Leaving out the folder and name outputs makes the split fail even for a usable path. The
    // second call combines missing outputs with an empty path.
    EXPECT_FALSE(SplitPath(CString(L"a.b"), nullptr, nullptr, &extension));
    EXPECT_FALSE(SplitPath(CString(), nullptr, &extension, nullptr));
    EXPECT_EQ(ExtractFileName(CString(L"/a/b.txt"), true), CString(L"b.txt"));
}

TEST(FrameworkPathsTest, ModuleFolderEndsWithItsSeparator) {
    const CString folder = GetModuleFolder();
    // An empty folder would make the index below -1, so the test stops here instead of reading
    // outside the string.
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder[folder.GetLength() - 1], L'/');
    EXPECT_EQ(GetModuleFilePath().Left(folder.GetLength()), folder);
}

TEST(ProductInfoTest, VersionTextAndNumberOfTheProgram) {
    double number = 0;
    EXPECT_EQ(GetProductVersionString(&number), CString(L"3.0.0.5"));
    EXPECT_DOUBLE_EQ(number, 3.005);
}

TEST(ProductInfoTest, UrlPrefixesMatchCaseSensitively) {
    // The result is the matching prefix itself, separators included, and null when none fits. Null
    // and empty input count as no match.
    EXPECT_STREQ(FindUrlPrefix(L"https://example.org"), L"https://");
    EXPECT_STREQ(FindUrlPrefix(L"mailto:a@b"), L"mailto:");
    EXPECT_EQ(FindUrlPrefix(L"HTTPS://EXAMPLE.ORG"), nullptr);
    EXPECT_EQ(FindUrlPrefix(L""), nullptr);
    EXPECT_EQ(FindUrlPrefix(nullptr), nullptr);
}

TEST(TextConversionTest, CodePagesAndBuffers) {
    UINT codePage = 0;
    EXPECT_TRUE(GetLocaleAnsiCodePage(GetUserDefaultLCID(), codePage));
    EXPECT_EQ(codePage, CP_UTF8);

    // The old text is there to show that it is replaced. A length of -1 means up to the
    // terminator, and a null source empties the string even though a length of 3 is given.
    CString text(L"kept");
    MultiByteToString(text, "\xC3\xA4x", -1, CP_UTF8);
    EXPECT_EQ(text, CString(L"\u00E4x"));
    MultiByteToString(text, nullptr, 3, CP_UTF8);
    EXPECT_TRUE(text.IsEmpty());

    char narrow[4];
    // The last two arguments are the source length and the buffer size. U+00E4 takes two bytes and
    // b one, so with the terminator the four bytes are filled exactly. The expected literal is
    // split because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_STREQ(ConvertWideToUtf8(narrow, L"\u00E4b", 2, 4), "\xC3\xA4"
                                                              "b");
    // Three bytes and the terminator do not fit three units.
    EXPECT_EQ(ConvertWideToUtf8(narrow, L"\u00E4b", 2, 3), nullptr);
    wchar_t wide[3];
    EXPECT_STREQ(ConvertUtf8ToWide(wide, "ab", 2, 3), L"ab");

    // The reported length includes the terminator: two bytes for U+00E4 and one zero give 3. Empty
    // input still yields an allocated string of length 1. The caller owns both buffers and
    // releases them with std::free.
    int length = 0;
    char* utf8 = AllocWideToUtf8(L"\u00E4", -1, &length);
    EXPECT_STREQ(utf8, "\xC3\xA4");
    EXPECT_EQ(length, 3);
    std::free(utf8);
    wchar_t* empty = AllocUtf8ToWide("", 0, &length);
    EXPECT_STREQ(empty, L"");
    EXPECT_EQ(length, 1);
    std::free(empty);
}

TEST(DllModuleTest, LibxmlLoadsByItsWindowsNameAndUnknownLibrariesDoNot) {
    HMODULE xml = LoadDllModule(L"libxml2.dll");
    // Stops the test on failure, since the lookups below need a loaded module.
    ASSERT_NE(xml, nullptr);
    EXPECT_NE(GetDllProcAddress(xml, L"xmlReadMemory"), nullptr);
    EXPECT_EQ(GetDllProcAddress(xml, L"xmlNoSuchProcedure"), nullptr);
    EXPECT_TRUE(FreeDllModule(xml));

    // Clears an older error code, so the check below can only pass on the code set by the failed
    // load.
    SetLastError(0);
    EXPECT_EQ(LoadDllModule(L"nosuchlibrary.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(DoubleRectTest, RoundingIntersectionFittingAndBounds) {
    // Rounding has a small tolerance below the half: 2.4999999 already goes up to 3, while
    // 2.4999998 stays at 2. Negative halves go away from zero, so -1.5 gives -2. Truncation just
    // cuts towards zero, so -2.9 gives -2.
    const struct {
        double value;
        int rounded;
        int truncated;
    } rounding[] = {{2.4999999, 3, 2}, {2.4999998, 2, 2}, {-1.5, -2, -1},
                    {0, 0, 0},         {2.9, 3, 2},       {-2.9, -3, -2}};
    for (const auto& c : rounding) {
        RECT rounded{}, truncated{};
        DoubleRect{c.value, 0, 0, 0}.ToRect(rounded, true);
        DoubleRect{c.value, 0, 0, 0}.ToRect(truncated, false);
        EXPECT_EQ(rounded.left, c.rounded) << c.value;
        EXPECT_EQ(truncated.left, c.truncated) << c.value;
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
    }

    DoubleRect out;
    // Rectangles that only touch do intersect, with a width of zero at x = 10. A miss resets the
    // output, which is why the right edge falls from 10 to 0. An input that is itself empty never
    // intersects, even where its edge touches the other.
    EXPECT_TRUE(out.Intersect({0, 0, 10, 10}, {10, 0, 20, 10}));
    EXPECT_EQ(out.left, 10);
    EXPECT_EQ(out.right, 10);
    EXPECT_FALSE(out.Intersect({0, 0, 10, 10}, {11, 0, 20, 10}));
    EXPECT_EQ(out.right, 0);
    EXPECT_FALSE(out.Intersect({0, 0, 0, 10}, {0, 0, 5, 5}));
    DoubleRect self{0, 0, 10, 10};
    // The output is also the first input here, so no edge may be overwritten before it has been
    // read.
    EXPECT_TRUE(self.Intersect(self, {5, 5, 20, 20}));
    EXPECT_EQ(self.left, 5);
    EXPECT_EQ(self.right, 10);

    // The first rectangle is scaled into the second with its proportions kept and then centred.
    // 200 by 100 in a square of 100 is halved to 100 by 50, which leaves 25 above and below.
    const DoubleRect wide = DoubleRect::FitRect({0, 0, 200, 100}, {0, 0, 100, 100});
    EXPECT_DOUBLE_EQ(wide.top, 25);
    EXPECT_DOUBLE_EQ(wide.bottom, 75);
    const DoubleRect grown = DoubleRect::FitRect({0, 0, 10, 10}, {0, 0, 100, 100});
    EXPECT_DOUBLE_EQ(grown.right, 100);
    // A target without width must not lead to a division that yields infinity or NaN.
    const DoubleRect none = DoubleRect::FitRect({0, 0, 10, 10}, {5, 5, 5, 50});
    EXPECT_TRUE(std::isfinite(none.left) && std::isfinite(none.bottom));
    const RECT fitted = DoubleRect::FitRectRounded(0, 0, 200, 100, 0, 0, 100, 100);
    EXPECT_EQ(fitted.top, 25);

    DoubleRect bounds{0, 0, 1, 1};
    // With false the given bounds are extended instead of replaced: the top stays 0 from the old
    // rectangle, while -5, 3 and 4 come from the quad.
    DoubleQuad({-5, 2, 3, 4}).GetBounds(bounds, false);
    EXPECT_EQ(bounds.left, -5);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 3);
    EXPECT_EQ(bounds.bottom, 4);

    DoubleRect flipped{10, 5, 0, 0};
    flipped.Normalize();
    EXPECT_EQ(flipped.left, 0);
    EXPECT_EQ(flipped.bottom, 5);
    // Contains allows a tiny overshoot: 5e-9 outside the edge still counts as inside, 2e-8 does
    // not.
    EXPECT_TRUE((DoubleRect{0, 0, 1, 1}).Contains({1 + 5e-9, -5e-9}));
    EXPECT_FALSE((DoubleRect{0, 0, 1, 1}).Contains({1 + 2e-8, 0}));
    DoubleRect moved{0, 0, 10, 10};
    // The offset gives 1, 2, 11, 12, and taking one off each side gives 2, 3, 10, 11.
    moved.Offset(1, 2);
    moved.Deflate(1, 1);
    EXPECT_EQ(moved.left, 2);
    EXPECT_EQ(moved.bottom, 11);
}

// A progress bar of range 0..1000 that remembers every position set.
class FakeProgress : public CVNProgressInterface {
public:
    int StepIt() override { return SetPos(m_position + 1); }
    int GetPos() override { return m_position; }
    // Returns the position before the change, as a progress bar control does, and logs the new
    // one. StepIt goes through here too, so its steps show up in the log as well.
    int SetPos(int position) override {
        const int previous = m_position;
        m_position = position;
        positions.push_back(position);
        return previous;
    }
    int GetRangeMax() override { return 1000; }

    std::vector<int> positions;

private:
    int m_position = 0;
};

TEST(ProgressInterfaceTest, StepsSpreadOverTheirShareOfTheRange) {
    FakeProgress seven;
    seven.StartSteps(7);
    for (int i = 0; i < 8; ++i)
        seven.Step();
    // Each position is the step number times 1000 / 7, cut to an integer: 142.86 gives 142 and
    // 285.71 gives 285. Adding 142 seven times would stop at 994 instead of 1000. The eighth Step
    // is beyond the announced count and sets nothing.
    EXPECT_EQ(seven.positions, (std::vector<int>{142, 285, 428, 571, 714, 857, 1000}));

    FakeProgress unknown;
    // With a count of zero there is no share to divide, so each Step moves the bar by a single
    // unit.
    unknown.StartSteps(0);
    unknown.Step();
    unknown.Step();
    EXPECT_EQ(unknown.positions, (std::vector<int>{1, 2}));

    FakeProgress half;
    half.SetRangeShare(0.5);
    half.StartSteps(4);
    // FinishSteps jumps straight to the end of the share, 0.5 of 1000, without passing through the
    // four steps.
    half.FinishSteps();
    EXPECT_EQ(half.positions, std::vector<int>{500});
    // The next run starts where this one ended.
    half.StartSteps(1);
    half.Step();
    EXPECT_EQ(half.positions.back(), 1000);
}

} // namespace
