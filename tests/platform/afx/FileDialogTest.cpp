// The class library's file and colour dialogs: a file dialog with a child template whose
// overridables hear what the user does, File Open and Save As asking for names through the
// document manager, and the colour dialog.

#include "AfxFixture.h"
#include "NoteDocument.h"
#include "resources/FileDialogIds.h"
#include "resources/resource.h"

#include "platform/afx/ColorDialog.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Paths.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/controls/ControlTypes.h"
#include "tests/platform/base/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::afx::testing {
namespace {

using platform::testing::kAlt;

// A file dialog like an import dialog with a preview: the child's controls are its items,
// each selection and folder change is shown, a type change renames the typed name, and names
// beginning with '.' are refused.
class PreviewFileDialog : public CFileDialog {
public:
    // Filters come as pairs of label and pattern separated by '|', with a double '|' at the end.
    // The template flag and name are set here because they are read when the dialog opens.
    PreviewFileDialog()
        : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                      L"Notes (*.note)|*.note|Texts (*.txt)|*.txt||") {
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILE_PREVIEW);
    }

    std::vector<std::wstring> events;
    std::wstring parentCaption;
    int refused = 0;

    // This object's window is the child made from the template, so the dialog the user sees, with
    // its caption, is the parent. CheckDlgButton sends no click, which is why "show clicked" is
    // logged only for the real click later.
    BOOL OnInitDialog() override {
        CFileDialog::OnInitDialog();
        CheckDlgButton(IDC_FILE_SHOW_PREVIEW, BST_CHECKED);
        CString caption;
        GetParent()->GetWindowText(caption);
        parentCaption = caption.GetString();
        events.emplace_back(L"init");
        return TRUE;
    }

protected:
    void OnInitDone() override { events.emplace_back(L"done"); }
    // Asked while the dialog is open, GetPathName and GetFileName answer for the current
    // selection, not for a final result.
    void OnFileNameChange() override {
        SetDlgItemText(IDC_FILE_PREVIEW, GetPathName());
        events.emplace_back(L"selected " + std::wstring(GetFileName().GetString()));
    }
    void OnFolderChange() override { events.emplace_back(L"folder"); }
    // nFilterIndex counts from one, so the Texts filter is 2. SetControlText reaches the file name
    // field of the dialog itself, not a control of the child.
    void OnTypeChange() override {
        events.emplace_back(L"type " + std::to_wstring(m_ofn.nFilterIndex));
        SetControlText(edt1, L"renamed.txt");
    }
    // The return value reads backwards: TRUE refuses the name and keeps the dialog open, FALSE
    // accepts it. An empty name passes, as its Left(1) is empty and not a dot.
    BOOL OnFileNameOK() override {
        if (GetFileName().Left(1) == L".") {
            ++refused;
            return TRUE;
        }
        return FALSE;
    }
    void OnShowPreview() { events.emplace_back(L"show clicked"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PreviewFileDialog, CFileDialog)
ON_BN_CLICKED(IDC_FILE_SHOW_PREVIEW, &PreviewFileDialog::OnShowPreview)
END_MESSAGE_MAP()

class FileDialogTest : public AfxTest {
protected:
    FileDialogTest() {
        char program[] = "files";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        noteTemplate = new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(NoteDoc),
                                             RUNTIME_CLASS(NoteFrame), RUNTIME_CLASS(NoteView));
        app.AddDocTemplate(noteTemplate);
        root = WidePath(folder.Path().string());
    }
    // Documents are closed in the destructor's body, while the application and the temporary
    // folder still exist.
    ~FileDialogTest() override { app.CloseAllDocuments(TRUE); }

    std::wstring PathIn(const std::wstring& name) const { return root + L"/" + name; }
    void Touch(const std::string& name) const { std::ofstream(folder.Path() / name) << "x"; }
    // CB_GETLBTEXT is not told the size of the buffer, so an entry must be shorter than 128
    // characters. The buffer starts zeroed, so an index without an entry yields an empty string.
    std::wstring ItemText(const DialogDriver& d, int id, int index) const {
        wchar_t text[128] = {};
        ::SendMessageW(d.Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text));
        return text;
    }

    CWinApp app{L"Files"};
    CMultiDocTemplate* noteTemplate = nullptr;
    ::TempFolder folder;
    std::wstring root;
};

TEST_F(FileDialogTest, TheChildTemplatesOverridablesHearTheUser) {
    Touch("a.note");
    Touch("b.note");
    Touch(".hidden");
    PreviewFileDialog dialog;
    // Only the pointer is stored, so root must stay unchanged and alive until DoModal has
    // returned.
    dialog.m_ofn.lpstrInitialDir = root.c_str();
    std::wstring previewText;
    std::wstring nameAfterTypeChange;
    scripts.OnDialog(L"Open", [&](DialogDriver& d) {
        // Through the list to the second file, then the child's check box is clicked.
        harness.Key(VK_TAB, kShift);
        // The first Down selects a.note and the second b.note, which is why the log holds two
        // selections.
        harness.Key(VK_DOWN);
        harness.Key(VK_DOWN);
        // Lets the notifications reach OnFileNameChange before the preview is read.
        d.Deliver();
        previewText = harness.Text(harness.FindById(d.Dialog(), IDC_FILE_PREVIEW));
        ::SendMessageW(harness.FindById(d.Dialog(), IDC_FILE_SHOW_PREVIEW), BM_CLICK, 0, 0);
        // Another type renames the typed name; back to the notes, a hidden name is refused.
        ::SetFocus(d.Item(cmb1));
        // Moves from the first type to the second. OnTypeChange logs "type 2" and renames, which
        // shows in the name field only once the messages are delivered.
        harness.Key(VK_DOWN);
        d.Deliver();
        nameAfterTypeChange = d.Text(edt1);
        // Back to type 1, which renames the field again. Alt+N then returns to the field, where
        // the typed name replaces what stands there.
        harness.Key(VK_UP);
        harness.Key('N', kAlt);
        harness.TypeText(L".hidden");
        harness.Key(VK_RETURN);
        // The refused name left the dialog open, so the same field can be filled once more, this
        // time with a name that is accepted.
        harness.Key('N', kAlt);
        harness.TypeText(L"b.note");
        harness.Key(VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.parentCaption, L"Open");
    EXPECT_EQ(previewText, PathIn(L"b.note"));
    EXPECT_EQ(nameAfterTypeChange, L"renamed.txt");
    EXPECT_EQ(dialog.refused, 1);
    // Typing names logs no selection; only moving through the list does. The folder is reported
    // once, for the folder the dialog opens in, after both initialisation steps.
    EXPECT_EQ(dialog.events, (std::vector<std::wstring>{L"init", L"done", L"folder",
                                                        L"selected a.note", L"selected b.note",
                                                        L"show clicked", L"type 2", L"type 1"}));
    // The window is gone by now, so these answers come from the stored result. The extension is
    // given without its dot, the title without the extension.
    EXPECT_EQ(dialog.GetPathName(), PathIn(L"b.note").c_str());
    EXPECT_EQ(dialog.GetFileName(), L"b.note");
    EXPECT_EQ(dialog.GetFileExt(), L"note");
    EXPECT_EQ(dialog.GetFileTitle(), L"b");
}

TEST_F(FileDialogTest, ASelectionOfSeveralFilesIsWalkedPathByPath) {
    Touch("a.note");
    Touch("b.note");
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                       L"Notes (*.note)|*.note||");
    dialog.m_ofn.lpstrInitialDir = root.c_str();
    scripts.OnDialog(L"Open", [&](DialogDriver&) {
        // Several names are typed in quotes with blanks between them, and come back as full paths
        // in the same order.
        harness.TypeText(L"\"a.note\" \"b.note\"");
        harness.Key(VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::wstring> paths;
    // GetNextPathName moves pos forward and sets it to null after the last file, which ends the
    // loop.
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        paths.emplace_back(dialog.GetNextPathName(pos).GetString());
    EXPECT_EQ(paths, (std::vector<std::wstring>{PathIn(L"a.note"), PathIn(L"b.note")}));

    // With a single file the result holds one full path instead of a folder followed by names. The
    // walk must still yield that path and then stop.
    CFileDialog single(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, L"Notes (*.note)|*.note||");
    single.m_ofn.lpstrInitialDir = root.c_str();
    scripts.OnDialog(L"Open", [&](DialogDriver&) {
        harness.TypeText(L"a.note");
        harness.Key(VK_RETURN);
    });
    ASSERT_EQ(single.DoModal(), IDOK);
    POSITION pos = single.GetStartPosition();
    EXPECT_EQ(single.GetNextPathName(pos), PathIn(L"a.note").c_str());
    EXPECT_EQ(pos, nullptr);
}

TEST_F(FileDialogTest, FileOpenAsksForANameOfTheDocumentTypes) {
    NoteDoc* written = dynamic_cast<NoteDoc*>(noteTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(written, nullptr);
    written->m_text = L"saved plan";
    ASSERT_TRUE(written->DoSave(PathIn(L"plan.note").c_str()));
    // Closed again so that the one document counted at the end must have come from File Open.
    written->OnCloseDocument();
    RunPending();

    std::vector<std::wstring> types;
    scripts.OnDialog(L"Open", [&](DialogDriver& d) {
        for (int i = 0; i < 2; ++i)
            types.push_back(ItemText(d, cmb1, i));
        // The template's extension is the default.
        harness.TypeText(PathIn(L"plan"));
        // The typed path ends in "plan", but only plan.note exists, so the dialog finds the file
        // only by adding the template's extension.
        harness.Key(VK_RETURN);
    });
    app.m_pDocManager->OnFileOpen();
    RunPending();
    EXPECT_EQ(types, (std::vector<std::wstring>{L"Note Files (*.note)", L"All Files (*.*)"}));
    ASSERT_EQ(app.GetOpenDocumentCount(), 1);
    // GetNextDoc returns the document at pos and moves pos on. With one document open, the first
    // is the one just loaded.
    POSITION pos = noteTemplate->GetFirstDocPosition();
    auto* opened = dynamic_cast<NoteDoc*>(noteTemplate->GetNextDoc(pos));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->m_text, L"saved plan");
    EXPECT_EQ(opened->GetPathName(), PathIn(L"plan.note").c_str());
}

TEST_F(FileDialogTest, SaveAsProposesTheTitleAndAddsTheTemplatesExtension) {
    NoteDoc* doc = dynamic_cast<NoteDoc*>(noteTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    doc->m_text = L"week";
    std::wstring proposed;
    scripts.OnDialog(L"Save As", [&](DialogDriver& d) {
        proposed = d.Text(edt1);
        // A full path keeps the file in the temporary folder, whatever folder the dialog shows. It
        // has no extension, so ".note" must be added.
        d.SetText(edt1, PathIn(L"week"));
        harness.Key(VK_RETURN);
    });
    // A null path makes DoSave ask for a name. It proposes the title Note1 with the template's
    // extension, "Note1.note".
    ASSERT_TRUE(doc->DoSave(nullptr));
    EXPECT_EQ(proposed, L"Note1.note");
    EXPECT_EQ(doc->GetPathName(), PathIn(L"week.note").c_str());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "week.note"));

    // Cancelled, nothing is saved.
    scripts.OnDialog(L"Save a Copy As", [&](DialogDriver&) { harness.Key(VK_ESCAPE); });
    // FALSE asks for a copy that leaves the document's own path alone, hence the other caption. A
    // cancelled dialog makes DoSave answer FALSE.
    EXPECT_FALSE(doc->DoSave(nullptr, FALSE));
}

TEST_F(FileDialogTest, TheColorDialogAnswersTheChosenColor) {
    CColorDialog dialog(RGB(0, 128, 255), CC_FULLOPEN | CC_ANYCOLOR);
    std::wstring red;
    scripts.OnDialog(L"Color", [&](DialogDriver& d) {
        red = d.Text(COLOR_RED);
        // Alt+G goes to the green field, where 64 replaces 128. Red and blue are left alone, so
        // the result is RGB(0, 64, 255).
        harness.Key('G', kAlt);
        harness.TypeText(L"64");
        harness.Key(VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(red, L"0");
    EXPECT_EQ(dialog.GetColor(), RGB(0, 64, 255));

    // Black needs no initial colour; Cancel keeps what was given.
    CColorDialog black;
    EXPECT_EQ(black.m_cc.Flags & CC_RGBINIT, 0u);
    // A dialog points at the class's saved custom colours instead of an array of its own, so they
    // are there for the next dialog as well.
    EXPECT_EQ(black.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
    scripts.OnDialog(L"Color", [&](DialogDriver&) { harness.Key(VK_ESCAPE); });
    EXPECT_EQ(black.DoModal(), IDCANCEL);
    EXPECT_EQ(black.GetColor(), RGB(0, 0, 0));
}

} // namespace
} // namespace platform::afx::testing
