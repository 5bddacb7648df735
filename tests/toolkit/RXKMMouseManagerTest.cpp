// The mouse manager: views and their double-click commands, kept in the registry, and a
// damaged value that changes nothing.

#include "RegistryFixture.h"

#include "toolkit/bars/RXKMMouseManager.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using MouseManagerTest = RegistryFixture;

// Stores the ints as raw bytes, four per word: a pair count, then a view id and a command for each
// pair. A failed ASSERT here leaves only this helper, and the calling test runs on.
void WriteMouseValue(const std::vector<int>& words) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(RXKMGetRegistryPath(L"RXKMouseManager")));
    std::vector<BYTE> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    ASSERT_TRUE(reg.Write(L"Mouse", bytes.data(), static_cast<UINT>(bytes.size())));
}

TEST_F(MouseManagerTest, ViewsCommandsAndTheirRoundTrip) {
    CRXKMMouseManager manager;
    EXPECT_EQ(RXKMGetMouseManager(), &manager);
    EXPECT_TRUE(manager.AddView(1, L"Gantt Chart", 301));
    EXPECT_TRUE(manager.AddView(2, L"Task Sheet"));
    // A view id can be added once; the refused call leaves the first name in place, as the next
    // check shows.
    EXPECT_FALSE(manager.AddView(2, L"Other"));
    EXPECT_EQ(manager.GetViewIdByName(L"Task Sheet"), 2);
    EXPECT_EQ(manager.GetViewIdByName(L"Calendar"), -1);
    EXPECT_EQ(manager.GetViewIconId(1), 301U);
    EXPECT_EQ(manager.GetViewIconId(2), 0U);
    CStringList names;
    manager.GetViewNames(names);
    EXPECT_EQ(names.GetCount(), 2);

    manager.SetViewDblClickCommand(1, 32812);
    manager.SetViewDblClickCommand(2, 32813);
    // Command 0 removes the entry, so only view 1 has one to save.
    manager.SetViewDblClickCommand(2, 0);
    EXPECT_EQ(manager.GetViewDblClickCommand(2), 0U);
    ASSERT_TRUE(manager.SaveState());

    // The saved value holds the one command left.
    CRXKMMouseManager loaded;
    // The saved value has no entry for view 2, so reading 0 after the load proves that loading
    // replaces earlier commands and does not merge with them.
    loaded.SetViewDblClickCommand(2, 99);
    ASSERT_TRUE(loaded.LoadState());
    EXPECT_EQ(loaded.GetViewDblClickCommand(1), 32812U);
    EXPECT_EQ(loaded.GetViewDblClickCommand(2), 0U);
}

TEST_F(MouseManagerTest, AValueShorterThanItsCountLoadsNothing) {
    CRXKMMouseManager manager;
    manager.SetViewDblClickCommand(4, 57600);
    // Two pairs claimed, one and a half given.
    WriteMouseValue({2, 1, 32812, 2});
    // Two pairs need five words, 20 bytes, but 16 are stored. Even the complete first pair, 1 and
    // 32812, must not be applied.
    EXPECT_FALSE(manager.LoadState());
    EXPECT_EQ(manager.GetViewDblClickCommand(4), 57600U);
    EXPECT_EQ(manager.GetViewDblClickCommand(1), 0U);
    // No value at all.
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.Open(RXKMGetRegistryPath(L"RXKMouseManager")));
    // The key itself stays, so this load fails on the absent value alone.
    ASSERT_TRUE(reg.DeleteValue(L"Mouse"));
    EXPECT_FALSE(manager.LoadState());
}

} // namespace
