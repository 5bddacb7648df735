/*
 * Opens a document core on a second thread and hands it over only if the file's stamp is the same
 * before and after. Start records the stamp and launches the thread; Take and Discard both finish
 * through End, which joins the thread before it touches m_read, so that member needs no lock.
 */
#include "app/shell/KTWorkspaceReadAhead.h"

#include "platform/base/Paths.h"

#include <sys/stat.h>

#include <system_error>

// Destroying a std::thread that is still joinable would terminate the program.
CKTWorkspaceReadAhead::~CKTWorkspaceReadAhead() {
    Discard();
}

bool CKTWorkspaceReadAhead::Stamp::operator==(const Stamp& other) const {
    // The change time also catches a write whose modification time was set back afterwards.
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

std::optional<CKTWorkspaceReadAhead::Stamp>
CKTWorkspaceReadAhead::StampOf(const std::wstring& path) {
    struct stat status {};
    if (::stat(platform::NativePath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return Stamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

void CKTWorkspaceReadAhead::Start(const std::wstring& path) {
    // The stamp doubles as the busy mark: even after a failed read it stays set until End clears
    // it.
    if (m_stamp || !CKTDocumentCore::IsNativeFile(path)) {
        return;
    }
    // Taken before the read: a write while it reads changes the stamp, and the document then
    // reads the file again.
    m_stamp = StampOf(path);
    if (!m_stamp) {
        return;
    }
    try {
        m_reader = std::thread([this, path] {
            auto read = std::make_unique<CKTDocumentCore>();
            try {
                if (read->OnOpenDocument(path)) {
                    m_read = std::move(read);
                }
            } catch (...) {
                // The document's own open meets the same fault and reports it.
            }
        });
    } catch (const std::system_error&) {
        m_stamp.reset();
    }
}

std::unique_ptr<CKTDocumentCore> CKTWorkspaceReadAhead::Take(const std::wstring& path) {
    // Copied first, because End clears the member.
    const std::optional<Stamp> began = m_stamp;
    std::unique_ptr<CKTDocumentCore> read = End();
    // The file is looked at after the join, so a write made during the read shows as well.
    if (read == nullptr || StampOf(path) != began) {
        return nullptr;
    }
    return read;
}

void CKTWorkspaceReadAhead::Discard() {
    End();
}

std::unique_ptr<CKTDocumentCore> CKTWorkspaceReadAhead::End() {
    if (m_reader.joinable()) {
        m_reader.join();
    }
    m_stamp.reset();
    return std::move(m_read);
}
