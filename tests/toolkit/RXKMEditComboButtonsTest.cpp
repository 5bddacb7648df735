// Edit-box and combo-box buttons: text typed in one shows in every button of its command
// without the others sending it, a vertical bar hides the controls, a combo's record comes
// back whole without a command, and Enter in a drop-down combo's edit part runs it once.

#include "ToolBarFixture.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/Edit.h"
#include "platform/afx/WinThread.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/controls/ControlTypes.h"
#include "toolkit/bars/RXKMComboEdit.h"
#include "toolkit/bars/RXKMToolbarComboBoxButton.h"
#include "toolkit/bars/RXKMToolbarEditBoxButton.h"
#include "toolkit/docking/RXKMDockBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr UINT kFind = 32900;
constexpr UINT kZoom = 32901;

class EditComboButtonsTest : public ToolBarFixture {
protected:
    ProbeToolBar* BarWith(CRXKMToolbarButton* button, UINT id, UINT dockSide = 0) {
        ProbeToolBar* bar = AddToolBar(174, id, false);
        bar->InsertButton(button, 0);
        m_frame->DockControlBar(bar, dockSide);
        bar->AdjustLayout();
        m_frame->RecalcLayout();
        m_harness.Pump();
        return bar;
    }
    static std::vector<BYTE> Store(CObject& object) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            object.Serialize(ar);
            ar.Close();
        }
        const auto length = static_cast<std::size_t>(file.GetLength());
        BYTE* data = file.Detach();
        std::vector<BYTE> bytes(data, data + length);
        std::free(data);
        return bytes;
    }
    static void Load(CObject& object, std::vector<BYTE> bytes) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
    }
    // Delivers what is queued as the application's loop does: each message is offered to the
    // windows' pre-translation first.
    void PumpThroughApplication() {
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxGetThread()->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        m_harness.Pump();
    }
    static CString Text(const CWnd* wnd) {
        CString text;
        wnd->GetWindowText(text);
        return text;
    }
};

TEST_F(EditComboButtonsTest, TypingShowsInEveryButtonOfTheCommandAndOnlyOneSendsIt) {
    auto* first = new CRXKMToolbarEditBoxButton(kFind, -1);
    auto* second = new CRXKMToolbarEditBoxButton(kFind, -1);
    BarWith(first, 0xEA40);
    BarWith(second, 0xEA41);
    ASSERT_NE(first->GetEditBox(), nullptr);
    ASSERT_NE(second->GetEditBox(), nullptr);
    EXPECT_TRUE(first->IsControlVisible());
    EXPECT_FALSE(first->HasBorder());

    first->GetEditBox()->SetFocus();
    m_harness.TypeText(L"ab");
    m_harness.Pump();
    EXPECT_EQ(Text(second->GetEditBox()).Str(), L"ab");
    EXPECT_EQ(second->GetContents().Str(), L"ab");
    // One update per key from the typed box; none from the box the text was copied into.
    EXPECT_EQ(m_frame->controlCommands,
              (std::vector<std::pair<UINT, UINT>>{{kFind, EN_UPDATE}, {kFind, EN_UPDATE}}));
    EXPECT_TRUE(m_frame->commands.empty());

    // The text is saved with the button and comes back into a new button's control.
    auto copy = std::make_unique<CRXKMToolbarEditBoxButton>();
    Load(*copy, Store(*first));
    EXPECT_EQ(copy->GetContents().Str(), L"ab");
    EXPECT_EQ(copy->GetWidth(), 150);
}

TEST_F(EditComboButtonsTest, AVerticalBarShowsControlButtonsAsPlainButtons) {
    auto* edit = new CRXKMToolbarEditBoxButton(kFind, 0);
    auto* combo = new CRXKMToolbarComboBoxButton(kZoom, 1, CBS_DROPDOWN);
    combo->AddItem(L"100%");
    ProbeToolBar* bar = BarWith(edit, 0xEA42, RXKM_IDW_DOCKBAR_LEFT);
    bar->InsertButton(combo, 1);
    bar->AdjustLayout();
    m_harness.Pump();
    EXPECT_FALSE(edit->IsControlVisible());
    EXPECT_FALSE(combo->IsControlVisible());
    EXPECT_TRUE(edit->HasBorder());
    CRect rect;
    bar->GetItemRect(0, rect);
    EXPECT_LT(rect.Width(), 150);
    // Clicks on them are ordinary button clicks.
    EXPECT_FALSE(edit->OnClick(bar, FALSE));
    EXPECT_FALSE(combo->OnClick(bar, FALSE));
}

TEST_F(EditComboButtonsTest, AComboRecordComesBackWholeWithoutACommand) {
    CRXKMToolbarComboBoxButton saved(kZoom, 1);
    saved.AddItem(L"50%", 50);
    saved.AddItem(L"100%", 100);
    saved.AddItem(L"200%", 200);
    ASSERT_TRUE(saved.SelectItem(1));
    EXPECT_FALSE(saved.SelectItem(3));

    auto* loaded = new CRXKMToolbarComboBoxButton;
    Load(*loaded, Store(saved));
    ASSERT_EQ(loaded->GetCount(), 3);
    EXPECT_EQ(loaded->GetItem(2).Str(), L"200%");
    EXPECT_EQ(loaded->GetItemData(0), 50U);
    EXPECT_EQ(loaded->GetItemData(2), 200U);
    EXPECT_EQ(loaded->GetCurSel(), 1);

    // On a bar the combo window gets the items and the selection.
    BarWith(loaded, 0xEA43);
    ASSERT_NE(loaded->GetComboBox(), nullptr);
    EXPECT_EQ(loaded->GetComboBox()->GetCount(), 3);
    EXPECT_EQ(loaded->GetComboBox()->GetCurSel(), 1);
    EXPECT_EQ(loaded->GetText().Str(), L"100%");
    EXPECT_TRUE(m_frame->commands.empty());
    EXPECT_TRUE(m_frame->controlCommands.empty());
}

TEST_F(EditComboButtonsTest, EnterInADropDownComboRunsItsCommandOnce) {
    auto* combo = new CRXKMToolbarComboBoxButton(kZoom, 1, CBS_DROPDOWN);
    combo->AddItem(L"100%");
    BarWith(combo, 0xEA44);
    CRXKMComboEdit* edit = combo->GetEditCtrl();
    ASSERT_NE(edit, nullptr);
    // Drawn flat: the combo window hides, its edit part shows.
    EXPECT_FALSE(combo->GetComboBox()->IsWindowVisible());
    EXPECT_TRUE(edit->IsWindowVisible());

    edit->SetFocus();
    m_harness.TypeText(L"75%");
    m_harness.Pump();
    m_frame->controlCommands.clear();
    m_harness.Key(VK_RETURN);
    PumpThroughApplication();
    EXPECT_EQ(combo->GetText().Str(), L"75%");
    EXPECT_EQ(m_frame->controlCommands, (std::vector<std::pair<UINT, UINT>>{{kZoom, 0}}));
    EXPECT_TRUE(m_frame->commands.empty());
}

} // namespace
