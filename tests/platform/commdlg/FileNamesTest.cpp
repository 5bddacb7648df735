// The rules of the file dialogs for names: filters, patterns, extensions and typed paths.

#include "platform/commdlg/FileNames.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::commdlg {
namespace {

TEST(FileNamesTest, FilterTextIsReadInPairsUpToTheEmptyText) {
    // The second text holds two patterns parted by a semicolon, with spaces to trim. "Broken" has
    // no pattern after it, so it makes no entry and two remain.
    const wchar_t filter[] = L"Plans (*.plan)\0*.plan; *.PLX \0All Files\0*.*\0Broken\0";
    const std::vector<FileFilterEntry> entries = ParseFilter(filter);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, L"Plans (*.plan)");
    EXPECT_EQ(entries[0].patterns, (std::vector<std::wstring>{L"*.plan", L"*.PLX"}));
    EXPECT_EQ(entries[1].patterns, (std::vector<std::wstring>{L"*.*"}));
    EXPECT_TRUE(ParseFilter(nullptr).empty());
}

TEST(FileNamesTest, NamesMatchPatternsWithoutRegardToCase) {
    struct Case {
        const wchar_t* name;
        const wchar_t* pattern;
        bool matches;
    };
    // A pattern of *.* matches "report" although it has no dot, while *.txt needs the dot and
    // refuses "txt". A question mark takes exactly one character, so plan12.xml fails. The long
    // row of "a" has very many ways to be split among the stars, none of which matches, so a
    // matcher that tried them all would take far too long.
    const Case cases[] = {
        {L"report.TXT", L"*.txt", true},
        {L"report.txt", L"*.TxT", true},
        {L"report.txt.bak", L"*.txt", false},
        {L"report", L"*.*", true},
        {L"report", L"*", true},
        {L"a.b.c", L"*.c", true},
        {L"plan1.xml", L"plan?.xml", true},
        {L"plan12.xml", L"plan?.xml", false},
        {L"txt", L"*.txt", false},
        {L"x.txt", L"*x*.txt", true},
        {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", L"*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    EXPECT_TRUE(MatchesAny(L"b.LOG", {L"*.txt", L"*.log"}));
    // An empty list of patterns matches nothing, not everything.
    EXPECT_FALSE(MatchesAny(L"b.log", {}));
}

TEST(FileNamesTest, TypedNamesGetTheFiltersExtensionElseTheDefault) {
    const std::vector<std::wstring> text{L"*.txt", L"*.log"};
    const std::vector<std::wstring> everything{L"*.*"};
    const std::vector<std::wstring> wild{L"*.t?t"};
    struct Case {
        const wchar_t* name;
        // A pointer, so that the rows share the three lists above.
        const std::vector<std::wstring>* patterns;
        const wchar_t* defaultExtension;
        const wchar_t* expected;
    };
    // The first pattern decides, so "notes" gets .txt and not .log. An extension with a wildcard
    // cannot be used and gives way to the default, whose own leading dot is not doubled. A closing
    // dot is dropped and asks for no extension. Neither the dot that starts .profile nor the one
    // in "Version 2.0 plan" counts as the start of an extension. Without a default, even the
    // filter's .txt is not added.
    const Case cases[] = {
        {L"notes", &text, L"plan", L"notes.txt"},
        {L"notes", &everything, L"plan", L"notes.plan"},
        {L"notes", &wild, L"plan", L"notes.plan"},
        {L"notes", &everything, L".plan", L"notes.plan"},
        {L"notes.md", &text, L"plan", L"notes.md"},
        {L"notes.", &text, L"plan", L"notes"},
        {L".profile", &text, L"plan", L".profile.txt"},
        {L"Version 2.0 plan", &text, L"plan", L"Version 2.0 plan.txt"},
        {L"plan.2027.md", &text, L"plan", L"plan.2027.md"},
        // Without a default extension a name stays as typed.
        {L"notes", &text, nullptr, L"notes"},
        {L"notes", &everything, L"", L"notes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyExtension(c.name, *c.patterns, c.defaultExtension), c.expected) << c.name;
}

TEST(FileNamesTest, TypedPathsResolveAgainstTheFolderShown) {
    ::setenv("HOME", "/home/ada", 1);
    struct Case {
        const wchar_t* typed;
        const wchar_t* expected;
    };
    // Parts are taken one by one: "./a/../b/" skips the dot, lets ".." cancel "a", and ends as
    // /work/plans/b. Going up stops at the top, so three steps from /work/plans give "/". An empty
    // text is the folder itself.
    const Case cases[] = {
        {L"plan.txt", L"/work/plans/plan.txt"},
        {L"  plan.txt ", L"/work/plans/plan.txt"},
        {L"sub/plan.txt", L"/work/plans/sub/plan.txt"},
        // A backslash is a character of the name, as the system takes it.
        {L"sub\\plan.txt", L"/work/plans/sub\\plan.txt"},
        {L"..", L"/work"},
        {L"../../..", L"/"},
        {L"./a/../b/", L"/work/plans/b"},
        {L"/etc//x", L"/etc/x"},
        {L"~/x", L"/home/ada/x"},
        {L"", L"/work/plans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(L"/work/plans", c.typed), c.expected) << c.typed;
    // The parent of an entry at the top is "/" and not an empty text.
    EXPECT_EQ(FolderOf(L"/a"), L"/");
    EXPECT_EQ(FolderOf(L"/a/b"), L"/a");
    EXPECT_EQ(NameOf(L"/a/b.txt"), L"b.txt");
}

TEST(FileNamesTest, TheNameBoxHoldsOneNameOrSeveralQuoted) {
    // Without quotes the whole box is one name, so inner spaces belong to it and outer ones are
    // trimmed.
    EXPECT_EQ(SplitNames(L"  my plan.txt "), (std::vector<std::wstring>{L"my plan.txt"}));
    EXPECT_EQ(SplitNames(L"\"a.txt\" \"b c.txt\""),
              (std::vector<std::wstring>{L"a.txt", L"b c.txt"}));
    // A quote that is never closed runs to the end of the text.
    EXPECT_EQ(SplitNames(L"\"unclosed.txt"), (std::vector<std::wstring>{L"unclosed.txt"}));
    EXPECT_TRUE(SplitNames(L"   ").empty());
    // Quotes with nothing between them give no name, so the result is empty and not two empty
    // names.
    EXPECT_TRUE(SplitNames(L"\"\" \"\"").empty());
}

} // namespace
} // namespace platform::commdlg
