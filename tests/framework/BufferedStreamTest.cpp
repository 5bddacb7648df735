/*
 * Tests a buffered stream over three kinds of storage: a counting device, a block of memory and a
 * real file. The counting device is reached through a table of four functions and records how
 * often and in what sizes the stream calls it, so the tests can check the buffering as well as the
 * bytes. Two bulk tests run a long transfer beside a loop of single bytes and demand the same
 * data, condition and position from both. The condition bits for end of data and for errors
 * persist between calls, so several tests depend on what an earlier call left behind.
 */
#include "framework/stream/BufferedStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// A device over a byte vector that counts the calls the stream makes of it.
struct CountingDevice {
    std::vector<unsigned char> data;
    // The device's own place, which can be ahead of the stream's when the stream has read more
    // than its caller took, or behind it when written bytes still wait in the buffer.
    std::int64_t position = 0;
    int reads = 0;
    int writes = 0;
    // The sizes the stream asked for, recorded before any shortage is applied.
    std::vector<int> writeSizes;
    int failWritesAfter = -1; // bytes the device still accepts; -1: all
    bool closed = false;
};

// The entries are read, write, seek and close, in the order of the StreamDevice members.
const StreamDevice kCounting = {
    [](void* device, void* buffer, int count) {
        auto& d = *static_cast<CountingDevice*>(device);
        ++d.reads;
        const auto left = static_cast<std::int64_t>(d.data.size()) - d.position;
        // Clamped at 0, because a seek may have put the position past the end, which makes left
        // negative.
        const int n =
            static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(count, left)));
        if (n > 0)
            std::memcpy(buffer, d.data.data() + d.position, static_cast<std::size_t>(n));
        d.position += n;
        return n;
    },
    [](void* device, const void* data, int count) {
        auto& d = *static_cast<CountingDevice*>(device);
        ++d.writes;
        d.writeSizes.push_back(count);
        int n = count;
        // Used up as bytes arrive: a budget of 3 takes 3 bytes of a 6-byte write and is then 0,
        // after which nothing more is accepted. It never falls to -1, which would mean no limit.
        if (d.failWritesAfter >= 0) {
            n = std::min(count, d.failWritesAfter);
            d.failWritesAfter -= n;
        }
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Grows when a write ends past the data. After a seek beyond the end, resize fills the gap
        // with zeros.
        if (static_cast<std::size_t>(d.position) + n > d.data.size())
            d.data.resize(static_cast<std::size_t>(d.position) + n);
        if (n > 0)
            std::memcpy(d.data.data() + d.position, bytes, static_cast<std::size_t>(n));
        d.position += n;
        return n;
    },
    [](void* device, std::int64_t offset, int origin) -> std::int64_t {
        auto& d = *static_cast<CountingDevice*>(device);
        // Origin 0 counts from the start, 1 from the current position and other values from the
        // end. A target before the start is refused and the position stays.
        const std::int64_t base = origin == 0   ? 0
                                  : origin == 1 ? d.position
                                                : static_cast<std::int64_t>(d.data.size());
        if (base + offset < 0)
            return -1;
        d.position = base + offset;
        return d.position;
    },
    [](void* device) {
        static_cast<CountingDevice*>(device)->closed = true;
        return 0;
    }};

class BufferedStreamTest : public testing::Test {
protected:
    BufferedStream* Open(const char* mode) { return OpenDeviceStream(&kCounting, &m_device, mode); }

    CountingDevice m_device;
};

TEST_F(BufferedStreamTest, WritesWholeBuffersOnlyWhenTheNextByteNeedsRoom) {
    BufferedStream* stream = Open("wb");
    const std::vector<unsigned char> bytes(kStreamBufferSize, 7);
    EXPECT_EQ(WriteBufferedStream(stream, bytes.data(), kStreamBufferSize), kStreamBufferSize);
    // A buffer that is exactly full is not yet written. That happens when a further byte needs its
    // place.
    EXPECT_EQ(m_device.writes, 0);
    // The position includes bytes that are still in the buffer.
    EXPECT_EQ(TellBufferedStream(stream), kStreamBufferSize);
    const unsigned char one = 1;
    EXPECT_EQ(WriteBufferedStream(stream, &one, 1), 1);
    EXPECT_EQ(m_device.writeSizes, std::vector<int>{kStreamBufferSize});
    EXPECT_EQ(CloseBufferedStream(stream), 0);
    // Closing writes the waiting byte before it closes the device.
    EXPECT_EQ(m_device.writeSizes, (std::vector<int>{kStreamBufferSize, 1}));
    EXPECT_TRUE(m_device.closed);
    EXPECT_EQ(m_device.data.size(), static_cast<std::size_t>(kStreamBufferSize + 1));
}

TEST_F(BufferedStreamTest, ALongWriteHandsWholeBuffersOnInOneCall) {
    BufferedStream* stream = Open("wb");
    std::vector<unsigned char> bytes(3 * kStreamBufferSize + 5);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 13);
    const int count = static_cast<int>(bytes.size());
    // Two bytes put the buffer out of step with the long write that follows, so that its first
    // part has to complete a buffer already begun.
    EXPECT_EQ(WriteBufferedStream(stream, bytes.data(), 2), 2);
    EXPECT_EQ(WriteBufferedStream(stream, bytes.data() + 2, count - 2), count - 2);
    // The first buffer was partly filled, so it goes alone; the two whole buffers after it
    // go together, and the last 5 bytes wait in the buffer.
    EXPECT_EQ(m_device.writeSizes, (std::vector<int>{kStreamBufferSize, 2 * kStreamBufferSize}));
    // Asked before closing, so the 5 bytes that the device has not seen must be counted too.
    EXPECT_EQ(TellBufferedStream(stream), count);
    CloseBufferedStream(stream);
    EXPECT_EQ(m_device.data, bytes);
}

// Written in one call or one byte at a time, a stream over a device that fails after a number
// of bytes accepts as many bytes, hands the device the same ones and ends in the same state.
TEST(BufferedStreamBulkTest, OneLongWriteEqualsTheByteLoopWhenTheDeviceFails) {
    const int count = 4 * kStreamBufferSize + 3;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    // The device gives up at once, after one byte, just before and exactly at a buffer's end,
    // inside the third buffer, and when only the 3-byte tail is left; -1 never fails.
    for (const int failAfter : {0, 1, kStreamBufferSize - 1, kStreamBufferSize,
                                2 * kStreamBufferSize + 100, 4 * kStreamBufferSize, -1}) {
        SCOPED_TRACE(failAfter);
        CountingDevice bulkDevice;
        CountingDevice byteDevice;
        bulkDevice.failWritesAfter = byteDevice.failWritesAfter = failAfter;
        BufferedStream* bulk = OpenDeviceStream(&kCounting, &bulkDevice, "wb");
        BufferedStream* byByte = OpenDeviceStream(&kCounting, &byteDevice, "wb");
        const int accepted = WriteBufferedStream(bulk, bytes.data(), count);
        int acceptedByByte = 0;
        // Stops at the first byte that is refused. Accepted bytes may still be in the buffer, so
        // the count can be higher than what the device took.
        while (acceptedByByte < count &&
               WriteBufferedStream(byByte, bytes.data() + acceptedByByte, 1) == 1)
            ++acceptedByByte;
        EXPECT_EQ(accepted, acceptedByByte);
        EXPECT_EQ(bulkDevice.data, byteDevice.data);
        EXPECT_EQ(bulk->condition, byByte->condition);
        EXPECT_EQ(TellBufferedStream(bulk), TellBufferedStream(byByte));
        // Flushed after the first comparison, so that bytes left in the buffers, and a failure
        // they cause, are compared too.
        EXPECT_EQ(FlushBufferedStream(bulk), FlushBufferedStream(byByte));
        EXPECT_EQ(bulkDevice.data, byteDevice.data);
        CloseBufferedStream(bulk);
        CloseBufferedStream(byByte);
    }
}

TEST_F(BufferedStreamTest, ReadsInWholeBuffersAndTellsTheCallersPosition) {
    for (int i = 0; i < 20000; ++i)
        m_device.data.push_back(static_cast<unsigned char>(i));
    BufferedStream* stream = Open("rb");
    std::vector<unsigned char> got(10);
    EXPECT_EQ(ReadBufferedStream(stream, got.data(), 10), 10);
    // The ten bytes came out of one read that filled the buffer, so the device is ahead of the
    // caller.
    EXPECT_EQ(m_device.reads, 1);
    EXPECT_EQ(TellBufferedStream(stream), 10);
    EXPECT_EQ(GetStreamByte(stream), 10);
    // Relative seeks count from what the caller has read, not from the device.
    EXPECT_EQ(SeekBufferedStream(stream, 5, 1), 16);
    EXPECT_EQ(GetStreamByte(stream), 16);
    got.resize(30000);
    // Byte 16 has been read, so 17 of the 20000 bytes are gone and the request is cut to 19983. A
    // short read sets the end bit.
    EXPECT_EQ(ReadBufferedStream(stream, got.data(), 30000), 20000 - 17);
    EXPECT_EQ(got[0], 17);
    EXPECT_TRUE(stream->condition & kStreamEnd);
    EXPECT_EQ(GetBufferedStreamSize(stream), 20000);
    CloseBufferedStream(stream);
}

TEST_F(BufferedStreamTest, ALongReadTakesWholeBuffersFromTheDeviceInOneCall) {
    for (int i = 0; i < 5 * kStreamBufferSize; ++i)
        m_device.data.push_back(static_cast<unsigned char>(i * 11));
    BufferedStream* stream = Open("rb");
    std::vector<unsigned char> got(3 * kStreamBufferSize + 5);
    const int count = static_cast<int>(got.size());
    EXPECT_EQ(ReadBufferedStream(stream, got.data(), count), count);
    // Three whole buffers straight into the caller's memory, then one refill for the rest.
    EXPECT_EQ(m_device.reads, 2);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), m_device.data.begin()));
    EXPECT_EQ(TellBufferedStream(stream), count);
    // The byte after the long read comes from the right place, which shows that the direct
    // transfer and the refill join without a gap.
    EXPECT_EQ(GetStreamByte(stream), m_device.data[got.size()]);
    CloseBufferedStream(stream);
}

// Read in one call or one byte at a time, after any prefix, a stream answers the same bytes
// and ends at the same position and condition.
TEST(BufferedStreamBulkTest, OneLongReadEqualsTheByteLoop) {
    const int size = 4 * kStreamBufferSize + 3;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    // Before the long read the buffer is untouched, partly used, or used up exactly.
    for (const int prefix : {0, 3, kStreamBufferSize}) {
        // The last count asks for more than the data holds, and with a prefix the one before it
        // does too, so the end of data is compared as well.
        for (const int count : {1, kStreamBufferSize - 1, kStreamBufferSize,
                                2 * kStreamBufferSize + 100, size, size + 50}) {
            SCOPED_TRACE(testing::Message() << prefix << " then " << count);
            CountingDevice bulkDevice;
            CountingDevice byteDevice;
            bulkDevice.data = byteDevice.data = bytes;
            BufferedStream* bulk = OpenDeviceStream(&kCounting, &bulkDevice, "rb");
            BufferedStream* byByte = OpenDeviceStream(&kCounting, &byteDevice, "rb");
            // One element more than needed, so that a prefix of 0 still gives a valid address.
            std::vector<unsigned char> skipped(static_cast<std::size_t>(prefix) + 1);
            ReadBufferedStream(bulk, skipped.data(), prefix);
            ReadBufferedStream(byByte, skipped.data(), prefix);
            // Both start as zeros, so the parts that a short read leaves unfilled compare equal.
            std::vector<unsigned char> bulkGot(static_cast<std::size_t>(count));
            std::vector<unsigned char> byteGot(static_cast<std::size_t>(count));
            const int taken = ReadBufferedStream(bulk, bulkGot.data(), count);
            int takenByByte = 0;
            while (takenByByte < count &&
                   ReadBufferedStream(byByte, byteGot.data() + takenByByte, 1) == 1)
                ++takenByByte;
            EXPECT_EQ(taken, takenByByte);
            EXPECT_EQ(bulkGot, byteGot);
            EXPECT_EQ(bulk->condition, byByte->condition);
            EXPECT_EQ(TellBufferedStream(bulk), TellBufferedStream(byByte));
            // A further read checks that both buffers are in a usable state, or that both report
            // the end.
            EXPECT_EQ(GetStreamByte(bulk), GetStreamByte(byByte));
            CloseBufferedStream(bulk);
            CloseBufferedStream(byByte);
        }
    }
}

TEST_F(BufferedStreamTest, EndOfDataStopsReadingUntilASeek) {
    BufferedStream* stream = Open("rb");
    unsigned char byte = 0;
    EXPECT_EQ(ReadBufferedStream(stream, &byte, 1), 0);
    EXPECT_EQ(stream->condition, kStreamEnd);
    // Data arrives after the end was seen. The end bit still blocks reading, and the seek, even to
    // the same position, clears it.
    m_device.data = {42};
    EXPECT_EQ(ReadBufferedStream(stream, &byte, 1), 0);
    EXPECT_EQ(SeekBufferedStream(stream, 0, 0), 0);
    EXPECT_EQ(ReadBufferedStream(stream, &byte, 1), 1);
    EXPECT_EQ(byte, 42);
    CloseBufferedStream(stream);
}

TEST_F(BufferedStreamTest, AShortDeviceWriteSetsTheErrorBitForGood) {
    m_device.failWritesAfter = 3;
    BufferedStream* stream = Open("wb");
    // All 6 bytes are accepted because they only go into the buffer. The device's limit of 3 shows
    // at the flush.
    EXPECT_EQ(WriteBufferedStream(stream, "abcdef", 6), 6);
    EXPECT_EQ(FlushBufferedStream(stream), -1);
    EXPECT_TRUE(stream->condition & kStreamError);
    // Once the error bit is set, writing stores nothing and a seek, which does clear the end bit,
    // fails too.
    EXPECT_EQ(WriteBufferedStream(stream, "x", 1), 0);
    EXPECT_EQ(SeekBufferedStream(stream, 0, 0), -1);
    CloseBufferedStream(stream);
}

TEST_F(BufferedStreamTest, NegativeAndZeroCountsDoNothing) {
    // Opened for reading and writing, so it is the counts and not the mode that make the calls
    // return 0.
    BufferedStream* stream = Open("rb+");
    char buffer[4] = {};
    EXPECT_EQ(WriteBufferedStream(stream, buffer, -5), 0);
    EXPECT_EQ(ReadBufferedStream(stream, buffer, -5), 0);
    EXPECT_EQ(ReadBufferedStream(stream, buffer, 0), 0);
    // Reading zero bytes from an empty device must not set the end bit.
    EXPECT_EQ(stream->condition, 0u);
    CloseBufferedStream(stream);
    EXPECT_EQ(m_device.reads + m_device.writes, 0);
    EXPECT_EQ(OpenMemoryStream(nullptr, -1), nullptr);
}

TEST(BufferedStreamModeTest, ModeStringsAddBits) {
    // The bits add up letter by letter: r is 1, + is 2, a is 4, b is 8 and w is 0x12, so "wb" is
    // 0x1A. An unknown letter such as q adds nothing, and an empty mode gives 0.
    const struct {
        const char* mode;
        std::uint32_t bits;
    } cases[] = {{"rb", 9}, {"wb", 0x1A}, {"r+", 3}, {"a", 4}, {"rq", 1}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseStreamMode(c.mode), c.bits) << c.mode;
}

TEST(MemoryStreamTest, AFixedBlockTakesNoMoreThanItsSize) {
    std::vector<unsigned char> block(100, 0xEE);
    BufferedStream* stream = OpenMemoryStream(block.data(), 100);
    // Puts the position at the block's start, so that the data covers it from the first byte.
    SeekBufferedStream(stream, 0, 0);
    const std::vector<unsigned char> data(150, 3);
    // The buffer takes all 150 bytes. The block has room for 100, which the flush reports as a
    // failure after those 100 have been stored.
    EXPECT_EQ(WriteBufferedStream(stream, data.data(), 150), 150);
    EXPECT_EQ(FlushBufferedStream(stream), -1);
    EXPECT_TRUE(stream->condition & kStreamError);
    EXPECT_EQ(block, std::vector<unsigned char>(100, 3));
    CloseBufferedStream(stream);
}

TEST(MemoryStreamTest, AnOwnBlockGrowsByDoubling) {
    BufferedStream* stream = OpenMemoryStream(nullptr, 0);
    std::vector<unsigned char> data(5000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7);
    EXPECT_EQ(WriteBufferedStream(stream, data.data(), 5000), 5000);
    // The size is the number of bytes written, not the room that doubling has reserved.
    EXPECT_EQ(GetBufferedStreamSize(stream), 5000);
    // For a memory stream the handle is the address of the block. It is fetched after the writing,
    // since growth may move the block.
    const auto* block = reinterpret_cast<const unsigned char*>(GetStreamHandle(stream));
    EXPECT_EQ(std::vector<unsigned char>(block, block + 5000), data);
    CloseBufferedStream(stream);
}

TEST(MemoryStreamTest, ACallersBlockWithoutSizeIsNeverWrittenOrMoved) {
    unsigned char small[4] = {1, 2, 3, 4};
    BufferedStream* stream = OpenMemoryStream(small, 0);
    // Far more than the 4 bytes of the caller's block. The flush succeeds and the size is 3000, so
    // the stream must have stored the data in memory of its own.
    const std::vector<unsigned char> data(3000, 9);
    EXPECT_EQ(WriteBufferedStream(stream, data.data(), 3000), 3000);
    EXPECT_EQ(FlushBufferedStream(stream), 0);
    EXPECT_EQ(GetBufferedStreamSize(stream), 3000);
    EXPECT_EQ(small[0], 1);
    CloseBufferedStream(stream);
}

TEST(MemoryStreamTest, SeekingPastTheEndZeroFillsTheGapOnWrite) {
    BufferedStream* stream = OpenMemoryStream(nullptr, 0);
    WriteBufferedStream(stream, "abc", 3);
    // Origin 2 counts from the end: 3 + 10 = 13. The byte written there makes the length 14 and
    // leaves ten zeros at positions 3 to 12.
    EXPECT_EQ(SeekBufferedStream(stream, 10, 2), 13);
    WriteBufferedStream(stream, "z", 1);
    EXPECT_EQ(GetBufferedStreamSize(stream), 14);
    const auto* block = reinterpret_cast<const char*>(GetStreamHandle(stream));
    EXPECT_EQ(std::string(block, 14), std::string("abc") + std::string(10, '\0') + "z");
    // From the end counts as files do: length plus offset.
    EXPECT_EQ(SeekBufferedStream(stream, -4, 2), 10);
    // 14 − 20 lies before the start and is refused, and so is an origin other than 0, 1 or 2.
    EXPECT_EQ(SeekBufferedStream(stream, -20, 2), -1);
    EXPECT_EQ(SeekBufferedStream(stream, 0, 7), -1);
    CloseBufferedStream(stream);
}

TEST(MemoryStreamTest, GrowthPastTheLimitStoresNothingAndSetsTheError) {
    BufferedStream* stream = OpenMemoryStream(nullptr, 0);
    // The seek itself is allowed, as it reserves nothing. The byte written there would need a
    // length of 2147483648, one more than a signed 32-bit number holds.
    EXPECT_EQ(SeekBufferedStream(stream, std::numeric_limits<std::int32_t>::max(), 0),
              std::numeric_limits<std::int32_t>::max());
    WriteBufferedStream(stream, "x", 1);
    // The write went to the buffer, so the failure to grow appears at the flush.
    EXPECT_EQ(FlushBufferedStream(stream), -1);
    EXPECT_TRUE(stream->condition & kStreamError);
    CloseBufferedStream(stream);
}

TEST(FileStreamDeviceTest, TextModeWritesCrLfAndReadsLf) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pellmark-bs-" + std::to_string(getpid()));
    BufferedStream* out = OpenBufferedStream(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    WriteBufferedStream(out, "a\nb\n", 4);
    CloseBufferedStream(out);
    // Read back in binary and without the stream under test, so that the CR bytes on disk are
    // visible: 4 characters became 6 bytes.
    std::ifstream raw(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(raw), {}), "a\r\nb\r\n");
    BufferedStream* in = OpenBufferedStream(path.c_str(), "r");
    char text[8] = {};
    // Asks for 8 and gets 4, as each CR LF pair comes back as one LF. The zeros left in text end
    // the string for the next comparison.
    EXPECT_EQ(ReadBufferedStream(in, text, 8), 4);
    EXPECT_STREQ(text, "a\nb\n");
    CloseBufferedStream(in);
    // Appending writes after what is there, in a file made when missing.
    BufferedStream* append = OpenBufferedStream(path.c_str(), "ab");
    ASSERT_NE(append, nullptr);
    WriteBufferedStream(append, "c", 1);
    CloseBufferedStream(append);
    std::ifstream appended(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(appended), {}), "a\r\nb\r\nc");
    // The path leads below a regular file, so it cannot be opened and the result is a null stream.
    EXPECT_EQ(OpenBufferedStream((path.string() + "/missing").c_str(), "r"), nullptr);
    std::filesystem::remove(path);
}

} // namespace
