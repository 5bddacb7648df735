// The HTML output: the exact lines of a small document, how user texts are escaped, the font,
// heading and attribute rules, and where texts land relative to pending closings.

#include "ReportFixture.h"

#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportStoreManager.h"
#include "tests/platform/base/ForeignNames.h"

#include <cstdlib>

using namespace reporttest;

namespace {

// The exact opening of a file whose title is `T`. Lines end in CR LF, and Render compares these
// bytes literally.
const std::string kHead = "<HTML>\r\n<HEAD>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=UTF-8\">\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n"
                          "<BODY bgcolor=white>\r\n";
const std::string kTail = "</BODY>\r\n</HTML>\r\n";

class HtmlOutputTest : public ReportFixture {
protected:
    HtmlOutputTest() {
        // Has to match the title in kHead, or the comparison in Render fails for every document.
        store.GetRoot()->SetTitle(L"T");
        output.SetFileName(L"out");
    }
    // The body between the head lines and the closing lines.
    std::string Render() {
        // Checks the fixed opening and closing on each call and returns only what lies between
        // them, so the tests can state the body alone. The file is read back from disk, so the
        // encoding is checked as well.
        EXPECT_TRUE(store.Render(&output));
        const std::string bytes = ReadFile(std::filesystem::path(output.GetPath()));
        EXPECT_EQ(bytes.substr(0, kHead.size()), kHead);
        EXPECT_EQ(bytes.substr(bytes.size() - kTail.size()), kTail);
        return bytes.substr(kHead.size(), bytes.size() - kHead.size() - kTail.size());
    }
    // Clears the store first, so a loop over many texts renders one at a time. Since Render
    // compares with kHead, the title set in the constructor has to survive the Clear.
    std::string RenderText(const std::wstring& text) {
        store.Clear();
        store.GetRoot()->AddText(-1)->SetText(text);
        return Render();
    }

    CKTReportStoreManager store;
};

// Heading 2 is written as h1, one level lower than its number. Each nesting level adds a tab: the
// table has one, the cell's text four. The cell was given no width and no wrapping, so it has no
// width attribute and says nowrap.
TEST_F(HtmlOutputTest, SmallDocumentGivesExactLines) {
    IKTRRoot* root = store.GetRoot();
    IKTRText* heading = root->AddText(-1);
    heading->SetText(L"Title");
    heading->SetHeading(2);
    root->AddTable(-1)->AddRow(-1)->AddCell(-1)->SetText(L"R&D");
    EXPECT_EQ(Render(), "\t<h1>Title</h1>\r\n"
                        "\t<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" width=\"1\">\r\n"
                        "\t\t<tr>\r\n"
                        "\t\t\t<td rowspan=\"1\" colspan=\"1\" align=\"left\" valign=\"middle\" "
                        "nowrap >\r\n"
                        "\t\t\t\tR&amp;D\r\n"
                        "\t\t\t</td>\r\n"
                        "\t\t</tr>\r\n"
                        "\t</table>\r\n");
}

// CR LF makes one break, while a lone CR or LF makes one each. An entity typed by the user is
// escaped again, and `##SPACE##` counts only when complete. A control character and half a
// surrogate pair become U+FFFD, the bytes EF BF BD, but a tab stays. The lone surrogate is added
// by a cast because a universal character name may not denote one.
TEST_F(HtmlOutputTest, UserTextsAreEscaped) {
    const struct {
        std::wstring text;
        std::string line;
    } cases[] = {
        {L"", "&nbsp;"},
        {L"   ", "&nbsp;"},
        {L"a\r\nb", "a<br>b"},
        {L"a\nb\rc", "a<br>b<br>c"},
        {L"x##SPACE##y", "x&nbsp;y"},
        {L"say \"q\"", "say &quot;q&quot;"},
        {L"a<b & c>d", "a&lt;b &amp; c&gt;d"},
        {L"&nbsp;", "&amp;nbsp;"},
        {L"##SPACE", "##SPACE"},
        {L"bell\x0001tab\tend", "bell\xEF\xBF\xBDtab\tend"},
        {std::wstring(L"half") + static_cast<wchar_t>(0xD800), "half\xEF\xBF\xBD"},
        {L"smile \U0001F600", "smile \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenderText(c.text), "\t" + c.line + "\r\n") << Narrow(c.text);
    }
}

TEST_F(HtmlOutputTest, TextPresentationWrapsInOrder) {
    IKTRText* text = store.GetRoot()->AddText(-1);
    text->SetText(L"x");
    text->SetBold(true);
    text->SetSize(2);
    // The lowest byte is red: 255 gives #ff0000, and 0x00336699 below has red 99, green 66 and
    // blue 33, which gives #996633.
    text->SetColor(255);
    EXPECT_EQ(Render(), "\t<font size=\"2\" color=#ff0000><strong>x</strong></font>\r\n");
    // The same node is changed and rendered again, so nothing of the first rendering may remain.
    // Size 0 drops the size attribute, and the heading goes outside the font, which goes outside
    // the italics.
    text->SetBold(false);
    text->SetItalic(true);
    text->SetSize(0);
    text->SetColor(0x00336699);
    text->SetHeading(3);
    EXPECT_EQ(Render(), "\t<h2><font color=#996633><i>x</i></font></h2>\r\n");
}

TEST_F(HtmlOutputTest, AttributesFollowTheNodeValues) {
    IKTRTable* table = store.GetRoot()->AddTable(-1);
    IKTRTableRow* row = table->AddRow(-1);
    row->SetHeight(0);
    IKTRTableCell* cell = row->AddCell(-1);
    // A width of 0 is still written, unlike a height of 0; a cell whose width was never set has no
    // such attribute. Wrapping removes nowrap together with the blank before the bracket.
    cell->SetWidth(0);
    cell->SetWrap(true);
    cell->SetAlign(2);
    cell->SetVAlign(0);
    IKTRTableRow* second = table->AddRow(-1);
    second->SetHeight(-1);
    IKTRTableRow* third = table->AddRow(-1);
    third->SetHeight(12);
    const std::string body = Render();
    EXPECT_NE(body.find("\t\t\t<td rowspan=\"1\" colspan=\"1\" align=\"center\" valign=\"top\" "
                        "width=\"0\">\r\n"),
              std::string::npos);
    EXPECT_NE(body.find("\t\t<tr height=\"12\">\r\n"), std::string::npos);
    // Heights 0 and -1 write no attribute; the second row closes the first row's cell first.
    EXPECT_NE(body.find("width=\"0\">\r\n\t\t\t</td>\r\n\t\t</tr>\r\n\t\t<tr>\r\n\t\t</tr>\r\n"
                        "\t\t<tr height=\"12\">"),
              std::string::npos);
}

// Texts close nothing: one that follows a table lands inside its last cell; a table that
// follows a table closes it first.
TEST_F(HtmlOutputTest, PendingClosingsDecideWhereNodesLand) {
    IKTRRoot* root = store.GetRoot();
    // The cell is still open when `after` is written, so that text comes before `</td>`, though
    // with the single tab of its own level. The second table then closes cell, row and table in
    // turn.
    root->AddTable(-1)->AddRow(-1)->AddCell(-1)->SetText(L"a");
    root->AddText(-1)->SetText(L"after");
    root->AddTable(-1);
    const std::string body = Render();
    EXPECT_NE(
        body.find("\t\t\t\ta\r\n\tafter\r\n\t\t\t</td>\r\n\t\t</tr>\r\n\t</table>\r\n\t<table"),
        std::string::npos)
        << body;
}

// The title is escaped like any text; string-table titles hold none of the characters.
TEST_F(HtmlOutputTest, TitleIsEscaped) {
    store.GetRoot()->SetTitle(L"A & <B>");
    // Renders directly, because the helper would compare the opening with kHead and its title `T`.
    EXPECT_TRUE(store.Render(&output));
    EXPECT_NE(
        ReadFile(std::filesystem::path(output.GetPath())).find("<TITLE>A &amp; &lt;B&gt;</TITLE>"),
        std::string::npos);
}

} // namespace

// Reports go to the data folder the environment names, whatever its name, and open from there.
TEST_F(HtmlOutputTest, ReportsGoToADataFolderOfAnyName) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied before the loop changes the variable. Later `saved` is only tested for
    // null, to tell an unset variable from an empty one.
    const std::string before = saved != nullptr ? saved : "";
    store.GetRoot()->AddText(-1)->SetText(L"Report");
    for (const ForeignName& name : ForeignNames()) {
        SCOPED_TRACE(name.what);
        const std::string data = (folder / name.bytes).string();
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        // A fresh output for each name, with no folder set, so that it takes its folder from the
        // environment as just changed.
        CKTROutputHTML foreign;
        foreign.SetFileName(L"out");
        ASSERT_TRUE(store.Render(&foreign));
        const std::string report = data + "/pellmark/reports/out.html";
        EXPECT_NE(ReadFile(report).find("Report"), std::string::npos);
        runs.clear();
        bool opened = false;
        // `opened` is read as soon as Open returns, so the answer has to arrive within the call.
        // The comparison after it requires the path handed to xdg-open to keep the folder's bytes
        // exactly.
        foreign.Open([&opened](bool answer, const std::wstring&) { opened = answer; });
        EXPECT_TRUE(opened);
        EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{{"xdg-open", report}}));
    }
    // A variable that was not set before is removed again, since an empty value would be a
    // different environment for later tests.
    if (saved != nullptr)
        setenv("XDG_DATA_HOME", before.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
