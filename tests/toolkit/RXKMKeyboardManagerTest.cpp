// The keyboard manager: the tables of the document templates and the frame kept in the
// registry and put back, and stored values that are damaged or name forbidden commands.

#include "RegistryFixture.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/testing/Harness.h"
#include "platform/user/MenuApi.h"
#include "toolkit/bars/RXKMKeyboardManager.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMToolBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives the manager one table of each kind it stores: Ctrl+P on a registered document template
// with the id 2202, and Ctrl+N and Ctrl+S on a frame. The frame never gets a window; only its
// m_hAccelTable matters. Tests change or store tables through the manager, or write raw bytes to
// the registry, and compare the entries after LoadState.
class KeyboardManagerTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        m_template = new CMultiDocTemplate(2202, nullptr, nullptr, nullptr);
        // The manager is not given the template when it saves and loads, so the template has to be
        // known to the application.
        m_app.AddDocTemplate(m_template);
        std::vector<ACCEL> templateKeys = {{FVIRTKEY | FCONTROL, 'P', 57607}};
        m_template->m_hAccelTable = CreateAcceleratorTableW(templateKeys.data(), 1);
        std::vector<ACCEL> frameKeys = {{FVIRTKEY | FCONTROL, 'N', 57600},
                                        {FVIRTKEY | FCONTROL, 'S', 57603}};
        m_frame.m_hAccelTable = CreateAcceleratorTableW(frameKeys.data(), 2);
    }
    void TearDown() override {
        // The list is static: a command forbidden in one test would stay forbidden in the
        // following ones.
        CRXKMToolBar::m_lstUnpermittedCommands.RemoveAll();
        RegistryFixture::TearDown();
    }

    static std::vector<ACCEL> Entries(HACCEL table) {
        // Called without a buffer, CopyAcceleratorTableW returns the number of entries, which
        // sizes the vector for the second call.
        std::vector<ACCEL> entries(
            static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
        CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
        return entries;
    }
    // Writes past the manager, so that a test can store bytes SaveState would not produce. The id
    // 0 gives the key "RXKKeyboard-0", the frame's.
    static void WriteValue(UINT uiResId, const std::vector<BYTE>& bytes) {
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
        CString key;
        key.Format(L"RXKKeyboard-%d", static_cast<int>(uiResId));
        ASSERT_TRUE(reg.CreateKey(RXKMGetRegistryKey(L"RXKMKeyboardManager", nullptr, key)));
        ASSERT_TRUE(reg.Write(L"Accelerators", bytes.data(), static_cast<UINT>(bytes.size())));
    }

    platform::testing::Harness m_harness;
    CMultiDocTemplate* m_template = nullptr;
    CFrameWnd m_frame;
};

// Compares field by field because ACCEL has a padding byte after fVirt whose content is not
// defined. The order of the entries counts too.
bool Same(const std::vector<ACCEL>& a, const std::vector<ACCEL>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].fVirt != b[i].fVirt || a[i].key != b[i].key || a[i].cmd != b[i].cmd) {
            return false;
        }
    }
    return true;
}

TEST_F(KeyboardManagerTest, ChangedTablesComeBackAtTheNextStart) {
    CRXKMKeyboardManager manager;
    EXPECT_EQ(RXKMGetKeyboardManager(), &manager);
    // The second entry has no FVIRTKEY, so 'q' is a character code and not a virtual key; both
    // sorts must survive the trip.
    std::vector<ACCEL> changed = {{FVIRTKEY | FALT, VK_F5, 57607}, {FSHIFT, 'q', 57600}};
    ASSERT_TRUE(manager.UpdateAcceleratorTable(m_template, changed.data(), 2));
    ASSERT_TRUE(manager.SaveState(nullptr, &m_frame));

    // Each table is six bytes a record under its own key: the template's id, 0 the frame's.
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(RXKMGetRegistryKey(L"RXKMKeyboardManager", nullptr, L"RXKKeyboard-2202")));
    BYTE* raw = nullptr;
    UINT size = 0;
    ASSERT_TRUE(reg.Read(L"Accelerators", raw, size));
    // Read hands over an array the caller must free, so the bytes are copied and the array is
    // released before the check.
    const std::vector<BYTE> bytes(raw, raw + size);
    delete[] raw;
    // A record is the flags, a zero byte, then key and command with the low byte first: 57607 is
    // 0xE107 and is stored as 07 E1.
    EXPECT_EQ(bytes, (std::vector<BYTE>{FVIRTKEY | FALT, 0, VK_F5, 0, 0x07, 0xE1, FSHIFT, 0, 'q', 0,
                                        0x00, 0xE1}));

    const std::vector<ACCEL> frameBefore = Entries(m_frame.m_hAccelTable);
    std::vector<ACCEL> plain = {{FVIRTKEY, 'A', 1}};
    // Both tables are overwritten with a key that was never saved, so a load that does nothing
    // cannot pass.
    m_template->m_hAccelTable = CreateAcceleratorTableW(plain.data(), 1);
    m_frame.m_hAccelTable = CreateAcceleratorTableW(plain.data(), 1);
    ASSERT_TRUE(manager.LoadState(nullptr, &m_frame));
    EXPECT_TRUE(Same(Entries(m_template->m_hAccelTable), changed));
    EXPECT_TRUE(Same(Entries(m_frame.m_hAccelTable), frameBefore));
}

TEST_F(KeyboardManagerTest, StoredValuesKeepWholeRecordsAndNoForbiddenCommand) {
    CRXKMToolBar::m_lstUnpermittedCommands.AddTail(57603);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        std::vector<ACCEL> loaded; // empty: the resource's table stays
    };
    // With six bytes a record, the twelve bytes of the first case are two records, the nine of the
    // second are one with three left over, and the five of the third are none. The bytes 03 E1 are
    // 57603, the forbidden command: its record stays, with the command set to 0.
    const Case cases[] = {
        {"a forbidden command loads as 0",
         {FVIRTKEY, 0, 'S', 0, 0x03, 0xE1, FVIRTKEY, 0, 'N', 0, 0x00, 0xE1},
         {{FVIRTKEY, 'S', 0}, {FVIRTKEY, 'N', 57600}}},
        {"the incomplete last record goes",
         {FVIRTKEY, 0, 'N', 0, 0x00, 0xE1, FVIRTKEY, 0, 'O'},
         {{FVIRTKEY, 'N', 57600}}},
        {"less than one record loads nothing", {FVIRTKEY, 0, 'N', 0, 0x00}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case because the frame keeps what the case before loaded. The handle
        // is compared as well as the entries, to show that the table was not even replaced.
        const HACCEL before = m_frame.m_hAccelTable;
        const std::vector<ACCEL> entriesBefore = Entries(before);
        WriteValue(0, c.bytes);
        CRXKMKeyboardManager manager;
        // The load succeeds even when a stored value is too short to give a record.
        ASSERT_TRUE(manager.LoadState(nullptr, &m_frame));
        if (c.loaded.empty()) {
            EXPECT_EQ(m_frame.m_hAccelTable, before);
            EXPECT_TRUE(Same(Entries(m_frame.m_hAccelTable), entriesBefore));
        } else {
            EXPECT_TRUE(Same(Entries(m_frame.m_hAccelTable), c.loaded));
        }
    }
}

TEST_F(KeyboardManagerTest, AnUpdateWithNowhereToGoChangesNothing) {
    CRXKMKeyboardManager manager;
    std::vector<ACCEL> keys = {{FVIRTKEY, 'A', 1}};
    // No template, no frame and no main window.
    EXPECT_FALSE(manager.UpdateAcceleratorTable(nullptr, keys.data(), 1));
    // The same call with a frame as its last argument succeeds: without a template, the keys go to
    // the frame's table.
    ASSERT_TRUE(manager.UpdateAcceleratorTable(nullptr, keys.data(), 1, &m_frame));
    EXPECT_TRUE(Same(Entries(m_frame.m_hAccelTable), keys));
}

} // namespace
