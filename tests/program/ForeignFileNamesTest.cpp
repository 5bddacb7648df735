// A workspace named as people in other countries name their files, through every command that
// makes a file of it or reads one: Save As typed in the file dialog, the print output's
// proposed name and its PDF, the three exports, the imports (with the log beside the file),
// opening it again and the recent files. Each file is on disk as the name's bytes, nothing
// lands under any other name, and the program never leaves a command on the way.

#include "tests/platform/base/ForeignNames.h"
#include "tests/program/ConvertersFrameTest.h"

#include "app/shell/KTDocument.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTShellRes.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/RecentFileList.h"
#include "platform/base/Paths.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/testing/DialogDriver.h"

#include <filesystem>
#include <set>
#include <string>

namespace {

using platform::testing::DialogDriver;

class ForeignFileNamesTest : public ConvertersFrameTest {
protected:
    ForeignFileNamesTest() : ConvertersFrameTest("pellmark-foreign-names") {}
    // The command with its file dialog answered by typing the path.
    void WithPathTyped(UINT command, const wchar_t* dialog, const std::wstring& path) {
        scripts.OnDialog(dialog, [path](DialogDriver& d) {
            d.SetText(edt1, path);
            d.Press(IDOK);
        });
        app.m_pMainWnd->SendMessage(WM_COMMAND, command);
        RunPending();
    }
};

TEST_F(ForeignFileNamesTest, EveryFileOfAWorkspaceIsNamedAsTyped) {
    struct Export {
        UINT command;
        const wchar_t* dialog;
        const wchar_t* options;
        const char* extension;
    };
    const Export exports[] = {
        {ID_EXPORT_MSXML, L"Export to MSXML", L"Export to XML", ".xml"},
        {ID_EXPORT_DIAGRAM, L"Export to RXXML", L"Export to XML", ".rxx"},
        {ID_EXPORT_OUTLINE, L"Export to Idealog Outline", L"Export to Outline", ".txt"},
    };
    app.LoadStdProfileSettings(static_cast<UINT>(ForeignNames().size()));
    std::set<std::string> expected;
    for (const ForeignName& name : ForeignNames()) {
        SCOPED_TRACE(name.what);
        const std::string base = (folder / name.bytes).string();
        const std::wstring wide = platform::WidePath(base);
        app.OnFileNew();
        RunPending();
        CKTDocument* document = GetActiveKTDocument();
        ASSERT_NE(document, nullptr);

        WithPathTyped(ID_FILE_SAVE_AS, L"Save", wide + L".pmk");
        EXPECT_TRUE(std::filesystem::is_regular_file(base + ".pmk"));
        EXPECT_EQ(document->GetPathName(), CString(wide + L".pmk"));

        // Print to the file printer: the file dialog proposes the workspace's own name.
        std::wstring proposed;
        scripts.OnDialog(L"Print", [](DialogDriver& d) { d.Press(IDOK); });
        scripts.OnDialog(L"Save As", [&](DialogDriver& d) {
            proposed = d.Text(edt1);
            harness.Key(VK_RETURN);
        });
        GetActiveView()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        RunPending();
        EXPECT_EQ(proposed, platform::WidePath(name.bytes) + L".pdf");
        EXPECT_TRUE(std::filesystem::is_regular_file(base + ".pdf"));

        for (const Export& format : exports) {
            scripts.OnDialog(format.options, [](DialogDriver& d) { d.Press(IDOK); });
            WithPathTyped(format.command, format.dialog,
                          platform::WidePath(base + format.extension));
            EXPECT_TRUE(std::filesystem::is_regular_file(base + format.extension))
                << format.extension;
        }
        for (const char* imported : {".xml", ".txt"}) {
            CDocument* opened = app.OpenDocumentFile(platform::WidePath(base + imported).c_str());
            RunPending();
            EXPECT_NE(opened, nullptr) << imported;
        }
        app.m_pDocManager->CloseAllDocuments(TRUE);
        RunPending();
        CDocument* reopened = app.OpenDocumentFile((wide + L".pmk").c_str());
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetPathName(), CString(wide + L".pmk"));
        EXPECT_EQ(platform::NativePath((*app.m_pRecentFileList)[0].Str()), base + ".pmk");
        app.m_pDocManager->CloseAllDocuments(TRUE);
        RunPending();
        for (const char* extension : {".pmk", ".pdf", ".xml", ".rxx", ".txt"})
            expected.insert(name.bytes + extension);
    }
    EXPECT_TRUE(scripts.MessageBoxes().empty());
    // A log beside an import is named after its file; nothing else is there.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".xlog"))
            EXPECT_TRUE(expected.contains(file.substr(0, file.size() - 5) + ".xml")) << file;
        else
            found.insert(file);
    }
    EXPECT_EQ(found, expected);
}

} // namespace
