// The import and export dialogs' filters from the format list, the extension kept in step
// with the chosen type, and refused names.

#include "tests/platform/afx/AfxFixture.h"
#include "tests/platform/base/TempFolder.h"

#include "framework/ExportFileDialog.h"
#include "framework/ImportFileDialog.h"

#include "framework/RXFormatInfo.h"

#include "platform/afx/WinApp.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/gdi/Gdi.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::DialogDriver;

// Two fixtures test at two levels. The first calls the filter builders and FixExtension directly
// on a format list, with no window open, and compares the exact strings and one-based positions
// they return. The second runs real modal dialogs: a script registered before DoModal plays the
// user from inside that call, copies what it sees into locals captured by reference, and the
// expectations on those locals follow once DoModal has returned. Both build a new format list for
// each test.
class FileDialogFilterTest : public ::testing::Test {
protected:
    // This points to the head of a linked list; the other formats are reached from it through
    // GetNext.
    std::unique_ptr<CRXFormatInfo> formats = CRXFormatInfo::BuildFormatList();
};

// Bit 0 of the mask asks for the combined entry, which then counts as position 1. With 0x929,
// "xml" is therefore entry 3 (combined, pmk, xml); with 0x928, "txt" is entry 3 because pmk comes
// first. Position 0 means that nothing is preselected.
TEST_F(FileDialogFilterTest, ImportFiltersListTheMaskedFormatsBehindTheCombinedEntry) {
    const CString all = L"All Supported Files|*.pmk; *.xml; *.txt; *.rxd|";
    const CString own = L"Pellmark Document (*.pmk)|*.pmk|MSProject XML (*.xml)|*.xml|"
                        L"Idealog Outline (*.txt)|*.txt|Quillmap Project (*.rxd)|*.rxd|";
    struct Case {
        LONG mask;
        LONG defaultKind;
        const char* defaultExtension;
        CString text;
        int preselected;
    };
    const Case cases[] = {
        // The program's open dialog: nothing asked for, the combined entry first.
        {0x929, 0, nullptr, all + own, 1},
        {0x929, 0, "xml", all + own, 3},
        {0x929, CRXFormatInfo::kOutline, nullptr, all + own, 4},
        // Without the combined entry.
        {0x928, 0, "txt", own, 3},
        {0x928, 0, nullptr, own, 0},
        {0x200, 0, "rxx", L"Quillmap XML (*.rxx)|*.rxx|", 1},
        // Nothing matches: no filter and no combined entry.
        {0x1001, 0, nullptr, L"", 0},
    };
    for (const Case& c : cases) {
        const ImportFilter filter =
            BuildImportFilter(formats.get(), c.mask, c.defaultKind, c.defaultExtension);
        EXPECT_EQ(filter.text, c.text) << std::hex << c.mask;
        EXPECT_EQ(filter.preselected, c.preselected) << std::hex << c.mask;
    }
}

// The kinds 1, 2 and 4 serve as mask bits, so 7 selects all three nodes and 6 leaves out the title
// node. The two flags before an extension's last argument are for import and export: "old" is
// export only and "pl2" import only, which is why each appears in just one of the two texts.
TEST_F(FileDialogFilterTest, TheCombinedEntryTakesItsTitleAndLeavesOutKindTwo) {
    auto* second = new CRXFormatInfo(2, 0, 0, L"Archive",
                                     new CRXExtensionInfo(2, "zip", 0, 1, 1, nullptr), nullptr);
    auto* first = new CRXFormatInfo(
        4, 0, 0, L"Plans",
        new CRXExtensionInfo(
            4, "pln", 0, 1, 1,
            new CRXExtensionInfo(4, "old", 0, 0, 1,
                                 new CRXExtensionInfo(4, "pl2", 0, 1, 0, nullptr))),
        second);
    const std::unique_ptr<CRXFormatInfo> list(
        new CRXFormatInfo(1, 0, 0, L"Everything", nullptr, first));
    // The zip extension is missing from the combined pattern but keeps its own entry, third after
    // the combined one and Plans, and can still be preselected.
    const ImportFilter import = BuildImportFilter(list.get(), 7, 0, "zip");
    EXPECT_EQ(import.text, L"Everything|*.pln; *.pl2|Plans (*.pln, *.pl2)|*.pln; *.pl2|"
                           L"Archive (*.zip)|*.zip|");
    EXPECT_EQ(import.preselected, 3);
    // Exporting offers only the extensions meant for it.
    const ExportFilter exported = BuildExportFilter(list.get(), 6, nullptr, 0);
    // An export text ends in a double bar, while the import text above ends in a single one.
    EXPECT_EQ(exported.text, L"Plans (*.pln, *.old)|*.pln; *.old|Archive (*.zip)|*.zip||");
    EXPECT_EQ(exported.chosen, first);
    EXPECT_EQ(exported.preselected, 1);
}

// The preferred kind and the default extension compete for one choice. With "pmk" and kOutline
// given together, pmk matches at entry 1 and the outline at entry 3, and the outline is chosen.
TEST_F(FileDialogFilterTest, ExportChoosesTheDefaultExtensionElseAPreferredKind) {
    struct Case {
        const char* defaultExtension;
        LONG preferred;
        LONG chosen;
        int preselected;
    };
    const Case cases[] = {
        {nullptr, 0, CRXFormatInfo::kNative, 1},
        {"txt", 0, CRXFormatInfo::kOutline, 3},
        {nullptr, CRXFormatInfo::kMSProjectXml, CRXFormatInfo::kMSProjectXml, 2},
        // A preferred kind later in the list replaces the default extension's choice.
        {"pmk", CRXFormatInfo::kOutline, CRXFormatInfo::kOutline, 3},
    };
    for (const Case& c : cases) {
        const ExportFilter filter = BuildExportFilter(formats.get(), CRXFormatInfo::kSaveAsMask,
                                                      c.defaultExtension, c.preferred);
        EXPECT_EQ(filter.text, L"Pellmark Document (*.pmk)|*.pmk|MSProject XML (*.xml)|*.xml|"
                               L"Idealog Outline (*.txt)|*.txt||");
        ASSERT_NE(filter.chosen, nullptr);
        EXPECT_EQ(filter.chosen->GetId(), c.chosen);
        EXPECT_EQ(filter.preselected, c.preselected);
        EXPECT_EQ(filter.listed.size(), 3u);
    }
}

// The comparison ignores case, so "plan.XML" stays as typed. With replace set, a foreign extension
// is exchanged; without it, the right one is appended, as in "plan.txt.xml". The return value
// tells whether the name was altered.
TEST_F(FileDialogFilterTest, FixExtensionKeepsTheFormatsOwnExtension) {
    const CRXFormatInfo* xml = formats->GetNext();
    ASSERT_EQ(xml->GetId(), CRXFormatInfo::kMSProjectXml);
    struct Case {
        const wchar_t* name;
        bool replace;
        const wchar_t* result;
        bool changed;
    };
    const Case cases[] = {
        {L"plan.XML", true, L"plan.XML", false},
        {L"plan.txt", true, L"plan.xml", true},
        {L"plan.txt", false, L"plan.txt.xml", true},
        {L"plan", true, L"plan.xml", true},
    };
    for (const Case& c : cases) {
        CString name = c.name;
        EXPECT_EQ(FixExtension(xml, name, c.replace), c.changed) << c.name;
        EXPECT_EQ(name, c.result) << c.name;
    }
    // The result is cut to 259 characters, the longest path that fits MAX_PATH with its
    // terminator. The stem gives way, not the extension: 255 letters remain, followed by the four
    // characters of ".xml".
    CString longName(std::wstring(300, L'a').c_str());
    EXPECT_TRUE(FixExtension(xml, longName, true));
    EXPECT_EQ(longName.GetLength(), 259);
    EXPECT_EQ(longName.Right(4), L".xml");
    CString unchanged = L"plan";
    EXPECT_FALSE(FixExtension(nullptr, unchanged, true));
    EXPECT_EQ(unchanged, L"plan");
}

class FileDialogsTest : public AfxTest {
protected:
    // Members are constructed before this body runs, so the application object already exists when
    // AfxWinInit is called and the folder exists when its path is read.
    FileDialogsTest() {
        char program[] = "export";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        root = folder.Path().wstring();
    }
    // CB_GETLBTEXT carries no buffer size, so an entry must fit 127 characters and a terminator.
    // The zeroed buffer yields an empty string when the index has no entry.
    std::wstring ComboText(const DialogDriver& d, int index) const {
        wchar_t text[128] = {};
        ::SendMessageW(d.Item(cmb1), CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(text));
        return text;
    }

    CWinApp app{L"Export"};
    std::unique_ptr<CRXFormatInfo> formats = CRXFormatInfo::BuildFormatList();
    ::TempFolder folder;
    std::wstring root;
};

TEST_F(FileDialogsTest, TheNameFollowsTheTypeAndANameOfOnlyAnExtensionIsRefused) {
    // The proposed name carries the outline's extension while the preferred kind is native, so the
    // dialog has to correct it to plan.pmk before the user does anything.
    const std::wstring proposed = root + L"/plan.txt";
    CVNExportFileDialog dialog(formats.get(), CRXFormatInfo::kSaveAsMask, proposed.c_str(), nullptr,
                               CRXFormatInfo::kNative, L"Export");
    std::wstring initialName;
    std::wstring afterTypeChange;
    std::wstring firstType;
    // The answer is queued before the dialog runs, because the refusal box opens while the script
    // is still inside DoModal.
    scripts.AnswerMessageBoxes({IDOK});
    scripts.OnDialog(L"Export", [&](DialogDriver& d) {
        initialName = d.Text(edt1);
        firstType = ComboText(d, 0);
        ::SetFocus(d.Item(cmb1));
        harness.Key(VK_DOWN);
        d.Deliver();
        afterTypeChange = d.Text(edt1);
        // A name with nothing before the dot is refused and the dialog stays open, so the script
        // can go on to type a second name.
        d.SetText(edt1, L".x");
        harness.Key(VK_RETURN);
        d.Deliver();
        // This name has no extension; it gets .xml from the type chosen earlier with the arrow
        // key.
        d.SetText(edt1, root + L"/week");
        harness.Key(VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(firstType, L"Pellmark Document (*.pmk)");
    EXPECT_EQ(initialName, L"plan.pmk");
    EXPECT_EQ(afterTypeChange, L"plan.xml");
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Invalid filename!");
    EXPECT_EQ(dialog.GetChosenFormat()->GetId(), CRXFormatInfo::kMSProjectXml);
    EXPECT_EQ(dialog.GetPathName(), (root + L"/week.xml").c_str());
}

// The preview callback is a plain function without a context argument, so the paths it receives
// are collected in a global, which the test clears before use.
std::vector<std::wstring> g_previewed;

HBITMAP Picture(const wchar_t* path) {
    g_previewed.emplace_back(path);
    return ::CreateBitmap(40, 30, 1, 32, nullptr);
}

TEST_F(FileDialogsTest, TheImportPreviewShowsThePictureOfTheSelectedFileWhileChecked) {
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the dialog lists the folder.
    std::ofstream(folder.Path() / "a.pmk") << "x";
    g_previewed.clear();
    CVNImportFileDialog dialog(formats.get(), CRXFormatInfo::kOpenMask, 0, nullptr, true, L"Open",
                               false);
    // The structure keeps just the pointer; root is a fixture member and outlives the dialog.
    dialog.m_ofn.lpstrInitialDir = root.c_str();
    dialog.SetPreviewCallback(&Picture);
    bool pictureShown = false;
    // Both flags start with the value that fails, so a script that never ran could not pass the
    // test.
    bool pictureAfterUncheck = true;
    std::wstring paneText;
    scripts.OnDialog(L"Open", [&](DialogDriver& d) {
        paneText = harness.Text(harness.FindById(d.Dialog(), CVNImportFileDialog::kPreviewId));
        harness.Key(VK_TAB, platform::testing::kShift);
        harness.Key(VK_DOWN);
        d.Deliver();
        pictureShown = dialog.GetPreview().GetPreviewBitmap() != nullptr;
        ::SendMessageW(harness.FindById(d.Dialog(), CVNImportFileDialog::kShowPreviewId), BM_CLICK,
                       0, 0);
        // SendMessage returns after the click has been handled, so the bitmap can be checked
        // without another Deliver.
        pictureAfterUncheck = dialog.GetPreview().GetPreviewBitmap() != nullptr;
        harness.Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(paneText, L"No preview available...");
    EXPECT_TRUE(pictureShown);
    EXPECT_FALSE(pictureAfterUncheck);
    ASSERT_FALSE(g_previewed.empty());
    EXPECT_EQ(g_previewed.back(), root + L"/a.pmk");
}

} // namespace
