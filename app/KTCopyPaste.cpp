/*
 * Carries selections between the document's serialization manager and the Windows clipboard. A
 * copy is first written whole into a self-growing memory archive, and only then is the clipboard
 * opened and given a global block with those bytes. A paste copies the global block into a buffer
 * of its own and reads it through a loading archive, under a kernel update that is cancelled on
 * refusal or exception.
 */
#include "app/KTCopyPaste.h"

#include "app/KTDocumentCore.h"
#include "app/KTSerializationManager.h"
#include "app/KTSerializationStream_Arch.h"
#include "framework/stream/Archive.h"
#include "kernel/KTKernel.h"
#include "kernel/KTUpdateGuard.h"
#include "platform/base/GlobalMemory.h"
#include "platform/shell/Clipboard.h"

#include <cstring>
#include <vector>

namespace {

// Keeps the clipboard open for one operation and closes it however the operation ends.
class CClipboardHolder {
public:
    // The result is remembered because only a successful open may be matched by CloseClipboard.
    explicit CClipboardHolder(HWND owner) : m_open(OpenClipboard(owner) != FALSE) {}
    CClipboardHolder(const CClipboardHolder&) = delete;
    CClipboardHolder& operator=(const CClipboardHolder&) = delete;
    ~CClipboardHolder() {
        if (m_open) {
            CloseClipboard();
        }
    }
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

template <class Write> bool CopyThrough(CKTCopyPaste& copyPaste, UINT format, Write write) {
    // A null block of size 0 makes the archive grow its own memory. It must live until
    // PutOnClipboard has copied the bytes out.
    Archive archive(nullptr, 0, Archive::kStoring);
    CKTSerializationStream_Arch stream(&archive);
    write(stream);
    return copyPaste.PutOnClipboard(archive, format);
}

} // namespace

// The names are registered on the first call and the numbers kept. Windows gives the same number
// for the same name, so running copies of the program understand each other. Registered formats
// are never 0, which leaves 0 for an unknown kind.
UINT CKTCopyPaste::GetClipboardFormat(LONG kind) {
    static const UINT tasks = RegisterClipboardFormatW(L"Task Format");
    static const UINT resources = RegisterClipboardFormatW(L"Resource Format");
    static const UINT projects = RegisterClipboardFormatW(L"Project Format");
    switch (kind) {
    case kpkTasks:
        return tasks;
    case kpkResources:
        return resources;
    case kpkProjects:
        return projects;
    default:
        return 0;
    }
}

bool CKTCopyPaste::CopyTasks(const std::vector<IKTTreeItem*>& items, LONG a, LONG b, LONG c) {
    return CopyThrough(*this, GetClipboardFormat(kpkTasks), [&](auto& stream) {
        m_document->GetSerializationManager()->CopyTasks(stream, items, a, b, c);
    });
}

bool CKTCopyPaste::CopyResources(const std::vector<IKTResource*>& resources) {
    return CopyThrough(*this, GetClipboardFormat(kpkResources), [&](auto& stream) {
        m_document->GetSerializationManager()->CopyResources(stream, resources);
    });
}

bool CKTCopyPaste::CopyProjects(const std::vector<IKTProject*>& projects, LONG a, LONG b, LONG c) {
    return CopyThrough(*this, GetClipboardFormat(kpkProjects), [&](auto& stream) {
        m_document->GetSerializationManager()->CopyProjects(stream, projects, a, b, c);
    });
}

bool CKTCopyPaste::PutOnClipboard(Archive& archive, UINT format) {
    // Without an owner the clipboard would be emptied and then refuse the data.
    const HWND owner = m_document->GetClipboardOwner();
    if (owner == nullptr) {
        return false;
    }
    CClipboardHolder clipboard(owner);
    if (!clipboard.IsOpen()) {
        return false;
    }
    // Emptying also makes the window that opened the clipboard its owner, which SetClipboardData
    // relies on.
    EmptyClipboard();
    const BYTE* block = nullptr;
    std::size_t size = 0;
    if (!archive.GetMemoryBlock(block, size)) {
        return false;
    }
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    void* into = data != nullptr ? GlobalLock(data) : nullptr;
    if (into == nullptr) {
        if (data != nullptr) {
            GlobalFree(data);
        }
        return false;
    }
    std::memcpy(into, block, size);
    GlobalUnlock(data);
    // On success the system owns the block and it must not be freed here; on failure it is still
    // ours.
    if (SetClipboardData(format, data) == nullptr) {
        GlobalFree(data);
        return false;
    }
    return true;
}

bool CKTCopyPaste::CanPaste(LONG kind) const {
    const UINT format = GetClipboardFormat(kind);
    if (format == 0) {
        return false;
    }
    // Reading, unlike copying, also works without an owner window, so a null owner is not turned
    // away.
    CClipboardHolder clipboard(m_document->GetClipboardOwner());
    return clipboard.IsOpen() && IsClipboardFormatAvailable(format);
}

bool CKTCopyPaste::Paste(const PasteTarget& target) {
    const UINT format = GetClipboardFormat(target.kind);
    CClipboardHolder clipboard(m_document->GetClipboardOwner());
    if (format == 0 || !clipboard.IsOpen() || !IsClipboardFormatAvailable(format)) {
        return false;
    }
    HANDLE data = GetClipboardData(format);
    // Windows may round a block up, so this size can exceed what was stored and the archive may
    // see extra bytes at the end.
    const std::size_t size = data != nullptr ? GlobalSize(data) : 0;
    const void* from = size > 0 ? GlobalLock(data) : nullptr;
    if (from == nullptr) {
        return false;
    }
    // With a copy of its own the paste can unlock the block before parsing, which may throw.
    std::vector<BYTE> buffer(size);
    std::memcpy(buffer.data(), from, size);
    GlobalUnlock(data);

    Archive archive(buffer.data(), buffer.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&archive);
    // Declared after the archive and the stream, so the update ends before they are destroyed.
    CKTUpdateGuard update(*m_document->GetKernel());
    bool pasted = false;
    try {
        pasted = m_document->GetSerializationManager()->Paste(stream, target);
    } catch (...) {
        // The update must be cancelled before the exception leaves, or the guard would end it as a
        // normal one with half the data in place.
        update.Cancel();
        throw;
    }
    if (!pasted) {
        update.Cancel();
    }
    return pasted;
}
