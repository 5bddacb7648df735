// The export option dialogs, worked as a user would on the headless desktop.

#include "app/KTDocumentCore.h"
#include "exchange/KTExportXMLDlg.h"
#include "exchange/OutlineExportOptions.h"
#include "exchange/resources/ExchangeResource.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "tests/platform/afx/AfxFixture.h"

#include <set>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::DialogDriver;

// Runs the XML and outline export dialogs modally and checks what their objects report afterwards.
// Each test first hands a script to OnDialog under the dialog's title, then calls DoModal; the
// script works the controls through the DialogDriver and ends the dialog with OK or Cancel. The
// script must be registered first, because DoModal does not return until the dialog closes.
// Expectations inside a script look at the live controls, those after DoModal at the values kept.
class ExportDialogs : public AfxTest {};

// What a click on a radio button does: it is checked, its partner cleared, and the dialog told.
void Choose(DialogDriver& d, int radio, int partner) {
    d.Check(radio, true);
    d.Check(partner, false);
    // Pressed last, so that a handler reading the buttons finds exactly one of the pair checked.
    d.Press(radio);
}

TEST_F(ExportDialogs, EqualProjectNamesKeepTheirOwnProjects) {
    CKTDocumentCore document;
    CKTKernel* kernel = document.GetKernel();
    IKTProject* first = kernel->GetProjectManager()->CreateProject();
    first->SetName(L"Same");
    IKTProject* second = kernel->GetProjectManager()->CreateProject();
    second->SetName(L"Same");
    kernel->GetProjectManager()->CreateProject()->SetName(L"Alpha");
    std::set<IKTProject*> chosen;
    // Alpha is created last yet expected at index 0, since the list goes by name; 1 and 2 are then
    // the two projects called Same.
    for (int index : {1, 2}) {
        CKTExportXMLDlg dialog(kernel, IDD_EXPORT_XML);
        dialog.SetOptions(CKTExportXMLDlg::kShowIncludeSubprojects);
        scripts.OnDialog(L"Export to XML", [&](DialogDriver& d) {
            EXPECT_TRUE(d.IsChecked(IDC_ALL_PROJECTS));
            EXPECT_FALSE(::IsWindowEnabled(d.Item(IDC_PROJECT_COMBO)));
            EXPECT_TRUE(::IsWindowVisible(d.Item(IDC_INCLUDE_SUBPROJECTS)));
            EXPECT_TRUE(d.IsChecked(IDC_INCLUDE_SUBPROJECTS));
            Choose(d, IDC_NAMED_PROJECT, IDC_ALL_PROJECTS);
            EXPECT_TRUE(::IsWindowEnabled(d.Item(IDC_PROJECT_COMBO)));
            ::SendMessageW(d.Item(IDC_PROJECT_COMBO), CB_SETCURSEL, index, 0);
            d.Check(IDC_INCLUDE_SUBPROJECTS, false);
            // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog gets no notice of the selection
            // before OK.
            d.Press(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // An ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(dialog.GetProject(), nullptr);
        EXPECT_EQ(dialog.GetProject()->GetName(), L"Same");
        EXPECT_FALSE(dialog.GetIncludeSubprojects());
        chosen.insert(dialog.GetProject());
    }
    // A dialog that looked its choice up by name would return one project twice, leaving a single
    // element in the set.
    EXPECT_EQ(chosen, (std::set<IKTProject*>{first, second}));
}

TEST_F(ExportDialogs, NoProjectOrCancelMeansAllProjects) {
    CKTDocumentCore document;
    {
        CKTExportXMLDlg dialog(document.GetKernel(), IDD_EXPORT_XML);
        scripts.OnDialog(L"Export to XML", [](DialogDriver& d) {
            // SetOptions was not called here, so the check box stays hidden.
            EXPECT_FALSE(::IsWindowVisible(d.Item(IDC_INCLUDE_SUBPROJECTS)));
            Choose(d, IDC_NAMED_PROJECT, IDC_ALL_PROJECTS);
            d.Press(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetProject(), nullptr);
    }
    // With a project to pick, a null result below can come only from the cancel, not from an empty
    // list.
    document.GetKernel()->GetProjectManager()->CreateProject()->SetName(L"Only");
    CKTExportXMLDlg dialog(document.GetKernel(), IDD_EXPORT_XML);
    scripts.OnDialog(L"Export to XML", [](DialogDriver& d) {
        Choose(d, IDC_NAMED_PROJECT, IDC_ALL_PROJECTS);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetProject(), nullptr);
    EXPECT_TRUE(dialog.GetIncludeSubprojects());
}

TEST_F(ExportDialogs, OutlineOptionsChangeOnlyOnOk) {
    OutlineExportOptions options;
    scripts.OnDialog(L"Export to Outline", [](DialogDriver& d) {
        EXPECT_TRUE(d.IsChecked(IDC_INDENT_TAB));
        EXPECT_TRUE(d.IsChecked(IDC_INCLUDE_SUBPROJECTS));
        Choose(d, IDC_INDENT_SPACE, IDC_INDENT_TAB);
        d.Check(IDC_INCLUDE_SUBPROJECTS, false);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(options.DoModal(), IDCANCEL);
    // The script had already switched both controls, so the old values show that Cancel copies
    // nothing back.
    EXPECT_EQ(options.m_indent, OutlineExportOptions::kTabulation);
    EXPECT_TRUE(options.m_includeSubprojects);
    // The same object is shown again, so this run starts from the values the cancelled one left.
    scripts.OnDialog(L"Export to Outline", [](DialogDriver& d) {
        Choose(d, IDC_INDENT_SPACE, IDC_INDENT_TAB);
        d.Check(IDC_INCLUDE_SUBPROJECTS, false);
        d.Press(IDOK);
    });
    EXPECT_EQ(options.DoModal(), IDOK);
    EXPECT_EQ(options.m_indent, OutlineExportOptions::kSpace);
    EXPECT_FALSE(options.m_includeSubprojects);
}

} // namespace
