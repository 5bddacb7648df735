/*
 * Checks the byte stream that kernel objects are written to and read from: the exact encoding, a
 * full round trip, and the behaviour on damaged input. Reads take values in the order they were
 * written, as the bytes carry no type marks. A failed read sets a lasting failure state that uses
 * up the rest of the data, so a reader can test for failure once at the end.
 */
#include "kernel/KTKernelMemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

TEST(KTKernelMemoryStream, WritesTheWireEncodingsByteForByte) {
    CKTKernelMemoryStream stream;
    // The last character lies outside the 16-bit range and becomes the pair D834 DD1E. That makes
    // four units of two bytes, hence the length prefix 8, which counts bytes rather than
    // characters; no terminator is written.
    stream.WriteString(L"A\u00e9\U0001D11E");
    stream.WriteString(L"");
    stream.WriteByte(1);
    stream.WriteDouble(1.5);
    stream.WriteInt(-2);
    stream.WriteLong(0x01020304);

    // Numbers are stored with the low byte first, so 0x01020304 begins with 04. These bytes are
    // the stored format: changing them would make existing data unreadable.
    const Bytes expected = {
        8,    0,    0,    0,    0x41, 0x00, 0xE9, 0x00, 0x34, 0xD8, 0x1E, 0xDD, // string
        0,    0,    0,    0,                                                    // empty string
        1,                                                                      // byte
        0,    0,    0,    0,    0,    0,    0xF8, 0x3F,                         // 1.5
        0xFE, 0xFF, 0xFF, 0xFF,                                                 // -2
        0x04, 0x03, 0x02, 0x01,                                                 // long
    };
    EXPECT_EQ(stream.GetBytes(), expected);
}

TEST(KTKernelMemoryStream, ReadsBackWhatItWrote) {
    CKTKernelMemoryStream stream(IKTKernelStreamBase::kModeClipboard);
    stream.WriteString(L"Task \U0001F600 1");
    stream.WriteByte(0);
    stream.WriteDouble(-45299.125);
    stream.WriteInt(INT32_MIN);
    stream.WriteLong(INT32_MAX);

    std::wstring text;
    // Starts at a value other than the 0 that was written, so a read that leaves the variable
    // alone is noticed.
    BYTE flag = 9;
    double date = 0;
    LONG day = 0;
    LONG count = 0;
    EXPECT_TRUE(stream.ReadString(text));
    EXPECT_TRUE(stream.ReadByte(flag));
    EXPECT_TRUE(stream.ReadDouble(date));
    EXPECT_TRUE(stream.ReadInt(day));
    EXPECT_TRUE(stream.ReadLong(count));
    EXPECT_EQ(text, L"Task \U0001F600 1");
    EXPECT_EQ(flag, 0);
    // The fraction is an exact eighth, so the double can be compared for equality.
    EXPECT_EQ(date, -45299.125);
    EXPECT_EQ(day, INT32_MIN);
    EXPECT_EQ(count, INT32_MAX);
    EXPECT_TRUE(stream.IsAtEnd());
    // Reading exactly up to the end is not a failure; only reading past it is.
    EXPECT_FALSE(stream.IsFailed());
    EXPECT_EQ(stream.IsClipboard(), 1);
}

// Input that ends early or promises more than it holds: the read fails with a zero value, the
// stream stays failed, and nothing is allocated for a count that cannot be right.
TEST(KTKernelMemoryStream, ShortOrLyingInputFailsAndStaysFailed) {
    // Each read function returns true if the read wrongly succeeds or leaves a value that is not
    // zero or empty, so false is the good result.
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<bool(CKTKernelMemoryStream&)> read;
    } cases[] = {
        {"empty long",
         {},
         [](auto& s) {
             LONG v = 5;
             return s.ReadLong(v) || v != 0;
         }},
        {"three bytes of a long",
         {1, 2, 3},
         [](auto& s) {
             LONG v = 5;
             return s.ReadLong(v) || v != 0;
         }},
        {"seven bytes of a double", Bytes(7, 0xFF),
         [](auto& s) {
             double v = 5;
             return s.ReadDouble(v) || v != 0.0;
         }},
        {"no byte",
         {},
         [](auto& s) {
             BYTE v = 5;
             return s.ReadByte(v) || v != 0;
         }},
        {"string longer than the data",
         {10, 0, 0, 0, 0x41, 0},
         [](auto& s) {
             // The prefix promises 10 bytes but only 2 follow; the old text must be cleared, not
             // kept.
             std::wstring v = L"x";
             return s.ReadString(v) || !v.empty();
         }},
        {"string of an absurd length",
         {0xFF, 0xFF, 0xFF, 0x7F},
         [](auto& s) {
             std::wstring v;
             return s.ReadString(v) || !v.empty();
         }},
        {"truncated string count",
         {2, 0},
         [](auto& s) {
             std::wstring v;
             return s.ReadString(v) || !v.empty();
         }},
    };
    for (const Case& c : cases) {
        CKTKernelMemoryStream stream(c.bytes, IKTKernelStreamBase::kModeFile);
        EXPECT_FALSE(c.read(stream)) << c.what;
        EXPECT_TRUE(stream.IsFailed()) << c.what;
        EXPECT_TRUE(stream.IsAtEnd()) << c.what;
        // Bytes left over from a partial value are given up too, such as the three bytes of the
        // unfinished long.
        EXPECT_EQ(stream.GetBytesLeft(), 0u) << c.what;
        // Once failed, every later read fails, even one that fits what was there.
        BYTE next = 7;
        EXPECT_FALSE(stream.ReadByte(next)) << c.what;
        EXPECT_EQ(next, 0) << c.what;
    }
}

TEST(KTKernelMemoryStream, CountsBytesLeftAndCarriesModeAndVersion) {
    CKTKernelMemoryStream stream(Bytes{1, 0, 0, 0, 9}, IKTKernelStreamBase::kModeFile);
    EXPECT_EQ(stream.GetBytesLeft(), 5u);
    LONG value = 0;
    stream.ReadLong(value);
    EXPECT_EQ(value, 1);
    // The long took four of the five bytes.
    EXPECT_EQ(stream.GetBytesLeft(), 1u);
    EXPECT_FALSE(stream.IsAtEnd());
    EXPECT_EQ(stream.IsClipboard(), 0);
    // The version is -1 until one is set.
    EXPECT_EQ(stream.GetVersion(), -1);
    stream.SetVersion(3);
    EXPECT_EQ(stream.GetVersion(), 3);
}

// A reader that finds a well-formed value its class refuses fails the stream itself.
TEST(KTKernelMemoryStream, SetFailedFailsEveryLaterRead) {
    CKTKernelMemoryStream stream(Bytes{1, 0, 0, 0, 9}, IKTKernelStreamBase::kModeFile);
    stream.SetFailed();
    LONG value = 5;
    // Without the failure this read would succeed and give 1, as all four bytes are there.
    EXPECT_FALSE(stream.ReadLong(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_EQ(stream.GetBytesLeft(), 0u);
}
