/*
 * Saves and restores the band order and sizes of the toolkit rebars under a frame. SaveState and
 * LoadState walk the frame's child windows and handle each rebar under a registry key made from
 * the profile and its control id. Two parallel values are stored: fixed-size band records, and the
 * control ids of the bands' children in the same order. Loading uses the ids to find each band
 * again, moves it to its old place and then applies its record.
 */
#include "toolkit/bars/RXKMReBarState.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMReBar.h"
#include "toolkit/bars/RXKMRegistrySP.h"

#include <memory>
#include <vector>

namespace {

constexpr wchar_t kBandsValue[] = L"RBI";
constexpr wchar_t kIdsValue[] = L"IDs";
// Serves both as the cbSize given to the control and as the distance between stored records, so it
// must cover the 80 bytes that StoreRecord writes.
constexpr UINT kRecordSize = REBARBANDINFOW_V6_SIZE;
// Style, child, child size, size, id, ideal size and header size.
constexpr UINT kSavedMask = 0xB71;
// Handles and pointers mean nothing in another run: a stored record never names them.
constexpr UINT kPointerMask = RBBIM_TEXT | RBBIM_CHILD | RBBIM_BACKGROUND;

// Handed through the enumeration's lParam: the key prefix goes in, and ok comes back FALSE when a
// registry key could not be created or opened.
struct Walk {
    CString profile;
    BOOL ok = TRUE;
};

// No separator is added, so the profile must bring its own: "App\" and control id 1000 give
// "App\RXKRebar-1000". Rebars with the same id under one frame would share a key.
CString KeyOf(const CString& profile, HWND rebar) {
    CString key;
    key.Format(L"%sRXKRebar-%ld", static_cast<LPCWSTR>(profile),
               static_cast<long>(::GetWindowLongPtrW(rebar, GWL_ID)));
    return key;
}

// Writes the lowest byte first whatever the machine's own order, so 0xB71 is stored as 71 0B 00
// 00; Get reverses it.
void Put(BYTE* at, UINT value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<BYTE>(value >> (8 * i));
    }
}

UINT Get(const BYTE* at) {
    return static_cast<UINT>(at[0]) | (static_cast<UINT>(at[1]) << 8) |
           (static_cast<UINT>(at[2]) << 16) | (static_cast<UINT>(at[3]) << 24);
}

// The record's twenty 32-bit fields in their stored order; the handle fields are written as 0.
void StoreRecord(const REBARBANDINFOW& info, BYTE* at) {
    const UINT fields[20] = {info.cbSize,
                             info.fMask,
                             info.fStyle,
                             info.clrFore,
                             info.clrBack,
                             0,
                             info.cch,
                             static_cast<UINT>(info.iImage),
                             0,
                             info.cxMinChild,
                             info.cyMinChild,
                             info.cx,
                             0,
                             info.wID,
                             info.cyChild,
                             info.cyMaxChild,
                             info.cyIntegral,
                             info.cxIdeal,
                             static_cast<UINT>(info.lParam),
                             info.cxHeader};
    // Field i lies at byte 4 * i, so wID, number 13, is at 52. LoadRecord uses these offsets
    // directly, and a change of order here must be made there too.
    for (UINT i = 0; i < 20; ++i) {
        Put(at + 4 * i, fields[i]);
    }
}

REBARBANDINFOW LoadRecord(const BYTE* at) {
    REBARBANDINFOW info{};
    info.cbSize = kRecordSize;
    // Cleared here as well as when saving, so that a stored mask cannot make the control take the
    // null text, child or bitmap of this structure.
    info.fMask = Get(at + 4) & ~kPointerMask;
    info.fStyle = Get(at + 8);
    info.clrFore = Get(at + 12);
    info.clrBack = Get(at + 16);
    info.cch = Get(at + 24);
    info.iImage = static_cast<int>(Get(at + 28));
    info.cxMinChild = Get(at + 36);
    info.cyMinChild = Get(at + 40);
    info.cx = Get(at + 44);
    info.wID = Get(at + 52);
    info.cyChild = Get(at + 56);
    info.cyMaxChild = Get(at + 60);
    info.cyIntegral = Get(at + 64);
    info.cxIdeal = Get(at + 68);
    info.lParam = static_cast<LPARAM>(Get(at + 72));
    info.cxHeader = Get(at + 76);
    return info;
}

BOOL SaveOne(HWND hwnd, LPARAM lParam) {
    auto* rebar = dynamic_cast<CRXKMReBar*>(CWnd::FromHandlePermanent(hwnd));
    // The enumeration visits every descendant of the frame; TRUE passes over the other windows and
    // goes on, while FALSE would end the walk.
    if (rebar == nullptr) {
        return TRUE;
    }
    auto& walk = *reinterpret_cast<Walk*>(lParam);
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    if (!reg.CreateKey(KeyOf(walk.profile, hwnd))) {
        walk.ok = FALSE;
        return FALSE;
    }
    const UINT count = rebar->GetBandCount();
    if (count == 0) {
        return TRUE;
    }
    std::vector<BYTE> records(static_cast<std::size_t>(count) * kRecordSize);
    std::vector<BYTE> ids(static_cast<std::size_t>(count) * 4);
    for (UINT i = 0; i < count; ++i) {
        REBARBANDINFOW info{};
        info.cbSize = kRecordSize;
        info.fMask = kSavedMask;
        rebar->GetBandInfo(i, &info);
        if (info.fStyle & RBBS_FIXEDSIZE) {
            info.cxMinChild += 4;
        }
        // The child's control id identifies the band in a later run, where its handle will differ;
        // a band without a child is stored as 0.
        Put(&ids[4 * i],
            static_cast<UINT>(info.hwndChild != nullptr ? ::GetDlgCtrlID(info.hwndChild) : 0));
        // The child was asked for just to get its id. Dropping its bit turns the mask 0xB71 into
        // 0xB61, so the record does not claim a handle.
        info.hwndChild = nullptr;
        info.fMask &= ~RBBIM_CHILD;
        StoreRecord(info, &records[static_cast<std::size_t>(i) * kRecordSize]);
    }
    reg.Write(kBandsValue, records.data(), static_cast<UINT>(records.size()));
    reg.Write(kIdsValue, ids.data(), static_cast<UINT>(ids.size()));
    return TRUE;
}

BOOL LoadOne(HWND hwnd, LPARAM lParam) {
    auto* rebar = dynamic_cast<CRXKMReBar*>(CWnd::FromHandlePermanent(hwnd));
    if (rebar == nullptr) {
        return TRUE;
    }
    auto& walk = *reinterpret_cast<Walk*>(lParam);
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    // A missing key, as on a first run, ends the walk: rebars after this one keep their present
    // layout and LoadState returns FALSE.
    if (!reg.Open(KeyOf(walk.profile, hwnd))) {
        walk.ok = FALSE;
        return FALSE;
    }
    // Starting from null and zero lets a read that delivers nothing end at the check below. Each
    // buffer is given to its unique_ptr straight after its read, so every return frees it.
    BYTE* rawRecords = nullptr;
    BYTE* rawIds = nullptr;
    UINT recordBytes = 0;
    UINT idBytes = 0;
    reg.Read(kBandsValue, rawRecords, recordBytes);
    const std::unique_ptr<BYTE[]> records(rawRecords);
    reg.Read(kIdsValue, rawIds, idBytes);
    const std::unique_ptr<BYTE[]> ids(rawIds);
    const UINT count = idBytes / 4;
    // Records of another size than one per id would be read past their end.
    if (records == nullptr || ids == nullptr || recordBytes != count * kRecordSize ||
        rebar->GetBandCount() != count) {
        return TRUE;
    }
    // Places the bands from left to right, searching from j on because those before it are
    // settled. With stored ids 30, 10, 20 and present bands 10, 20, 30, the band 30 moves from 2
    // to 0, and the other two are then already in place.
    for (UINT j = 0; j < count; ++j) {
        const int wanted = static_cast<int>(Get(&ids[4 * j]));
        for (UINT i = j; i < count; ++i) {
            REBARBANDINFOW current{};
            current.cbSize = kRecordSize;
            current.fMask = RBBIM_CHILD;
            rebar->GetBandInfo(i, &current);
            // A band without a child matches no stored id, so its settings are not replaced. If no
            // band matches, the record is skipped and the loop goes on with the next id.
            if (current.hwndChild == nullptr || ::GetDlgCtrlID(current.hwndChild) != wanted) {
                continue;
            }
            if (i != j) {
                rebar->MoveBand(i, j);
            }
            // The record is applied after the move, when the band stands at j. Its mask leaves out
            // the child, so the band keeps the window it holds.
            REBARBANDINFOW stored = LoadRecord(&records[static_cast<std::size_t>(j) * kRecordSize]);
            rebar->SetBandInfo(j, &stored);
            break;
        }
    }
    return TRUE;
}

} // namespace

// Returns TRUE also when the frame holds no toolkit rebar. The walk can live on the stack because
// EnumChildWindows returns only after its last callback.
BOOL CRXKMReBarState::SaveState(LPCWSTR lpszProfileName, CFrameWnd* pFrame) {
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    Walk walk{lpszProfileName != nullptr ? lpszProfileName : L""};
    ::EnumChildWindows(pFrame->GetSafeHwnd(), &SaveOne, reinterpret_cast<LPARAM>(&walk));
    return walk.ok;
}

// Call this once the bars have been added to their rebars: a rebar whose band count differs from
// the stored one is left as it is, without turning the result to FALSE.
BOOL CRXKMReBarState::LoadState(LPCWSTR lpszProfileName, CFrameWnd* pFrame) {
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    Walk walk{lpszProfileName != nullptr ? lpszProfileName : L""};
    ::EnumChildWindows(pFrame->GetSafeHwnd(), &LoadOne, reinterpret_cast<LPARAM>(&walk));
    return walk.ok;
}
