/*
 * Checks the low-level file calls against the bytes really on disk. Without _O_BINARY a descriptor
 * is in text mode: line feeds are written as CR LF, CR LF is read as one line feed, and Ctrl-Z
 * ends the data. ReadAll drains a descriptor in pieces of a chosen size, so translation is also
 * tested where a read ends in the middle of a line end.
 */
#include "ScratchFolder.h"

#include "platform/base/LowIo.h"

#include <fstream>

using LowIoTest = ScratchFolderTest;

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Zero and a negative count both end the loop, so a failed read looks like the end of the data. A
// piece must not be larger than the 64 bytes of the buffer.
std::string ReadAll(int fd, unsigned int piece) {
    std::string text;
    char buffer[64];
    for (int count; (count = _read(fd, buffer, piece)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

} // namespace

TEST_F(LowIoTest, TextModeWritesLineFeedsAsCarriageReturnLineFeed) {
    const std::string path = NativePath("out.txt");
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
    ASSERT_GE(fd, 0);
    // The result counts the caller's 4 bytes, although 6 reach the file.
    EXPECT_EQ(_write(fd, "a\nb\n", 4), 4);
    EXPECT_EQ(_close(fd), 0);
    EXPECT_EQ(Contents(path), "a\r\nb\r\n");

    const int binary = _open(path.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY);
    EXPECT_EQ(_write(binary, "c\n", 2), 2);
    _close(binary);
    EXPECT_EQ(Contents(path), "a\r\nb\r\nc\n");
}

TEST_F(LowIoTest, TextModeReadsLineEndsAndStopsAtCtrlZ) {
    struct Case {
        std::string file;
        std::string text;
    };
    const Case cases[] = {
        {"ab\r\ncd\r\n", "ab\ncd\n"},
        {"a\rb\n\r", "a\rb\n\r"}, // lone CRs stay
        {"ab\r\n\r\ncd", "ab\n\ncd"},
        {"ab\x1A"
         "cd",
         "ab"}, // Ctrl-Z ends the data
        {"\x1A", ""},
        {std::string(5, 'x') + "\r\n", "xxxxx\n"},
    };
    for (const Case& c : cases) {
        for (unsigned int piece : {1u, 2u, 6u, 64u}) { // a CR LF may straddle two reads
            SCOPED_TRACE(c.file + " in pieces of " + std::to_string(piece));
            // The temporary stream closes at the end of this statement, so the bytes are in the
            // file before it is opened below.
            std::ofstream(NativePath("in.txt"), std::ios::binary) << c.file;
            const int fd = _wopen(ProgramPath("in.txt"), _O_RDONLY);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(ReadAll(fd, piece), c.text);
            _close(fd);
        }
    }
}

TEST_F(LowIoTest, SeekingClearsTheEndOfTextAndPositionsAreFileOffsets) {
    std::ofstream(NativePath("in.txt"), std::ios::binary) << "a\r\nb\x1A"
                                                             "c";
    const int fd = _open(NativePath("in.txt").c_str(), _O_RDONLY);
    EXPECT_EQ(ReadAll(fd, 64), "a\nb");
    // Three characters came back, but the position counts the four file bytes a, CR, LF and b.
    EXPECT_EQ(_lseek(fd, 0, 1), 4); // on the Ctrl-Z
    // Moving to offset 5 steps over the Ctrl-Z and lifts the end of text, so the last byte can be
    // read.
    EXPECT_EQ(_lseek(fd, 5, 0), 5);
    EXPECT_EQ(ReadAll(fd, 64), "c");
    EXPECT_EQ(_lseek(fd, 0, 2), 6);
    _close(fd);

    const int binary = _open(NativePath("in.txt").c_str(), _O_RDONLY | _O_BINARY);
    EXPECT_EQ(ReadAll(binary, 64), "a\r\nb\x1A"
                                   "c");
    _close(binary);
    EXPECT_EQ(_open(NativePath("missing.txt").c_str(), _O_RDONLY), -1);
}
