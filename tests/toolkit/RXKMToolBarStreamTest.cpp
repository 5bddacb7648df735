// The toolbar's saved buttons: the bytes of "Buttons", a round trip, the remembered floating
// length by layout version, and damaged values that send the bar back to its resource, quickly
// and without leaving a button owned twice.

#include "ToolBarFixture.h"

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMWorkspace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A workspace whose saved layout version the test chooses.
class VersionedWorkspace : public CRXKMWorkspace {
public:
    VersionedWorkspace(int major, int minor) {
        m_iSavedVersionMajor = major;
        m_iSavedVersionMinor = minor;
    }
};

class ToolBarStreamTest : public ToolBarFixture {
protected:
    static Bytes Store(CRXKMToolBar& bar) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            bar.Serialize(ar);
            ar.Close();
        }
        const auto length = static_cast<std::size_t>(file.GetLength());
        BYTE* data = file.Detach();
        Bytes bytes(data, data + length);
        std::free(data);
        return bytes;
    }
    static void Load(CRXKMToolBar& bar, Bytes bytes) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        bar.Serialize(ar);
    }
    // A bar of three buttons: A (image 0, text "A"), a separator, image 1.
    ProbeToolBar* SmallBar() {
        ProbeToolBar* bar = AddToolBar(174, 0xEA35, false);
        bar->RemoveAllButtons();
        bar->InsertButton(new CRXKMToolbarButton(100, 0, L"A", FALSE, TRUE));
        bar->InsertSeparator();
        bar->InsertButton(new CRXKMToolbarButton(101, 1, nullptr, FALSE, TRUE));
        return bar;
    }
    // "Buttons" written straight into the bar's key, then the bar's own load.
    BOOL LoadFromValue(CRXKMToolBar& bar, const Bytes& bytes) {
        CRXKMRegistry reg(FALSE, FALSE);
        EXPECT_TRUE(reg.CreateKey(
            RXKMGetRegistryKey(L"RXKToolBars", nullptr,
                               (L"RXKToolBar-" + std::to_wstring(bar.GetDlgCtrlID())).c_str())));
        EXPECT_TRUE(reg.Write(L"Buttons", bytes.data(), static_cast<UINT>(bytes.size())));
        return bar.LoadState();
    }
};

Bytes Word(WORD w) {
    return {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)};
}
Bytes Int(DWORD d) {
    return {static_cast<BYTE>(d), static_cast<BYTE>(d >> 8), static_cast<BYTE>(d >> 16),
            static_cast<BYTE>(d >> 24)};
}
Bytes Text(const std::string& ascii) {
    Bytes bytes{0xFF, 0xFE, 0xFF, static_cast<BYTE>(ascii.size())};
    for (char c : ascii) {
        bytes.push_back(static_cast<BYTE>(c));
        bytes.push_back(0);
    }
    return bytes;
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
Bytes Record(DWORD id, DWORD style, int image, const std::string& text, DWORD showText,
             DWORD showImage) {
    return Join({Int(id), Int(style), Int(static_cast<DWORD>(image)), Text(text), Int(0), Int(0),
                 Int(showText), Int(showImage)});
}
const std::string kButtonClass = "CRXKMToolbarButton";
Bytes NewClass(const std::string& name) {
    return Join({Word(0xFFFF), Word(1), Word(static_cast<WORD>(name.size())),
                 Bytes(name.begin(), name.end())});
}

TEST_F(ToolBarStreamTest, GoldenBytesOfASeparatorAndTwoButtons) {
    ProbeToolBar* bar = SmallBar();
    const Bytes expected = Join({
        Int(0x2000), Int(1), Word(3),                          // top, visible, 3
        NewClass(kButtonClass), Record(100, 0, 0, "A", 0, 1),  // A
        Word(0x8001), Record(0, TBBS_SEPARATOR, -1, "", 0, 1), // separator
        Word(0x8001), Record(101, 0, 1, "", 0, 1),             // image 1
        Int(0), Text("Tb"), Int(0x7FFF),                       // labels, name, MRU
    });
    EXPECT_EQ(Store(*bar), expected);
}

TEST_F(ToolBarStreamTest, GoldenBytesOfAMenuButtonWithItsTearOffIdAndTwoLevels) {
    ProbeToolBar* bar = SmallBar();
    bar->RemoveAllButtons();
    auto* menu = new CRXKMToolbarMenuButton(5, -1, L"M");
    menu->SetTearOffId(7);
    auto* sub = new CRXKMToolbarMenuButton(static_cast<UINT>(-1), -1, L"S");
    sub->AddSubItem(new CRXKMToolbarMenuButton(201, -1, L"I"));
    menu->AddSubItem(sub);
    ASSERT_EQ(bar->InsertButton(menu), 0);
    // Each object takes a map index after its class: the class is 1, the button 2, its sub-menu
    // 3 (a reference to class 1) and the innermost item 4. Buttons without an image show text.
    const Bytes expected = Join({
        Int(0x2000), Int(1), Word(1),                                        // top, visible, 1
        NewClass("CRXKMToolbarMenuButton"), Record(5, 0, -1, "M", 1, 0),     // M
        Int(7), Word(1),                                                     // tear-off id, 1 item
        Word(0x8001), Record(0xFFFFFFFF, 0, -1, "S", 1, 0), Int(0), Word(1), // S
        Word(0x8001), Record(201, 0, -1, "I", 1, 0), Int(0), Word(0),        // I
        Int(0), Text("Tb"), Int(0x7FFF),                                     // labels, name, MRU
    });
    EXPECT_EQ(Store(*bar), expected);
    ProbeToolBar* target = AddToolBar(128, 0xEA36, false);
    Load(*target, expected);
    ASSERT_EQ(target->GetButtonCount(), 1);
    const auto* loaded = dynamic_cast<CRXKMToolbarMenuButton*>(target->GetButton(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetTearOffId(), 7u);
    EXPECT_TRUE(loaded->IsSameCommand(*menu));
}

TEST_F(ToolBarStreamTest, RoundTripKeepsAllButCheckedAndPressed) {
    ProbeToolBar* source = SmallBar();
    source->GetButton(0)->m_nStyle = TBBS_CHECKBOX | TBBS_CHECKED | TBBS_PRESSED;
    source->GetButton(2)->m_bText = TRUE;
    source->SetButtonText(2, L"&Two");
    source->EnableTextLabels(TRUE);
    source->SetWindowText(L"Mine");
    ProbeToolBar* target = AddToolBar(128, 0xEA36, false);
    target->EnableCustomizeButton(TRUE);
    Load(*target, Store(*source));
    ASSERT_EQ(target->GetButtonCount(), 4); // the chevron stays the last
    EXPECT_EQ(target->GetButton(0)->m_nStyle, TBBS_CHECKBOX);
    EXPECT_EQ(target->GetButton(0)->m_strText, CString(L"A"));
    EXPECT_EQ(target->GetButton(1)->m_nStyle, TBBS_SEPARATOR);
    EXPECT_EQ(target->GetButton(2)->m_strText, CString(L"&Two"));
    EXPECT_TRUE(target->GetButton(2)->m_bText);
    EXPECT_EQ(target->GetButton(3), static_cast<CRXKMToolbarButton*>(target->GetCustomizeButton()));
    EXPECT_TRUE(target->AreTextLabels());
    CString name;
    target->GetWindowText(name);
    EXPECT_EQ(name, CString(L"Mine"));
}

TEST_F(ToolBarStreamTest, TheFloatingLengthFollowsTheLayoutVersion) {
    struct Case {
        int major;
        int minor;
        bool written;
        bool read;
    };
    const Case cases[] = {{-1, -1, true, false}, {6, 3, true, true}, {5, 9, false, false}};
    for (const Case& c : cases) {
        VersionedWorkspace workspace(c.major, c.minor);
        ProbeToolBar* source = SmallBar();
        source->m_nMRUWidth = 0x1234;
        const Bytes bytes = Store(*source);
        EXPECT_EQ(bytes.back() == 0x00 && bytes[bytes.size() - 4] == 0x34, c.written)
            << c.major << "." << c.minor;
        ProbeToolBar* target = SmallBar();
        Load(*target, bytes);
        EXPECT_EQ(target->m_nMRUWidth, c.read ? 0x1234 : 0x7FFF) << c.major << "." << c.minor;
    }
}

TEST_F(ToolBarStreamTest, DamagedValuesRestoreTheBarFromItsResource) {
    const Bytes header = Join({Int(0x2000), Int(1)});
    Bytes cut;
    {
        ProbeToolBar* small = SmallBar();
        const Bytes whole = Store(*small);
        cut.assign(whole.begin(), whole.begin() + 40);
    }
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"cut short", cut},
        {"huge count", Join({header, Word(0xFFFF), Int(0x80000000u), NewClass(kButtonClass)})},
        {"null entry",
         Join({header, Word(2), NewClass(kButtonClass), Record(100, 0, 0, "", 0, 1), Word(0)})},
        {"foreign class", Join({header, Word(1), NewClass("CObList"), Word(0)})},
    };
    for (const auto& [what, bytes] : cases) {
        ProbeToolBar* bar = AddToolBar(128, 0xEA31, false);
        bar->RemoveButton(0);
        ASSERT_EQ(bar->GetButtonCount(), 13);
        // The load says the value was damaged.
        EXPECT_FALSE(LoadFromValue(*bar, bytes)) << what;
        ASSERT_EQ(bar->GetButtonCount(), 14) << what;
        EXPECT_EQ(bar->GetButton(0)->m_nID, 57600U) << what;
        EXPECT_EQ(bar->GetButton(13)->m_nID, 57644U) << what;
    }
}

// A button is owned by one list: a list naming a button read before, or a menu holding itself,
// is damage (once it crashed every start until the settings were deleted).
TEST_F(ToolBarStreamTest, AButtonListedTwiceIsDamage) {
    const Bytes header = Join({Int(0x2000), Int(1)});
    // The class takes map index 1, the first button 2: Word(2) names that button again.
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"the bar's button twice",
         Join({header, Word(2), NewClass(kButtonClass), Record(100, 0, 0, "", 0, 1), Word(2)})},
        {"a menu holding itself", Join({header, Word(1), NewClass("CRXKMToolbarMenuButton"),
                                        Record(5, 0, -1, "M", 1, 0), Int(0), Word(1), Word(2)})},
        {"a menu holding the bar's earlier button",
         Join({header, Word(2), NewClass(kButtonClass), Record(100, 0, 0, "", 0, 1),
               NewClass("CRXKMToolbarMenuButton"), Record(5, 0, -1, "M", 1, 0), Int(0), Word(1),
               Word(2)})},
    };
    for (const auto& [what, bytes] : cases) {
        ProbeToolBar* bar = AddToolBar(128, 0xEA31, false);
        EXPECT_FALSE(LoadFromValue(*bar, bytes)) << what;
        ASSERT_EQ(bar->GetButtonCount(), 14) << what;
        EXPECT_EQ(bar->GetButton(0)->m_nID, 57600U) << what;
    }
}

// Any single damaged value: each four bytes of a stored bar (menu and sub-items included) set to
// -1, 0, 2^31 - 1 or 2^31, and the value cut at every length. Each load ends at once, with the
// bar either holding what was read or back at its resource, and laid out without a coordinate
// running over.
TEST_F(ToolBarStreamTest, EverySingleDamagedValueLoadsQuicklyToAUsableBar) {
    Bytes stored;
    {
        ProbeToolBar* source = SmallBar();
        auto* menu = new CRXKMToolbarMenuButton(5, -1, L"M");
        menu->AddSubItem(new CRXKMToolbarMenuButton(201, -1, L"I"));
        source->InsertButton(menu);
        stored = Store(*source);
    }
    std::vector<std::pair<std::string, Bytes>> cases;
    for (std::size_t at = 0; at + 4 <= stored.size(); ++at) {
        for (DWORD value : {0xFFFFFFFFu, 0u, 0x7FFFFFFFu, 0x80000000u}) {
            Bytes damaged = stored;
            const Bytes replacement = Int(value);
            std::copy(replacement.begin(), replacement.end(), damaged.begin() + at);
            cases.emplace_back("offset " + std::to_string(at) + " = " + std::to_string(value),
                               damaged);
        }
    }
    for (std::size_t length = 0; length < stored.size(); ++length) {
        cases.emplace_back("cut at " + std::to_string(length),
                           Bytes(stored.begin(), stored.begin() + length));
    }
    ProbeToolBar* bar = AddToolBar(128, 0xEA31, false);
    for (const auto& [what, bytes] : cases) {
        const auto start = std::chrono::steady_clock::now();
        const BOOL loaded = LoadFromValue(*bar, bytes);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::seconds(1)) << what;
        if (loaded) {
            EXPECT_LE(bar->GetButtonCount(), 4) << what << ": no more than was stored";
        } else {
            ASSERT_EQ(bar->GetButtonCount(), 14) << what;
            EXPECT_EQ(bar->GetButton(0)->m_nID, 57600U) << what;
        }
        EXPECT_GE(bar->m_nMRUWidth, 0) << what;
        // The bar lays itself out and draws with what it holds, every button where a
        // coordinate holds it (a separator 2^31 - 1 wide once carried the next one past).
        bar->AdjustLayout();
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            const CRect rect = bar->GetButton(i)->GetRect();
            EXPECT_TRUE(rect.left >= 0 && rect.right >= rect.left && rect.bottom >= rect.top)
                << what << ": button " << i;
        }
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Back to the resource for the next case.
        bar->RestoreOriginalState();
    }
}

TEST_F(ToolBarStreamTest, SaveAndLoadThroughTheRegistry) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    bar->RemoveButton(1);
    ASSERT_TRUE(bar->SaveState());
    ProbeToolBar* other = AddToolBar(128, 0xEA32);
    EXPECT_FALSE(other->LoadState()); // nothing stored under its id
    EXPECT_EQ(other->GetButtonCount(), 14);
    EXPECT_TRUE(other->LoadState(nullptr, -1, 0xEA31));
    EXPECT_EQ(other->GetButtonCount(), 13);
    EXPECT_EQ(other->GetButton(1)->m_nID, 57601U);
    EXPECT_TRUE(bar->RemoveStateFromRegistry());
    EXPECT_FALSE(bar->LoadState());
}

} // namespace
