// A toolbar's saved state read from arbitrary bytes, as a start reads it from the settings
// file. The first byte picks what the rest is: the bar's saved buttons, or its recent
// rectangles and lengths. Whatever the bytes, the read ends quickly and the bar lays itself
// out, floats where it was and docks again; a floating rectangle it keeps lies on the screen.

#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Registry.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMFitToMonitors.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/docking/RXKMRecentDockInfo.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The program's main toolbar resource, under the id the program gives it.
constexpr UINT kToolBarResource = 128;
constexpr UINT kBarId = 0xEA31;
constexpr DWORD kBarStyle = 0x50402834;
// The rectangles and numbers the bar's own key holds, in the order the input gives them.
constexpr std::size_t kRectBytes = 16;

struct Fixture {
    CWinApp app{L"Pellmark"};
    CRXKMMDIFrameWnd* frame = nullptr;
    CRXKMToolBar bar;

    Fixture() {
        platform::ResetRegistry(FuzzScratchFolder() / "registry");
        app.SetRegistryKey(L"Varnholt");
        RXKMGetGlobalData().UpdateSysColors();
        frame = new CRXKMMDIFrameWnd;
        FuzzRequire(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 800, 600)) &&
                        frame->EnableDocking(CBRS_ALIGN_ANY),
                    "the frame could not be made");
        FuzzRequire(bar.Create(frame, kBarStyle, kBarId) && bar.LoadToolBar(kToolBarResource),
                    "the toolbar could not be made");
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar);
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

CString Key(const wchar_t* section, const wchar_t* prefix) {
    return RXKMGetRegistryKey(section, nullptr,
                              (std::wstring(prefix) + L"-" + std::to_wstring(kBarId)).c_str());
}

int Int(const std::uint8_t* bytes) {
    int value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

CRect Rect(const std::uint8_t* bytes) {
    return CRect(Int(bytes), Int(bytes + 4), Int(bytes + 8), Int(bytes + 12));
}

// The bar's own key: its floating and docked rectangles, row, floating flag and length.
void WriteBarValues(const std::uint8_t* data, std::size_t size) {
    std::uint8_t values[2 * kRectBytes + 12] = {};
    std::memcpy(values, data, std::min(size, sizeof values));
    CRXKMRegistry reg(FALSE, FALSE);
    FuzzRequire(reg.CreateKey(Key(L"RXKControlBars", L"RXKMControlBar")), "no key for the bar");
    reg.Write(L"RectRecentFloat", Rect(values));
    reg.Write(L"RectRecentDocked", Rect(values + kRectBytes));
    reg.Write(L"RecentRowIndex", Int(values + 2 * kRectBytes));
    reg.Write(L"IsFloating", Int(values + 2 * kRectBytes + 4));
    reg.Write(L"MRUWidth", Int(values + 2 * kRectBytes + 8));
}

void WriteButtons(const std::uint8_t* data, std::size_t size) {
    CRXKMRegistry reg(FALSE, FALSE);
    FuzzRequire(reg.CreateKey(Key(L"RXKToolBars", L"RXKToolBar")), "no key for the buttons");
    reg.Write(L"Buttons", data, static_cast<UINT>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& fixture = TheFixture();
    if (size == 0) {
        return 0;
    }
    CRXKMToolBar& bar = fixture.bar;
    const auto start = std::chrono::steady_clock::now();
    if (data[0] % 2 == 0) {
        WriteButtons(data + 1, size - 1);
        bar.LoadState();
    } else {
        WriteBarValues(data + 1, size - 1);
        // What the bar had before lies on the screen; a value read replaces it.
        bar.GetRecentDockInfo().m_rectRecentFloatingRect = CRect(10, 10, 110, 50);
        bar.CRXKMControlBar::LoadState(nullptr, -1, UINT(-1));
        const CRect floating = bar.GetRecentDockInfo().m_rectRecentFloatingRect;
        if (!floating.IsRectEmpty()) {
            CRect screen;
            FuzzRequire(screen.IntersectRect(floating, RXKMMonitorsArea()) && screen == floating,
                        "a floating rectangle read back lies off the screen");
        }
        bar.FloatControlBar(floating, RXKM_DOCK_METHOD_RECENT);
    }
    bar.AdjustLayout();
    fixture.frame->RedrawWindow(nullptr, nullptr,
                                RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    FuzzRequire(std::chrono::steady_clock::now() - start < std::chrono::seconds(5),
                "reading a saved value took seconds");
    // The next input starts from the bar as the program ships it, docked.
    fixture.frame->DockControlBar(&bar);
    bar.RestoreOriginalState();
    return 0;
}

// The main toolbar's buttons and values as the bar saves them, behind their selectors.
std::vector<FuzzSeed> FuzzSeeds() {
    Fixture& fixture = TheFixture();
    fixture.bar.SaveState();
    std::vector<FuzzSeed> seeds;
    CRXKMRegistry reg(FALSE, TRUE);
    BYTE* bytes = nullptr;
    UINT length = 0;
    if (reg.Open(Key(L"RXKToolBars", L"RXKToolBar")) && reg.Read(L"Buttons", bytes, length)) {
        std::vector<std::uint8_t> buttons = {0};
        buttons.insert(buttons.end(), bytes, bytes + length);
        delete[] bytes;
        seeds.push_back({"buttons", buttons});
    }
    std::vector<std::uint8_t> values = {1};
    for (int v : {10, 10, 300, 50, 0, 24, 278, 49, 1, 1, 0x7FFF}) {
        const auto* at = reinterpret_cast<const std::uint8_t*>(&v);
        values.insert(values.end(), at, at + sizeof v);
    }
    seeds.push_back({"bar values", values});
    return seeds;
}
