/*
 * Compiles short resource scripts and compares the binary output or the error text with fixed
 * expected values. A test first writes the files its script names into the fixture's temporary
 * folder, then compiles, which yields a list of resources or throws an RcError. Binary output is
 * walked with a TemplateReader that moves forward field by field, so reads and skips must follow
 * the format's layout: one wrong step shifts the checks after it.
 */
#include "tools/rc/ScriptCompiler.h"

#include "platform/base/TemplateReader.h"
#include "platform/base/TextEncoding.h"

#include "../../platform/base/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::TemplateReader;

namespace {

class ScriptCompilerTest : public ::testing::Test {
protected:
    // Copies the bytes without conversion or an added terminator, so a text may hold zero bytes,
    // as the icon test's does.
    void Write(const std::string& name, const std::string& text) {
        m_folder.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    rc::CompileOutput Compile(const std::string& script) {
        Write("test.rc", script);
        return rc::CompileScript(m_folder.Path() / "test.rc", {});
    }

    // The error a script stops with, as "file:line: message".
    std::string ErrorOf(const std::string& script) {
        try {
            Compile(script);
        } catch (const rc::RcError& error) {
            // The folder part varies with the temporary folder and is dropped; the file name tells
            // an error in a header from one in the script.
            return std::filesystem::path(error.Where().file).filename().string() + ":" +
                   std::to_string(error.Where().line) + ": " + error.what();
        }
        return "no error";
    }

    // Returns the data of the first resource with this numeric type; a named type does not match,
    // whatever its number holds.
    std::vector<std::uint8_t> Only(const rc::CompileOutput& output, std::uint16_t type) {
        for (const rc::CompiledResource& resource : output.resources) {
            if (!resource.type.named && resource.type.number == type) {
                return resource.data;
            }
        }
        // ASSERT macros need a void function, so this only records the failure and the caller goes
        // on with no bytes.
        ADD_FAILURE() << "no resource of type " << type;
        return {};
    }

    TempFolder m_folder;
};

TEST_F(ScriptCompilerTest, ControlStatementsGetTheirDefaultStyles) {
    struct Case {
        std::string statement;
        std::uint16_t windowClass;
        std::uint32_t style;
    };
    // A style combines the statement's defaults with its own options, and NOT takes a default
    // away. LTEXT starts at 0x50020000; NOT WS_GROUP clears 0x00020000 and SS_NOPREFIX adds 0x80,
    // giving 0x50000080. CONTROL starts from 0x50000000, without the tab stop an EDITTEXT gets.
    const Case cases[] = {
        {"LTEXT \"t\", 1, 0, 0, 1, 1", 0x82, 0x50020000},
        {"RTEXT \"t\", 1, 0, 0, 1, 1", 0x82, 0x50020002},
        {"CTEXT \"t\", 1, 0, 0, 1, 1", 0x82, 0x50020001},
        {"PUSHBUTTON \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010000},
        {"DEFPUSHBUTTON \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010001},
        {"PUSHBOX \"t\", 1, 0, 0, 1, 1", 0x80, 0x5001000A},
        {"CHECKBOX \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010002},
        {"AUTOCHECKBOX \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010003},
        {"STATE3 \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010005},
        {"AUTO3STATE \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010006},
        {"RADIOBUTTON \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010004},
        {"AUTORADIOBUTTON \"t\", 1, 0, 0, 1, 1", 0x80, 0x50010009},
        {"GROUPBOX \"t\", 1, 0, 0, 1, 1", 0x80, 0x50000007},
        {"EDITTEXT 1, 0, 0, 1, 1", 0x81, 0x50810000},
        {"COMBOBOX 1, 0, 0, 1, 1, CBS_DROPDOWNLIST", 0x85, 0x50010003},
        {"LISTBOX 1, 0, 0, 1, 1", 0x83, 0x50800001},
        {"SCROLLBAR 1, 0, 0, 1, 1", 0x84, 0x50000000},
        {"ICON 5, 1, 0, 0", 0x82, 0x50000003},
        {"CONTROL \"t\", 1, \"edit\", ES_MULTILINE, 0, 0, 1, 1", 0x81, 0x50000004},
        {"CONTROL \"t\", 1, BUTTON, BS_GROUPBOX, 0, 0, 1, 1", 0x80, 0x50000007},
        {"LTEXT \"t\", 1, 0, 0, 1, 1, NOT WS_GROUP | SS_NOPREFIX", 0x82, 0x50000080},
        {"EDITTEXT 1, 0, 0, 1, 1, NOT WS_VISIBLE | NOT WS_TABSTOP", 0x81, 0x40800000},
    };
    for (const Case& c : cases) {
        // One control and no FONT statement: no font fields stand between the title and the item
        // under test.
        const auto output = Compile("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n" + c.statement + "\nEND\n");
        const std::vector<std::uint8_t> bytes = Only(output, 5);
        TemplateReader dialog(bytes);
        // Version 2, signature 2, help id 4, extended style 4, style 4, item count 2 and four
        // 2-byte coordinates make 26.
        dialog.Seek(26); // header up to the menu field
        dialog.ReadNameOrNumber();
        dialog.ReadNameOrNumber();
        dialog.String();
        dialog.Align(4);
        dialog.Dword();
        dialog.Dword();
        EXPECT_EQ(dialog.Dword(), c.style) << c.statement;
        // Four 2-byte coordinates, then the control id, which takes 4 bytes in an extended
        // template.
        dialog.Bytes(8 + 4);
        const platform::NameOrNumber windowClass = dialog.ReadNameOrNumber();
        EXPECT_TRUE(windowClass.isNumber) << c.statement;
        EXPECT_EQ(windowClass.number, c.windowClass) << c.statement;
        EXPECT_TRUE(dialog.Ok()) << c.statement;
    }
}

TEST_F(ScriptCompilerTest, ErrorsNameTheFileAndLine) {
    Write("ids.h", "#define GOOD 1\n#if GOOD\n");
    Write("macros.h", "#define BAD(x) x\n");
    Write("garbage.bmp", "not a bitmap at all, no");
    struct Case {
        std::string script;
        std::string error;
    };
    // The reported line is not always where reading stops: an open #if is reported at the #if, a
    // duplicate at its second definition, an empty POPUP at its BEGIN, and a missing FONT at the
    // DIALOGEX line.
    const Case cases[] = {
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", NO_SUCH_ID\nEND\n",
         "test.rc:3: undefined symbol NO_SUCH_ID"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", 1\n", "test.rc:3: missing END"},
        {"1 MENU\nBEGIN\n  POPUP \"a\"\n  BEGIN\n  END\nEND\n",
         "test.rc:4: a POPUP needs at least one item"},
        {"STRINGTABLE\nBEGIN\n  1 \"unterminated\nEND\n", "test.rc:3: missing closing quote"},
        {"1 RCDATA { 1 }\n1 RCDATA { 2 }\n", "test.rc:2: resource 1 of type 10 is already defined"},
        {"STRINGTABLE { 5 \"a\" }\nSTRINGTABLE { 5 \"b\" }\n",
         "test.rc:2: string 5 is already defined"},
        {"1 BITMAP \"none.bmp\"\n", "test.rc:1: cannot find file none.bmp"},
        {"1 BITMAP \"garbage.bmp\"\n", "test.rc:1: garbage.bmp is not a bitmap file"},
        {"#if 1\n1 RCDATA { 1 }\n", "test.rc:1: #if without #endif"},
        {"#else\n", "test.rc:1: #else without #if"},
        {"#error stop here\n", "test.rc:1: #error stop here"},
        {"#include \"ids.h\"\n", "ids.h:2: #if without #endif"},
        {"#include \"missing.h\"\n", "test.rc:1: cannot find include file missing.h"},
        {"#include \"macros.h\"\n1 RCDATA { BAD(1) }\n",
         "test.rc:2: macro BAD takes arguments, which is not supported"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n",
         "test.rc:1: DIALOG templates are not supported; use DIALOGEX"},
        {"1 DIALOGEX 0, 0, 1, 1\nSTYLE DS_SETFONT\nBEGIN\nEND\n",
         "test.rc:1: DS_SETFONT needs a FONT statement"},
        {"70000 RCDATA { 1 }\n", "test.rc:1: number 70000 does not fit in 16 bits"},
        {"1 ACCELERATORS\nBEGIN\n  \"^C\", 1, VIRTKEY\nEND\n",
         "test.rc:3: \"^\" keys are characters, not virtual keys"},
        {"1 ACCELERATORS\nBEGIN\n  65, 1\nEND\n",
         "test.rc:3: a numeric key needs ASCII or VIRTKEY"},
        {"1 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n",
         "test.rc:3: an accelerator key is one character, found \"ab\""},
        {"1 TOOLBAR 16, 15\nBEGIN\n  KNOB 1\nEND\n",
         "test.rc:3: expected BUTTON, SEPARATOR or END"},
        {"1 RCDATA { 1 / 0 }\n", "test.rc:1: division by zero"},
        {"1 RCDATA { 1 } $\n", "test.rc:1: unexpected character '$'"},
        {"1\n", "test.rc:1: expected a resource type"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.script);
        // Compares the beginning only, so a message may continue after the expected text; a
        // shorter one still fails.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.script;
    }
}

TEST_F(ScriptCompilerTest, PreprocessorChoosesLinesAndReadsHeaders) {
    // The #if in this header must count as false: the script uses FIRST << 1 as a string id and
    // expects 20, so FIRST is still 10. With 99 the id would be 198.
    Write("ids.h", "// A header of the program: only its directives count.\n"
                   "#pragma once\n"
                   "#include <cstdint>\n"
                   "#define FIRST 10\n"
                   "#define SECOND (FIRST + 1) /* a comment */\n"
                   "#define NAME \"Pell\" \\\n"
                   "  \"mark\"\n"
                   "struct NotForTheCompiler { int x; };\n"
                   "#if __has_include(<version>) || 'a'\n"
                   "#define FIRST 99\n"
                   "#endif\n");
    // The #error lines sit in branches that must be skipped; reading one would throw and fail the
    // test. SECOND is 10 + 1 = 11 and GONE is undefined again, so the #elif holds.
    const auto output = Compile("#include \"ids.h\"\n"
                                "#define GONE 1\n"
                                "#undef GONE\n"
                                "#ifdef GONE\n"
                                "#error undefined symbols are gone\n"
                                "#elif SECOND == 11 && !defined(GONE)\n"
                                "STRINGTABLE { SECOND NAME }\n"
                                "#else\n"
                                "#error the #elif holds\n"
                                "#endif\n"
                                "/* a comment\n"
                                "   over lines */ STRINGTABLE { FIRST << 1, \"twenty\" }\n");
    // Strings 11 and 20 lie in blocks 1 and 2.
    ASSERT_EQ(output.resources.size(), 2u);
    // A block holds 16 entries, each a length word and that many characters without a terminator;
    // an unused id has length 0. String n lies in block n / 16 + 1 at index n % 16, so 20 is in
    // block 2 at index 4.
    auto stringsOf = [](const rc::CompiledResource& resource) {
        TemplateReader block(resource.data);
        std::vector<std::wstring> strings;
        for (int i = 0; i < 16; ++i) {
            strings.push_back(block.Text(block.Word()));
        }
        return strings;
    };
    EXPECT_EQ(output.resources[0].name.number, 1);
    EXPECT_EQ(stringsOf(output.resources[0])[11], L"Pellmark"); // a symbol of adjacent strings
    EXPECT_EQ(output.resources[1].name.number, 2);
    EXPECT_EQ(stringsOf(output.resources[1])[20 - 16], L"twenty");
    EXPECT_EQ(output.dependencies.size(), 2u);
}

TEST_F(ScriptCompilerTest, StringEscapes) {
    // Octal 101 and hex 41 both give the letter A, a doubled quote or a backslash and quote give
    // one quote, and adjacent strings are joined.
    const auto output = Compile("STRINGTABLE\nBEGIN\n"
                                "  1 \"tab\\tslash\\\\octal\\101hex\\x41quote\"\"q\\\"\"\n"
                                "  2 \"wide\\x20ac\" \" joined\"\n"
                                "  3 L\"wide\\x20ac\"\n"
                                "  4 \"menu\\aright\"\n"
                                "END\n");
    const std::vector<std::uint8_t> bytes = Only(output, 6);
    TemplateReader block(bytes);
    std::vector<std::wstring> strings;
    for (int i = 0; i < 16; ++i) {
        strings.push_back(block.Text(block.Word()));
    }
    EXPECT_EQ(strings[1], L"tab\tslash\\octalAhexAquote\"q\"");
    EXPECT_EQ(strings[2], L"wide ac joined"); // two hex digits in a narrow string
    EXPECT_EQ(strings[3], L"wide\u20ac");
    // The \a escape gives character 8 here, not 7 as in C++.
    EXPECT_EQ(strings[4], L"menu\x08right");
}

TEST_F(ScriptCompilerTest, InlineDataIsWordsDoubleWordsAndStringBytes) {
    const auto output = Compile("1 RCDATA\nBEGIN\n"
                                "  1, -1, 2L, 0x10 | 0x01, \"\\xFF\\0\u00e9\" L\"\\x20ac\"\n"
                                "END\n");
    // Plain numbers take 2 bytes and an L suffix makes 4, low byte first, so -1 gives FF FF. The
    // narrow string keeps the UTF-8 bytes C3 A9, the wide one is stored as UTF-16, and neither
    // gets a terminator.
    EXPECT_EQ(Only(output, 10), (std::vector<std::uint8_t>{1, 0, 0xFF, 0xFF, 2, 0, 0, 0, 0x11, 0,
                                                           0xFF, 0, 0xC3, 0xA9, 0xAC, 0x20}));
}

TEST_F(ScriptCompilerTest, VersionBlockLengthsAndPadding) {
    const auto output = Compile("1 VERSIONINFO\n"
                                "FILEVERSION 1, 2\n"
                                "BEGIN\n"
                                "  BLOCK \"StringFileInfo\"\n"
                                "  BEGIN\n"
                                "    BLOCK \"040904b0\"\n"
                                "    BEGIN\n"
                                "      VALUE \"A\", \"xy\"\n"
                                "    END\n"
                                "  END\n"
                                "  BLOCK \"VarFileInfo\"\n"
                                "  BEGIN\n"
                                "    VALUE \"Translation\", 0x409, 1200, 0x12345678L\n"
                                "  END\n"
                                "END\n");
    const std::vector<std::uint8_t> bytes = Only(output, 16);
    TemplateReader block(bytes);
    const WORD total = block.Word();
    EXPECT_EQ(total, block.Remaining() + 2);
    // A block opens with its whole length, its value's length and a type, 0 for binary and 1 for
    // text. The fixed file information takes 52 bytes.
    EXPECT_EQ(block.Word(), 52);
    EXPECT_EQ(block.Word(), 0);
    EXPECT_EQ(block.String(), L"VS_VERSION_INFO");
    block.Align(4);
    EXPECT_EQ(block.Offset(), 40u);
    EXPECT_EQ(block.Dword(), 0xFEEF04BDu);
    block.Dword();
    EXPECT_EQ(block.Dword(), 0x00010002u);
    // Three double words, 12 of the 52 bytes, are already read; skipping 40 more ends at 40 + 52 =
    // 92.
    block.Bytes(40);
    // StringFileInfo: 6 + 30 ("StringFileInfo" and its terminator) = 36, then its table.
    EXPECT_EQ(block.Offset(), 92u);
    const WORD stringFileInfo = block.Word();
    EXPECT_EQ(block.Word(), 0);
    EXPECT_EQ(block.Word(), 1);
    EXPECT_EQ(block.String(), L"StringFileInfo");
    block.Align(4);
    const std::size_t table = block.Offset();
    const WORD tableLength = block.Word();
    block.Word();
    block.Word();
    EXPECT_EQ(block.String(), L"040904b0");
    block.Align(4);
    // The value: 6 + 4 ("A") = 10, padded to 12, then "xy" and its terminator: 18 bytes.
    const std::size_t value = block.Offset();
    EXPECT_EQ(block.Word(), 18);
    EXPECT_EQ(block.Word(), 3); // characters with the terminator
    EXPECT_EQ(block.Word(), 1);
    EXPECT_EQ(block.String(), L"A");
    block.Align(4);
    EXPECT_EQ(block.String(), L"xy");
    EXPECT_EQ(block.Offset(), value + 18);
    // Both enclosing blocks end with the value, at 152 + 18 = 170: the table has 170 - 128 = 42
    // bytes and StringFileInfo 170 - 92 = 78. The padding up to 172 counts in neither.
    EXPECT_EQ(tableLength, value + 18 - table);
    EXPECT_EQ(stringFileInfo, value + 18 - 92);
    block.Align(4);
    const std::size_t varFileInfo = block.Offset();
    // The last block reaches the end of the resource: 244 - 172 = 72 bytes.
    EXPECT_EQ(block.Word(), total - varFileInfo);
    block.Bytes(4);
    EXPECT_EQ(block.String(), L"VarFileInfo");
    block.Align(4);
    block.Word();
    EXPECT_EQ(block.Word(), 8); // bytes: two words and a double word
    EXPECT_EQ(block.Word(), 0);
    EXPECT_EQ(block.String(), L"Translation");
    block.Align(4);
    EXPECT_EQ(block.Word(), 0x409);
    EXPECT_EQ(block.Word(), 1200);
    EXPECT_EQ(block.Dword(), 0x12345678u);
    EXPECT_TRUE(block.AtEnd());
}

TEST_F(ScriptCompilerTest, IconFileWithAnImageOutsideIsRefused) {
    // A 6-byte header and one 16-byte entry make 22 bytes: type 1 for an icon, a count of 1 and an
    // image size of 100. The offset field stays 0, so the image would end at 100, past the file.
    std::string icon(6 + 16, '\0');
    icon[2] = 1;
    icon[4] = 1;
    icon[6 + 8] = 100; // 100 bytes at offset 0 of a 22-byte file
    Write("broken.ico", icon);
    EXPECT_EQ(ErrorOf("1 ICON \"broken.ico\"\n"),
              "test.rc:1: broken.ico: image 1 lies outside the file");
    // The header says icon, type 1, where a cursor file has 2, so the error is about the type, not
    // the image.
    EXPECT_EQ(ErrorOf("1 CURSOR \"broken.ico\"\n"), "test.rc:1: broken.ico is not a cursor file");
}

} // namespace
