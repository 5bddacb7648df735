/*
 * Provides the Win32 file calls on top of POSIX descriptors. CreateFileW opens a descriptor, wraps
 * it in a FileObject and registers that as a kernel object; the other handle calls look it up
 * again through Find and work on its descriptor. Calls that take a path convert it with NativePath
 * first. Failures end in the last error, for the most part translated from errno by
 * ErrorFromErrno, so errno has to be read before another system call can change it. The file
 * position lives in the descriptor, which reads, writes and seeks on one handle therefore share.
 */
#include "platform/base/FileApi.h"

#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"
#include "platform/base/Paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns the descriptor and closes it when the kernel object is destroyed. The access rights are
// remembered so that a read or write the handle was not opened for fails with ERROR_ACCESS_DENIED;
// the system itself would answer EBADF, which translates to an invalid handle.
class FileObject : public platform::KernelObject {
public:
    FileObject(int fd, bool canRead, bool canWrite)
        : m_fd(fd), m_canRead(canRead), m_canWrite(canWrite) {}
    ~FileObject() override { ::close(m_fd); }
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    int Fd() const { return m_fd; }
    bool CanRead() const { return m_canRead; }
    bool CanWrite() const { return m_canWrite; }

private:
    int m_fd;
    bool m_canRead;
    bool m_canWrite;
};

// Sets the last error itself when the handle is not that of a file, so callers just return their
// failure value.
FileObject* Find(HANDLE hFile) {
    FileObject* file = platform::FindKernelObjectOf<FileObject>(hFile);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return file;
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Must directly follow the failed system call, as it reads errno. It passes no path, so ENOENT is
// not examined further.
BOOL FailErrno() {
    return Fail(platform::ErrorFromErrno(errno));
}

bool FolderExists(const std::string& path) {
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Seeks and answers the new position, or -1 with the last error set.
std::int64_t Seek(FileObject& file, std::int64_t offset, DWORD method) {
    int whence = SEEK_SET;
    if (method == FILE_CURRENT) {
        whence = SEEK_CUR;
    } else if (method == FILE_END) {
        whence = SEEK_END;
    } else if (method != FILE_BEGIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    const off_t position = ::lseek(file.Fd(), static_cast<off_t>(offset), whence);
    if (position < 0) {
        // The whence value is one of the three valid ones by now, so EINVAL means that the
        // resulting position would be invalid, as when seeking to before the start.
        SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : platform::ErrorFromErrno(errno));
        return -1;
    }
    return position;
}

} // namespace

namespace platform {

DWORD ErrorFromErrno(int error, const std::string& nativePath) {
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT: {
        const std::size_t slash = nativePath.rfind('/');
        // ENOENT does not tell whether the file or its folder is missing, so the folder is looked
        // up: for "/data/a/b.txt" that is "/data/a". A bare name, or a file directly under the
        // root, has no folder to test and counts as a missing file.
        if (slash != std::string::npos && slash > 0 && !FolderExists(nativePath.substr(0, slash))) {
            return ERROR_PATH_NOT_FOUND;
        }
        return ERROR_FILE_NOT_FOUND;
    }
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    // Codes not listed, such as EXDEV for a rename across file systems, become the general
    // failure.
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace platform

// The unnamed parameters for sharing, security and the template file are ignored, so asking for
// exclusive use locks nothing.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE) {
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::string path = platform::NativePath(lpFileName);
    const bool canRead = (dwDesiredAccess & GENERIC_READ) != 0;
    const bool canWrite = (dwDesiredAccess & GENERIC_WRITE) != 0;
    int flags = O_CLOEXEC | (canWrite ? (canRead ? O_RDWR : O_WRONLY) : O_RDONLY);
    // These bits matter only when the file is created, and the process's umask reduces them
    // further. A new read-only file can still be written through the descriptor that created it.
    const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;

    int fd = -1;
    bool existed = false;
    switch (dwCreationDisposition) {
    case CREATE_NEW:
        fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
        break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        // Exclusive creation is tried first because its failure with EEXIST is what shows that the
        // file was already there. A plain O_CREAT would open either kind without telling which,
        // and the last error reported at the end depends on it.
        fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
        if (fd < 0 && errno == EEXIST) {
            existed = true;
            // Of the two, only CREATE_ALWAYS empties an existing file; OPEN_ALWAYS keeps its
            // contents.
            const int truncate = dwCreationDisposition == CREATE_ALWAYS ? O_TRUNC : 0;
            fd = ::open(path.c_str(), flags | truncate);
        }
        break;
    case OPEN_EXISTING:
        fd = ::open(path.c_str(), flags);
        break;
    case TRUNCATE_EXISTING:
        // Emptying a file needs write access, so a handle without it is refused before the file is
        // touched.
        if (!canWrite) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        fd = ::open(path.c_str(), flags | O_TRUNC);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (fd < 0) {
        SetLastError(platform::ErrorFromErrno(errno, path));
        return INVALID_HANDLE_VALUE;
    }
    struct stat info {};
    // POSIX lets a folder be opened for reading, so folders have to be sorted out after the open.
    // The descriptor has no owner yet and is closed by hand.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The name disappears at once, while the data stays reachable through the descriptor until the
    // last one is closed.
    if (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) {
        ::unlink(path.c_str());
    }
    const HANDLE handle =
        platform::InsertKernelObject(std::make_unique<FileObject>(fd, canRead, canWrite));
    // Set last, so that no earlier step overwrites it. ERROR_ALREADY_EXISTS comes with a valid
    // handle here and is information, not failure; callers tell failure by the handle.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    // Cleared first, so that every failure leaves a count of zero, even one that comes after some
    // bytes were read.
    if (lpNumberOfBytesRead) {
        *lpNumberOfBytesRead = 0;
    }
    FileObject* file = Find(hFile);
    if (!file) {
        return FALSE;
    }
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead > 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!file->CanRead()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    auto* bytes = static_cast<BYTE*>(lpBuffer);
    DWORD done = 0;
    // A single read may return less than asked, as with pipes, so reading goes on until the buffer
    // is full or the input ends. A signal that interrupts a read before any data arrives merely
    // repeats it.
    while (done < nNumberOfBytesToRead) {
        const ssize_t count = ::read(file->Fd(), bytes + done, nNumberOfBytesToRead - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return FailErrno();
        }
        // The end of the file is no error: the call succeeds with the smaller count, zero when the
        // position was already there.
        if (count == 0) {
            break;
        }
        done += static_cast<DWORD>(count);
    }
    if (lpNumberOfBytesRead) {
        *lpNumberOfBytesRead = done;
    }
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesWritten) {
        *lpNumberOfBytesWritten = 0;
    }
    FileObject* file = Find(hFile);
    if (!file) {
        return FALSE;
    }
    if (lpOverlapped || (!lpBuffer && nNumberOfBytesToWrite > 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!file->CanWrite()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    const auto* bytes = static_cast<const BYTE*>(lpBuffer);
    DWORD done = 0;
    // Like reading, writing goes on after a short write, so TRUE means that every byte was
    // accepted.
    while (done < nNumberOfBytesToWrite) {
        const ssize_t count = ::write(file->Fd(), bytes + done, nNumberOfBytesToWrite - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Unlike ReadFile, a failed write reports how many bytes went out before it, since those
        // are already in the file. A write that makes no progress without an error is reported as
        // a full disk.
        if (count <= 0) {
            if (lpNumberOfBytesWritten) {
                *lpNumberOfBytesWritten = done;
            }
            return count < 0 ? FailErrno() : Fail(ERROR_DISK_FULL);
        }
        done += static_cast<DWORD>(count);
    }
    if (lpNumberOfBytesWritten) {
        *lpNumberOfBytesWritten = done;
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                     DWORD dwMoveMethod) {
    FileObject* file = Find(hFile);
    if (!file) {
        return INVALID_SET_FILE_POINTER;
    }
    // With a high part the two halves form one 64-bit offset and the low half is unsigned; without
    // it the low part keeps its sign. So -1 alone steps back one byte, while -1 with a high part
    // of 0 means 4294967295.
    const std::int64_t offset =
        lpDistanceToMoveHigh
            ? static_cast<std::int64_t>((static_cast<std::uint64_t>(*lpDistanceToMoveHigh) << 32) |
                                        static_cast<DWORD>(lDistanceToMove))
            : lDistanceToMove;
    const std::int64_t position = Seek(*file, offset, dwMoveMethod);
    if (position < 0) {
        return INVALID_SET_FILE_POINTER;
    }
    if (lpDistanceToMoveHigh) {
        *lpDistanceToMoveHigh = static_cast<LONG>(position >> 32);
    }
    // The low half of a valid position can equal INVALID_SET_FILE_POINTER, so the last error is
    // cleared to let callers tell success from failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(position & 0xFFFFFFFF);
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, LARGE_INTEGER* lpNewFilePointer,
                      DWORD dwMoveMethod) {
    FileObject* file = Find(hFile);
    if (!file) {
        return FALSE;
    }
    // The signed 64-bit distance is passed on whole, and the new position is optional for the
    // caller.
    const std::int64_t position = Seek(*file, liDistanceToMove.QuadPart, dwMoveMethod);
    if (position < 0) {
        return FALSE;
    }
    if (lpNewFilePointer) {
        lpNewFilePointer->QuadPart = position;
    }
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE hFile, LARGE_INTEGER* lpFileSize) {
    FileObject* file = Find(hFile);
    if (!file) {
        return FALSE;
    }
    struct stat info {};
    // The size comes from the descriptor and leaves the file position where it is.
    if (::fstat(file->Fd(), &info) != 0) {
        return FailErrno();
    }
    if (lpFileSize) {
        lpFileSize->QuadPart = info.st_size;
    }
    return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(hFile, &size)) {
        return INVALID_FILE_SIZE;
    }
    if (lpFileSizeHigh) {
        *lpFileSizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
    }
    // As in SetFilePointer, clearing the error sets a low half of 0xFFFFFFFF apart from
    // INVALID_FILE_SIZE.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size.QuadPart & 0xFFFFFFFF);
}

BOOL SetEndOfFile(HANDLE hFile) {
    FileObject* file = Find(hFile);
    if (!file) {
        return FALSE;
    }
    if (!file->CanWrite()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // The current position becomes the new length: the file is cut there, or grows with zero bytes
    // when the position lies beyond its end. Callers therefore seek first.
    const off_t position = ::lseek(file->Fd(), 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->Fd(), position) != 0) {
        return FailErrno();
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
    FileObject* file = Find(hFile);
    if (!file) {
        return FALSE;
    }
    // fsync waits until the system has passed the file's data and metadata to the storage device,
    // so frequent calls are slow.
    return ::fsync(file->Fd()) == 0 ? TRUE : FailErrno();
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime,
                 LPFILETIME lpLastWriteTime) {
    FileObject* file = Find(hFile);
    if (!file) {
        return FALSE;
    }
    struct stat info {};
    // One fstat supplies all the times, so they belong to the same moment; each output pointer may
    // be null.
    if (::fstat(file->Fd(), &info) != 0) {
        return FailErrno();
    }
    if (lpCreationTime) {
        *lpCreationTime = platform::UnixTimeToFileTime(info.st_ctim.tv_sec, info.st_ctim.tv_nsec);
    }
    if (lpLastAccessTime) {
        *lpLastAccessTime = platform::UnixTimeToFileTime(info.st_atim.tv_sec, info.st_atim.tv_nsec);
    }
    if (lpLastWriteTime) {
        *lpLastWriteTime = platform::UnixTimeToFileTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
    if (!lpFileName) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const std::string path = platform::NativePath(lpFileName);
    // Folders are refused here, and so is a symbolic link that leads to one, because FolderExists
    // follows links.
    if (FolderExists(path)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    return ::unlink(path.c_str()) == 0 ? TRUE : Fail(platform::ErrorFromErrno(errno, path));
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
    if (!lpExistingFileName || !lpNewFileName) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const std::string from = platform::NativePath(lpExistingFileName);
    const std::string to = platform::NativePath(lpNewFileName);
    // Moving never replaces an existing file.
    struct stat info {};
    // rename would silently replace the target, hence the test before it. lstat looks at the name
    // itself, so a symbolic link whose target is missing still counts as taken.
    if (::lstat(to.c_str(), &info) == 0) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? TRUE
                                                   : Fail(platform::ErrorFromErrno(errno, from));
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
    // Any flag beyond these two is refused rather than ignored, so a caller learns that the
    // behaviour it asked for is not available.
    if (!lpExistingFileName || !lpNewFileName ||
        (dwFlags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) != 0) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if ((dwFlags & MOVEFILE_REPLACE_EXISTING) == 0) {
        if (!MoveFileW(lpExistingFileName, lpNewFileName)) {
            return FALSE;
        }
    } else {
        const std::string from = platform::NativePath(lpExistingFileName);
        const std::string to = platform::NativePath(lpNewFileName);
        // An existing folder is never replaced, although rename would accept an empty one when the
        // source is a folder too.
        if (FolderExists(to)) {
            return Fail(ERROR_ACCESS_DENIED);
        }
        // rename swaps the target in one step: others see the old file or the new one under that
        // name, not a gap between them.
        if (::rename(from.c_str(), to.c_str()) != 0) {
            return Fail(platform::ErrorFromErrno(errno, from));
        }
    }
    // By now the move has taken place, so a failure from here on returns FALSE although the file
    // already has its new name.
    if ((dwFlags & MOVEFILE_WRITE_THROUGH) != 0) {
        // The new name is on the disk once the folder that holds it is.
        std::string folder = platform::NativePath(lpNewFileName);
        const std::size_t slash = folder.rfind('/');
        // "/data/a.txt" gives "/data", "/a.txt" gives "/", and a bare "a.txt" gives the current
        // folder.
        folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            return FailErrno();
        }
        const bool synced = ::fsync(fd) == 0;
        // Saved before close, which may change errno.
        const int error = errno;
        ::close(fd);
        if (!synced) {
            return Fail(platform::ErrorFromErrno(error, folder));
        }
    }
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    const std::string path = platform::NativePath(lpFileName);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        SetLastError(platform::ErrorFromErrno(errno, path));
        return INVALID_FILE_ATTRIBUTES;
    }
    // Folders are answered before write permission is looked at, so a folder that cannot be
    // written is not reported as read-only.
    if (S_ISDIR(info.st_mode)) {
        return FILE_ATTRIBUTE_DIRECTORY;
    }
    // A file with every write bit clear is read-only for the superuser too, as the saving code
    // treats it, so what callers are told agrees with what a save will do.
    const bool writable =
        (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
    // A file of mode 0444 is read-only for everyone; one of mode 0644 is read-only for a user whom
    // access() denies writing.
    return writable ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}
