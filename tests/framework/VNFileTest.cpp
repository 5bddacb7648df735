/*
 * Runs the file class and its streams against real temporary files, and one stream against a
 * memory block. The fixture gives each test its own path, and SetBytes and Bytes go around the
 * tested classes, so a test can prepare exact input or inspect exact output. Writers therefore sit
 * in an inner scope: the file has to be closed before its bytes are read back.
 */
#include "framework/VNFile.h"
#include "framework/TextFileStream.h"

#include "platform/base/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

class VNFileTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the path unique, so test processes running side by side do
        // not touch each other's file.
        m_path = std::filesystem::temp_directory_path() /
                 ("pellmark-vnfile-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    CString Path() const { return CString(platform::Utf8ToWide(m_path.string())); }
    std::string Bytes() const {
        // Binary mode hands over the bytes as stored, so carriage returns stay visible to the
        // checks.
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void SetBytes(const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test opens it.
        std::ofstream(m_path, std::ios::binary) << bytes;
    }

    std::filesystem::path m_path;
};

TEST_F(VNFileTest, TextFilesWriteCrLfAndNumbersAsText) {
    {
        CVNFile file(Path(), CVNFile::kWrite);
        ASSERT_TRUE(file.IsOpen());
        file << "a\n" << 42 << ' ' << 2.5 << L"\u00E4" << CString(L"!");
    }
    EXPECT_EQ(Bytes(), "a\r\n42 2.5\xC3\xA4!");
}

TEST_F(VNFileTest, WriteDoubleOnTextDropsTrailingZerosAndPoint) {
    // Only zeros after the decimal point are dropped: 100.0 loses its point but keeps its two
    // integer zeros.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"}, {12.25, "12.25"}, {-1.5, "-1.5"}, {100.0, "100"}, {0.125, "0.125"}};
    for (const auto& c : cases) {
        {
            CVNFile file(Path(), CVNFile::kWrite);
            file << c.value;
        }
        EXPECT_EQ(Bytes(), c.text) << c.value;
    }
}

TEST_F(VNFileTest, ReadLineSplitsAtLineEndsAndNeverKeepsTheEndMarker) {
    // The buffer of four holds three characters and the terminator, so "abcdefg" comes back as
    // "abc", "def" and "g". In text mode "\n\n" counts as a single line end, so no empty line
    // appears between "ab" and "cd". The byte FF is ordinary data and does not end the file.
    const struct {
        int flags;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {CVNFile::kRead, "ab\r\ncd", {"ab", "cd"}},
        {CVNFile::kRead, "ab\n\ncd", {"ab", "cd"}},
        {CVNFile::kRead | CVNFile::kBinary, "ab\r\ncd", {"ab", "cd"}},
        {CVNFile::kRead | CVNFile::kBinary, "ab\xFFz\n", {"ab\xFF", "z"}},
        {CVNFile::kRead, "abcdefg", {"abc", "def", "g"}},
    };
    for (const auto& c : cases) {
        SetBytes(c.bytes);
        CVNFile file(Path(), c.flags);
        std::vector<std::string> lines;
        char buffer[4];
        // The limit of ten lines keeps a reader that never reports the end from looping forever.
        while (!file.IsEOF() && lines.size() < 10) {
            const int stored = file.ReadLine(buffer, sizeof buffer);
            EXPECT_EQ(stored, static_cast<int>(std::strlen(buffer)) + 1);
            // A last read that finds only the end of the file leaves an empty buffer, which is not
            // a line.
            if (!file.IsEOF() || buffer[0] != '\0')
                lines.emplace_back(buffer);
        }
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

TEST_F(VNFileTest, BinaryValuesRoundTripAndShortReadsFail) {
    {
        CVNFile file(Path(), CVNFile::kWrite | CVNFile::kBinary);
        file << 0x01020304 << -2.75 << 'x';
    }
    // The integer is stored as four raw bytes, the lowest first.
    EXPECT_EQ(Bytes().substr(0, 4), "\x04\x03\x02\x01");
    CVNFile file(Path(), CVNFile::kRead | CVNFile::kBinary);
    int number = 0;
    double real = 0;
    char byte = 0;
    file >> number >> real >> byte;
    EXPECT_EQ(number, 0x01020304);
    EXPECT_EQ(real, -2.75);
    EXPECT_EQ(byte, 'x');

    // Three bytes are one short of an integer, so the read has to report failure.
    SetBytes("\x01\x02\x03");
    CVNFileStream stream;
    ASSERT_TRUE(stream.Open(Path(), "rb"));
    int partial = 7;
    EXPECT_FALSE(stream.ReadInt(partial));
}

TEST_F(VNFileTest, TextNumberReadersSkipSpaceAndRestoreWhenNothingIsThere) {
    SetBytes("  12 -3.5e1 x");
    CVNTextFileStream stream;
    ASSERT_TRUE(stream.Open(Path(), "r"));
    int number = 0;
    double real = 0;
    EXPECT_TRUE(stream.ReadInt(number));
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(stream.ReadDouble(real));
    EXPECT_EQ(real, -35.0);
    // Before the x there is a space that the reader skips while looking for a number. Finding
    // none, it has to put that space back, so the next GetChar returns it.
    EXPECT_FALSE(stream.ReadInt(number));
    EXPECT_EQ(stream.GetChar(), ' ');
    EXPECT_EQ(stream.GetChar(), 'x');
    EXPECT_EQ(stream.GetChar(), 0);
    EXPECT_TRUE(stream.IsAtEnd());
}

TEST_F(VNFileTest, FlagsChooseTheModeString) {
    SetBytes("a\r\n");
    // A text file with neither read nor write is binary, read and write.
    CVNFile file(Path(), 0);
    char buffer[8] = {};
    // All three bytes arrive, carriage return included, so no line end was converted.
    EXPECT_EQ(file.Read(buffer, 8), 3);
    EXPECT_STREQ(buffer, "a\r\n");
    CString text(L"kept");
    // Nothing is left to read, so the old text must be cleared and not kept.
    file >> text;
    EXPECT_TRUE(text.IsEmpty());

    CVNFile closed;
    EXPECT_TRUE(closed.IsEOF());
    EXPECT_EQ(closed.Seek(5, 0), 0);
    EXPECT_EQ(closed.GetSize(), 0);
    EXPECT_FALSE(closed.Open(CString(L"/no/such/folder/file"), CVNFile::kRead));
}

TEST(TextFileStreamTest, ByteFFReadsAs255AndPushBackComesFirst) {
    // The literal is split because b and c are hex digits and would otherwise be read as part of
    // the escape.
    std::string block = "\xFF"
                        "bc";
    CVNTextFileStream stream;
    ASSERT_TRUE(stream.OpenMemory(block.data(), 3));
    EXPECT_EQ(stream.GetChar(), 255);
    stream.UngetChar('q');
    char buffer[4] = {};
    // The pushed back q counts towards the three requested bytes, so only b and c still come from
    // the block.
    EXPECT_EQ(stream.ReadWithPushBack(buffer, 3), 3);
    EXPECT_STREQ(buffer, "qbc");
}

} // namespace
