#include "platform/ole/Ole.h"

#include "platform/base/GlobalMemory.h"
#include "platform/ole/ClipboardDataObject.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/User.h"

namespace {

constexpr wchar_t kOleWindowClass[] = L"PellmarkOleWindow";

struct OleState {
    int initializeCount = 0;
    int comCount = 0;
    HWND window = nullptr;
    // The data object whose formats are on the clipboard, with the clipboard owner it had
    // then: another owner means somebody replaced them.
    LPDATAOBJECT clipboardSource = nullptr;
};

OleState& State() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* state = new OleState;
    return *state;
}

void ForgetClipboardSource(OleState& state) {
    if (state.clipboardSource)
        state.clipboardSource->Release();
    state.clipboardSource = nullptr;
}

// Copies every global-memory format of the data object onto the open clipboard.
void PutFormats(LPDATAOBJECT data) {
    LPENUMFORMATETC formats = nullptr;
    if (FAILED(data->EnumFormatEtc(DATADIR_GET, &formats)) || !formats)
        return;
    FORMATETC format{};
    while (formats->Next(1, &format, nullptr) == S_OK) {
        if (!(format.tymed & TYMED_HGLOBAL))
            continue;
        FORMATETC request = format;
        request.tymed = TYMED_HGLOBAL;
        STGMEDIUM medium{};
        if (FAILED(data->GetData(&request, &medium)))
            continue;
        // The clipboard keeps the block it is given; a block the data object keeps for
        // itself is copied first.
        HGLOBAL block =
            medium.pUnkForRelease ? platform::ole::CopyGlobal(medium.hGlobal) : medium.hGlobal;
        if (medium.pUnkForRelease)
            ReleaseStgMedium(&medium);
        if (block && !SetClipboardData(format.cfFormat, block))
            GlobalFree(block);
    }
    formats->Release();
}

} // namespace

HRESULT OleInitialize(LPVOID) {
    return State().initializeCount++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize() {
    OleState& state = State();
    if (state.initializeCount > 0 && --state.initializeCount == 0)
        ForgetClipboardSource(state);
}

HRESULT CoInitialize(LPVOID) {
    return State().comCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    OleState& state = State();
    if (state.comCount > 0)
        --state.comCount;
}

HRESULT OleSetClipboard(LPDATAOBJECT pDataObj) {
    OleState& state = State();
    // Only a window may own what is put on the clipboard.
    const HWND owner = platform::ole::OleWindow();
    if (!owner || !OpenClipboard(owner))
        return CLIPBRD_E_CANT_OPEN;
    if (!pDataObj && GetClipboardOwner() != owner) {
        CloseClipboard();
        ForgetClipboardSource(state);
        return S_OK;
    }
    EmptyClipboard();
    ForgetClipboardSource(state);
    if (pDataObj) {
        PutFormats(pDataObj);
        pDataObj->AddRef();
        state.clipboardSource = pDataObj;
    }
    CloseClipboard();
    return S_OK;
}

HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj) {
    if (!ppDataObj)
        return E_INVALIDARG;
    *ppDataObj = new platform::ole::ClipboardDataObject();
    return S_OK;
}

HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj) {
    OleState& state = State();
    if (!pDataObj || pDataObj != state.clipboardSource)
        return S_FALSE;
    return GetClipboardOwner() == state.window && state.window ? S_OK : S_FALSE;
}

namespace platform::ole {

HWND OleWindow() {
    OleState& state = State();
    if (state.window && IsWindow(state.window))
        return state.window;
    WNDCLASSEXW known{};
    known.cbSize = sizeof(known);
    if (!GetClassInfoExW(nullptr, kOleWindowClass, &known)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = kOleWindowClass;
        RegisterClassExW(&wc);
    }
    state.window = CreateWindowExW(0, kOleWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   nullptr, nullptr);
    return state.window;
}

int OleInitializeCount() {
    return State().initializeCount;
}

int CoInitializeCount() {
    return State().comCount;
}

} // namespace platform::ole
