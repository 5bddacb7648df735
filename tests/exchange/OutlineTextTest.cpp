// Outline text export and import: the reader's rules over a table of small files, the
// writer's exact bytes, round trips through both, encodings and the failures that must change
// nothing.

#include "app/KTDocumentCore.h"
#include "exchange/OutlineTextConverter.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "platform/base/Paths.h"

#include "tests/app/DocumentFixture.h"
#include "tests/exchange/PlanItems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using exchangetest::Projects;

namespace fs = std::filesystem;

// Gives a test its own folder plus byte-level helpers. Tests lay down input with Write, hand
// Path's wide string to the converter, then compare either the kernel's tree through Shape or the
// file's bytes through Read.
class OutlineText : public ::testing::Test {
protected:
    std::wstring Path(const std::string& name) const {
        return platform::WidePath((m_dir / name).string());
    }
    void Write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps "\r\n", lone "\r" and lone "\n" as given, which the line-ending cases
        // depend on. The temporary stream closes at the end of the statement, so the bytes are on
        // disk before an import opens the file.
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::stringstream text;
        // Binary again, so that expected strings can spell out "\r\n". An empty file and a missing
        // one both come back as an empty string.
        text << std::ifstream(m_dir / name, std::ios::binary).rdbuf();
        return text.str();
    }

    apptest::CTestFolder m_folder;
    // Initialised from m_folder, so it has to stay declared after it: members are built in
    // declaration order.
    const fs::path m_dir = m_folder.Path("");
};

IKTTask* RootTask(IKTProject* project) {
    return project->GetTreeItemManager()->GetRoot()->GetObject();
}

// An item as name<note>(children...); notes' line breaks shown as "|".
std::wstring Shape(IKTTreeItem* item) {
    std::wstring text = item->GetObject()->GetName();
    std::wstring note = item->GetObject()->GetNote();
    if (!note.empty()) {
        // Only the pair "\r\n" becomes "|", so "two\r\nlines" shows as "two|lines". A lone CR or
        // LF would stay visible in the result, and a test comparing shapes would then notice it.
        for (std::size_t at = note.find(L"\r\n"); at != std::wstring::npos;
             at = note.find(L"\r\n", at)) {
            note.replace(at, 2, L"|");
        }
        text += L"<" + note + L">";
    }
    // A leaf gets no brackets, so "A()" can only mean a child with an empty name, as in the "line
    // of indent only" case.
    if (item->GetChildCount() > 0) {
        text += L"(";
        for (int i = 0; i < item->GetChildCount(); ++i) {
            text += (i > 0 ? L"," : L"") + Shape(item->GetChild(i));
        }
        text += L")";
    }
    return text;
}

// Every project's tree, projects joined by " / ".
std::wstring Shape(CKTKernel* kernel) {
    std::wstring text;
    for (IKTProject* project : Projects(kernel)) {
        text += (text.empty() ? L"" : L" / ") + Shape(project->GetTreeItemManager()->GetRoot());
    }
    return text;
}

// Two projects: Alpha(Beta<two lines>(Gamma),Delta) / Second(Epsilon).
void BuildPlan(CKTDocumentCore& document) {
    CKTKernel* kernel = document.GetKernel();
    kernel->BeginUpdate();
    IKTTask* root = RootTask(kernel->GetProjectManager()->CreateProject());
    root->SetName(L"Alpha");
    IKTTask* beta = root->InsertChild(0);
    beta->SetName(L"Beta");
    // The line break in the note makes the writer produce a continuation line, and Gamma below the
    // same item shows where the note sits relative to children.
    beta->SetNote(L"two\r\nlines");
    beta->InsertChild(0)->SetName(L"Gamma");
    root->InsertChild(1)->SetName(L"Delta");
    IKTTask* second = RootTask(kernel->GetProjectManager()->CreateProject());
    second->SetName(L"Second");
    second->InsertChild(0)->SetName(L"Epsilon");
    kernel->EndUpdate();
}

// Some expected shapes need tracing. In "depth jump", C has four tabs but lands just one level
// below B, and D with one tab returns to A. In "continuations", the unindented "more" and the
// empty line are each joined to the title with a space, hence "A more " with a trailing space. In
// "other indent character", the first indented line uses a space, so the tab before C is plain
// text and C joins B's title, while two spaces put D below it.
TEST_F(OutlineText, ReaderBuildsTheTreeOfEachFile) {
    const struct {
        const char* name;
        std::string bytes;
        std::wstring shape;
    } cases[] = {
        {"empty file", "", L"Project 1"},
        {"leading new map", ">>New Map\r\nA\r\n\tB\r\n", L"Project 1 / A(B)"},
        {"two new maps in a row", "A\r\n>>New Map\r\n>>New Map\r\nB\r\n", L"A / Project 2 / B"},
        {"new map rest ignored", "A\r\n>>New Map of x\r\nB\r\n", L"A / B"},
        {"indented root nests a same-level sibling", "\tR\r\n\t\tA\r\n\t\tB\r\n", L"R(A(B))"},
        {"depth jump goes one level down", "A\r\n\tB\r\n\t\t\t\tC\r\n\tD\r\n", L"A(B(C),D)"},
        {"climbing back", "A\r\n\tB\r\n\t\tC\r\n\t\t\tD\r\n\tE\r\n", L"A(B(C(D)),E)"},
        {"continuations and an empty line", "A\r\nmore\r\n\r\n\tB\r\n", L"A more (B)"},
        {"note run with continuation and links",
         "A\r\n>>Note: n1\r\nline2\r\n>>Link:http://x\r\nhttp://y\r\n\tB\r\n",
         L"A< n1|line2|Hyperlink: http://x|Hyperlink: http://y>(B)"},
        {"second note replaces the first", "A\r\n>>Note:a\r\n>>Note:b\r\n", L"A<b>"},
        {"note after a link discards it", "A\r\n>>Link:x\r\n>>Note:m\r\n", L"A<m>"},
        {"link with a space after the marker", "A\r\n>>Link: l\r\n", L"A<Hyperlink:  l>"},
        {"indented line ends a note", "A\r\n>>Note:n\r\n\tB\r\n", L"A<n>(B)"},
        {"indented marker is a node", "A\r\n\t>>Note:x\r\n", L"A(>>Note:x)"},
        {"marker as first line is a node title", ">>Link:x\r\n\tB\r\n", L">>Link:x(B)"},
        {"other indent character joins the line above", "A\r\n B\r\n\tC\r\n  D\r\n",
         L"A(B \tC(D))"},
        {"line of indent only", "A\r\n\t\r\n", L"A()"},
        {"no final line break", "A\r\n\tB", L"A(B)"},
        {"lone LF and lone CR each end a line", "A\n\tB\rcut\n", L"A(B cut)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("in.txt", c.bytes);
        // A new document per case keeps projects from piling up and lets the default names be
        // predicted: "Project 1" for an empty first map, "Project 2" for an empty second one.
        CKTDocumentCore document;
        OutlineTextConverter converter(document.GetKernel());
        // A failed import ends the whole test here, since Shape would have no meaningful tree to
        // compare; a wrong shape below is recorded and the loop goes on.
        ASSERT_TRUE(converter.Import(Path("in.txt")));
        EXPECT_EQ(Shape(document.GetKernel()), c.shape);
    }
}

TEST_F(OutlineText, ReaderDecodesUtf8AndWindows1252) {
    // The fallback works on single bytes, not on the whole file. "\xC3\xBC" is valid UTF-8 for
    // u-umlaut, while a lone "\xFC" is not and is read as Windows-1252. The last row mixes both:
    // six bytes decode as two UTF-8 characters, then the stray "\x80" becomes the euro sign. The
    // third row shows a leading byte order mark being dropped.
    const struct {
        std::string bytes;
        std::wstring title;
    } cases[] = {
        {"M\xC3\xBCller", L"M\u00fcller"},
        {"M\xFCller", L"M\u00fcller"},
        {"\xEF\xBB\xBFPlan", L"Plan"},
        {"\xE8\xA8\x88\xE7\x94\xBB \x80", L"\u8a08\u753b \u20ac"},
    };
    for (const auto& c : cases) {
        Write("in.txt", c.bytes + "\r\n");
        CKTDocumentCore document;
        ASSERT_TRUE(OutlineTextConverter(document.GetKernel()).Import(Path("in.txt")));
        EXPECT_EQ(RootTask(Projects(document.GetKernel()).front())->GetName(), c.title);
    }
}

TEST_F(OutlineText, ExportWritesTheExactBytes) {
    CKTDocumentCore document;
    BuildPlan(document);
    OutlineTextConverter converter(document.GetKernel());
    ASSERT_TRUE(converter.ExportAllProjects(Path("out.txt"), true));
    // Notes start at column 0 whatever the item's depth, directly after its title and before its
    // children. The first project has no ">>New Map" line; it separates the second from it.
    EXPECT_EQ(Read("out.txt"), "Alpha\r\n\tBeta\r\n>>Note: two\r\nlines\r\n\t\tGamma\r\n\tDelta\r\n"
                               ">>New Map\r\nSecond\r\n\tEpsilon\r\n");

    // The setting stays with the converter, so the project export further down is indented with
    // spaces too.
    converter.SetIndent(L" ");
    IKTTreeItem* beta =
        Projects(document.GetKernel()).front()->GetTreeItemManager()->GetRoot()->GetChild(0);
    // The exported item counts as depth 0: Beta loses the indent it had under Alpha and Gamma gets
    // a single space.
    ASSERT_TRUE(converter.ExportTreeItem(Path("item.txt"), beta, true));
    EXPECT_EQ(Read("item.txt"), "Beta\r\n>>Note: two\r\nlines\r\n Gamma\r\n");

    // A lone LF, a lone CR and a CRLF must each come out as "\r\n", and the accented letter as the
    // two UTF-8 bytes C3 A9.
    beta->GetObject()->SetNote(L"lf\nonly\rcr\r\n\u00e9");
    ASSERT_TRUE(
        converter.ExportProject(Path("project.txt"), Projects(document.GetKernel()).front(), true));
    EXPECT_EQ(Read("project.txt"), "Alpha\r\n Beta\r\n>>Note: lf\r\nonly\r\ncr\r\n\xC3\xA9\r\n"
                                   "  Gamma\r\n Delta\r\n");

    // With no projects, the export still succeeds and has nothing to write.
    CKTDocumentCore empty;
    ASSERT_TRUE(OutlineTextConverter(empty.GetKernel()).ExportAllProjects(Path("none.txt"), true));
    EXPECT_EQ(Read("none.txt"), "");
}

TEST_F(OutlineText, RoundTripKeepsShapeAndNotesGainOneSpace) {
    CKTDocumentCore document;
    BuildPlan(document);
    // A million characters on one line check that neither writer nor reader cuts a long note.
    const std::wstring big(1'000'000, L'x');
    RootTask(Projects(document.GetKernel()).back())
        ->GetTreeItem()
        ->GetChild(0)
        ->GetObject()
        ->SetNote(big);
    ASSERT_TRUE(OutlineTextConverter(document.GetKernel()).ExportAllProjects(Path("rt.txt"), true));

    CKTDocumentCore read;
    ASSERT_TRUE(OutlineTextConverter(read.GetKernel()).Import(Path("rt.txt")));
    // The writer puts a space after ">>Note:" and the reader keeps everything after the colon, so
    // "two" returns as " two". The continuation "lines" has no marker and gains nothing.
    EXPECT_EQ(Shape(read.GetKernel()),
              L"Alpha(Beta< two|lines>(Gamma),Delta) / Second(Epsilon< " + big + L">)");
}

TEST_F(OutlineText, DepthBeyondTheLimitFailsAndChangesNothing) {
    // Builds levels + 1 lines, each one tab deeper than the last: chain(2) gives "T", "\tT" and
    // "\t\tT".
    const auto chain = [](int levels) {
        std::string text;
        for (int level = 0; level <= levels; ++level) {
            text += std::string(static_cast<std::size_t>(level), '\t') + "T\r\n";
        }
        return text;
    };
    // The two files sit on either side of the limit: kMaxDepth tabs must import, one more must
    // fail.
    Write("deep.txt", chain(OutlineTextConverter::kMaxDepth));
    Write("deeper.txt", chain(OutlineTextConverter::kMaxDepth + 1));

    CKTDocumentCore document;
    OutlineTextConverter converter(document.GetKernel());
    ASSERT_TRUE(converter.Import(Path("deep.txt")));
    IKTTreeItem* item = Projects(document.GetKernel()).front()->GetTreeItemManager()->GetRoot();
    int depth = 0;
    // Counts steps down from the root, not items, so the result matches the tab count of the
    // deepest line.
    for (; item->GetChildCount() > 0; item = item->GetChild(0)) {
        ++depth;
    }
    EXPECT_EQ(depth, OutlineTextConverter::kMaxDepth);

    // The document already holds the first import, so the comparisons show that a refused file
    // neither adds nor removes anything, through Import or ImportInto.
    const std::wstring before = Shape(document.GetKernel());
    EXPECT_FALSE(converter.Import(Path("deeper.txt")));
    EXPECT_EQ(Shape(document.GetKernel()), before);
    IKTTreeItem* parent = Projects(document.GetKernel()).front()->GetTreeItemManager()->GetRoot();
    EXPECT_FALSE(converter.ImportInto(Path("deeper.txt"), parent, 0));
    EXPECT_EQ(Shape(document.GetKernel()), before);
}

TEST_F(OutlineText, UnreadableFilesFailWithoutChanges) {
    CKTDocumentCore document;
    BuildPlan(document);
    const std::wstring before = Shape(document.GetKernel());
    OutlineTextConverter converter(document.GetKernel());
    // A directory with a text file's name exists but cannot be read as a file, which differs from
    // the missing path below.
    fs::create_directories(m_dir / "folder.txt");
    EXPECT_FALSE(converter.Import(Path("folder.txt")));
    EXPECT_FALSE(converter.Import(Path("missing.txt")));
    EXPECT_FALSE(OutlineTextConverter().Import(Path("missing.txt")));
    EXPECT_EQ(Shape(document.GetKernel()), before);

    apptest::CRecordingSink sink;
    document.SetMessageSink(&sink);
    document.SetConverter(L"txt", &converter);
    // Going through the document must also report the failure: exactly one message reaches the
    // sink, and the plan already in the document stays.
    EXPECT_FALSE(document.OnOpenDocument(Path("folder.txt")));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Error while try reading file"});
    EXPECT_EQ(Shape(document.GetKernel()), before);
}

TEST_F(OutlineText, FailedExportLeavesTheTargetAsItWas) {
    CKTDocumentCore document;
    BuildPlan(document);
    Write("kept.txt", "OLD");
    // Replaces the permissions with owner read alone, so that opening the file for writing is
    // refused while Read still works.
    fs::permissions(m_dir / "kept.txt", fs::perms::owner_read);
    OutlineTextConverter converter(document.GetKernel());
    EXPECT_FALSE(converter.ExportAllProjects(Path("kept.txt"), true));
    EXPECT_EQ(Read("kept.txt"), "OLD");
    EXPECT_FALSE(converter.ExportAllProjects(Path("missing/plan.txt"), true));
    EXPECT_FALSE(OutlineTextConverter().ExportAllProjects(Path("plan.txt"), true));
    // An export without a kernel must fail before it creates the target, leaving no empty file
    // behind.
    EXPECT_FALSE(fs::exists(m_dir / "plan.txt"));
    EXPECT_FALSE(converter.ExportTreeItem(Path("plan.txt"), nullptr, true));
    EXPECT_FALSE(converter.ExportProject(Path("plan.txt"), nullptr, true));
}

TEST_F(OutlineText, ExportLeavesOutInsertedProjectsWhenAsked) {
    CKTDocumentCore document;
    BuildPlan(document);
    const std::vector<IKTProject*> projects = Projects(document.GetKernel());
    document.GetKernel()->BeginUpdate();
    // Puts Second under Alpha at index 1, between Beta and Delta. Exporting with false must then
    // give the same bytes as if it had not been inserted; with true it appears one tab deep, as a
    // child of Alpha.
    RootTask(projects.front())->InsertProject(1, projects.back());
    document.GetKernel()->EndUpdate();
    OutlineTextConverter converter(document.GetKernel());
    ASSERT_TRUE(converter.ExportProject(Path("off.txt"), projects.front(), false));
    EXPECT_EQ(Read("off.txt"),
              "Alpha\r\n\tBeta\r\n>>Note: two\r\nlines\r\n\t\tGamma\r\n\tDelta\r\n");
    ASSERT_TRUE(converter.ExportProject(Path("on.txt"), projects.front(), true));
    EXPECT_NE(Read("on.txt").find("\tSecond\r\n"), std::string::npos);
}

TEST_F(OutlineText, ImportIntoAddsEachMapUnderTheParentAtThePosition) {
    Write("in.txt", "X\r\n\tY\r\n>>New Map\r\nZ\r\n");
    // The file's two maps become siblings in file order, so with position 1 X lands at 1 and Z at
    // 2, before Delta. Positions out of range are clamped: 99 appends after Delta and -5 inserts
    // before Beta.
    for (const auto& [position, shape] : std::vector<std::pair<int, std::wstring>>{
             {1, L"Alpha(Beta<two|lines>(Gamma),X(Y),Z,Delta)"},
             {99, L"Alpha(Beta<two|lines>(Gamma),Delta,X(Y),Z)"},
             {-5, L"Alpha(X(Y),Z,Beta<two|lines>(Gamma),Delta)"}}) {
        CKTDocumentCore document;
        BuildPlan(document);
        IKTProject* project = Projects(document.GetKernel()).front();
        ASSERT_TRUE(
            OutlineTextConverter(document.GetKernel())
                .ImportInto(Path("in.txt"), project->GetTreeItemManager()->GetRoot(), position));
        EXPECT_EQ(Shape(project->GetTreeItemManager()->GetRoot()), shape);
    }
}

TEST_F(OutlineText, DocumentOpensAndSavesTxtThroughTheConverter) {
    CKTDocumentCore document;
    // Built without a kernel, which makes a direct export fail; registered with the document, it
    // can open and save.
    OutlineTextConverter converter;
    document.SetConverter(L"txt", &converter);
    Write("plan.txt", "Alpha\r\n\tBeta\r\n>>New Map\r\nSecond\r\n");
    ASSERT_TRUE(document.OnOpenDocument(Path("plan.txt")));
    EXPECT_TRUE(document.IsImported());
    EXPECT_EQ(Shape(document.GetKernel()), L"Alpha(Beta) / Second");

    // False does not mean that nothing was written here: the file holds the full outline, as the
    // next check shows.
    EXPECT_FALSE(document.OnSaveDocument(Path("saved.txt")));
    EXPECT_EQ(Read("saved.txt"), "Alpha\r\n\tBeta\r\n>>New Map\r\nSecond\r\n");
}

} // namespace
