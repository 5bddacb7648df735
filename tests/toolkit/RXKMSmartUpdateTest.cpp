// Saved toolbars over a program whose toolbar resources changed since the save: with the
// workspace's smart update the resource's items are stored beside the user's buttons, and at
// the next start commands the resource lost go and commands it gained come in at their places,
// while the user's own changes stay.

#include "ToolBarFixture.h"

#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMWorkspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kBarId = 0xEA31;
// Toolbar resource 128, separators as 0.
const std::vector<UINT> kResource = {57600, 32812, 57601, 57603, 0, 57635, 57634,
                                     57637, 0,     57609, 57607, 0, 57643, 57644};

class SmartUpdateTest : public ToolBarFixture {
protected:
    static std::vector<UINT> Commands(const CRXKMToolBar* bar) {
        std::vector<UINT> commands;
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            commands.push_back(bar->GetButton(i)->m_nID);
        }
        return commands;
    }
    static void SetCommands(CRXKMToolBar* bar, const std::vector<UINT>& commands) {
        bar->RemoveAllButtons();
        for (UINT command : commands) {
            if (command == 0) {
                bar->InsertSeparator();
            } else {
                bar->InsertButtonCopy(
                    CRXKMToolbarButton(command, CRXKMToolBar::GetDefaultImage(command)));
            }
        }
    }
    static void Fill(CObList& list, const std::vector<UINT>& commands) {
        for (UINT command : commands) {
            list.AddTail(new CRXKMToolbarButton(command, -1, nullptr, FALSE, TRUE));
        }
    }
    static void Empty(CObList& list) {
        while (!list.IsEmpty()) {
            delete list.RemoveHead();
        }
    }
    static std::vector<UINT> Without(std::vector<UINT> commands, UINT command) {
        std::erase(commands, command);
        return commands;
    }
    static std::vector<UINT> With(std::vector<UINT> commands, size_t at, UINT command) {
        commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(at), command);
        return commands;
    }
    // A new process: nothing registered, a new frame with its bars made from the resources.
    ProbeToolBar* Restart() {
        m_frame->DestroyWindow();
        CRXKMToolBar::ResetClassState();
        RXKMGetCommandManager()->ClearAll();
        m_frame = new RecordingFrame;
        EXPECT_TRUE(m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 800, 600)));
        EXPECT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        m_frame->m_bAutoMenuEnable = FALSE;
        ProbeToolBar* bar = AddToolBar(128, kBarId);
        AddToolBar(174, kBarId + 1);
        return bar;
    }
};

TEST_F(SmartUpdateTest, MergingBringsTheUsersButtonsUpToDateWithTheResource) {
    ProbeToolBar* bar = AddToolBar(128, kBarId);
    AddToolBar(174, kBarId + 1);
    struct Case {
        const char* what;
        std::vector<UINT> buttons;
        std::vector<UINT> saved;
        std::vector<UINT> expected;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"same resource", kResource, kResource, kResource, false},
        {"a command the resource lost goes",
         {57600, 32827, 32812, 57601},
         With(kResource, 1, 32827),
         {57600, 32812, 57601},
         true},
        {"a command the resource gained comes in at its place",
         {57600, 32812, 57603},
         Without(kResource, 57601),
         {57600, 32812, 57601, 57603},
         true},
        {"past the user's last button it comes last",
         {57600, 32812},
         Without(kResource, 57644),
         {57600, 32812, 57644},
         true},
        {"commands that only moved change nothing but count as a change",
         {57601},
         With(Without(kResource, 57600), 1, 57600),
         {57601},
         true},
    };
    for (const Case& c : cases) {
        SetCommands(bar, c.buttons);
        CObList saved;
        Fill(saved, c.saved);
        EXPECT_EQ(bar->MergeOriginalItems(saved) != FALSE, c.changed) << c.what;
        EXPECT_EQ(bar->WasChangedByMerge() != FALSE, c.changed) << c.what;
        EXPECT_EQ(Commands(bar), c.expected) << c.what;
        Empty(saved);
    }
    // The new button has the command's image from the resource.
    SetCommands(bar, {57600, 32812, 57603});
    CObList saved;
    Fill(saved, Without(kResource, 57601));
    bar->MergeOriginalItems(saved);
    Empty(saved);
    EXPECT_EQ(bar->GetButton(2)->GetImage(), CRXKMToolBar::GetDefaultImage(57601));
}

// A save without the resource's items (made before smart update was on) merges nothing: every
// resource button would otherwise count as new and come twice.
TEST_F(SmartUpdateTest, StoredButtonsWithoutTheResourcesItemsAreTakenAsTheyAre) {
    ProbeToolBar* bar = AddToolBar(128, kBarId);
    ASSERT_TRUE(bar->RemoveButton(0));
    const std::vector<UINT> customised = Commands(bar);
    {
        CRXKMWorkspace plain(FALSE);
        plain.SetRegistryBase(L"Settings");
        ASSERT_TRUE(bar->SaveState(plain.GetRegSectionPath()));
    }
    CRXKMWorkspace smart(TRUE);
    smart.SetRegistryBase(L"Settings");
    bar = Restart();
    ASSERT_TRUE(bar->LoadState(smart.GetRegSectionPath()));
    EXPECT_EQ(Commands(bar), customised);
    EXPECT_FALSE(bar->WasChangedByMerge());
}

// A damaged list of the resource's items that names one button twice is not merged, and the
// button is freed once.
TEST_F(SmartUpdateTest, ResourceItemsNamingAButtonTwiceAreNotMerged) {
    CRXKMWorkspace smart(TRUE);
    smart.SetRegistryBase(L"Settings");
    ProbeToolBar* bar = AddToolBar(128, kBarId);
    ASSERT_TRUE(bar->RemoveButton(0));
    const std::vector<UINT> customised = Commands(bar);
    ASSERT_TRUE(bar->SaveState(smart.GetRegSectionPath()));
    {
        CObList twice;
        auto* item = new CRXKMToolbarButton(57600, -1, nullptr, FALSE, TRUE);
        twice.AddTail(item);
        twice.AddTail(item);
        CRXKMRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(
            reg.CreateKey(RXKMGetRegistryKey(L"RXKToolBars", smart.GetRegSectionPath(),
                                             (L"RXKToolBar-" + std::to_wstring(kBarId)).c_str())));
        ASSERT_TRUE(reg.Write(L"OriginalItems", twice));
        delete item;
    }
    bar = Restart();
    ASSERT_TRUE(bar->LoadState(smart.GetRegSectionPath()));
    EXPECT_EQ(Commands(bar), customised);
    EXPECT_FALSE(bar->WasChangedByMerge());
}

// Through the workspace, one start after another: the user removed the first button and gave
// Open another image; the program's next version replaced command 32812 by 32827.
TEST_F(SmartUpdateTest, TheNextStartMergesAChangedResourceAndRefreshesTheImages) {
    struct Case {
        const char* what;
        bool smart;
        bool resourceChanged;
        std::vector<UINT> expected;
        bool userImageKept;
        bool userImageRegistered;
    };
    const std::vector<UINT> customised = Without(kResource, 57600);
    std::vector<UINT> merged = Without(customised, 32812);
    merged.insert(merged.begin() + 1, 32827);
    const std::vector<Case> cases = {
        {"without smart update", false, false, customised, true, true},
        {"smart update, same resource", true, false, customised, true, false},
        {"smart update, changed resource", true, true, merged, false, false},
    };
    constexpr int kUserImage = 7;
    for (const Case& c : cases) {
        ProbeToolBar* bar = Restart();
        CRXKMWorkspace workspace(c.smart);
        workspace.SetRegistryBase(L"Settings");
        // Each case starts from nothing stored.
        workspace.CleanState();
        ASSERT_TRUE(bar->RemoveButton(0));
        const int open = bar->CommandToIndex(57601);
        ASSERT_GE(open, 0);
        ASSERT_NE(CRXKMToolBar::GetDefaultImage(57601), kUserImage);
        bar->GetButton(open)->SetImage(kUserImage);
        ASSERT_TRUE(workspace.SaveState(nullptr, &m_frame->GetFrameImpl()));

        bar = Restart();
        if (c.resourceChanged) {
            std::vector<UINT> next = kResource;
            next[1] = 32827;
            ASSERT_TRUE(bar->SetButtons(next.data(), static_cast<int>(next.size()), FALSE));
        }
        ASSERT_TRUE(workspace.LoadState(nullptr, &m_frame->GetFrameImpl()));
        EXPECT_EQ(Commands(bar), c.expected) << c.what;
        const int index = bar->CommandToIndex(57601);
        ASSERT_GE(index, 0) << c.what;
        EXPECT_EQ(bar->GetButton(index)->GetImage() == kUserImage, c.userImageKept) << c.what;
        EXPECT_EQ(RXKMGetCommandManager()->GetCommandImage(57601) == kUserImage,
                  c.userImageRegistered)
            << c.what;
        EXPECT_EQ(bar->WasChangedByMerge() != FALSE, c.resourceChanged) << c.what;
        // Registration is on again for whatever comes after the load.
        EXPECT_TRUE(CRXKMToolbarButton::m_bUpdateImages) << c.what;
    }
}

} // namespace
