/*
 * Sorts an OLE drag by what its data object carries and calls a typed hook for that kind. Enter,
 * over and drop look in the same order, private format, files, bitmap, text, and the first match
 * wins. Most hooks just pass the call to m_handler through Forward, whose guard stops the loop
 * when the handler calls back. OnDropText instead extracts the text itself and ends in
 * OnDropString. OnDragEnter stores the effect of a private drag in m_dropEffect for OnDragOver to
 * repeat, and OnDragLeave clears it.
 */
#include "framework/DragDropPane.h"

#include "framework/ClipboardFormats.h"
#include "framework/LockedBlock.h"
#include "framework/PrivateDrag.h"
#include "framework/TextConversion.h"
#include "framework/WinDropTarget.h"

#include "platform/afx/OleDataObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/shell/Clipboard.h"
#include "platform/shell/DropFiles.h"

#include <cstring>
#include <vector>

namespace {

constexpr DROPEFFECT kPrivateAccepted = 10;
// MK_CONTROL of the key state a drag reports (the window system's mouse-message flags are not
// included here: their error codes clash with the code-page header's).
constexpr DWORD kControlKey = 0x0008;
// Room for one file name, terminator included; a longer name is cut to fit.
constexpr UINT kFileNameUnits = 4096;
// The order is the preference, since FirstAvailable stops at the first format the data offers.
constexpr CLIPFORMAT kBitmapFormats[] = {CF_DIB, CF_BITMAP, CF_TIFF};
// Unicode comes first because it needs no code page to be read.
constexpr CLIPFORMAT kTextFormats[] = {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT};

DroppedFileList ReadFileList(COleDataObject* data) {
    DroppedFileList files;
    LockedBlock block(data, CF_HDROP);
    // Without a file handle the list is empty, and the callers still run their file hook with it.
    if (block.Handle() == nullptr)
        return files;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(block.Handle(), 0xFFFFFFFF, nullptr, 0);
    std::vector<wchar_t> name(kFileNameUnits);
    for (UINT i = 0; i < count; ++i) {
        // Wiping the buffer makes a failed query leave an empty name, which is skipped below,
        // rather than the previous file's name again.
        std::fill(name.begin(), name.end(), L'\0');
        DragQueryFileW(block.Handle(), i, name.data(), kFileNameUnits);
        name.back() = L'\0';
        if (name[0] != L'\0')
            files.emplace_back(name.data());
    }
    return files;
}

template <std::size_t N>
CLIPFORMAT FirstAvailable(COleDataObject* data, const CLIPFORMAT (&formats)[N]) {
    for (CLIPFORMAT format : formats)
        if (data->IsDataAvailable(format))
            return format;
    // Zero is no clipboard format, so callers can use the answer directly as a condition.
    return 0;
}

bool CtrlHeld(DWORD keyState) {
    return (keyState & kControlKey) != 0;
}

// Sets a re-entry guard for the length of a forwarded call.
class GuardScope {
public:
    explicit GuardScope(bool& guard) : m_guard(guard) { m_guard = true; }
    // Clears the flag instead of restoring it, so a guard may be taken only while it is false;
    // Forward and BeginDrag test that first. As a destructor it also runs when the forwarded call
    // throws.
    ~GuardScope() { m_guard = false; }
    // A copy would clear the flag when it died, while the outer call was still running.
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    bool& m_guard;
};

// Narrow dropped text: the locale the data names, else the user's.
CString NarrowText(COleDataObject* data, const char* text, int length) {
    // This locale stays in force when the data names none or its locale block is shorter than four
    // bytes.
    LCID locale = GetUserLocale();
    if (data->IsDataAvailable(CF_LOCALE)) {
        LockedBlock block(data, CF_LOCALE);
        if (block.Size() >= sizeof(std::uint32_t)) {
            std::uint32_t value = 0;
            // Copying the bytes needs no particular alignment of the block.
            std::memcpy(&value, block.Bytes(), sizeof(value));
            locale = value;
        }
    }
    UINT codePage = 0; // the process's own code page when the locale names none
    GetLocaleAnsiCodePage(locale, codePage);
    CString out;
    MultiByteToString(out, text, length, codePage);
    return out;
}

// Calls the handler's operation unless there is none or the guard shows the call came back
// from it; then the answer is the type's zero.
template <class Call>
auto Forward(bool& guard, CVNDragDropPane* handler, Call call) -> decltype(call(*handler)) {
    using Result = decltype(call(*handler));
    // Result() is valid for void too, which lets one template serve hooks with and without an
    // answer.
    if (guard || handler == nullptr)
        return Result();
    GuardScope scope(guard);
    return call(*handler);
}

} // namespace

CVNDragDropPane::CVNDragDropPane() : m_dropTarget(std::make_unique<CVNWinDropTarget>()) {}

CVNDragDropPane::~CVNDragDropPane() {
    // During destruction the call stops at this class's version, even if a derived window
    // overrides RevokeDropTarget.
    RevokeDropTarget();
}

void CVNDragDropPane::BeginDrag(const POINT& point) {
    // The listener has a guard of its own, so an OnDragStart that calls BeginDrag again returns
    // here instead of recursing.
    if (m_listener == nullptr || m_listenerGuard)
        return;
    GuardScope scope(m_listenerGuard);
    m_listener->OnDragStart(point);
}

void CVNDragDropPane::RegisterDropTarget(CWnd* window) {
    if (window != nullptr)
        m_dropTarget->Register(window);
}

void CVNDragDropPane::RevokeDropTarget() {
    m_dropTarget->Revoke();
}

bool CVNDragDropPane::OnDragEnterPrivate(const POINT& point, const DragInfo* info,
                                         const DragPayload* payload, int reserved) {
    return Forward(m_privateGuard, m_handler, [&](CVNDragDropPane& h) {
        return h.OnDragEnterPrivate(point, info, payload, reserved);
    });
}

void CVNDragDropPane::OnDragOverPrivate(const DragInfo* info, const POINT& point) {
    return Forward(m_privateGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDragOverPrivate(info, point); });
}

void CVNDragDropPane::OnDragLeaveHook() {
    return Forward(m_privateGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDragLeaveHook(); });
}

// Both pointers are null when OnDrop recognised no format. Otherwise they point into a local
// object of OnDrop, so an override must test them and must not keep them after it returns.
void CVNDragDropPane::OnDropPrivate(const POINT& point, const DragInfo* info,
                                    const DragPayload* payload, int reserved) {
    return Forward(m_privateGuard, m_handler, [&](CVNDragDropPane& h) {
        return h.OnDropPrivate(point, info, payload, reserved);
    });
}

// The file hooks share m_filesGuard, so a file call made from within a private-format hook can
// still reach the handler.
bool CVNDragDropPane::OnDragEnterFiles(const POINT& point, const DroppedFileList& files) {
    return Forward(m_filesGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDragEnterFiles(point, files); });
}

bool CVNDragDropPane::ReservedFiles(int argument) {
    return Forward(m_filesGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.ReservedFiles(argument); });
}

void CVNDragDropPane::OnDragOverFiles(const DroppedFileList& files, const POINT& point) {
    return Forward(m_filesGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDragOverFiles(files, point); });
}

bool CVNDragDropPane::OnDropFiles(const POINT& point, const DroppedFileList& files) {
    return Forward(m_filesGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDropFiles(point, files); });
}

// Shares m_privateGuard with the private, bitmap and text hooks, so while one of those is being
// forwarded this answers false without reaching the handler.
bool CVNDragDropPane::OnDropString(const POINT& point, const CString& text) {
    return Forward(m_privateGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDropString(point, text); });
}

bool CVNDragDropPane::OnDropBitmap(COleDataObject* data, CLIPFORMAT format, const POINT& point) {
    return Forward(m_privateGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDropBitmap(data, format, point); });
}

// Does not forward itself: the handler gets the finished string through OnDropString, and its own
// OnDropText is not called from here.
bool CVNDragDropPane::OnDropText(COleDataObject* data, CLIPFORMAT format, const POINT& point) {
    // CF_OEMTEXT stands last in kTextFormats, so OnDrop passes it only when the data offers
    // neither Unicode nor ANSI text.
    if (data == nullptr || format == CF_OEMTEXT)
        return false;
    CString text;
    {
        // The inner braces end the block's life before OnDropString hands control to other code;
        // text holds its own copy by then.
        LockedBlock block(data, format);
        if (block.Bytes() == nullptr)
            return false;
        if (format == CF_UNICODETEXT) {
            const auto* units = reinterpret_cast<const wchar_t*>(block.Bytes());
            const std::size_t count = block.Size() / sizeof(wchar_t);
            std::size_t length = 0;
            // The block may be larger than the text or lack a terminator, so the scan stops at the
            // first null or at the end. A 10-byte block with "abc" and a null has count 5 and
            // length 3.
            while (length < count && units[length] != L'\0')
                ++length;
            text = CString(std::wstring(units, length).c_str());
        } else if (format == CF_TEXT) {
            const auto* bytes = reinterpret_cast<const char*>(block.Bytes());
            std::size_t length = 0;
            while (length < block.Size() && bytes[length] != '\0')
                ++length;
            text = NarrowText(data, bytes, static_cast<int>(length));
        }
    }
    // An empty text is not reported to the hook as a drop.
    if (text.IsEmpty())
        return false;
    return OnDropString(point, text);
}

DROPEFFECT CVNDragDropPane::OnDragEnterBitmap(COleDataObject* data, CLIPFORMAT format,
                                              const POINT& point) {
    return Forward(m_privateGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDragEnterBitmap(data, format, point); });
}

DROPEFFECT CVNDragDropPane::OnDragEnterText(COleDataObject* data, CLIPFORMAT format,
                                            const POINT& point) {
    return Forward(m_privateGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDragEnterText(data, format, point); });
}

DROPEFFECT CVNDragDropPane::OnDragOverBitmap(COleDataObject* data, CLIPFORMAT format,
                                             const POINT& point) {
    return Forward(m_privateGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDragOverBitmap(data, format, point); });
}

DROPEFFECT CVNDragDropPane::OnDragOverText(COleDataObject* data, CLIPFORMAT format,
                                           const POINT& point) {
    return Forward(m_privateGuard, m_handler,
                   [&](CVNDragDropPane& h) { return h.OnDragOverText(data, format, point); });
}

DROPEFFECT CVNDragDropPane::OnDragEnter(COleDataObject* data, DWORD keyState, const POINT& point) {
    if (data == nullptr)
        return DROPEFFECT_NONE;
    if (PrivateDrag drag(data); drag.valid) {
        // Stored before the copy test, so that when Ctrl is released during the drag OnDragOver
        // can fall back to this effect.
        m_dropEffect = OnDragEnterPrivate(point, &drag.info, &drag.payload, 0) ? kPrivateAccepted
                                                                               : DROPEFFECT_MOVE;
        if ((drag.info.flags & DragInfo::kForceCopy) != 0 || CtrlHeld(keyState))
            return DROPEFFECT_COPY;
        return m_dropEffect;
    }
    if (data->IsDataAvailable(CF_HDROP)) {
        OnDragEnterFiles(point, ReadFileList(data));
        // The hook's answer is not used; for files the copy effect comes from OnDragOver.
        return DROPEFFECT_NONE;
    }
    if (CLIPFORMAT format = FirstAvailable(data, kBitmapFormats))
        return OnDragEnterBitmap(data, format, point);
    if (CLIPFORMAT format = FirstAvailable(data, kTextFormats))
        return OnDragEnterText(data, format, point);
    return DROPEFFECT_NONE;
}

void CVNDragDropPane::OnDragLeave() {
    // The hook runs before the effect is cleared, so an override still sees the value of the drag
    // that is leaving.
    OnDragLeaveHook();
    m_dropEffect = DROPEFFECT_NONE;
}

DROPEFFECT CVNDragDropPane::OnDragOver(COleDataObject* data, DWORD keyState, const POINT& point) {
    if (data == nullptr)
        return DROPEFFECT_NONE;
    if (PrivateDrag drag(data); drag.valid) {
        OnDragOverPrivate(&drag.info, point);
        // Tested afresh on each move, so pressing or releasing Ctrl changes the effect in mid-drag
        // without altering m_dropEffect.
        if ((drag.info.flags & DragInfo::kForceCopy) != 0 || CtrlHeld(keyState))
            return DROPEFFECT_COPY;
        return m_dropEffect;
    }
    if (data->IsDataAvailable(CF_HDROP)) {
        OnDragOverFiles(ReadFileList(data), point);
        return DROPEFFECT_COPY;
    }
    if (CLIPFORMAT format = FirstAvailable(data, kBitmapFormats))
        return OnDragOverBitmap(data, format, point);
    if (CLIPFORMAT format = FirstAvailable(data, kTextFormats))
        return OnDragOverText(data, format, point);
    // Data of no known kind still reaches the private hook, with a null info to tell it apart.
    OnDragOverPrivate(nullptr, point);
    return CtrlHeld(keyState) ? DROPEFFECT_COPY : m_dropEffect;
}

// The hooks' answers are dropped and the proposed effect is ignored, so a refusal by a hook does
// not show in the result.
bool CVNDragDropPane::OnDrop(COleDataObject* data, DROPEFFECT, const POINT& point) {
    if (data == nullptr)
        return true;
    if (PrivateDrag drag(data); drag.valid) {
        OnDropPrivate(point, &drag.info, &drag.payload, 0);
        return true;
    }
    if (data->IsDataAvailable(CF_HDROP)) {
        OnDropFiles(point, ReadFileList(data));
        return true;
    }
    if (CLIPFORMAT format = FirstAvailable(data, kBitmapFormats)) {
        OnDropBitmap(data, format, point);
        return true;
    }
    if (CLIPFORMAT format = FirstAvailable(data, kTextFormats)) {
        OnDropText(data, format, point);
        return true;
    }
    OnDropPrivate(point, nullptr, nullptr, 0);
    return true;
}
