// The class-wide toolbar options in the registry, command usage counts and the command
// manager's images.

#include "toolkit/bars/CmdUsageCount.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include "RegistryFixture.h"

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/user/User.h"

#include <vector>

namespace {

// Checks what the toolbar classes remember about options and commands. Options live in static
// members of the toolbar class, so each test changes them, saves, alters them again and loads, and
// the fixture puts the defaults back. Usage counts decide which commands are frequent, and their
// record is checked byte by byte, also when it is damaged. The command manager's tests cover which
// image a command has and the stored list of commands shown without one.
constexpr wchar_t kProfile[] = L"SOFTWARE\\Varnholt\\Pellmark\\Settings\\";
// The key SaveParameters writes to when given kProfile; spelled out so that a test can remove a
// single value from it.
constexpr wchar_t kParameters[] = L"SOFTWARE\\Varnholt\\Pellmark\\Settings\\RXKToolbarParameters";

class ToolbarParametersTest : public RegistryFixture {
protected:
    // Static members survive the test, so each one is set back before the registry fixture
    // finishes its own clean-up.
    void TearDown() override {
        CRXKMToolBar::m_bShowTooltips = TRUE;
        CRXKMToolBar::m_bShowShortcutKeys = TRUE;
        CRXKMToolBar::SetLargeIcons(FALSE);
        CRXKMToolBar::m_AnimationType = 0;
        CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
        CRXKMToolBar::m_bMenuShadows = TRUE;
        CRXKMToolBar::m_bShowAllMenusAfterDelay = TRUE;
        CRXKMToolBar::m_UsageCount.Reset();
        CRXKMVisualManager::SetManagerClass(nullptr);
        RegistryFixture::TearDown();
    }
};

TEST_F(ToolbarParametersTest, NothingStoredKeepsTheDefaults) {
    // With nothing stored the load reports FALSE and leaves the options as they were.
    EXPECT_FALSE(CRXKMToolBar::LoadParameters(kProfile));
    EXPECT_TRUE(CRXKMToolBar::m_bShowTooltips);
    EXPECT_TRUE(CRXKMToolBar::m_bMenuShadows);
    EXPECT_FALSE(CRXKMToolBar::IsLargeIcons());
}

TEST_F(ToolbarParametersTest, RoundTripOfEveryOption) {
    CRXKMToolBar::m_bShowTooltips = FALSE;
    CRXKMToolBar::SetLargeIcons(TRUE);
    CRXKMToolBar::m_AnimationType = 2;
    CRXKMToolBar::m_bMenuShadows = FALSE;
    CRXKMVisualManager::GetInstance()->SetLook2000(TRUE);
    CRXKMToolBar::m_UsageCount.AddCommandUsage(200);
    ASSERT_TRUE(CRXKMToolBar::SaveParameters(kProfile));

    // Each option is set to something other than the saved value, so the checks after the load
    // pass only if it was really read back.
    CRXKMToolBar::m_bShowTooltips = TRUE;
    CRXKMToolBar::SetLargeIcons(FALSE);
    CRXKMToolBar::m_AnimationType = 0;
    CRXKMToolBar::m_bMenuShadows = TRUE;
    CRXKMVisualManager::GetInstance()->SetLook2000(FALSE);
    CRXKMToolBar::m_UsageCount.Reset();

    ASSERT_TRUE(CRXKMToolBar::LoadParameters(kProfile));
    EXPECT_FALSE(CRXKMToolBar::m_bShowTooltips);
    EXPECT_TRUE(CRXKMToolBar::IsLargeIcons());
    EXPECT_EQ(CRXKMToolBar::m_AnimationType, 2);
    EXPECT_FALSE(CRXKMToolBar::m_bMenuShadows);
    EXPECT_TRUE(CRXKMVisualManager::GetInstance()->IsLook2000());
    // The usage counts travel with the options: the one use recorded before saving returns after
    // the Reset.
    EXPECT_EQ(CRXKMToolBar::m_UsageCount.GetCount(200), 1u);
}

TEST_F(ToolbarParametersTest, MissingTooltipsResetsOnlyAnimationAndLook) {
    CRXKMToolBar::SetLargeIcons(TRUE);
    CRXKMToolBar::m_bMenuShadows = FALSE;
    CRXKMToolBar::m_AnimationType = 1;
    CRXKMVisualManager::GetInstance()->SetLook2000(TRUE);
    ASSERT_TRUE(CRXKMToolBar::SaveParameters(kProfile));
    {
        CRXKMRegistry reg;
        ASSERT_TRUE(reg.Open(kParameters));
        // Removes one value out of a complete set, so the load fails at this gap although the
        // other values are still stored.
        ASSERT_TRUE(reg.DeleteValue(L"Tooltips"));
    }
    // The stored value is FALSE, so TRUE in memory afterwards shows that it was not read.
    CRXKMToolBar::m_bMenuShadows = TRUE;

    EXPECT_FALSE(CRXKMToolBar::LoadParameters(kProfile));
    EXPECT_TRUE(CRXKMToolBar::m_bMenuShadows); // not read: the reads stop at the first gap
    EXPECT_TRUE(CRXKMToolBar::IsLargeIcons());
    // Set back to 0 although 1 is still stored, whereas the large icons above keep their state.
    EXPECT_EQ(CRXKMToolBar::m_AnimationType, 0);
    EXPECT_FALSE(CRXKMVisualManager::GetInstance()->IsLook2000());
}

TEST_F(ToolbarParametersTest, RegisteredMessagesUseTheirExactNames) {
    // The message number depends on the string alone, so the odd spelling is part of the name.
    // Changing it on one side would give sender and receiver different messages.
    EXPECT_EQ(RXKTOOLBAR_RESETKEYBAORD, RegisterWindowMessageW(L"RXKTOOLBAR_RESETKEYBAORD"));
    EXPECT_EQ(RXKM_TOLBARCHANGEALIGN, RegisterWindowMessageW(L"RXKM_TOLBARCHANGEALIGN"));
    const std::vector<UINT> all = {
        RXKTOOLBAR_POPUPMENU,     RXKTOOLBAR_CUSTOMIZE,       RXKTOOLBAR_CREATE,
        RXKTOOLBAR_DELETE,        RXKTOOLBAR_CUSTOMIZEHELP,   RXKTOOLBAR_RESETTOOLBAR,
        RXKTOOLBAR_RESETMENU,     RXKTOOLBAR_SHOWREGULARMENU, RXKTOOLBAR_RESETCONTEXTMENU,
        RXKTOOLBAR_RESETKEYBAORD, RXKM_TOLBARCHANGEALIGN};
    for (std::size_t i = 0; i < all.size(); ++i) {
        // RegisterWindowMessage hands out numbers from 0xC000 to 0xFFFF and returns 0 on failure.
        EXPECT_GE(all[i], 0xC000u);
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Equal numbers would mean that two messages were registered with the same string.
            EXPECT_NE(all[i], all[j]);
        }
    }
}

class CmdUsageCountTest : public ::testing::Test {
protected:
    // The list of basic commands is class-wide, and whether it is empty changes the answer of
    // IsCommandRarelyUsed.
    void TearDown() override { CRXKMToolBar::m_lstBasicCommands.RemoveAll(); }

    static void Use(CCmdUsageCount& usage, UINT command, int times) {
        for (int i = 0; i < times; ++i) {
            usage.AddCommandUsage(command);
        }
    }
};

TEST_F(CmdUsageCountTest, FrequentFromSixPercent) {
    CCmdUsageCount oneOfTwenty;
    Use(oneOfTwenty, 100, 1);
    Use(oneOfTwenty, 101, 19);
    // 1 of 20 is 5 percent and falls short; 2 of 30 below is 6.67 percent, 6 when cut to a whole
    // number, and passes.
    EXPECT_FALSE(oneOfTwenty.IsFrequentlyUsed(100));

    CCmdUsageCount twoOfThirty;
    Use(twoOfThirty, 100, 2);
    Use(twoOfThirty, 101, 28);
    EXPECT_TRUE(twoOfThirty.IsFrequentlyUsed(100));

    CCmdUsageCount empty;
    // No uses at all means a total of zero, which has to give FALSE rather than a division by it.
    EXPECT_FALSE(empty.IsFrequentlyUsed(100));
    EXPECT_TRUE(empty.HasEnoughInformation());
}

TEST_F(CmdUsageCountTest, SeparatorsSystemCommandsAndCustomiseModeAreNotCounted) {
    CCmdUsageCount usage;
    for (UINT command : {0u, 0xFFFFFFFFu, 0xE110u, 0xF060u, 0xE215u, 0xFF01u}) {
        usage.AddCommandUsage(command);
    }
    EXPECT_EQ(usage.GetTotal(), 0u);

    ASSERT_TRUE(CRXKMToolBar::SetCustomizeMode(TRUE));
    usage.AddCommandUsage(100);
    ASSERT_TRUE(CRXKMToolBar::SetCustomizeMode(FALSE));
    EXPECT_EQ(usage.GetTotal(), 0u);
    // The same command counts once the mode is off, so it was the mode and not the command that
    // kept the total at 0.
    usage.AddCommandUsage(100);
    EXPECT_EQ(usage.GetTotal(), 1u);
}

TEST_F(CmdUsageCountTest, RarelyUsedOnlyOnceBasicCommandsAreDeclared) {
    // While no basic command is declared, nothing counts as rarely used. Declaring 100 makes the
    // unused 300 rare, but neither 100 itself nor 0xF060.
    EXPECT_FALSE(CRXKMToolBar::IsCommandRarelyUsed(300));
    CRXKMToolBar::AddBasicCommand(100);
    EXPECT_TRUE(CRXKMToolBar::IsCommandRarelyUsed(300));
    EXPECT_FALSE(CRXKMToolBar::IsCommandRarelyUsed(100));
    EXPECT_FALSE(CRXKMToolBar::IsCommandRarelyUsed(0xF060));
}

TEST_F(CmdUsageCountTest, RecordBytesAndADamagedRecord) {
    CCmdUsageCount usage;
    Use(usage, 7, 2);
    CMemFile file;
    {
        // The archive must be gone before the file is read, since its destructor writes out what
        // is still buffered.
        CArchive ar(&file, CArchive::store);
        usage.Serialize(ar);
    }
    // Taken before Detach, which hands over the buffer and leaves the file empty. The buffer is
    // then the test's to free.
    const auto length = static_cast<UINT>(file.GetLength());
    BYTE* block = file.Detach();
    const std::vector<BYTE> bytes(block, block + length);
    std::free(block);
    // Fourteen bytes: the total 2 in four, the number of entries 1 in two, then command 7 and its
    // count 2 in four each.
    EXPECT_EQ(bytes, (std::vector<BYTE>{2, 0, 0, 0, 1, 0, 7, 0, 0, 0, 2, 0, 0, 0}));

    // A count beyond the bytes: nothing of the record is taken.
    std::vector<BYTE> damaged = bytes;
    // Byte 4 is the low byte of the number of entries, so the record now claims nine where only
    // one follows.
    damaged[4] = 9;
    CCmdUsageCount loaded;
    // One use beforehand shows that a failed load keeps the old counts: the total stays 1 and does
    // not become the record's 2.
    Use(loaded, 5, 1);
    CMemFile in(damaged.data(), static_cast<UINT>(damaged.size()));
    CArchive ar(&in, CArchive::load);
    EXPECT_ANY_THROW(loaded.Serialize(ar));
    EXPECT_EQ(loaded.GetTotal(), 1u);
    EXPECT_EQ(loaded.GetCount(7), 0u);
}

using CommandManagerTest = RegistryFixture;

TEST_F(CommandManagerTest, AnImageOfOneKindBlocksTheOther) {
    CRXKMCommandManager manager;
    manager.SetCommandImage(100, 3, FALSE);
    // The first image set for a command wins. A user image is refused while a normal one exists,
    // and the other way round, until the first is cleared.
    manager.SetCommandImage(100, 5, TRUE);
    EXPECT_EQ(manager.GetCommandImage(100), 3);
    EXPECT_EQ(manager.GetCommandImage(100, TRUE), -1);

    manager.SetCommandImage(101, 2, TRUE);
    manager.SetCommandImage(101, 4, FALSE);
    EXPECT_EQ(manager.GetCommandImage(101, TRUE), 2);
    EXPECT_EQ(manager.GetCommandImage(101), -1);
    manager.ClearUserImage(101);
    manager.SetCommandImage(101, 4, FALSE);
    EXPECT_EQ(manager.GetCommandImage(101), 4);

    manager.SetCommandImage(0, 1, FALSE);
    // Command 0 never gets an image; the call before is ignored.
    EXPECT_EQ(manager.GetCommandImage(0), -1);
}

TEST_F(CommandManagerTest, CommandsWithoutImagesRoundTrip) {
    CRXKMCommandManager manager;
    manager.ShowCommandImage(100, FALSE);
    // Hiding the same image twice must store the command once, so the count in the bytes below is
    // 2 and not 3.
    manager.ShowCommandImage(100, FALSE);
    manager.ShowCommandImage(70000, FALSE);
    ASSERT_TRUE(manager.SaveState(kProfile));

    CRXKMRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(CString(kProfile) + L"RXKCommandManager"));
    BYTE* bytes = nullptr;
    UINT size = 0;
    ASSERT_TRUE(reg.Read(L"CommandsWithoutImages", bytes, size));
    // A two-byte count, then four bytes for each command, low byte first: 70000 is 0x00011170 and
    // becomes 70 11 01 00.
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + size),
              (std::vector<BYTE>{2, 0, 100, 0, 0, 0, 0x70, 0x11, 1, 0}));
    // Read allocated the buffer, so the caller frees it, after the comparison has copied the
    // bytes.
    delete[] bytes;

    CRXKMCommandManager loaded;
    EXPECT_FALSE(loaded.LoadState(L"SOFTWARE\\Nothing\\"));
    ASSERT_TRUE(loaded.LoadState(kProfile));
    EXPECT_TRUE(loaded.IsCommandWithoutImage(100));
    EXPECT_TRUE(loaded.IsCommandWithoutImage(70000));
    // Showing the image again takes the command off the list.
    loaded.ShowCommandImage(100, TRUE);
    EXPECT_FALSE(loaded.IsCommandWithoutImage(100));
}

} // namespace
