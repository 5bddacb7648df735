// The XML archive: the writer's escaping, number formats and indentation, the typed
// converters, the tag table and the error log.

#include "exchange/Base64.h"
#include "exchange/NewXmlArch.h"
#include "exchange/PropT.h"
#include "exchange/TagTable.h"
#include "exchange/XmlParserInterface.h"
#include "exchange/XmlSerializer.h"
#include "platform/base/Paths.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The process id and the running test's name keep parallel runs and different tests apart. Calls
// within one test answer the same folder, since create_directories accepts one that exists. It
// must be called from inside a test: current_test_info() is null elsewhere.
fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() /
                         ("pellmark_xml_" + std::to_string(::getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    return dir;
}

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps "\r\n" as it stands in the file, which the expected texts spell out.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that could not be opened adds nothing here, so it reads as an empty string.
    text << in.rdbuf();
    return text.str();
}

std::wstring Wide(const fs::path& path) {
    return platform::WidePath(path.string());
}

// Writes with `write` and answers what follows the declaration line.
template <class Write> std::string Written(Write write) {
    // Calls within one test share this path, so each result relies on Open replacing what the
    // previous call wrote.
    const fs::path file = TempDir() / "out.xml";
    {
        CNewXmlArch archive;
        EXPECT_TRUE(archive.Open(Wide(file), CNewXmlArch::kWriting, false));
        write(archive);
        // The writer hands its output over in blocks, so the file is complete only after Close;
        // reading comes after that.
        archive.Close();
    }
    const std::string text = ReadAll(file);
    const std::string declaration = "<?xml version='1.0' encoding='utf-8'?>\r\n";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function answers
    // a string.
    EXPECT_EQ(text.substr(0, declaration.size()), declaration);
    // A text shorter than the declaration makes substr throw std::out_of_range, which gtest
    // reports as a failure of the calling test.
    return text.substr(declaration.size());
}

TEST(XmlArchiveWriter, EscapesTextAndAttributeValues) {
    // The same value has two expected forms. Quotes matter only inside an attribute. Tab and line
    // feed become references there because a parser turns them into blanks in attribute values; a
    // carriage return needs one in both places because parsers normalize line ends. U+00E9 becomes
    // the hexadecimal &#xE9;, and U+0007 is dropped, as XML 1.0 does not allow that character.
    const struct {
        const wchar_t* value;
        const char* element;
        const char* attribute;
    } cases[] = {
        {L"a<b&c", "a&lt;b&amp;c", "a&lt;b&amp;c"},
        {L"it's \"so\"", "it's \"so\"", "it&apos;s &quot;so&quot;"},
        {L"tab\tline\nend", "tab\tline\nend", "tab&#9;line&#10;end"},
        {L"cr\r", "cr&#13;", "cr&#13;"},
        {L"\u00e9", "&#xE9;", "&#xE9;"},
        {L"bell\u0007gone", "bellgone", "bellgone"},
    };
    for (const auto& c : cases) {
        // Names the case in every failure below, the checks inside Written included.
        SCOPED_TRACE(c.element);
        EXPECT_EQ(Written([&](CNewXmlArch& a) { a.WriteElement("v", c.value); }),
                  std::string("<v>") + c.element + "</v>\r\n");
        EXPECT_EQ(Written([&](CNewXmlArch& a) {
                      // Attributes go between BeginElement and the closing call, while the start
                      // tag is still open; CloseEmptyElement then ends it with "/>" and a line
                      // break.
                      a.BeginElement("v");
                      a.WriteAttribute("x", c.value);
                      a.CloseEmptyElement();
                  }),
                  std::string("<v x='") + c.attribute + "'/>\r\n");
    }
}

TEST(XmlArchiveWriter, WritesNothingForNullNamesAndValues) {
    EXPECT_EQ(Written([](CNewXmlArch& a) {
                  // A null name drops the whole element, value included, so the output starts with
                  // "<v".
                  a.WriteElement(nullptr, L"x");
                  a.BeginElement("v");
                  // The cast chooses the text overload: typed values are passed by pointer too, as
                  // the flag below is, so a bare nullptr would be ambiguous. The null value drops
                  // the attribute and leaves the element.
                  a.WriteAttribute("x", static_cast<const wchar_t*>(nullptr));
                  const bool flag = true;
                  a.WriteAttribute("flag", &flag);
                  a.CloseEmptyElement();
              }),
              "<v flag='TRUE'/>\r\n");
}

// Kept markup comes out again byte for byte, also when it crossed a block handed to the file
// or was larger than a block.
TEST(XmlArchiveWriter, RecordedMarkupIsWrittenAgainTheSame) {
    // The sizes go from a value that is small beside the padding to one five times as long, so
    // that the recording meets the end of a block at different points.
    for (const std::size_t size : {std::size_t{10}, std::size_t{100'000}, std::size_t{300'000}}) {
        const std::string value(size, 'x');
        std::string markup;
        const std::string text = Written([&](CNewXmlArch& a) {
            a.BeginElement("a");
            // BeginElement leaves the start tag open for attributes; it has to be closed and the
            // line ended before a child is written.
            a.CloseStartTag();
            a.NewLine();
            // The padding comes before the recording starts, so it fills part of a block without
            // becoming part of the markup.
            a.WriteElement("pad", std::string(60'000, 'p').c_str());
            // Recording copies the output and does not divert it: "b" goes to the file as usual
            // and once more through WriteRecorded, which is why the expected text holds it twice.
            a.BeginRecording();
            a.WriteElement("b", value.c_str());
            markup = a.EndRecording();
            // The kept markup already carries its tab and line end, so it is written back at the
            // depth where it was recorded.
            a.WriteRecorded(markup);
            a.EndElement("a");
        });
        const std::string element = "\t<b>" + value + "</b>\r\n";
        EXPECT_EQ(markup, element) << size;
        EXPECT_EQ(text, "<a>\r\n\t<pad>" + std::string(60'000, 'p') + "</pad>\r\n" + element +
                            element + "</a>\r\n")
            << size;
    }
}

TEST(XmlArchiveWriter, FormatsDoublesWithoutTrailingZeros) {
    // Six decimals are kept at most, so 1e-7 becomes "0", and -1e-7 loses its sign with its
    // digits. Zeros go only after the point: 100.0 stays "100".
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.5, "2.5"},   {3.0, "3"},     {0.0, "0"},  {100.0, "100"},
                 {1.25, "1.25"}, {-0.5, "-0.5"}, {1e-7, "0"}, {-1e-7, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CNewXmlArch::FormatDouble(c.value), c.text) << c.value;
    }
    // The same digits as printf's "%f", rounding ties and long numbers included.
    for (const double value :
         {5e-7, 1.5e-6, 2.5e-7, 0.1234565, 12345.25, 1.0 / 3.0, 1e20, 123456789.1234567,
          1.7976931348623157e308, -2.2250738585072014e-308}) {
        // The longest text comes from the largest double: 309 digits, the point and six decimals,
        // well within 512.
        char text[512];
        std::snprintf(text, sizeof text, "%f", value);
        std::string expected = text;
        // "%f" gives a point and six decimals, so the trimming stops at the point at the latest:
        // "12345.250000" becomes "12345.25", and 1e20 keeps its twenty zeros and loses only the
        // bare point below.
        expected.erase(expected.find_last_not_of('0') + 1);
        if (expected.back() == '.') {
            expected.pop_back();
        }
        // The tiny negative value prints as "-0.000000", which the trimming leaves as "-0".
        if (expected == "-0") {
            expected = "0";
        }
        EXPECT_EQ(CNewXmlArch::FormatDouble(value), expected) << value;
    }
}

TEST(XmlArchiveWriter, EncodesBinaryAsOneBase64Text) {
    // Base64 turns three bytes into four characters. 100 bytes are 33 groups and one byte, 101 are
    // 33 groups and two bytes; both need 34 groups, or 136 characters, and differ only in the
    // padding.
    for (const auto& [count, tail] : {std::pair{100, "=="}, std::pair{101, "="}}) {
        std::string bytes(static_cast<std::size_t>(count), '\0');
        for (int i = 0; i < count; ++i) {
            // The product passes 255 and is cut to its low byte, so the data holds a zero byte and
            // values above 127 as well as plain ones.
            bytes[static_cast<std::size_t>(i)] = static_cast<char>(i * 7);
        }
        const std::string text = Written([&](CNewXmlArch& a) {
            a.WriteElement("b", static_cast<const void*>(bytes.data()), count);
        });
        // Skips the three characters of "<b>" and stops before the end tag. The size check then
        // shows that no line breaks were put into the text.
        const std::string value = text.substr(3, text.find("</b>") - 3);
        EXPECT_EQ(value.size(), 136u);
        EXPECT_EQ(value.substr(value.size() - std::string(tail).size()), tail);
        // The character before the expected tail must be data; otherwise "==" would also pass
        // where one "=" is expected.
        EXPECT_NE(value[value.size() - std::string(tail).size() - 1], '=');
        // Three spare bytes leave room for whole groups: 34 of them make 102 bytes, more than
        // either count. The returned value, not the buffer's size, tells how many bytes are real.
        std::string decoded(static_cast<std::size_t>(count) + 3, '\0');
        CBase64 codec;
        EXPECT_EQ(codec.Decode(value.data(), reinterpret_cast<unsigned char*>(decoded.data()),
                               static_cast<int>(value.size())),
                  count);
        EXPECT_EQ(decoded.substr(0, static_cast<std::size_t>(count)), bytes);
    }
}

TEST(XmlArchiveWriter, IndentsOneTabPerLevelUpTo256) {
    const std::string text = Written([](CNewXmlArch& a) {
        // The 300 elements are never ended. Nothing is added for them at Close, so the line of "v"
        // is the last one in the file.
        for (int i = 0; i < 300; ++i) {
            a.BeginElement("e");
            a.CloseStartTag();
            a.NewLine();
        }
        const int value = 1;
        a.WriteElement("v", &value);
    });
    // Searching from size - 3 passes over the line break that ends the text and finds the one
    // before it; two characters on, the last line begins.
    const std::size_t line = text.rfind("\r\n", text.size() - 3) + 2;
    EXPECT_EQ(text.substr(line), std::string(256, '\t') + "<v>1</v>\r\n");
    EXPECT_EQ(text.substr(0, 9), "<e>\r\n\t<e>");
}

TEST(XmlArchiveReader, ConvertsTypedValues) {
    CPropDate date;
    date.Assign(L"2006-03-01T08:00:00");
    ASSERT_TRUE(date.IsSet());
    // The whole part counts days, with day 0 at 30 December 1899, and the fraction is the time of
    // day: 8 hours are 8/24.
    EXPECT_NEAR(date.Get(), 38777.0 + 8.0 / 24.0, 1e-9);
    // A date without a time is refused, and the refusal also clears the value that the line above
    // had set.
    date.Assign(L"2006-03-01");
    EXPECT_FALSE(date.IsSet());
    date.Assign(L"2006-13-01T08:00:00");
    EXPECT_FALSE(date.IsSet());
    // Other separators, a zone after the seconds, blanks before it and a short last field read
    // the same moment.
    for (const wchar_t* text : {L"2006/03/01 08.00.00", L"2006-03-01T08:00:00+01:00",
                                L" 2006-03-01T08:00:00", L"2006-03-01T08:00:0"}) {
        // The zone is read over and not applied: 08:00:00+01:00 stays 8 o'clock.
        date.Assign(text);
        ASSERT_TRUE(date.IsSet()) << text;
        EXPECT_NEAR(date.Get(), 38777.0 + 8.0 / 24.0, 1e-9) << text;
    }

    // Starts at -1 so that a duration of zero can be told from one that was never assigned.
    // Durations are fractions of a day too: 8 hours 30 minutes are 8.5/24.
    CPropDuration duration(-1.0);
    duration.Assign(L"PT8H30M0S");
    EXPECT_NEAR(duration.Get(), 8.5 / 24.0, 1e-12);
    duration.Assign(L"PT0H0M0S");
    EXPECT_TRUE(duration.IsSet());
    EXPECT_EQ(duration.Get(), 0.0);
    duration.Assign(L"P1D");
    EXPECT_TRUE(duration.IsSet());
    EXPECT_EQ(duration.Get(), 0.0);

    CPropTime time;
    time.Assign(L"13:30:00");
    // Half past one in the afternoon is 13.5/24, or 0.5625 of a day.
    EXPECT_NEAR(time.Get(), 13.5 / 24.0, 1e-12);

    // Plain digits are read without the C library's scanner, anything else with it: both read
    // the same way, blanks and signs before a field and long fields included.
    struct Case {
        const wchar_t* text;
        // Three numbers are needed, each of the first two followed by exactly one character. Which
        // character does not matter ("PT8-30-0"), but a doubled one or a missing seconds field
        // leaves the value unset, while text after the last field is ignored.
        bool set;
        double hours;
    } durations[] = {{L"PT8h30m0s", true, 8.5},   {L"PT008H030M000S", true, 8.5},
                     {L"PT 8H30M0S", true, 8.5},  {L"PT8H 30M0S", true, 8.5},
                     {L"PT-1H0M0S", true, -1.0},  {L"PT+2H0M0S", true, 2.0},
                     {L"PT8-30-0", true, 8.5},    {L"PT1234567890H0M0S", true, 1234567890.0},
                     {L"PT8H30M", false, 0.0},    {L"PT8H30", false, 0.0},
                     {L"PT8HH30M0S", false, 0.0}, {L"PT100000H0M0S trailing", true, 1e5}};
    for (const Case& c : durations) {
        // A fresh object for each text: one that fails must leave the -1 in place. The valid
        // "PT-1H0M0S" does not collide with that, being -1/24, about -0.042.
        CPropDuration read(-1.0);
        read.Assign(c.text);
        EXPECT_EQ(read.IsSet(), c.set) << c.text;
        EXPECT_NEAR(read.Get(), c.set ? c.hours / 24.0 : -1.0, 1e-9) << c.text;
    }

    CPropDouble number(7.0);
    // A refused number clears the flag but keeps the old 7. The loop below goes on with the same
    // object, so its first case also shows that a good text sets the flag again.
    number.Assign(L"nan");
    EXPECT_FALSE(number.IsSet());
    EXPECT_EQ(number.Get(), 7.0);
    // Whole numbers in plain digits are read without the C library, anything else with it.
    struct DoubleCase {
        const wchar_t* text;
        // Fifteen digits always fit a double exactly. The seventeen-digit number lies above 2^53
        // and has to be rounded to the same neighbour as the literal beside it.
        double value;
    } doubles[] = {{L"0", 0.0},
                   {L"007", 7.0},
                   {L"100", 100.0},
                   {L"999999999999999", 999999999999999.0},
                   {L"12345678901234567", 12345678901234567.0},
                   {L"12.5", 12.5},
                   {L" 5", 5.0},
                   {L"-3", -3.0},
                   {L"1e3", 1000.0},
                   {L"2x", 2.0}};
    for (const DoubleCase& c : doubles) {
        number.Assign(c.text);
        EXPECT_TRUE(number.IsSet()) << c.text;
        EXPECT_EQ(number.Get(), c.value) << c.text;
    }
    CPropInt integer;
    // Too large a number stops at the greatest int instead of wrapping round.
    integer.Assign(L"2147483647999");
    EXPECT_EQ(integer.Get(), 2147483647);
    struct IntCase {
        const wchar_t* text;
        // Reading ends at the first character that does not belong to the number, so "12abc" is
        // 12. Text without digits gives 0 and does not keep the 12 from the case before it.
        int value;
    } integers[] = {{L"0", 0},
                    {L"007", 7},
                    {L"123456789", 123456789},
                    {L"1234567890", 1234567890},
                    {L"-12", -12},
                    {L" 12", 12},
                    {L"12abc", 12},
                    {L"x", 0},
                    {L"", 0}};
    for (const IntCase& c : integers) {
        integer.Assign(c.text);
        EXPECT_EQ(integer.Get(), c.value) << c.text;
    }
}

// An empty table that reports itself ready, so each test registers just the tags it needs. The
// destructor empties it.
class CTestTags : public CTagTable {
public:
    bool RegisterTags() override { return true; }
    bool IsReady() const override { return true; }
    ~CTestTags() override { DeleteAll(); }
};

TEST(XmlArchiveReader, TagRegisteredTwiceKeepsFirstFlagsAndAcceptsBothParents) {
    CTestTags tags;
    // The parent name "NULL" marks a tag that may stand at the top of a document; such a tag
    // accepts a null parent, as checked further down.
    EXPECT_TRUE(tags.RegisterTag("Root", "NULL", nullptr, 0));
    EXPECT_TRUE(tags.RegisterTag("A", "Root", nullptr, 0));
    EXPECT_TRUE(tags.RegisterTag("B", "Root", nullptr, 0));
    EXPECT_TRUE(tags.RegisterTag("Name", "A", nullptr, CNewParamCell::kText, L"dflt"));
    // The second registration only adds B as a parent. Its flags of 0 do not take kText away from
    // the first.
    EXPECT_TRUE(tags.RegisterTag("Name", "B", nullptr, 0));
    CTagItem* name = tags.FindTag("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->AllowsParent(tags.FindTag("A")));
    EXPECT_TRUE(name->AllowsParent(tags.FindTag("B")));
    // Only direct parents count: Root holds A and B, but may not hold Name itself.
    EXPECT_FALSE(name->AllowsParent(tags.FindTag("Root")));
    EXPECT_FALSE(name->AllowsParent(nullptr));
    EXPECT_TRUE(name->KeepsText());
    EXPECT_TRUE(tags.FindTag("Root")->AllowsParent(nullptr));
    // A default cell gives what the element leaves out; "F" values use semicolons.
    EXPECT_TRUE(tags.RegisterTagV("Shape", "Root", nullptr, CNewParamCell::kAttributes, nullptr,
                                  L"F", L"a,b", L"kind", L"box", nullptr));
    CNewParamCell parsed;
    // Only "kind" is given, so "round" replaces the default "box", while "F" is filled in from the
    // default cell, where "a,b" reads as "a;b".
    parsed.SetAttribute(L"kind", L"round");
    tags.FindTag("Shape")->SetCurrentCell(parsed);
    const CNewParamCell* shape = tags.GetCell("Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(*shape->GetAttribute(L"F"), L"a;b");
    EXPECT_EQ(*shape->GetAttribute(L"kind"), L"round");
}

TEST(XmlArchiveReader, TagLookupGoesByTheNameNotWhereItIsStored) {
    CTestTags tags;
    EXPECT_TRUE(tags.RegisterTag("Task", "NULL", nullptr, 0));
    EXPECT_TRUE(tags.RegisterTag("Tasks", "NULL", nullptr, 0));
    // One buffer serves for all names, so its address stays the same while its contents change; a
    // lookup that remembered addresses would answer the wrong tag.
    char name[16] = "Task";
    CTagItem* task = tags.FindTag(name);
    ASSERT_NE(task, nullptr);
    // The same buffer now holds another name, then one that is not registered.
    std::snprintf(name, sizeof name, "Tasks");
    EXPECT_EQ(tags.FindTag(name), tags.FindTag("Tasks"));
    EXPECT_NE(tags.FindTag(name), task);
    std::snprintf(name, sizeof name, "Taskz");
    EXPECT_EQ(tags.FindTag(name), nullptr);
    // A name not found once is found as soon as it is registered.
    EXPECT_TRUE(tags.RegisterTag("Taskz", "NULL", nullptr, 0));
    EXPECT_NE(tags.FindTag(name), nullptr);
    std::snprintf(name, sizeof name, "Task");
    // The item found at the start is still the same one after another tag was registered.
    EXPECT_EQ(tags.FindTag(name), task);
    EXPECT_TRUE(tags.Remove("Task"));
    // The removal has to reach a name that was looked up successfully just before.
    EXPECT_EQ(tags.FindTag(name), nullptr);
}

class CWarnedArchive : public CNewXmlArch {
public:
    // Keeps the warnings in the order they came, so the test can compare the whole sequence.
    void OnWarning(const std::wstring& text) override { warnings.push_back(text); }
    std::vector<std::wstring> warnings;
};

class CNoSerializer : public CXmlSerializer {
public:
    bool IsStoring() const override { return false; }
};

TEST(XmlArchiveReader, EveryMisplacedElementIsWarnedOfAndSkippedWhole) {
    CTestTags tags;
    CNoSerializer serializer;
    tags.SetSerializer(&serializer);
    EXPECT_TRUE(tags.RegisterTag("Root", "NULL", nullptr, 0));
    EXPECT_TRUE(tags.RegisterTag("A", "Root", nullptr, 0));
    EXPECT_TRUE(tags.RegisterTag("B", "Root", nullptr, 0));
    EXPECT_TRUE(tags.RegisterTag("Name", "A", nullptr, CNewParamCell::kText));
    const fs::path file = TempDir() / "in.xml";
    // The stream is a temporary, destroyed at the end of this statement, so the file is closed
    // before the archive opens it. The first Name is in its place. Name under B is warned of,
    // without a second warning for the A inside it; B under A is warned of, without one for its
    // Name; the last Name is warned of again.
    std::ofstream(file, std::ios::binary)
        << "<Root><A><Name>a</Name></A><B><Name>x<A/></Name></B><A><B><Name>z</Name></B></A>"
           "<B><Name>y</Name></B></Root>";
    CWarnedArchive archive;
    ASSERT_TRUE(archive.Open(Wide(file), CNewXmlArch::kReading, false));
    ASSERT_TRUE(archive.SetTagTable(&tags));
    // Misplaced tags are warnings, not errors: the result is still 0.
    EXPECT_EQ(archive.Parse(nullptr), 0);
    EXPECT_EQ(archive.warnings, (std::vector<std::wstring>{L"Misplaced tag Name is ignored.",
                                                           L"Misplaced tag B is ignored.",
                                                           L"Misplaced tag Name is ignored."}));
    ASSERT_NE(tags.GetCell("Name"), nullptr);
    // The skipped elements held "x", "z" and "y"; none of them replaced the text of the one valid
    // Name.
    EXPECT_EQ(tags.GetCell("Name")->Text(), L"a");
}

TEST(XmlArchiveLog, SitsBesideTheFileAndDisappearsWhenEmpty) {
    // The dot in the folder's name is the point here: "plan" has no extension of its own, and
    // cutting at the last dot of the whole path would put the log at "dir.xlog" beside the folder.
    const fs::path dir = TempDir() / "dir.v2";
    fs::create_directories(dir);
    {
        CNewXmlArch archive;
        EXPECT_TRUE(archive.OpenLog(Wide(dir / "plan")));
        EXPECT_TRUE(fs::exists(dir / "plan.xlog"));
        archive.CloseLog();
        EXPECT_FALSE(fs::exists(dir / "plan.xlog"));
        // An extension is replaced, not added to, so "plan.xml" leads to the same log as "plan".
        EXPECT_TRUE(archive.OpenLog(Wide(dir / "plan.xml")));
        // Code 14 is turned into 13, both in the answer and in what the archive keeps, and a
        // message is logged. The log is therefore no longer empty and outlives CloseLog.
        EXPECT_EQ(archive.SetError(14), 13);
        EXPECT_EQ(archive.GetErrorCode(), 13);
        archive.CloseLog();
    }
    EXPECT_FALSE(fs::exists(dir.parent_path() / "dir.xlog"));
    EXPECT_EQ(ReadAll(dir / "plan.xlog"), "Error: An unknown error occures.\n");
}

TEST(XmlParserBinding, LibraryWithoutAnEntryPointIsNotUsed) {
    CXmlParserInterface binding;
    const std::wstring folder = Wide(PELLMARK_FAKE_LIBXML2_DIR);
    EXPECT_FALSE(binding.Load((folder + L"/libxml2.dll").c_str()));
    // After the failed Load the binding must look as if none had been tried: nothing to unload, no
    // path, and calls that answer null.
    EXPECT_FALSE(binding.IsLoaded());
    EXPECT_EQ(binding.EncodeEntities("a"), nullptr);
    EXPECT_FALSE(binding.Unload());
    EXPECT_STREQ(binding.GetPath(), L"");
}

} // namespace
