// Rebar state: the band order, sizes and styles of a frame's rebars go to the registry with the
// workspace and come back; stored data that does not fit the rebar leaves it as created.

#include "toolkit/bars/RXKMReBarState.h"

#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMReBar.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"

#include "RegistryFixture.h"

#include <memory>
#include <vector>

namespace {

// These ids become the control ids of the band children and turn up again in the stored list of
// ids. They do not fit in one byte, so a list built by hand has to fill two: 301 is 45 in the low
// byte and 1 in the next.
constexpr UINT kBandA = 301;
constexpr UINT kBandB = 302;
constexpr UINT kBandC = 303;
constexpr UINT kFirstReBar = 501;
constexpr UINT kSecondReBar = 502;

// One band as the rebar reports it. The defaulted comparison covers the child handle too, so equal
// lists mean that the same windows sit in the same bands, not just that the figures agree.
struct BandView {
    int id;
    UINT style;
    UINT cx;
    UINT cxMinChild;
    HWND child;
    bool operator==(const BandView&) const = default;
};

class RebarStateTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        InitCommonControls();
        m_frame = new CRXKMMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 800, 600)));
        m_profile = RXKMGetRegistryPath(L"RXKWorkspace");
    }
    void TearDown() override {
        // The frame goes while the base fixture is still set up. The rebar objects stay in
        // m_rebars and are freed later, with the fixture object.
        m_frame->DestroyWindow();
        RegistryFixture::TearDown();
    }

    // The vector holds pointers, so the returned reference stays valid when a later call adds
    // another rebar and the vector grows.
    CRXKMReBar& AddReBar(UINT id, std::vector<UINT> bandIds) {
        auto& rebar = *m_rebars.emplace_back(std::make_unique<CRXKMReBar>());
        EXPECT_TRUE(rebar.Create(m_frame, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | CBRS_TOP, id));
        for (UINT bandId : bandIds) {
            AddBand(rebar, bandId);
        }
        return rebar;
    }
    // A fatal assertion needs a function returning void, and it leaves this helper alone, not the
    // test that called it.
    void AddBand(CRXKMReBar& rebar, UINT bandId) {
        HWND child = CreateWindowExW(
            0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, m_frame->GetSafeHwnd(),
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(bandId)), nullptr, nullptr);
        ASSERT_TRUE(rebar.AddBar(CWnd::FromHandle(child)));
    }
    // Lists the bands from left index to right. The id comes from the child window, not from the
    // band's own id field, so it follows the child wherever its band moves.
    static std::vector<BandView> Bands(CRXKMReBar& rebar) {
        std::vector<BandView> bands;
        for (UINT i = 0; i < rebar.GetBandCount(); ++i) {
            REBARBANDINFOW info{};
            info.cbSize = REBARBANDINFOW_V6_SIZE;
            info.fMask = RBBIM_STYLE | RBBIM_SIZE | RBBIM_CHILDSIZE | RBBIM_CHILD;
            rebar.GetBandInfo(i, &info);
            bands.push_back({GetDlgCtrlID(info.hwndChild), info.fStyle, info.cx, info.cxMinChild,
                             info.hwndChild});
        }
        return bands;
    }
    // The mask limits the change to style and width; the band's child, id and minimum size stay as
    // they were.
    static void SetBand(CRXKMReBar& rebar, UINT index, UINT style, UINT cx) {
        REBARBANDINFOW info{};
        info.cbSize = REBARBANDINFOW_V6_SIZE;
        info.fMask = RBBIM_STYLE | RBBIM_SIZE;
        info.fStyle = style;
        info.cx = cx;
        ASSERT_TRUE(rebar.SetBandInfo(index, &info));
    }
    // The section path already ends in a backslash, so the name is appended directly: id 501 gives
    // a last component of RXKRebar-501.
    CString KeyOf(UINT id) const {
        CString key;
        key.Format(L"%sRXKRebar-%ld", static_cast<LPCWSTR>(m_profile), static_cast<long>(id));
        return key;
    }
    void WriteValue(UINT rebarId, LPCWSTR name, const std::vector<BYTE>& bytes) {
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(KeyOf(rebarId)));
        ASSERT_TRUE(reg.Write(name, bytes.data(), static_cast<UINT>(bytes.size())));
    }
    // A missing key and a missing value both come back as an empty vector. Read hands over an
    // array that the caller must release with delete[], hence the copy first.
    std::vector<BYTE> ReadValue(UINT rebarId, LPCWSTR name) {
        CRXKMRegistrySP registrySP;
        CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
        BYTE* data = nullptr;
        UINT size = 0;
        if (!reg.Open(KeyOf(rebarId)) || !reg.Read(name, data, size)) {
            return {};
        }
        std::vector<BYTE> bytes(data, data + size);
        delete[] data;
        return bytes;
    }
    // Puts four bytes together with the lowest first: 45, 1, 0, 0 gives 45 + 256 = 301. There is
    // no bounds check, so callers assert the size beforehand.
    static UINT Dword(const std::vector<BYTE>& bytes, size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    }

    // Declared before the rebars and therefore destroyed after them.
    platform::testing::Harness m_harness;
    CRXKMMDIFrameWnd* m_frame = nullptr;
    std::vector<std::unique_ptr<CRXKMReBar>> m_rebars;
    CString m_profile;
};

TEST_F(RebarStateTest, BandsStoredInOrderBAReturnWithTheirSizesAndKeepTheirChildren) {
    CRXKMReBar& rebar = AddReBar(kFirstReBar, {kBandA, kBandB});
    ASSERT_TRUE(rebar.MoveBand(1, 0));
    SetBand(rebar, 0, RBBS_BREAK | RBBS_GRIPPERALWAYS, 180);
    SetBand(rebar, 1, RBBS_NOGRIPPER, 140);
    const std::vector<BandView> saved = Bands(rebar);
    ASSERT_EQ(saved[0].id, static_cast<int>(kBandB));
    ASSERT_TRUE(CRXKMReBarState::SaveState(m_profile, m_frame));

    // Undoes the order and overwrites both styles and widths, so a load that did nothing would
    // fail the comparison below.
    ASSERT_TRUE(rebar.MoveBand(1, 0));
    SetBand(rebar, 0, RBBS_GRIPPERALWAYS, 90);
    SetBand(rebar, 1, RBBS_GRIPPERALWAYS, 90);
    ASSERT_TRUE(CRXKMReBarState::LoadState(m_profile, m_frame));

    EXPECT_EQ(Bands(rebar), saved);
}

TEST_F(RebarStateTest, RecordsAreWrittenFieldByFieldInTheir32BitLayout) {
    CRXKMReBar& rebar = AddReBar(kFirstReBar, {kBandA, kBandB});
    SetBand(rebar, 1, RBBS_FIXEDSIZE, 120);
    ASSERT_TRUE(CRXKMReBarState::SaveState(m_profile, m_frame));

    const std::vector<BYTE> records = ReadValue(kFirstReBar, L"RBI");
    const std::vector<BYTE> ids = ReadValue(kFirstReBar, L"IDs");
    // Two bands make two records of 80 bytes and two ids of 4 bytes.
    ASSERT_EQ(records.size(), 160u);
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_EQ(Dword(ids, 0), kBandA);
    EXPECT_EQ(Dword(ids, 4), kBandB);
    for (size_t record : {0u, 80u}) {
        EXPECT_EQ(Dword(records, record), 80u) << "size field";
        EXPECT_EQ(Dword(records, record + 4), 0xB61u) << "mask without the child";
        // A window handle means nothing in a later run, so the field is stored as zero.
        EXPECT_EQ(Dword(records, record + 32), 0u) << "no child window";
    }
    EXPECT_EQ(Dword(records, 80 + 8), RBBS_FIXEDSIZE);
    // A fixed-size band is stored 4 pixels wider at its least.
    EXPECT_EQ(Dword(records, 80 + 36), Dword(records, 36) + 4);
    EXPECT_EQ(Dword(records, 80 + 44), 120u);
    EXPECT_EQ(Dword(records, 80 + 52), kBandB) << "band id as the control gave it";
}

TEST_F(RebarStateTest, ARebarWhoseBandSetChangedKeepsItsLayout) {
    CRXKMReBar& rebar = AddReBar(kFirstReBar, {kBandA, kBandB});
    ASSERT_TRUE(CRXKMReBarState::SaveState(m_profile, m_frame));
    AddBand(rebar, kBandC);
    // The rebar now has three bands against two stored ids, in the order C, A, B; index 1 below is
    // therefore band A.
    ASSERT_TRUE(rebar.MoveBand(2, 0));
    SetBand(rebar, 1, RBBS_BREAK, 222);
    const std::vector<BandView> created = Bands(rebar);

    ASSERT_TRUE(CRXKMReBarState::LoadState(m_profile, m_frame));
    EXPECT_EQ(Bands(rebar), created);
}

TEST_F(RebarStateTest, WhenTheFirstRebarHasNoKeyTheSecondIsNotRestored) {
    CRXKMReBar& first = AddReBar(kFirstReBar, {kBandA});
    CRXKMReBar& second = AddReBar(kSecondReBar, {kBandB, kBandC});
    ASSERT_TRUE(CRXKMReBarState::SaveState(m_profile, m_frame));
    {
        CRXKMRegistrySP registrySP;
        ASSERT_TRUE(registrySP.Create(FALSE, FALSE).DeleteKey(KeyOf(kFirstReBar)));
    }
    // The second rebar's key is still there and holds the order B, C. Turning the live bands round
    // makes a restore visible if the load went on past the first rebar.
    ASSERT_TRUE(second.MoveBand(1, 0));
    const std::vector<BandView> secondAsCreated = Bands(second);

    EXPECT_FALSE(CRXKMReBarState::LoadState(m_profile, m_frame));
    EXPECT_EQ(Bands(second), secondAsCreated);
    EXPECT_EQ(Bands(first).size(), 1u);
}

TEST_F(RebarStateTest, StoredDataThatDoesNotFitIsSkippedAndTheNextRebarStillLoads) {
    struct Case {
        const char* what;
        int recordBytes; // -1: no "RBI"
        int idBytes;     // -1: no "IDs"
    };
    // A record is 80 bytes and an id 4, so 79 is one byte short, 160 is two records for one id,
    // and 80 with 0 is a record without an id.
    const Case cases[] = {
        {"short RBI", 79, 4},
        {"RBI longer than the ids", 160, 4},
        {"RBI for more bands than ids", 80, 0},
        {"no RBI", -1, 4},
        {"no IDs", 80, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ResetRegistry(m_folder);
        m_rebars.clear();
        CRXKMReBar& first = AddReBar(kFirstReBar, {kBandA});
        CRXKMReBar& second = AddReBar(kSecondReBar, {kBandB, kBandC});
        ASSERT_TRUE(CRXKMReBarState::SaveState(m_profile, m_frame));
        // A record from a real save serves as the pattern, so the lengths are what is wrong with
        // the data.
        std::vector<BYTE> record = ReadValue(kFirstReBar, L"RBI");
        {
            CRXKMRegistrySP registrySP;
            CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
            ASSERT_TRUE(reg.Open(KeyOf(kFirstReBar)));
            // The values go but the key stays: a missing key would end the whole load, as the test
            // above shows, instead of skipping one rebar.
            reg.DeleteValue(L"RBI");
            reg.DeleteValue(L"IDs");
        }
        // Every stored record would make band A 333 wide.
        record[44] = 333 & 0xFF;
        // The width field starts at byte 44. 333 is 256 + 77, so byte 44 gets 77 and this one gets
        // 1.
        record[45] = 333 >> 8;
        if (c.recordBytes >= 0) {
            std::vector<BYTE> bytes;
            // Appends whole records until there are enough bytes, then cuts: 79 takes one copy
            // less its last byte, 160 takes two copies.
            while (bytes.size() < static_cast<size_t>(c.recordBytes)) {
                bytes.insert(bytes.end(), record.begin(), record.end());
            }
            bytes.resize(c.recordBytes);
            WriteValue(kFirstReBar, L"RBI", bytes);
        }
        if (c.idBytes >= 0) {
            std::vector<BYTE> ids(c.idBytes);
            if (c.idBytes >= 4) {
                ids[0] = kBandA & 0xFF;
                ids[1] = kBandA >> 8;
            }
            WriteValue(kFirstReBar, L"IDs", ids);
        }
        const std::vector<BandView> firstAsCreated = Bands(first);
        ASSERT_TRUE(second.MoveBand(1, 0));

        EXPECT_TRUE(CRXKMReBarState::LoadState(m_profile, m_frame));
        EXPECT_EQ(Bands(first), firstAsCreated);
        EXPECT_EQ(Bands(second)[0].id, static_cast<int>(kBandB)) << "second rebar restored";
        for (auto& rebar : m_rebars) {
            // Takes this pass's windows out of the frame before the next pass creates rebars with
            // the same ids.
            rebar->DestroyWindow();
        }
    }
}

} // namespace
