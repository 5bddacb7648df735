#pragma once
// The workspace file a start names, read on a thread of its own while the main window is made,
// so that the open pays for whichever of the two takes longer instead of for both. The
// document takes the read workspace when it opens that same file, unchanged since the read
// began; any other open, and every failure to read, is the document's own, with its messages.

#include "app/KTDocumentCore.h"

#include <sys/types.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class CKTWorkspaceReadAhead {
public:
    CKTWorkspaceReadAhead() = default;
    CKTWorkspaceReadAhead(const CKTWorkspaceReadAhead&) = delete;
    CKTWorkspaceReadAhead& operator=(const CKTWorkspaceReadAhead&) = delete;
    ~CKTWorkspaceReadAhead();

    // Begins reading a native file; a foreign one is left to its import. Nothing happens when
    // a read is under way already, the file cannot be looked at, or no thread can start.
    void Start(const std::wstring& path);
    // The workspace read from the file at `path`, when it is the file the read began on and
    // it has not changed since; null otherwise, and when the read failed. Waits for a read
    // still under way. Either way the read ahead is over.
    std::unique_ptr<CKTDocumentCore> Take(const std::wstring& path);
    // Ends the read ahead without taking it.
    void Discard();

private:
    // What tells one version of a file from another: the file itself, its size, and the
    // times of its last write and of its last change of any kind.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };
    static std::optional<Stamp> StampOf(const std::wstring& path);
    // Waits for a read under way and hands over what it read, if anything: the read ahead is
    // over.
    std::unique_ptr<CKTDocumentCore> End();

    std::thread m_reader;
    std::optional<Stamp> m_stamp;
    // Written by the reader, read after it has been joined.
    std::unique_ptr<CKTDocumentCore> m_read;
};
