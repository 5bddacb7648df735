#pragma once
// The C run-time's descriptor-level file functions. Text mode (the default without _O_BINARY)
// translates as the program expects: LF is written as CR LF, CR LF is read as LF, and a
// Ctrl-Z byte ends the data when reading. Positions (_lseek) are byte offsets in the file.
// Narrow paths are "ANSI" (UTF-8); both "\" and "/" separate folders. Failures answer -1 with
// errno set.

#include "platform/base/Paths.h"

constexpr int _O_RDONLY = 0x0000;
constexpr int _O_WRONLY = 0x0001;
constexpr int _O_RDWR = 0x0002;
constexpr int _O_APPEND = 0x0008;
constexpr int _O_CREAT = 0x0100;
constexpr int _O_TRUNC = 0x0200;
constexpr int _O_EXCL = 0x0400;
constexpr int _O_TEXT = 0x4000;
constexpr int _O_BINARY = 0x8000;

// pmode: _S_IREAD, _S_IWRITE (Paths.h) for a file that is created.
int _open(const char* filename, int oflag, int pmode = 0);
int _wopen(const wchar_t* filename, int oflag, int pmode = 0);
int _read(int fd, void* buffer, unsigned int count);
// The number of the caller's bytes written.
int _write(int fd, const void* buffer, unsigned int count);
long _lseek(int fd, long offset, int origin);
// Makes what was written reach the disk (0, or -1 when it could not).
int _commit(int fd);
int _close(int fd);
