// The Tools page of the customise sheet over the demo frame with its real user-tools manager:
// tools made, renamed, moved and deleted through the list, their fields, the limit of the
// tools' range, and the sheet's hooks.

#include "CustomizeSheetFixture.h"
#include "QueuedInput.h"

#include "platform/afx/Edit.h"
#include "platform/afx/WinApp.h"
#include "platform/testing/ModalScripts.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMUserTool.h"
#include "toolkit/bars/RXKMUserToolsManager.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMEditListBox.h"
#include "toolkit/customize/RXKMToolsPage.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A sheet that records its Tools hooks and may refuse the tools.
class RecordingSheet : public CRXKMToolbarCustomize {
public:
    using CRXKMToolbarCustomize::CRXKMToolbarCustomize;
    std::vector<std::wstring> calls;
    BOOL valid = TRUE;

    void OnToolsPageInit() override { calls.push_back(L"init"); }
    void OnToolSelectionChanging(CRXKMUserTool* pTool) override {
        calls.push_back(L"changing " + Label(pTool));
    }
    void OnToolSelectionChanged(CRXKMUserTool* pTool) override {
        calls.push_back(L"changed " + Label(pTool));
    }
    BOOL ValidateUserTools(const CObList& tools) override {
        calls.push_back(L"validate " + std::to_wstring(tools.GetCount()));
        return valid;
    }

private:
    static std::wstring Label(const CRXKMUserTool* tool) {
        return tool == nullptr ? L"-" : tool->m_strLabel.Str();
    }
};

class ToolsPageTest : public CustomizeSheetFixture {
protected:
    void SetUp() override {
        // The workspace keeps its state under the application's registry key.
        m_app.SetRegistryKey(L"Pellmark");
        m_workspace = std::make_unique<CRXKMWorkspace>();
        CDemoFrame::EnablePeripheryManagers(*m_workspace);
        CustomizeSheetFixture::SetUp();
        m_tools = RXKMGetUserToolsManager();
        ASSERT_NE(m_tools, nullptr);
    }
    void TearDown() override {
        CustomizeSheetFixture::TearDown();
        m_workspace.reset();
    }
    void OpenTools() {
        m_sheet = new RecordingSheet(m_frame, TRUE, 0x1F);
        ASSERT_TRUE(m_sheet->Create());
        m_harness.Pump();
        m_page = ShowPage(m_sheet, L"Tools");
        ASSERT_NE(m_page, nullptr);
        m_list = static_cast<CRXKMEditListBox*>(
            CWnd::FromHandlePermanent(m_page->GetDlgItem(IDC_RXKBARRES_TOOLS_LIST)->m_hWnd));
        ASSERT_NE(m_list, nullptr);
    }

    void Run() { DeliverQueued(m_harness); }
    CWnd* Item(UINT id) { return m_page->GetDlgItem(static_cast<int>(id)); }
    std::wstring Text(UINT id) {
        CString text;
        Item(id)->GetWindowText(text);
        return text.Str();
    }
    // Insert in the list, the name typed, Return.
    void NewTool(const wchar_t* name) {
        m_list->GetListWindow()->SetFocus();
        m_harness.Key(VK_INSERT);
        Run();
        m_harness.TypeText(name);
        m_harness.Key(VK_RETURN);
        Run();
    }
    void TypeInto(UINT id, const wchar_t* text) {
        Item(id)->SetFocus();
        m_harness.TypeText(text);
        Run();
    }
    std::vector<std::wstring> Labels() {
        std::vector<std::wstring> labels;
        const CObList& tools = m_tools->GetUserTools();
        for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
            labels.push_back(static_cast<CRXKMUserTool*>(tools.GetNext(pos))->m_strLabel.Str());
        }
        return labels;
    }
    CRXKMUserTool* Tool(int index) {
        return static_cast<CRXKMUserTool*>(
            m_tools->GetUserTools().GetAt(m_tools->GetUserTools().FindIndex(index)));
    }

    CWinApp m_app{L"Demo"};
    std::unique_ptr<CRXKMWorkspace> m_workspace;
    CRXKMUserToolsManager* m_tools = nullptr;
    RecordingSheet* m_sheet = nullptr;
    CPropertyPage* m_page = nullptr;
    CRXKMEditListBox* m_list = nullptr;
};

// A named new item becomes a tool of the manager; the fields write the selected tool, and
// selecting another tool shows its own fields without writing the previous ones into it.
// Moves and Delete do the same to the manager's tools.
TEST_F(ToolsPageTest, ItemsAreTheManagersToolsAndTheFieldsTheSelectedOnes) {
    OpenTools();
    EXPECT_FALSE(Item(IDC_RXKBARRES_TOOLS_COMMAND)->IsWindowEnabled()) << "no tool selected";

    NewTool(L"Editor");
    ASSERT_EQ(Labels(), (std::vector<std::wstring>{L"Editor"}));
    EXPECT_TRUE(Item(IDC_RXKBARRES_TOOLS_COMMAND)->IsWindowEnabled());
    TypeInto(IDC_RXKBARRES_TOOLS_COMMAND, L"ed");
    TypeInto(IDC_RXKBARRES_TOOLS_ARGUMENTS, L"-v");

    NewTool(L"Viewer");
    ASSERT_EQ(Labels(), (std::vector<std::wstring>{L"Editor", L"Viewer"}));
    EXPECT_EQ(Text(IDC_RXKBARRES_TOOLS_ARGUMENTS), L"") << "the new tool's own fields";
    TypeInto(IDC_RXKBARRES_TOOLS_INITIAL_DIR, L"/tmp");

    m_list->SelectItem(0);
    Run();
    EXPECT_EQ(Text(IDC_RXKBARRES_TOOLS_COMMAND), L"ed");
    EXPECT_EQ(Text(IDC_RXKBARRES_TOOLS_ARGUMENTS), L"-v");
    EXPECT_EQ(Text(IDC_RXKBARRES_TOOLS_INITIAL_DIR), L"");
    EXPECT_EQ(Tool(0)->GetCommand().Str(), L"ed");
    EXPECT_EQ(Tool(0)->m_strInitialDirectory.Str(), L"");
    EXPECT_EQ(Tool(1)->m_strArguments.Str(), L"");
    EXPECT_EQ(Tool(1)->m_strInitialDirectory.Str(), L"/tmp");

    m_list->GetListWindow()->SetFocus();
    m_harness.Key(VK_DOWN, platform::testing::kAlt);
    Run();
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"Viewer", L"Editor"}));
    m_harness.Key(VK_DELETE);
    Run();
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"Viewer"}));
    EXPECT_EQ(Text(IDC_RXKBARRES_TOOLS_INITIAL_DIR), L"/tmp") << "Viewer took the place";
}

// With every id of the range taken, a new item tells the limit and goes again.
TEST_F(ToolsPageTest, AFullRangeRefusesTheNewToolWithTheLimit) {
    while (m_tools->CreateNewTool() != nullptr) {
    }
    ASSERT_EQ(m_tools->GetUserTools().GetCount(), 10);
    OpenTools();
    ASSERT_EQ(m_list->GetCount(), 10);
    platform::testing::ModalScripts scripts(m_harness);
    scripts.AnswerMessageBoxes({IDOK});
    NewTool(L"Eleventh");
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"You may define up to 10 tools.");
    EXPECT_EQ(m_list->GetCount(), 10);
    EXPECT_EQ(m_tools->GetUserTools().GetCount(), 10);
}

// The sheet hears the page's set-up and each change of the selected tool; tools it refuses
// keep the page from being left.
TEST_F(ToolsPageTest, TheSheetHearsSelectionsAndMayKeepThePage) {
    m_tools->CreateNewTool()->m_strLabel = L"One";
    m_tools->CreateNewTool()->m_strLabel = L"Two";
    OpenTools();
    EXPECT_EQ(m_sheet->calls, (std::vector<std::wstring>{L"init", L"changing -", L"changed One"}));
    m_sheet->calls.clear();
    m_list->SelectItem(1);
    Run();
    EXPECT_EQ(m_sheet->calls, (std::vector<std::wstring>{L"changing One", L"changed -",
                                                         L"changing -", L"changed Two"}));

    m_sheet->valid = FALSE;
    m_sheet->calls.clear();
    const int tools = m_sheet->GetActiveIndex();
    m_sheet->SetActivePage(0);
    Run();
    EXPECT_EQ(m_sheet->GetActiveIndex(), tools);
    EXPECT_EQ(m_sheet->calls, (std::vector<std::wstring>{L"validate 2"}));
}

} // namespace
