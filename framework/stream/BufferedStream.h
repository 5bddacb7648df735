#pragma once
// A byte stream with its own 8192-byte buffer over an exchangeable device: a file opened by
// name (a descriptor, in the run-time library's text mode unless "b" is given), a C stream, or
// a block of memory that may grow. Free functions on one record; every call answers a plain
// integer and nothing throws. File positions are 64-bit; a memory block holds at most
// 2^31 - 1 bytes.

#include <cstdint>
#include <cstdio>

// Open-mode bits, from the mode string: "r" read, "w" write and create/truncate, "a" append,
// "b" binary, "+" read and write.
constexpr std::uint32_t kStreamRead = 0x1;
constexpr std::uint32_t kStreamWrite = 0x2;
constexpr std::uint32_t kStreamAppend = 0x4;
constexpr std::uint32_t kStreamBinary = 0x8;
constexpr std::uint32_t kStreamCreate = 0x10;

// Buffer state bits.
constexpr std::uint32_t kStreamOwnsBuffer = 0x8;
constexpr std::uint32_t kStreamReadAhead = 0x10;
constexpr std::uint32_t kStreamPendingWrite = 0x20;

// Condition bits; either stops reading and writing.
constexpr std::uint32_t kStreamEnd = 0x1;
constexpr std::uint32_t kStreamError = 0x2;

constexpr int kStreamBufferSize = 8192;

// The four callbacks of a device kind; each takes the device record first.
struct StreamDevice {
    // Bytes read; 0 at the end; negative on error.
    int (*read)(void* device, void* buffer, int count);
    // Bytes written; anything other than `count` is a failure.
    int (*write)(void* device, const void* data, int count);
    // The new position, negative on error; origin 0 start, 1 current, 2 end.
    std::int64_t (*seek)(void* device, std::int64_t offset, int origin);
    // 0 on success.
    int (*close)(void* device);
};

struct BufferedStream {
    std::uint32_t openMode = 0;
    std::uint32_t bufferState = 0;
    std::uint32_t condition = 0;
    unsigned char* bufferAllocation = nullptr;
    unsigned char* bufferStart = nullptr;
    int bufferSize = 0;
    unsigned char* position = nullptr;
    // Read-ahead bytes not yet taken (reading), or free bytes before a flush (writing).
    int bytesLeft = 0;
    unsigned char spare[20] = {};
    const StreamDevice* deviceTable = nullptr;
    void* device = nullptr;
};

// The device tables. The C-stream record is a heap word holding a FILE pointer; its close
// closes the FILE and frees the word.
extern const StreamDevice kDescriptorDevice;
extern const StreamDevice kCStreamDevice;
extern const StreamDevice kMemoryDevice;

std::uint32_t ParseStreamMode(const char* mode);

// Null when the file cannot be opened (or the record not allocated). `path` is UTF-8.
BufferedStream* OpenBufferedStream(const char* path, const char* mode);
// A stream on any device; the stream's close hands the device record to the table's close.
BufferedStream* OpenDeviceStream(const StreamDevice* table, void* device, const char* mode);
// With size > 0 the block holds at most `size` bytes; otherwise it starts at 1024 and grows.
// Without data the stream allocates (and owns) the block. A negative size opens nothing.
BufferedStream* OpenMemoryStream(void* data, int size);
int CloseBufferedStream(BufferedStream* stream);
int ReadBufferedStream(BufferedStream* stream, void* buffer, int count);
int WriteBufferedStream(BufferedStream* stream, const void* data, int count);
int FlushBufferedStream(BufferedStream* stream);
std::int64_t SeekBufferedStream(BufferedStream* stream, std::int64_t offset, int origin);
std::int64_t TellBufferedStream(BufferedStream* stream);
std::int64_t GetBufferedStreamSize(BufferedStream* stream);
// The first word of the device record: the descriptor of a file stream, the data pointer of a
// memory stream (its block after writing, which may have moved while it grew).
std::intptr_t GetStreamHandle(BufferedStream* stream);
// The slow paths of single-byte reading and writing: refill the buffer (taking the first byte
// when `take`), or write the pending bytes and store one (-1: flush only).
int FillStreamBuffer(BufferedStream* stream, bool take);
int FlushStreamBufferAndPut(BufferedStream* stream, int byte);

// One byte through the buffer: 0..255, or -1 at the end or on an error.
inline int GetStreamByte(BufferedStream* stream) {
    if (stream->condition != 0)
        return -1;
    if (--stream->bytesLeft < 0)
        return FillStreamBuffer(stream, true);
    return *stream->position++;
}

// One byte into the buffer, as WriteBufferedStream would store it: the byte, or -1 when it
// was not stored.
inline int PutStreamByte(BufferedStream* stream, unsigned char byte) {
    if (stream->condition != 0 || stream->bytesLeft <= 0)
        return WriteBufferedStream(stream, &byte, 1) == 1 ? byte : -1;
    stream->bufferState |= kStreamPendingWrite;
    --stream->bytesLeft;
    *stream->position++ = byte;
    return byte;
}
