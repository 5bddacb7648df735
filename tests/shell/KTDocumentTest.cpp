/*
 * Drives a workspace document the way the program does, through edit commands sent to the main
 * window and through the open, save and close calls. The fixture builds a workspace with two
 * tasks, A and B. A test sets the Gantt view's selection, sends a command and then looks at the
 * task tree, the clipboard, the undo version or the calls the view recorded. Message boxes are
 * answered from a script, so the answer must be queued before the call that raises the box.
 */
#include "tests/shell/ShellFixture.h"

#include "app/KTCopyPaste.h"
#include "app/shell/KTAppDocTemplate.h"
#include "app/shell/KTProjectDocFrame.h"
#include "app/shell/KTShellAccess.h"
#include "app/shell/KTStringResDecoder.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/GlobalMemory.h"
#include "platform/shell/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace {

class DocumentTest : public ShellTest {
protected:
    void SetUp() override {
        document = NewWorkspace();
        ASSERT_NE(document, nullptr);
        gantt = ActiveGantt();
        // The view is given its project by hand; the tests reach the task tree through this
        // pointer.
        gantt->project = FirstProject(*document);
        // Both tasks are added under one update, which ends with SetUp, before the test body
        // starts.
        CKTUpdateGuard update(*document->GetKernel());
        a = AddTask(Root(gantt->project), L"A");
        b = AddTask(Root(gantt->project), L"B");
    }
    int TaskCount() const { return Root(gantt->project)->GetChildCount(); }
    // Returns nothing both when the clipboard cannot be opened and when it lacks the format. The
    // handle still belongs to the clipboard, so it is locked, copied and unlocked but not freed.
    // The length is that of the memory block.
    std::vector<BYTE> ClipboardBytes(UINT format) {
        std::vector<BYTE> bytes;
        if (!OpenClipboard(nullptr))
            return bytes;
        if (HANDLE data = GetClipboardData(format)) {
            const auto* from = static_cast<const BYTE*>(GlobalLock(data));
            bytes.assign(from, from + GlobalSize(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return bytes;
    }
    // Opening with a real window matters: EmptyClipboard makes that window the owner, and Win32
    // refuses SetClipboardData after an open with a null window. Once set, the block belongs to
    // the clipboard and must not be freed here. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void PutOnClipboard(UINT format, const std::vector<BYTE>& bytes) {
        ASSERT_TRUE(OpenClipboard(app.m_pMainWnd->m_hWnd));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        SetClipboardData(format, block);
        CloseClipboard();
    }
    // SendMessage returns once the command is handled; RunPending then works off what it left in
    // the queue, so a test can check the outcome at once.
    void Command(UINT id) {
        app.m_pMainWnd->SendMessage(WM_COMMAND, id);
        RunPending();
    }

public:
    CKTDocument* document = nullptr;
    CKTGanttView* gantt = nullptr;
    IKTTreeItem* a = nullptr;
    IKTTreeItem* b = nullptr;
};

TEST_F(DocumentTest, CopiedTasksAreTheWorkspacesOwnDataAndPasteBeforeTheSelection) {
    const UINT tasks = CKTCopyPaste::GetClipboardFormat(kpkTasks);
    EXPECT_FALSE(Enabled(ID_EDIT_COPY)) << "nothing selected";
    gantt->selected = {b};
    ASSERT_TRUE(Enabled(ID_EDIT_COPY));
    Command(ID_EDIT_COPY);
    const std::vector<BYTE> bytes = ClipboardBytes(tasks);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4),
              (std::vector<BYTE>{0x63, 0x85, 0x89, 0x37}));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    // The pasted task goes into the selected row's place.
    gantt->selected = {a};
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(TaskCount(), 3);
    // B was copied and A selected, so the order is now B, A, B. Pasting after the selection would
    // leave A at index 0.
    EXPECT_EQ(Root(gantt->project)->GetChild(0)->GetObject()->GetName(), L"B");
    // The resource sheet has nothing to paste from tasks.
    auto* sheet = Open<CKTResourceView>(*document, L"CKTResourceView");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    EXPECT_TRUE(Enabled(ID_EDIT_SELECT_ALL));
}

TEST_F(DocumentTest, CutDeletesOnlyWhatReachedTheClipboard) {
    gantt->selected = {a};
    // Another window holds the clipboard open.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The first cut cannot open the clipboard and must therefore keep the task. The second, with
    // the same selection, succeeds; the single recorded call proves that the first one asked for
    // no deletion.
    Command(ID_EDIT_CUT);
    CloseClipboard();
    EXPECT_TRUE(gantt->calls.empty());
    Command(ID_EDIT_CUT);
    EXPECT_EQ(gantt->calls, std::vector<std::string>{"DeleteSelection"});
}

TEST_F(DocumentTest, WhileACellIsEditedTheEditCommandsGoToItsText) {
    gantt->editing = true;
    // No row is selected yet, so copy can be enabled only because a cell is being edited.
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE)) << "whatever the clipboard holds";
    // With a row selected as well, a cut that ignored the editing state would delete the task.
    gantt->selected = {a};
    Command(ID_EDIT_CUT);
    EXPECT_TRUE(gantt->calls.empty()) << "the task stays";
    EXPECT_EQ(TaskCount(), 2);
}

TEST_F(DocumentTest, DamagedClipboardDataPastesNothing) {
    const UINT tasks = CKTCopyPaste::GetClipboardFormat(kpkTasks);
    gantt->selected = {a};
    Command(ID_EDIT_COPY);
    const std::vector<BYTE> good = ClipboardBytes(tasks);
    // More than 16 bytes keeps index 12 in range and leaves at least 8 bytes in the truncated
    // copy, so that copy still starts with the right magic and fails for its length.
    ASSERT_GT(good.size(), 16u);
    std::vector<BYTE> badMagic = good;
    badMagic[0] ^= 0xFF;
    std::vector<BYTE> unknownItem = good;
    // The first item's id follows the magic, the version and the item count.
    unknownItem[12] = 0x7F;
    const std::vector<BYTE> truncated(good.begin(), good.begin() + good.size() / 2);
    CSUUndoManager* undo = document->GetUndoManager();
    // Taken after the copy, so a difference later can only come from a paste. An unchanged version
    // means the refused data left no undo step behind.
    const int version = undo->GetCurrentVersion();
    for (const auto& [name, bytes] :
         {std::pair{"bad magic", badMagic}, std::pair{"unknown item", unknownItem},
          std::pair{"truncated", truncated}}) {
        PutOnClipboard(tasks, bytes);
        Command(ID_EDIT_PASTE);
        EXPECT_EQ(TaskCount(), 2) << name;
        EXPECT_EQ(undo->GetCurrentVersion(), version) << name;
    }
}

// The file's name without its extension; a workspace never saved keeps its whole title, dots
// and all.
TEST_F(DocumentTest, TheFrameCaptionIsTheTitleWithoutExtensionAndTheViewsTitle) {
    document->SetTitle(L"Release 2.0");
    auto* sheet = Open<CKTResourceView>(*document, L"CKTResourceView");
    ASSERT_NE(sheet, nullptr);
    auto* frame = dynamic_cast<CKTProjectDocFrame*>(sheet->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    // Each call refreshes the title before reading it, so it shows the document's name as it is at
    // that moment.
    const auto caption = [frame] {
        frame->UpdateTitle();
        CString text;
        frame->GetWindowText(text);
        return std::wstring(text.GetString());
    };
    EXPECT_EQ(caption(), L"Release 2.0 - Resources");
    // Only the last extension goes: "Plan.v2.pmk" gives "Plan.v2", and the dot in the folder name
    // plays no part. FALSE keeps the path out of the recent files.
    document->SetPathName(L"/home/u/Plans.2027/Plan.v2.pmk", FALSE);
    EXPECT_EQ(caption(), L"Plan.v2 - Resources");
}

TEST_F(DocumentTest, MarkedViewsCloseTogetherAndTheDocumentKeepsAWindow) {
    IKTProject* project = gantt->project;
    document->MarkViewForClosing(gantt);
    document->CloseMarkedViews();
    RunPending();
    EXPECT_TRUE(document->GetViewsToClose().empty());
    EXPECT_EQ(document->FindGanttView(project), nullptr);
    // The only view closed: a projects view keeps the workspace open.
    ASSERT_NE(document->FindProjectView(), nullptr);
    EXPECT_EQ(GetActiveKTDocument(), document);
    // A marked view that closes by itself leaves the set.
    auto* sheet = Open<CKTResourceView>(*document, L"CKTResourceView");
    document->MarkViewForClosing(sheet);
    // The frame is closed directly, not through CloseMarkedViews. If the view stayed in the set,
    // the next CloseMarkedViews would work on a window that is gone.
    sheet->GetParentFrame()->SendMessage(WM_CLOSE);
    RunPending();
    EXPECT_TRUE(document->GetViewsToClose().empty());
    document->CloseMarkedViews();
    RunPending();
    EXPECT_NE(document->FindProjectView(), nullptr);
}

TEST_F(DocumentTest, SavedWorkspacesOpenAgainAndAModifiedOneAsksBeforeReopening) {
    const CString path((Folder() / "Plan.pmk").wstring().c_str());
    ASSERT_TRUE(document->OnSaveDocument(path));
    // OnSaveDocument is called directly here, so the path is set by hand; OpenDocumentFile then
    // recognizes the document as already open.
    document->SetPathName(path, FALSE);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(app.OpenDocumentFile(path), document) << "already open";
    // Letter case makes another file.
    scripts.AnswerMessageBoxes({IDOK});
    // "plan.pmk" was never written, so a path comparison that ignored case would wrongly return
    // the open document instead of null.
    EXPECT_EQ(app.OpenDocumentFile(CString((Folder() / "plan.pmk").wstring().c_str())), nullptr);

    document->SetModifiedFlag(TRUE);
    scripts.AnswerMessageBoxes({IDNO});
    EXPECT_EQ(app.OpenDocumentFile(path), document) << "No keeps the changes";
    EXPECT_TRUE(document->IsModified());
    const auto& asked = scripts.MessageBoxes();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().text,
              L"The document 'Plan.pmk' is now open. Do you want to reopen it without saving?");

    // Yes drops the changes and reads the file again. The checks use the returned pointer, and the
    // two children are the tasks A and B from the saved file.
    scripts.AnswerMessageBoxes({IDYES});
    CDocument* reopened = app.OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->IsModified());
    RunPending();
    EXPECT_EQ(GetActiveKTDocument(), reopened);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO)) << "the history starts after the open";
    EXPECT_EQ(Root(FirstProject(*dynamic_cast<CKTDocument*>(reopened)))->GetChildCount(), 2);
}

TEST_F(DocumentTest, WhatCannotBeReadSaysSoAndOpensNothing) {
    const std::filesystem::path folder = Folder();
    std::ofstream(folder / "damaged.pmk") << "not a workspace";
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    std::ofstream(folder / "picture.pmk", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof(png));
    std::filesystem::create_directory(folder / "folder.pmk");
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here.
    // The program has to refuse it without waiting, or the test hangs.
    ASSERT_EQ(mkfifo((folder / "pipe.pmk").c_str(), 0600), 0);
    for (const char* name :
         {"missing.pmk", "damaged.pmk", "picture.pmk", "folder.pmk", "pipe.pmk"}) {
        scripts.AnswerMessageBoxes({IDOK});
        // The count is taken before the open so that exactly one message per file can be required,
        // not two and not none.
        const std::size_t before = scripts.MessageBoxes().size();
        EXPECT_EQ(app.OpenDocumentFile(CString((folder / name).wstring().c_str())), nullptr)
            << name;
        ASSERT_EQ(scripts.MessageBoxes().size(), before + 1) << name;
        EXPECT_EQ(scripts.MessageBoxes().back().text, L"Error while try reading file") << name;
    }
    EXPECT_EQ(GetActiveKTDocument(), document);
}

// The window made for the file has no caption while its document is read; the message that
// says it cannot be read must not leave empty brackets in the program's caption.
TEST_F(DocumentTest, WhileAFileThatCannotBeReadIsReportedTheCaptionIsTheProgramsTitle) {
    std::ofstream(Folder() / "damaged.pmk") << "not a workspace";
    std::wstring caption;
    // The hook runs while OpenDocumentFile is still waiting in the message box, the only time the
    // half-made window exists. It must press OK itself, or the call would not return.
    harness.WhenWindowOpens(platform::testing::ModalScripts::IsMessageBox, [&](HWND box) {
        caption = harness.Text(app.m_pMainWnd->GetSafeHwnd());
        platform::testing::DialogDriver(box).Press(IDOK);
    });
    EXPECT_EQ(app.OpenDocumentFile(CString((Folder() / "damaged.pmk").wstring().c_str())), nullptr);
    EXPECT_EQ(caption, L"Pellmark");
    RunPending();
    EXPECT_EQ(GetActiveKTDocument(), document);
}

TEST_F(DocumentTest, AForeignFormatWithoutItsConverterCannotBeSaved) {
    // The upper-case "XML" shows that letter case does not let an extension through. Both names
    // are 8 characters long, which the expected message relies on.
    for (const char* name : {"plan.txt", "plan.XML"}) {
        scripts.AnswerMessageBoxes({IDOK});
        EXPECT_FALSE(document->OnSaveDocument(CString((Folder() / name).wstring().c_str())));
        ASSERT_FALSE(scripts.MessageBoxes().empty());
        EXPECT_EQ(scripts.MessageBoxes().back().text,
                  L"Cannot save the file '" + std::wstring(name, name + 8) + L"'");
        // A refused save must not leave an empty or partial file, and the document still counts as
        // modified afterwards.
        EXPECT_FALSE(std::filesystem::exists(Folder() / name));
    }
    EXPECT_TRUE(document->IsModified());
}

TEST_F(DocumentTest, TheReportsReadTheProgramsStringTable) {
    CKTStringResDecoder* decoder = document->GetStringResDecoder();
    // Asking twice gives the same decoder, so the document keeps one instead of making a new one
    // per call.
    EXPECT_EQ(decoder, document->GetStringResDecoder());
    EXPECT_EQ(decoder->GetString(104), L"Workspace Calendar");
    EXPECT_EQ(decoder->GetString(190), L"Gantt Chart");
    // An unknown id yields an empty string rather than an error.
    EXPECT_EQ(decoder->GetString(9999), L"");
}

} // namespace
