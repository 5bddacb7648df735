// The framework's document: loading and saving through the program's archive without ever
// losing the previous file, the proposed save name, titles, the modified flag told to the
// views, and the view iteration.

#include "tests/platform/afx/AfxFixture.h"
#include "tests/platform/base/TempFolder.h"

#include "framework/VNDocManager.h"
#include "framework/VNDocument.h"
#include "framework/View.h"

#include "framework/stream/Archive.h"

#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// Every template in these tests is built with this same id, so they differ only in the documents
// they hold.
constexpr UINT kPlanType = 2100;

// A plan is a marker and a text; anything else is a damaged file.
class PlanDoc : public CVNDocument {
public:
    std::wstring text;
    // Gets one entry per call of OnModifiedChanged, so a single change with two views attached
    // adds two entries.
    std::vector<bool> told;

    // Serves both directions, so the order of the strings written here must match the order read
    // below. On loading, the strings go into locals first and a bad file ends in an exception.
    void SerializeDocument(Archive& archive, bool loading) override {
        if (!loading) {
            archive.WriteString(L"PLAN");
            archive.WriteString(text);
            return;
        }
        std::wstring marker;
        std::wstring read;
        // Short-circuiting keeps the order: the text is read only after the marker has been read
        // and matched. A missing marker, a wrong one and a missing text all end in the same
        // exception.
        if (!archive.ReadString(marker) || marker != L"PLAN" || !archive.ReadString(read))
            throw std::runtime_error("damaged plan");
        // Assigned only after every read has succeeded, so a damaged file leaves the old text in
        // place.
        text = read;
    }
    void OnModifiedChanged(bool modified, CView*) override { told.push_back(modified); }
};

class DocumentTest : public AfxTest {
protected:
    // The framework is initialised before the template loads, and the document joins the template
    // before a test saves or opens it.
    DocumentTest() {
        char program[] = "documents";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        docTemplate.LoadTemplate();
        docTemplate.AddDocument(&doc);
    }
    // The document is a member and not a heap object, so it leaves the template's list here, while
    // both still exist.
    ~DocumentTest() override {
        docTemplate.RemoveDocument(&doc);
        // Gives the owner full rights again whatever a test left behind. The folder member is
        // destroyed after this body, and files cannot be removed from a folder without write
        // permission.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    }
    std::wstring PathOf(const char* name) const { return (folder.Path() / name).wstring(); }
    // Reads in binary so that two contents compare byte for byte. A file that cannot be opened
    // gives an empty string.
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Members are built in this order and destroyed in reverse, so the application exists for as
    // long as the template and the document do.
    CWinApp app{L"Documents"};
    CMultiDocTemplate docTemplate{kPlanType, nullptr, nullptr, nullptr};
    PlanDoc doc;
    ::TempFolder folder;
};

TEST_F(DocumentTest, ASavedPlanOpensAgainUnmodified) {
    doc.text = L"Build the barn";
    // Set beforehand so that the check after saving shows that the save itself clears the flag.
    doc.SetModifiedFlag(TRUE);
    const std::wstring path = PathOf("barn.pmk");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());

    PlanDoc reopened;
    docTemplate.AddDocument(&reopened);
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    EXPECT_EQ(reopened.text, L"Build the barn");
    EXPECT_FALSE(reopened.IsModified());
    // The second document is a local, so it must leave the template before the test returns.
    docTemplate.RemoveDocument(&reopened);
    // An empty path and a missing file are both reported by the return value, not by an exception.
    EXPECT_FALSE(doc.OnSaveDocument(L""));
    EXPECT_FALSE(doc.OnOpenDocument(PathOf("missing.pmk").c_str()));
}

TEST_F(DocumentTest, AFailedSaveOrLoadChangesNeitherTheFileNorTheDocument) {
    const std::wstring path = PathOf("barn.pmk");
    doc.text = L"first";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const std::string saved = Bytes(path);

    // A folder nobody may write to.
    doc.text = L"second";
    doc.SetModifiedFlag(TRUE);
    // The file keeps its own write permission; only the folder loses it. The save must therefore
    // fail because it needs to write in the folder, not because barn.pmk is read-only.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    // Restored before the next step, which creates damaged.pmk in the same folder.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Bytes(path), saved);

    // A damaged file.
    const std::wstring damaged = PathOf("damaged.pmk");
    // The stream is a temporary and closes at the end of the statement, so the whole content is on
    // disk before the document opens it.
    std::ofstream(std::filesystem::path(damaged)) << "not a plan at all";
    EXPECT_FALSE(doc.OnOpenDocument(damaged.c_str()));
    // Text and flag are still those of the failed save above, so the failed load has replaced
    // neither.
    EXPECT_EQ(doc.text, L"second");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentTest, TitlesAndTheProposedSaveName) {
    struct Case {
        const wchar_t* title;
        const wchar_t* withoutExtension;
        const wchar_t* proposed;
    };
    // A title of a document without a file is no file name: its dots stay.
    const Case cases[] = {
        {L"Plan: copy/1", L"Plan: copy/1", L"Plan.pmk"},
        {L"a.b.c", L"a.b.c", L"a.b.c.pmk"},
        {L"Release 2.0", L"Release 2.0", L"Release 2.0.pmk"},
        {L"abc", L"abc", L"abc.pmk"},
        {L"x\\y", L"x\\y", L"x.pmk"},
    };
    for (const Case& c : cases) {
        doc.SetTitle(c.title);
        EXPECT_EQ(doc.GetTitleWithoutExtension(), CString(c.withoutExtension)) << c.title;
        // The proposal stops at a character that does not belong in a file name: "Plan: copy/1" is
        // cut at the colon to "Plan" and "x\y" at the backslash to "x". Dots do not cut, so
        // "a.b.c" becomes "a.b.c.pmk".
        EXPECT_EQ(doc.ProposeSaveName(true), CString(c.proposed)) << c.title;
        EXPECT_TRUE(doc.ProposeSaveName(false).IsEmpty()) << c.title;
    }
    // Once there is a path, it is proposed whole and the title no longer counts. FALSE keeps the
    // path out of the recent file list.
    doc.SetPathName(PathOf("kept.pmk").c_str(), FALSE);
    EXPECT_EQ(doc.ProposeSaveName(true), CString(PathOf("kept.pmk").c_str()));
    EXPECT_EQ(doc.GetTitleWithoutExtension(), CString(L"kept"));
    doc.SetPathName(PathOf("a.b.c").c_str(), FALSE);
    // With a file behind it, only the last extension goes: "a.b.c" gives "a.b", while the same
    // words as a bare title stayed whole above.
    EXPECT_EQ(doc.GetTitleWithoutExtension(), CString(L"a.b"));
}

TEST_F(DocumentTest, ViewsHearOfTheModifiedFlagOnlyWhenItChanges) {
    CVNView first;
    CVNView second;
    // The document outlives its views here.
    doc.m_bAutoDelete = FALSE;
    doc.AddView(&first);
    doc.AddView(&second);
    // The document starts unmodified, so this call tells nobody. The next one tells both views
    // true, the repeated TRUE is silent, and the last tells both false, which makes four entries.
    doc.SetModifiedFlag(FALSE);
    doc.SetModifiedFlag(TRUE);
    doc.SetModifiedFlag(TRUE);
    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(doc.told, (std::vector<bool>{true, true, false, false}));

    std::vector<CView*> seen;
    // GetNextView takes no position, so the document remembers where the walk stands and a second
    // walk would disturb the first.
    for (CView* view = doc.GetFirstView(); view; view = doc.GetNextView())
        seen.push_back(view);
    EXPECT_EQ(seen, (std::vector<CView*>{&first, &second}));
    doc.RemoveView(&first);
    doc.RemoveView(&second);
    EXPECT_EQ(doc.GetFirstView(), nullptr);
}

} // namespace

namespace {

TEST_F(DocumentTest, TheDocumentManagerWalksTheDocumentsOfEveryTemplate) {
    CVNDocManager manager;
    // No template: a new document is not made, and there is nothing to walk.
    manager.OnFileNew();
    EXPECT_EQ(manager.GetFirstDocument(), nullptr);

    // The templates come from the heap and are never deleted here, because the manager takes them
    // over, as in MFC.
    auto* first = new CMultiDocTemplate(kPlanType, nullptr, nullptr, nullptr);
    // Stands between two templates with documents, so a walk that ended at the first empty
    // template would miss c.
    auto* empty = new CMultiDocTemplate(kPlanType, nullptr, nullptr, nullptr);
    auto* last = new CMultiDocTemplate(kPlanType, nullptr, nullptr, nullptr);
    for (CMultiDocTemplate* each : {first, empty, last})
        manager.AddDocTemplate(each);
    PlanDoc a;
    PlanDoc b;
    PlanDoc c;
    first->AddDocument(&a);
    first->AddDocument(&b);
    last->AddDocument(&c);
    std::vector<CDocument*> walked;
    for (CDocument* each = manager.GetFirstDocument(); each; each = manager.GetNextDocument())
        walked.push_back(each);
    EXPECT_EQ(walked, (std::vector<CDocument*>{&a, &b, &c}));
    // Asking again after the end still gives null and does not start the walk over.
    EXPECT_EQ(manager.GetNextDocument(), nullptr);
    // The documents are locals declared after the manager and are destroyed before it, so they
    // leave their templates first.
    first->RemoveDocument(&a);
    first->RemoveDocument(&b);
    last->RemoveDocument(&c);
}

} // namespace
