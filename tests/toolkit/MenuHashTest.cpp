// The kept button sets of menus: one nameless temporary file per menu, replaced on each save.

#include "ToolBarFixture.h"

#include "toolkit/bars/MenuHash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// Gives each test a temporary folder of its own through TMPDIR, so the files a save makes can be
// looked for there and counted through the process's open descriptors.
class MenuHashTest : public ToolBarFixture {
protected:
    void SetUp() override {
        ToolBarFixture::SetUp();
        // Copied into a string, because the later setenv may invalidate the pointer from getenv.
        // The optional keeps an unset variable apart from an empty one.
        const char* old = std::getenv("TMPDIR");
        m_oldTmp = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        // Worked out before TMPDIR is changed, since temp_directory_path reads that variable. The
        // process id keeps test processes running side by side out of each other's folder.
        m_tmp = std::filesystem::temp_directory_path() /
                ("pellmark-menuhash-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_tmp);
        ::setenv("TMPDIR", m_tmp.c_str(), 1);
    }
    void TearDown() override {
        if (m_oldTmp) {
            ::setenv("TMPDIR", m_oldTmp->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        std::filesystem::remove_all(m_tmp);
        ToolBarFixture::TearDown();
    }
    // The count includes the descriptor that the directory iteration itself holds open. Each call
    // adds the same one, so only differences between two counts mean anything.
    static int OpenFiles() {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                              std::filesystem::directory_iterator()));
    }
    bool FolderIsEmpty() const { return std::filesystem::is_empty(m_tmp); }
    // Whether an open file was made in the temporary folder as "RXK…" and has lost its name.
    bool HoldsNamelessFile() const {
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            // A link that can't be read yields an empty path, which fails the prefix test below
            // instead of throwing. For an unlinked file Linux appends "(deleted)" to the target.
            const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
            if (target.rfind((m_tmp / "RXK").string(), 0) == 0 &&
                target.find("(deleted)") != std::string::npos)
                return true;
        }
        return false;
    }

    std::filesystem::path m_tmp;
    std::optional<std::string> m_oldTmp;
};

TEST_F(MenuHashTest, ASavedSetComesBackAndASecondSaveReplacesIt) {
    CMenuHash hash;
    // A made-up handle is enough, as no menu is created here and the number only identifies the
    // set.
    HMENU menu = reinterpret_cast<HMENU>(0x4711);
    ProbeToolBar* bar = AddToolBar(128, 0xEA35, false);
    ASSERT_EQ(bar->GetButtonCount(), 14);
    const int filesBefore = OpenFiles();

    ASSERT_TRUE(hash.SaveMenuState(menu, bar));
    EXPECT_EQ(OpenFiles(), filesBefore + 1);
    // The file has no name from the start: nothing to clean up after a crash.
    EXPECT_TRUE(FolderIsEmpty());
    EXPECT_TRUE(HoldsNamelessFile());

    bar->RemoveAllButtons();
    bar->InsertButton(new CRXKMToolbarButton(100, 0, L"A", FALSE, TRUE));
    ASSERT_TRUE(hash.SaveMenuState(menu, bar));
    // Still one more than at the start: the second save has let go of the first file.
    EXPECT_EQ(OpenFiles(), filesBefore + 1);

    // An empty bar is never kept: the last set stays.
    bar->RemoveAllButtons();
    EXPECT_FALSE(hash.SaveMenuState(menu, bar));
    ASSERT_TRUE(hash.LoadMenuState(menu, bar));
    // One button, not 14, shows that the second set took the place of the first and that the
    // refused save did not touch it.
    ASSERT_EQ(bar->GetButtonCount(), 1);
    EXPECT_EQ(bar->GetButton(0)->m_nID, 100u);
    // It can be read again.
    ASSERT_TRUE(hash.LoadMenuState(menu, bar));
    EXPECT_EQ(bar->GetButtonCount(), 1);

    // Removing the set closes its file, so the count returns to filesBefore. After that a second
    // removal and a load both report failure.
    EXPECT_TRUE(hash.RemoveMenuState(menu));
    EXPECT_EQ(OpenFiles(), filesBefore);
    EXPECT_FALSE(hash.RemoveMenuState(menu));
    EXPECT_FALSE(hash.LoadMenuState(menu, bar));
    EXPECT_FALSE(hash.SaveMenuState(menu, nullptr));
}

TEST_F(MenuHashTest, SetsOfDifferentMenusAreKeptApart) {
    CMenuHash hash;
    ProbeToolBar* bar = AddToolBar(128, 0xEA35, false);
    HMENU plan = reinterpret_cast<HMENU>(0x10);
    HMENU resources = reinterpret_cast<HMENU>(0x20);
    ASSERT_TRUE(hash.SaveMenuState(plan, bar));
    bar->RemoveAllButtons();
    bar->InsertButton(new CRXKMToolbarButton(100, 0, L"A", FALSE, TRUE));
    bar->InsertButton(new CRXKMToolbarButton(101, 1, L"B", FALSE, TRUE));
    ASSERT_TRUE(hash.SaveMenuState(resources, bar));

    // Loaded after the other menu's save, so a shared slot would give 2 buttons here instead of
    // 14.
    ASSERT_TRUE(hash.LoadMenuState(plan, bar));
    EXPECT_EQ(bar->GetButtonCount(), 14);
    ASSERT_TRUE(hash.LoadMenuState(resources, bar));
    EXPECT_EQ(bar->GetButtonCount(), 2);
}

} // namespace
