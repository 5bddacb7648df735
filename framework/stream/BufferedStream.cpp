/*
 * Carries bytes between callers and a device through one buffer per stream, reaching the device by
 * a table of four callbacks for descriptors, C streams and memory blocks. The same buffer serves
 * both directions: position marks the next byte, while bytesLeft counts unread bytes when reading
 * and free room when writing, and the read-ahead and pending-write bits tell which applies. A new
 * or emptied stream has bytesLeft 0, so its first read or write takes the slow path that sets the
 * buffer up. Between reading and writing on one stream a caller must seek, which flushes pending
 * bytes, empties the buffer and clears both direction bits. An error bit, once set, stays for the
 * life of the stream, while the end bit is cleared by a seek or a size query.
 */
#include "framework/stream/BufferedStream.h"

#include "platform/base/LowIo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Held as 64 bits so that doubling a capacity or adding a count to a position is compared with the
// limit before anything could overflow 32 bits.
constexpr std::int64_t kMemoryLimit = std::numeric_limits<std::int32_t>::max();
constexpr int kGrowingCapacity = 1024;
// Room in front of the buffer, as the record's layout has it.
constexpr int kBufferLead = 16;

int DescriptorRead(void* device, void* buffer, int count) {
    return _read(*static_cast<int*>(device), buffer, static_cast<unsigned>(count));
}

// A short count from the device is passed on as it is; the callers compare it with the count they
// asked for and treat a difference as an error.
int DescriptorWrite(void* device, const void* data, int count) {
    return _write(*static_cast<int*>(device), data, static_cast<unsigned>(count));
}

std::int64_t DescriptorSeek(void* device, std::int64_t offset, int origin) {
    return _lseek(*static_cast<int*>(device), offset, origin);
}

// The descriptor lives in a heap int made by OpenBufferedStream, so the record is freed here
// whatever the close reports.
int DescriptorClose(void* device) {
    int* descriptor = static_cast<int*>(device);
    const int result = _close(*descriptor);
    delete descriptor;
    return result;
}

std::FILE* FileOf(void* device) {
    return *static_cast<std::FILE**>(device);
}

int CStreamRead(void* device, void* buffer, int count) {
    const std::size_t read = std::fread(buffer, 1, static_cast<std::size_t>(count), FileOf(device));
    // fread answers 0 both at the end and on an error, and ferror tells them apart. Bytes that
    // arrived before an error are still delivered.
    if (read == 0 && std::ferror(FileOf(device)))
        return -1;
    return static_cast<int>(read);
}

int CStreamWrite(void* device, const void* data, int count) {
    return static_cast<int>(std::fwrite(data, 1, static_cast<std::size_t>(count), FileOf(device)));
}

std::int64_t CStreamSeek(void* device, std::int64_t offset, int origin) {
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    // An unknown origin is refused before the file is touched. fseeko does not report where it
    // landed, so the new position comes from ftello.
    if (origin < 0 || origin > 2 || fseeko(FileOf(device), offset, whence) != 0)
        return -1;
    return ftello(FileOf(device));
}

int CStreamClose(void* device) {
    std::FILE** word = static_cast<std::FILE**>(device);
    const int result = std::fclose(*word);
    delete word;
    return result;
}

// The state of a memory block: length is the extent of valid data and never exceeds capacity,
// while position may lie beyond both after a seek. A block that may grow is also owned, because
// growing can move it.
struct MemoryDevice {
    unsigned char* data = nullptr;
    std::int64_t capacity = 0;
    std::int64_t length = 0;
    std::int64_t position = 0;
    bool mayGrow = false;
    bool ownsData = false;
};

int MemoryRead(void* device, void* buffer, int count) {
    MemoryDevice& memory = *static_cast<MemoryDevice*>(device);
    // A position at or past the length reads as the end of the data, not as an error.
    if (count <= 0 || memory.position >= memory.length)
        return 0;
    const std::int64_t copied = std::min<std::int64_t>(count, memory.length - memory.position);
    std::memcpy(buffer, memory.data + memory.position, static_cast<std::size_t>(copied));
    memory.position += copied;
    return static_cast<int>(copied);
}

int MemoryWrite(void* device, const void* data, int count) {
    MemoryDevice& memory = *static_cast<MemoryDevice*>(device);
    if (count <= 0)
        return 0;
    const std::int64_t needed = memory.position + count;
    if (needed > memory.capacity && memory.mayGrow) {
        // A block never passes the limit: what would need more stores nothing.
        if (needed > kMemoryLimit)
            return -1;
        std::int64_t capacity = memory.capacity;
        // Capacity starts above zero, so doubling ends. With capacity 1024, position 1000 and
        // count 2000, 3000 bytes are needed and the block goes 1024, 2048, 4096. Near the top the
        // clamp yields the limit itself, which is enough because needed was checked against it.
        while (capacity < needed)
            capacity = std::min(capacity * 2, kMemoryLimit);
        // The result goes into its own variable because a failed realloc leaves the old block
        // valid, and the device must keep pointing at it.
        auto* grown = static_cast<unsigned char*>(
            std::realloc(memory.data, static_cast<std::size_t>(capacity)));
        if (grown == nullptr)
            return -1;
        memory.data = grown;
        memory.capacity = capacity;
    }
    // A seek may have left a gap behind the data. It is zeroed before the write, so with length 10
    // and position 20 the bytes 10 to 19 become 0 and not leftover heap contents. In a fixed block
    // a position past the capacity stores nothing.
    if (memory.position > memory.length) {
        if (memory.position > memory.capacity)
            return 0;
        std::memset(memory.data + memory.length, 0,
                    static_cast<std::size_t>(memory.position - memory.length));
        memory.length = memory.position;
    }
    // A fixed block takes what still fits: with capacity 100, position 90 and count 20, ten bytes
    // are copied and 10 is returned, which the buffer layer records as an error.
    const std::int64_t copied =
        std::max<std::int64_t>(0, std::min<std::int64_t>(count, memory.capacity - memory.position));
    std::memcpy(memory.data + memory.position, data, static_cast<std::size_t>(copied));
    memory.position += copied;
    memory.length = std::max(memory.length, memory.position);
    return static_cast<int>(copied);
}

std::int64_t MemorySeek(void* device, std::int64_t offset, int origin) {
    MemoryDevice& memory = *static_cast<MemoryDevice*>(device);
    std::int64_t position = 0;
    switch (origin) {
    case 0:
        position = offset;
        break;
    case 1:
        position = memory.position + offset;
        break;
    case 2:
        // From the end as files count it: the offset is added to the length.
        position = memory.length + offset;
        break;
    default:
        return -1;
    }
    // Positions past the length are accepted, and MemoryWrite fills the gap if something is
    // written there. A negative target leaves the old position in place.
    if (position < 0)
        return -1;
    memory.position = position;
    return position;
}

int MemoryClose(void* device) {
    auto* memory = static_cast<MemoryDevice*>(device);
    if (memory->ownsData)
        std::free(memory->data);
    delete memory;
    return 0;
}

// Builds the record around an already opened device. On null the device has not been closed, so
// the caller still has to release it.
BufferedStream* MakeStream(std::uint32_t mode, const StreamDevice* table, void* device) {
    auto* stream = new (std::nothrow) BufferedStream;
    if (stream == nullptr)
        return nullptr;
    stream->openMode = mode;
    stream->deviceTable = table;
    stream->device = device;
    stream->bufferAllocation = new (std::nothrow) unsigned char[kStreamBufferSize + kBufferLead];
    // The buffer begins kBufferLead bytes into the allocation, so the allocation pointer is kept
    // separately for delete[]. The owns-buffer bit stays clear for the spare bytes, which are part
    // of the record itself.
    if (stream->bufferAllocation != nullptr) {
        stream->bufferState = kStreamOwnsBuffer;
        stream->bufferStart = stream->bufferAllocation + kBufferLead;
        stream->bufferSize = kStreamBufferSize;
    } else {
        // Without the large buffer the stream still works, one byte at a time.
        stream->bufferStart = stream->spare;
        stream->bufferSize = 1;
    }
    stream->position = stream->bufferStart;
    return stream;
}

bool MayWrite(const BufferedStream* stream) {
    return (stream->openMode & (kStreamWrite | kStreamAppend)) != 0;
}

// Discards whatever the buffer holds, so pending writes must be flushed before the call. The
// owns-buffer bit survives, since closing depends on it.
void EmptyBuffer(BufferedStream* stream) {
    stream->bytesLeft = 0;
    stream->position = stream->bufferStart;
    stream->bufferState &= ~(kStreamReadAhead | kStreamPendingWrite);
}

// How many of `wanted` bytes can bypass the empty buffer: whole buffers' worth, and only while
// no written bytes wait in it.
int WholeBuffersToTakeIn(const BufferedStream* stream, int wanted) {
    if (!(stream->openMode & kStreamRead) || (stream->bufferState & kStreamPendingWrite))
        return 0;
    // With a buffer of 8192, a wish for 20000 gives 16384; the remaining 3616 go through the
    // buffer.
    return wanted / stream->bufferSize * stream->bufferSize;
}

// Reads up to `count` bytes from the device into `into` (the buffer itself for a refill),
// leaving the buffer empty and reading ahead. -1, with the end or error bit, when none came.
int ReadFromDevice(BufferedStream* stream, unsigned char* into, int count) {
    // The state is set before the device is asked, so it holds after a failed read too. When the
    // bytes go straight to the caller's memory, bytesLeft 0 keeps TellBufferedStream right, as
    // nothing is held back.
    stream->bufferState |= kStreamReadAhead;
    stream->position = stream->bufferStart;
    stream->bytesLeft = 0;
    const int read = stream->deviceTable->read(stream->device, into, count);
    if (read <= 0) {
        stream->condition |= read == 0 ? kStreamEnd : kStreamError;
        return -1;
    }
    return read;
}

// Writes what lies between the buffer start and the current position.
int WritePending(BufferedStream* stream) {
    const int pending = static_cast<int>(stream->position - stream->bufferStart);
    // A short write counts as a failure. The position is then left alone, so the bytes remain in
    // the buffer as pending, and the error bit stops further writing.
    if (pending > 0 &&
        stream->deviceTable->write(stream->device, stream->bufferStart, pending) != pending) {
        stream->condition |= kStreamError;
        return -1;
    }
    // The buffer now counts as free room for writing. On a fresh stream nothing is pending, so
    // this step merely opens the buffer without calling the device.
    stream->bytesLeft = stream->bufferSize;
    stream->position = stream->bufferStart;
    return 0;
}

// The bytes of a write of `left` bytes that the byte loop would put into the empty buffer and
// hand to the device within the same call: every whole buffer followed by another byte.
int WholeBuffersToHandOn(const BufferedStream* stream, int left) {
    if (stream->position != stream->bufferStart || (stream->bufferState & kStreamReadAhead) ||
        !MayWrite(stream))
        return 0;
    // The minus one keeps a last full buffer waiting: 8192 bytes left give 0, 8193 give 8192, and
    // 20000 give 16384.
    return (left - 1) / stream->bufferSize * stream->bufferSize;
}

// Hands `count` bytes (whole buffers) to the device in one call and leaves the stream as the
// byte loop would: on success an empty buffer; on failure the error bit, the buffer that failed
// held as pending, and the count up to its end as accepted.
int HandOnWholeBuffers(BufferedStream* stream, const unsigned char* data, int count) {
    const int written = stream->deviceTable->write(stream->device, data, count);
    if (written == count) {
        stream->bytesLeft = stream->bufferSize;
        stream->position = stream->bufferStart;
        return count;
    }
    // Finds the buffer in which the write stopped. If the device took 10000 of 16384 bytes, failed
    // is 8192, the second buffer is kept and 16384 is returned; on -1 the clamp gives 0 and 8192
    // is returned. The upper clamp keeps the copy inside data. The failure shows in the error bit,
    // not in the count.
    const int failed = std::clamp(written, 0, count - 1) / stream->bufferSize * stream->bufferSize;
    std::memcpy(stream->bufferStart, data + failed, static_cast<std::size_t>(stream->bufferSize));
    stream->position = stream->bufferStart + stream->bufferSize;
    stream->bytesLeft = 0;
    stream->condition |= kStreamError;
    return failed + stream->bufferSize;
}

} // namespace

// The addresses of these tables also identify the device kind: GetStreamHandle compares them to
// know how to read the device record.
const StreamDevice kDescriptorDevice = {DescriptorRead, DescriptorWrite, DescriptorSeek,
                                        DescriptorClose};
const StreamDevice kCStreamDevice = {CStreamRead, CStreamWrite, CStreamSeek, CStreamClose};
const StreamDevice kMemoryDevice = {MemoryRead, MemoryWrite, MemorySeek, MemoryClose};

// Letters may come in any order, and unknown ones are skipped; a null mode gives 0. "r+" gives
// read and write without create, so an existing file keeps its contents, while "w+" adds create,
// which truncates.
std::uint32_t ParseStreamMode(const char* mode) {
    std::uint32_t bits = 0;
    for (const char* c = mode; c != nullptr && *c != '\0'; ++c) {
        switch (*c) {
        case 'r':
            bits |= kStreamRead;
            break;
        case 'w':
            bits |= kStreamWrite | kStreamCreate;
            break;
        case 'a':
            bits |= kStreamAppend;
            break;
        case 'b':
            bits |= kStreamBinary;
            break;
        case '+':
            bits |= kStreamRead | kStreamWrite;
            break;
        default:
            break;
        }
    }
    return bits;
}

BufferedStream* OpenBufferedStream(const char* path, const char* mode) {
    if (path == nullptr)
        return nullptr;
    const std::uint32_t bits = ParseStreamMode(mode);
    // Appending writes, so an append stream is opened for writing (and created when missing).
    const bool writes = (bits & (kStreamWrite | kStreamAppend)) != 0;
    // "rb" opens for reading, "wb" for writing, and "r+b" or "a+b" for both.
    int flags = (bits & kStreamRead) && writes ? _O_RDWR : writes ? _O_WRONLY : _O_RDONLY;
    if (bits & kStreamAppend)
        flags |= _O_APPEND | _O_CREAT;
    if (bits & kStreamCreate)
        flags |= _O_CREAT | _O_TRUNC;
    if (bits & kStreamBinary)
        flags |= _O_BINARY;
    // The record is allocated before the file is opened, so a failed allocation leaves no open
    // file to undo and no file created or truncated.
    auto* descriptor = new (std::nothrow) int(-1);
    if (descriptor == nullptr)
        return nullptr;
    *descriptor = _open(path, flags, _S_IREAD | _S_IWRITE);
    if (*descriptor < 0) {
        delete descriptor;
        return nullptr;
    }
    // MakeStream does not release the device on failure, so the descriptor is closed and its
    // record freed here.
    BufferedStream* stream = MakeStream(bits, &kDescriptorDevice, descriptor);
    if (stream == nullptr)
        DescriptorClose(descriptor);
    return stream;
}

BufferedStream* OpenDeviceStream(const StreamDevice* table, void* device, const char* mode) {
    // Every later operation calls through the table, so a stream without one is not created. If
    // the stream itself cannot be made, the device stays with the caller.
    if (table == nullptr)
        return nullptr;
    return MakeStream(ParseStreamMode(mode), table, device);
}

BufferedStream* OpenMemoryStream(void* data, int size) {
    if (size < 0)
        return nullptr;
    auto* memory = new (std::nothrow) MemoryDevice;
    if (memory == nullptr)
        return nullptr;
    // A caller's block counts as full of data from the start, so it can be read at once, and
    // writes overwrite it from position 0. An allocated block starts with length 0 and has nothing
    // to read until something is written.
    if (size > 0 && data != nullptr) {
        memory->data = static_cast<unsigned char*>(data);
        memory->length = size;
    } else {
        // A growing block is always the stream's own: a caller's block cannot be moved.
        memory->data = static_cast<unsigned char*>(
            std::malloc(static_cast<std::size_t>(size > 0 ? size : kGrowingCapacity)));
        // The block comes from malloc because MemoryWrite resizes it with realloc and MemoryClose
        // releases it with free.
        memory->ownsData = true;
        if (memory->data == nullptr) {
            delete memory;
            return nullptr;
        }
    }
    memory->capacity = size > 0 ? size : kGrowingCapacity;
    memory->mayGrow = size == 0;
    BufferedStream* stream =
        MakeStream(kStreamRead | kStreamWrite | kStreamBinary, &kMemoryDevice, memory);
    if (stream == nullptr)
        MemoryClose(memory);
    return stream;
}

// Pending bytes must reach the device before it is closed, and the device is closed before the
// record that points to it goes away. The answer is 0 whatever the flush and the close report, so
// a caller that must know of lost bytes flushes first and checks that result. An owned memory
// block is freed here, which ends the use of a pointer taken from GetStreamHandle.
int CloseBufferedStream(BufferedStream* stream) {
    if (stream == nullptr)
        return 0;
    FlushBufferedStream(stream);
    stream->deviceTable->close(stream->device);
    if (stream->bufferState & kStreamOwnsBuffer)
        delete[] stream->bufferAllocation;
    delete stream;
    return 0;
}

// Call it when the buffered bytes are used up, since a refill overwrites them. GetStreamByte may
// arrive with bytesLeft at -1; the refill sets it anew.
int FillStreamBuffer(BufferedStream* stream, bool take) {
    if (stream->condition != 0 || !(stream->openMode & kStreamRead))
        return -1;
    const int read = ReadFromDevice(stream, stream->bufferStart, stream->bufferSize);
    if (read < 0)
        return -1;
    stream->bytesLeft = read;
    // Without take the first byte is returned but stays in the buffer, so the next read delivers
    // it again. With take, a refill of 8192 leaves 8191.
    if (!take)
        return *stream->position;
    --stream->bytesLeft;
    return *stream->position++;
}

// Answers 0 on success, not the byte. It does not set the pending-write bit; WriteBufferedStream
// sets it before calling, and another caller that stores a byte has to do the same.
int FlushStreamBufferAndPut(BufferedStream* stream, int byte) {
    if (stream->condition != 0 || !MayWrite(stream))
        return -1;
    if (WritePending(stream) < 0)
        return -1;
    if (byte != -1) {
        *stream->position++ = static_cast<unsigned char>(byte);
        --stream->bytesLeft;
    }
    return 0;
}

// Runs of bytes are copied at once, and whole buffers come from the device straight into the
// caller's memory; the result is the same as taking them one at a time.
int ReadBufferedStream(BufferedStream* stream, void* buffer, int count) {
    if (stream == nullptr || buffer == nullptr || count <= 0)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    // Each turn uses the cheapest source. With 100 bytes buffered and 20000 wanted, 100 are
    // copied, 16384 come straight from the device, then a refill delivers one byte and the next
    // turn copies the other 3515. A short device read just leads to another turn; the end is known
    // when a read brings nothing.
    while (done < count && stream->condition == 0) {
        if (stream->bytesLeft > 0) {
            const int run = std::min(stream->bytesLeft, count - done);
            std::memcpy(out + done, stream->position, static_cast<std::size_t>(run));
            stream->position += run;
            stream->bytesLeft -= run;
            done += run;
            continue;
        }
        if (const int whole = WholeBuffersToTakeIn(stream, count - done); whole > 0) {
            const int read = ReadFromDevice(stream, out + done, whole);
            if (read < 0)
                break;
            done += read;
            continue;
        }
        const int byte = FillStreamBuffer(stream, true);
        if (byte < 0)
            break;
        out[done++] = static_cast<unsigned char>(byte);
    }
    return done;
}

// Runs of bytes are copied at once, and whole buffers go to the device in one call; the device
// receives the same bytes at the same point as when they are put one at a time.
int WriteBufferedStream(BufferedStream* stream, const void* data, int count) {
    if (stream == nullptr || data == nullptr || count <= 0)
        return 0;
    const auto* in = static_cast<const unsigned char*>(data);
    int done = 0;
    while (done < count && stream->condition == 0) {
        // Set before bytes are stored, because seeking and size queries flush the buffer when they
        // see this bit.
        stream->bufferState |= kStreamPendingWrite;
        // With 100 bytes already held and 20000 to write, the direct path must wait so that order
        // is kept: 8092 bytes fill the buffer, it is flushed, 8192 go directly and the last 3716
        // stay buffered.
        if (const int whole = WholeBuffersToHandOn(stream, count - done); whole > 0) {
            done += HandOnWholeBuffers(stream, in + done, whole);
            continue;
        }
        if (stream->bytesLeft > 0) {
            const int run = std::min(stream->bytesLeft, count - done);
            std::memcpy(stream->position, in + done, static_cast<std::size_t>(run));
            stream->position += run;
            stream->bytesLeft -= run;
            done += run;
            continue;
        }
        // The full buffer goes on first; the next byte then starts an empty one.
        if (FlushStreamBufferAndPut(stream, -1) < 0)
            break;
    }
    return done;
}

int FlushBufferedStream(BufferedStream* stream) {
    if (stream == nullptr)
        return -1;
    // While reading, the buffer holds bytes that came from the device, so there is nothing to
    // write back.
    if (stream->bufferState & kStreamReadAhead)
        return 0;
    if (stream->condition != 0 || !MayWrite(stream))
        return -1;
    // The bytes are handed to the device and no further; forcing them to disk is a separate step
    // for the caller.
    return WritePending(stream);
}

std::int64_t SeekBufferedStream(BufferedStream* stream, std::int64_t offset, int origin) {
    if (stream == nullptr)
        return -1;
    // Moving away from the end makes reading possible again. An error bit is kept.
    stream->condition &= ~kStreamEnd;
    // While reading, the device is ahead of the caller by the unread bytes. After 100 of 8192
    // bytes, a move of +10 becomes 10 - 8092 = -8082, which takes the device from 8192 to 110.
    if ((stream->bufferState & kStreamReadAhead) && origin == 1)
        offset -= stream->bytesLeft;
    // Pending bytes belong at the old position, so they go out before the move. Afterwards the
    // device stands where the caller does, and a relative offset needs no correction.
    if ((stream->bufferState & kStreamPendingWrite) && FlushBufferedStream(stream) < 0)
        return -1;
    EmptyBuffer(stream);
    const std::int64_t position = stream->deviceTable->seek(stream->device, offset, origin);
    return position < 0 ? -1 : position;
}

std::int64_t TellBufferedStream(BufferedStream* stream) {
    if (stream == nullptr)
        return -1;
    std::int64_t position = stream->deviceTable->seek(stream->device, 0, 1);
    if (position < 0)
        return -1;
    // The device position is corrected by what the buffer holds: device at 8192 with 8092 unread
    // gives 100, and device at 0 with 100 pending also gives 100.
    if (stream->bufferState & kStreamReadAhead)
        position -= stream->bytesLeft;
    else if (stream->bufferState & kStreamPendingWrite)
        position += stream->position - stream->bufferStart;
    return position;
}

std::int64_t GetBufferedStreamSize(BufferedStream* stream) {
    // The caller's position is taken first, while the buffer still holds the counts it depends on.
    // A null stream also ends here, since the answer is then -1.
    const std::int64_t position = TellBufferedStream(stream);
    if (position < 0)
        return -1;
    stream->condition &= ~kStreamEnd;
    // Pending bytes are written so that the size includes them.
    if ((stream->bufferState & kStreamPendingWrite) && FlushBufferedStream(stream) < 0)
        return -1;
    EmptyBuffer(stream);
    const std::int64_t size = stream->deviceTable->seek(stream->device, 0, 2);
    // Goes back to the caller's position. Read-ahead bytes were dropped, so the next read fetches
    // them again from there.
    if (size < 0 || stream->deviceTable->seek(stream->device, position, 0) < 0)
        return -1;
    return size;
}

std::intptr_t GetStreamHandle(BufferedStream* stream) {
    if (stream == nullptr)
        return 0;
    if (stream->deviceTable == &kDescriptorDevice)
        return *static_cast<int*>(stream->device);
    // The pointer holds until a write makes the block grow or the stream is closed, and bytes
    // still in the stream's buffer are not in the block until a flush.
    if (stream->deviceTable == &kMemoryDevice)
        return reinterpret_cast<std::intptr_t>(static_cast<MemoryDevice*>(stream->device)->data);
    // Any other table is taken to have a record that begins with a FILE pointer, as the C-stream
    // record does, so a device of another kind must not be passed here.
    return reinterpret_cast<std::intptr_t>(FileOf(stream->device));
}
