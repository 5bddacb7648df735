/*
 * Checks the Win32-style resource functions against resources built into the test program, using
 * fixture files as the reference for images and raw data. Small tables are compared as whole byte
 * sequences put together with Expected; larger ones are walked field by field with TemplateReader,
 * whose end check shows that no byte is left over. Further tests cover tables registered at run
 * time, version information read from a program file, and the reader's behaviour on short data.
 * The expected values mirror the resource scripts and have to change together with them.
 */
#include "platform/base/Resources.h"
#include "platform/base/LastError.h"
#include "platform/base/Registry.h"
#include "platform/base/ResourceTable.h"
#include "platform/base/TemplateReader.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/VersionInfo.h"

#include "TempFolder.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using platform::GetResourceBytes;
using platform::TemplateReader;

namespace {

// Expected template bytes, written out field by field.
class Expected {
public:
    // Stores the low byte first, whatever the host's byte order: 0x1234 becomes 34 12. Like the
    // other writers it returns the object, so that calls can be chained.
    Expected& W(std::uint16_t value) {
        m_bytes.push_back(static_cast<std::uint8_t>(value));
        m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    // The low word goes first: 0x00010002 becomes 02 00 01 00.
    Expected& D(std::uint32_t value) { return W(value & 0xFFFF).W(value >> 16); }
    // Written as UTF-16 regardless of the size of wchar_t, followed by a zero word. An empty text
    // is thus two zero bytes.
    Expected& S(const std::wstring& text) {
        for (std::uint8_t b : platform::WideToUtf16LE(text)) {
            m_bytes.push_back(b);
        }
        return W(0);
    }
    // Pads to a multiple of four counted from the start of the template: 38 bytes grow to 40,
    // while 40 stay as they are.
    Expected& Align() {
        while (m_bytes.size() % 4 != 0) {
            m_bytes.push_back(0);
        }
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// A span has no comparison operator, so the bytes are copied into a vector that EXPECT_EQ can
// compare and print.
std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// From the build, not __FILE__: a compiler cache may turn source paths relative.
std::filesystem::path FixtureFile(const char* name) {
    return std::filesystem::path(PELLMARK_RESOURCE_FIXTURES) / name;
}

// Builds the text from the returned length, so a missing string with length 0 gives an empty
// result whatever the buffer holds. Texts of more than 127 characters would come back cut.
std::wstring LoadString(UINT id) {
    wchar_t buffer[128];
    const int length = LoadStringW(nullptr, id, buffer, 128);
    return std::wstring(buffer, static_cast<std::size_t>(length));
}

TEST(Resources, StringsInAndAcrossBlocksOfSixteen) {
    struct Case {
        UINT id;
        std::wstring text;
    };
    // String n is in block n / 16 + 1, so 15 is the last of block 1 and 16 the first of block 2.
    // The numbers 2 and 17 fall into existing blocks but have no text, while 0xFFFF belongs to
    // block 4096.
    const Case cases[] = {
        {IDS_MAIN_TOOLBAR, L"Main Toolbar"},
        {IDS_PROMPT, L"Create a new workspace\nNew"},  // last of block 1
        {IDS_NEXT_BLOCK, L"From the included script"}, // first of block 2
        {IDS_VIEW, L"View"},
        {IDS_VERSION, L"Version "},
        {IDS_QUOTE, L"Say \"hi\" \\ A"},
        {IDS_WIDE, L"\u20ac euro"},
        {2, L""},
        {17, L""},
        {0xFFFF, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadString(c.id), c.text) << c.id;
    }
    // Block 1 holds strings 0 to 15: sixteen counted strings, the missing ones empty.
    const auto bytes = GetResourceBytes(RT_STRING, MAKEINTRESOURCE(1));
    TemplateReader reader(bytes);
    std::vector<std::wstring> strings;
    for (int i = 0; i < 16; ++i) {
        // A string is its length in a word followed by that many characters, with no terminator. A
        // missing one is a bare zero, which keeps the later strings at their positions.
        strings.push_back(reader.Text(reader.Word()));
    }
    EXPECT_TRUE(reader.Ok());
    // Being at the end without an error shows that sixteen strings make up the whole block.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(strings[1], L"Main Toolbar");
    EXPECT_EQ(strings[15], L"Create a new workspace\nNew");
    EXPECT_EQ(strings[0], L"");
}

TEST(Resources, LoadStringTruncatesAndHandsOutPointers) {
    wchar_t buffer[5] = {L'x', L'x', L'x', L'x', L'x'};
    // A capacity of 3 leaves room for two characters and the terminator. The result counts only
    // the characters copied.
    EXPECT_EQ(LoadStringW(nullptr, IDS_VIEW, buffer, 3), 2);
    EXPECT_STREQ(buffer, L"Vi");
    EXPECT_EQ(LoadStringW(nullptr, 2, buffer, 5), 0);
    // The earlier call left "Vi" here, so the empty text must have been written by the failing
    // call.
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NOT_FOUND));

    // With a capacity of 0 the buffer argument is taken as the address of a pointer, which is set
    // to the text itself. The returned length of 8 tells where the text ends.
    const wchar_t* text = nullptr;
    EXPECT_EQ(
        LoadStringW(platform::ProgramInstance(), IDS_VERSION, reinterpret_cast<LPWSTR>(&text), 0),
        8);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, 8), L"Version ");
    const wchar_t* again = nullptr;
    LoadStringW(nullptr, IDS_VERSION, reinterpret_cast<LPWSTR>(&again), 0);
    // Repeating the call gives the same address, not a new copy for each call.
    EXPECT_EQ(again, text);

    // An arbitrary value that is not the program's own handle; it is only compared, and gives a
    // different error from a missing string.
    const HINSTANCE other = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x1234));
    EXPECT_EQ(LoadStringW(other, IDS_VIEW, buffer, 5), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
}

TEST(Resources, MenuTemplateBytes) {
    Expected menu;
    // Version and header size, both 0 in the classic menu format.
    menu.W(0).W(0);
    // A popup has no command number: its text follows the flags directly, and its items come next.
    menu.W(0x10).S(L"&File");
    menu.W(0).W(ID_FILE_NEW).S(L"&New\tCtrl+N");
    // A separator has zero flags, a zero number and an empty text.
    menu.W(0).W(0).S(L"");
    // 0x80 marks the last item of its level. Here it closes the File popup, and on the next line
    // the menu bar.
    menu.W(0x80 | 0x01).W(ID_APP_EXIT).S(L"E&xit");
    menu.W(0x80 | 0x4000).W(ID_HELP_INDEX).S(L"&Help");
    EXPECT_EQ(Copy(GetResourceBytes(RT_MENU, MAKEINTRESOURCE(IDR_MAINFRAME))), menu.Bytes());
}

TEST(Resources, ExtendedMenuTemplateBytes) {
    Expected menu;
    // Version 1 is the extended format. The 4 is the distance to the first item, taken up by the
    // help number that follows.
    menu.W(1).W(4).D(0);
    // An item has type, state, number, flags and text. A popup adds an aligned help number before
    // its children: the header's 8 bytes, 14 of fields and 16 of text make 38, so two bytes of
    // padding precede the 77.
    menu.D(0).D(0).D(0).W(0x81).S(L"Context").Align().D(77);
    menu.D(0).D(0x08).D(ID_ZOOM_IN).W(0).S(L"&Zoom In").Align();
    menu.D(0x800).D(0).D(0).W(0).S(L"").Align();
    // The final item is not padded. The template ends at 126 bytes, which is not a multiple of
    // four, so a call to Align here would break the comparison.
    menu.D(0).D(0).D(ID_ZOOM_OUT).W(0x80).S(L"Zoom &Out");
    EXPECT_EQ(Copy(GetResourceBytes(RT_MENU, MAKEINTRESOURCE(IDR_CONTEXT))), menu.Bytes());
}

TEST(Resources, DialogTemplateHeaderAndItems) {
    TemplateReader dialog(GetResourceBytes(RT_DIALOG, MAKEINTRESOURCE(IDD_ABOUT)));
    // Version 1 followed by 0xFFFF identifies the extended dialog format. The reads below must
    // keep the stored order, as each one moves the reader forward.
    EXPECT_EQ(dialog.Word(), 1);
    EXPECT_EQ(dialog.Word(), 0xFFFF);
    EXPECT_EQ(dialog.Dword(), 1234u);                     // help id
    EXPECT_EQ(dialog.Dword(), 0x00000400u);               // WS_EX_CONTEXTHELP
    EXPECT_EQ(dialog.Dword(), 0x80C80000u | 0x40 | 0x80); // popup, caption, system menu, font
    // The number of controls, which the reading loop further down relies on.
    EXPECT_EQ(dialog.Word(), 6);
    EXPECT_EQ(dialog.Short(), 0);
    EXPECT_EQ(dialog.Short(), 0);
    EXPECT_EQ(dialog.Short(), 235);
    EXPECT_EQ(dialog.Short(), 55);
    EXPECT_TRUE(dialog.ReadNameOrNumber().IsEmpty()); // menu
    EXPECT_TRUE(dialog.ReadNameOrNumber().IsEmpty()); // window class
    EXPECT_EQ(dialog.String(), L"About Pellmark");
    // Point size, weight, italic flag and character set come before the name of the font.
    EXPECT_EQ(dialog.Word(), 8);
    EXPECT_EQ(dialog.Word(), 400);
    EXPECT_EQ(dialog.Byte(), 0);
    EXPECT_EQ(dialog.Byte(), 1);
    EXPECT_EQ(dialog.String(), L"MS Shell Dlg");

    // Holds one control's fields in the order they are stored, so the checks can pick out single
    // controls after the whole template has been read.
    struct Item {
        std::uint32_t helpId, exStyle, style;
        std::int16_t x, y, cx, cy;
        std::uint32_t id;
        platform::NameOrNumber windowClass, text;
    };
    std::vector<Item> items;
    for (int i = 0; i < 6; ++i) {
        // Controls start at multiples of four, but the text before them can end at any even
        // offset. Without this the first control could already be read two bytes early.
        dialog.Align(4);
        Item item{};
        item.helpId = dialog.Dword();
        item.exStyle = dialog.Dword();
        item.style = dialog.Dword();
        item.x = dialog.Short();
        item.y = dialog.Short();
        item.cx = dialog.Short();
        item.cy = dialog.Short();
        item.id = dialog.Dword();
        item.windowClass = dialog.ReadNameOrNumber();
        item.text = dialog.ReadNameOrNumber();
        // A count other than zero would announce extra bytes that this loop does not skip, and the
        // following controls would be misread.
        EXPECT_EQ(dialog.Word(), 0); // no creation data
        items.push_back(item);
    }
    EXPECT_TRUE(dialog.Ok());
    EXPECT_TRUE(dialog.AtEnd());

    // The child and visible bits, which all the controls checked here have in common.
    const std::uint32_t childVisible = 0x50000000;
    // ICON: a static of style SS_ICON whose text is the icon's number.
    EXPECT_EQ(items[0].style, childVisible | 0x3);
    EXPECT_TRUE(items[0].windowClass.isNumber);
    EXPECT_EQ(items[0].windowClass.number, 0x82);
    EXPECT_TRUE(items[0].text.isNumber);
    EXPECT_EQ(items[0].text.number, IDR_MAINFRAME);
    // The number -1, stored in 32 bits in the extended format.
    EXPECT_EQ(items[0].id, 0xFFFFFFFFu);
    EXPECT_EQ(items[0].cx, 20);
    // Given styles add to each statement's default style; NOT takes bits away.
    EXPECT_EQ(items[1].style, childVisible | 0x00020000 | 0x80); // LTEXT: group, SS_NOPREFIX
    EXPECT_EQ(items[1].text.name, L"Pellmark, Version 1.0");
    EXPECT_EQ(items[2].style, childVisible | 0x00030000 | 0x1);  // tab stop, group, default
    EXPECT_EQ(items[2].id, 1u);                                  // IDOK
    EXPECT_EQ(items[3].style, childVisible | 0x00010000 | 0x80); // edit without its border
    EXPECT_EQ(items[3].windowClass.number, 0x81);
    EXPECT_EQ(items[3].text.name, L"");
    EXPECT_FALSE(items[4].windowClass.isNumber);
    EXPECT_EQ(items[4].windowClass.name, L"SysListView32");
    EXPECT_EQ(items[4].style, childVisible | 0x00800000 | 0x1);
    EXPECT_EQ(items[4].exStyle, 0x200u);
    EXPECT_EQ(items[4].helpId, 99u);
    // A predefined class named in CONTROL is stored as its number.
    EXPECT_TRUE(items[5].windowClass.isNumber);
    EXPECT_EQ(items[5].windowClass.number, 0x80);
    EXPECT_EQ(items[5].style, childVisible | 0x00010000 | 0x3);
    // Coordinates are signed: read as an unsigned word this would be 65534.
    EXPECT_EQ(items[5].y, -2);
}

TEST(Resources, ToolbarIds) {
    TemplateReader toolbar(GetResourceBytes(RT_TOOLBAR, MAKEINTRESOURCE(IDR_MAINFRAME)));
    // The header gives the version, the button width and height, and the number of entries.
    EXPECT_EQ(toolbar.Word(), 1);
    EXPECT_EQ(toolbar.Word(), 16);
    EXPECT_EQ(toolbar.Word(), 15);
    const WORD count = toolbar.Word();
    std::vector<WORD> ids;
    for (WORD i = 0; i < count; ++i) {
        ids.push_back(toolbar.Word());
    }
    // A separator takes up an entry with the number 0, so it counts towards the total of three.
    EXPECT_EQ(ids, (std::vector<WORD>{ID_FILE_NEW, 0, ID_ZOOM_IN}));
    EXPECT_TRUE(toolbar.AtEnd());
}

TEST(Resources, AcceleratorEntries) {
    // An entry is four words: flags, key, command number and a zero word as padding. Flag 0x01
    // says that the key is a virtual key code, not a character.
    Expected table;
    table.W(0x01 | 0x02 | 0x08).W('N').W(ID_FILE_NEW).W(0);
    table.W(0x01).W(0x70).W(ID_HELP_INDEX).W(0);
    // Z is the 26th letter, hence the code 26, and the virtual key flag is absent.
    table.W(0).W(26).W(ID_EDIT_UNDO).W(0);                    // "^Z" is the control character
    table.W(0x01 | 0x08 | 0x10).W('G').W(ID_VIEW_GANTT).W(0); // a letter's virtual key
    // 0x80 marks the last entry of the table.
    table.W(0x01 | 0x10 | 0x80).W(0x08).W(ID_EDIT_UNDO).W(0);
    EXPECT_EQ(Copy(GetResourceBytes(RT_ACCELERATOR, MAKEINTRESOURCE(IDR_MAINFRAME))),
              table.Bytes());
}

TEST(Resources, BitmapIsThePackedDib) {
    const std::vector<std::uint8_t> file = TempFolder::Read(FixtureFile("tiny.bmp"));
    // A bitmap file begins with a 14-byte file header that the resource leaves out; the rest is
    // the same.
    EXPECT_EQ(Copy(GetResourceBytes(RT_BITMAP, MAKEINTRESOURCE(IDB_SPLASH))),
              std::vector<std::uint8_t>(file.begin() + 14, file.end()));
}

TEST(Resources, IconGroupNamesEachImage) {
    const std::vector<std::uint8_t> file = TempFolder::Read(FixtureFile("app.ico"));
    TemplateReader group(GetResourceBytes(RT_GROUP_ICON, MAKEINTRESOURCE(IDR_MAINFRAME)));
    // A reserved zero, the type 1 for icons, and the number of images.
    EXPECT_EQ(group.Word(), 0);
    EXPECT_EQ(group.Word(), 1);
    ASSERT_EQ(group.Word(), 2);
    for (int i = 0; i < 2; ++i) {
        // In the file a 6-byte header is followed by entries of 16 bytes, so the second entry
        // starts at 22.
        const std::size_t entry = 6 + i * 16;
        EXPECT_EQ(group.Byte(), file[entry]);     // width
        EXPECT_EQ(group.Byte(), file[entry + 1]); // height
        EXPECT_EQ(group.Byte(), 0);               // colours
        EXPECT_EQ(group.Byte(), 0);
        EXPECT_EQ(group.Word(), 1);  // planes
        EXPECT_EQ(group.Word(), 32); // bits per pixel
        const DWORD size = group.Dword();
        // Where the file's entry has the image's offset, the group has the number of a separate
        // icon resource. The offset is taken from the file to find the bytes that resource should
        // hold.
        const WORD id = group.Word();
        // Only the two low bytes of the offset are read, so the fixture's images have to start
        // below 65536.
        const DWORD offset = file[entry + 12] | (file[entry + 13] << 8);
        EXPECT_EQ(Copy(GetResourceBytes(RT_ICON, MAKEINTRESOURCE(id))),
                  std::vector<std::uint8_t>(file.begin() + offset, file.begin() + offset + size));
    }
    EXPECT_TRUE(group.AtEnd());
}

TEST(Resources, CursorGroupAndHotSpot) {
    const std::vector<std::uint8_t> file = TempFolder::Read(FixtureFile("hand.cur"));
    TemplateReader group(GetResourceBytes(RT_GROUP_CURSOR, MAKEINTRESOURCE(IDC_HAND)));
    EXPECT_EQ(group.Word(), 0);
    // Type 2 stands for cursors. Their entries give width and height as words, where icons use
    // single bytes.
    EXPECT_EQ(group.Word(), 2);
    ASSERT_EQ(group.Word(), 1);
    EXPECT_EQ(group.Word(), 2); // width
    EXPECT_EQ(group.Word(), 4); // height with the mask
    EXPECT_EQ(group.Word(), 1);
    EXPECT_EQ(group.Word(), 32);
    // Includes the four bytes of the hot spot that come before the image, which is why 4 is
    // subtracted below.
    const DWORD size = group.Dword();
    const WORD id = group.Word();
    const auto image = GetResourceBytes(RT_CURSOR, MAKEINTRESOURCE(id));
    ASSERT_EQ(image.size(), size);
    TemplateReader cursor(image);
    EXPECT_EQ(cursor.Word(), 1); // hot spot
    EXPECT_EQ(cursor.Word(), 0);
    // The file holds a single image, so its data starts after the 6-byte header and one 16-byte
    // entry, at 22.
    EXPECT_EQ(Copy(cursor.Bytes(size - 4)),
              std::vector<std::uint8_t>(file.begin() + 22, file.end()));
}

TEST(Resources, CustomTypesAndInlineData) {
    EXPECT_EQ(Copy(GetResourceBytes(L"FLDT", MAKEINTRESOURCE(1006))),
              TempFolder::Read(FixtureFile("layout.reg")));
    // Type names ignore case, and "#1006" as text means the number 1006.
    EXPECT_EQ(Copy(GetResourceBytes(L"fldt", L"#1006")),
              TempFolder::Read(FixtureFile("layout.reg")));
    // Numbers are stored low byte first: 0x1234 as 34 12 and 0x56789ABC as BC 9A 78 56. Plain
    // strings take one byte per character.
    EXPECT_EQ(
        Copy(GetResourceBytes(RT_RCDATA, MAKEINTRESOURCE(IDR_BLOB))),
        (std::vector<std::uint8_t>{0x34, 0x12, 0xBC, 0x9A, 0x78, 0x56, 'a', 'b', 'c', 0, 7, 0}));
    EXPECT_EQ(Copy(GetResourceBytes(L"MyType", L"custom_named")), (std::vector<std::uint8_t>{'x'}));
}

TEST(Resources, TablesOfStaticLibrariesAreLinkedIn) {
    // Linkers take only the needed objects out of a static library, so this look-up would fail if
    // the library's table were left out of the program.
    const auto bytes = GetResourceBytes(RT_RCDATA, L"library_blob");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "from a library");
}

TEST(Resources, FindLoadLockAndSize) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(1006), L"FLDT");
    ASSERT_NE(found, nullptr);
    // A null module means the program itself, so both look-ups give the same handle.
    EXPECT_EQ(FindResourceW(platform::ProgramInstance(), MAKEINTRESOURCE(1006), L"FLDT"), found);
    const HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = LockResource(loaded);
    const DWORD size = SizeofResource(nullptr, found);
    const auto expected = GetResourceBytes(L"FLDT", MAKEINTRESOURCE(1006));
    // Compares addresses, not contents: locking hands out the stored bytes and makes no copy.
    EXPECT_EQ(data, expected.data());
    EXPECT_EQ(size, expected.size());
    // What the framework does with its default layout: write it out, let the registry
    // editor import it.
    TempFolder folder;
    // The store gets a folder of its own, apart from the file written next.
    platform::ResetRegistry(folder.Path() / "config");
    const auto* first = static_cast<const std::uint8_t*>(data);
    const auto file = folder.Write("__temp__.reg", std::vector<std::uint8_t>(first, first + size));
    ASSERT_TRUE(platform::ImportRegistryFile(platform::Utf8ToWide(file.string())).ok);
    HKEY key = nullptr;
    // This key can only come from the imported file, as the store was set up just above.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER,
                            L"Software\\Varnholt\\Pellmark\\Settings\\RXKControlBarVersion", 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // Done while the temporary folder still exists; this test has no fixture to do it.
    platform::ResetRegistry();

    struct Failure {
        HMODULE module;
        LPCWSTR name;
        LPCWSTR type;
        LONG error;
    };
    const HMODULE other = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x1234));
    // The third case pairs a type that exists with a number it lacks, so it reports a missing
    // resource and not a missing type.
    const Failure failures[] = {
        {nullptr, MAKEINTRESOURCE(1007), L"FLDT", ERROR_RESOURCE_NOT_FOUND},
        {nullptr, MAKEINTRESOURCE(1006), L"NOPE", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {nullptr, MAKEINTRESOURCE(1006), RT_MENU, ERROR_RESOURCE_NOT_FOUND},
        {other, MAKEINTRESOURCE(1006), L"FLDT", ERROR_RESOURCE_DATA_NOT_FOUND},
    };
    for (const Failure& f : failures) {
        // Clears the error left by the previous round, which could otherwise satisfy the check.
        SetLastError(0);
        EXPECT_EQ(FindResourceW(f.module, f.name, f.type), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(f.error));
    }
    // A null handle from a failed search can be passed on: it gives size 0 and no data.
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
}

TEST(Resources, TablesAddedLaterShareStringBlocksAndLeaveCleanly) {
    // Block 2 (strings 16 to 31) exists in the program's table too; string 17 lives here.
    static const std::uint8_t block[] = {0, 0, 2, 0, 'H', 0, 'i', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0,   0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const std::uint8_t blob[] = {1, 2, 3, 4};
    static const wchar_t type[] = L"TEST";
    // Type and resource are given by number or by name: the first entry is string block 2, the
    // second has a named type. Static storage keeps the entries and their data alive longer than
    // the registration.
    static const platform::ResourceEntry entries[] = {{nullptr, 6, nullptr, 2, block, sizeof block},
                                                      {type, 0, nullptr, 1, blob, sizeof blob}};
    static const platform::ResourceTable table{entries, 2};
    // Taken before the second table is added, to show later that the same resource is still found.
    const HRSRC programBlock = FindResourceW(nullptr, MAKEINTRESOURCE(2), RT_STRING);
    HRSRC handle = nullptr;
    {
        // The table takes part in look-ups for as long as this object exists; the end of the block
        // removes it.
        platform::ResourceTableRegistration registration(table);
        // Strings 16 and 17 share block 2 but come from different tables, so the search must go on
        // when the first table has the block without the wanted text.
        EXPECT_EQ(LoadString(17), L"Hi");
        EXPECT_EQ(LoadString(IDS_NEXT_BLOCK), L"From the included script");
        // The table added first answers a look-up of a resource both have.
        EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(2), RT_STRING), programBlock);
        handle = FindResourceW(nullptr, MAKEINTRESOURCE(1), L"test");
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(SizeofResource(nullptr, handle), 4u);
    }
    // With the table gone the string is missing again, and the handle kept from before gives size
    // 0. No other table has the type, so the search reports an unknown type.
    EXPECT_EQ(LoadString(17), L"");
    EXPECT_EQ(SizeofResource(nullptr, handle), 0u);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(1), L"test"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST(Resources, VersionInformationOfTheProgramFile) {
    // These functions read a file by its path, so the running program is asked about its own
    // executable.
    const std::wstring program =
        platform::Utf8ToWide(std::filesystem::read_symlink("/proc/self/exe").string());
    // Starts at 7 so that the 0 checked below must have been written by the call.
    DWORD handle = 7;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(handle, 0u);
    std::vector<std::uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileOS, 0x00040004u);
    EXPECT_EQ(fixed->dwFileType, 1u);

    ASSERT_TRUE(
        VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\CompanyName", &value, &length));
    EXPECT_STREQ(static_cast<const wchar_t*>(value), L"Varnholt");
    // For texts the length counts characters with the terminator, 8 + 1. For the translation below
    // it counts bytes.
    EXPECT_EQ(length, 9u);
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    // Two words stored low byte first, 0x0409 and 0x04B0. Put together they give the 040904B0 used
    // in the path above.
    const auto* translation = static_cast<const std::uint8_t*>(value);
    EXPECT_EQ(std::vector<std::uint8_t>(translation, translation + 4),
              (std::vector<std::uint8_t>{0x09, 0x04, 0xB0, 0x04}));
    EXPECT_FALSE(
        VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\Missing", &value, &length));

    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeW(L"/no/such/file", nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // This file exists but has no version resource, which gives a different error from a missing
    // file.
    EXPECT_EQ(GetFileVersionInfoSizeW(L"/bin/sh", nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST(TemplateReader, StopsAtTheEndInsteadOfReadingPast) {
    // An odd number of bytes, so after the first word there is one whole character and then half
    // of another.
    const std::uint8_t bytes[] = {0x34, 0x12, 'a', 0, 'b'};
    TemplateReader reader(bytes);
    EXPECT_EQ(reader.Word(), 0x1234);
    EXPECT_EQ(reader.String(), L""); // no terminator before the end
    EXPECT_FALSE(reader.Ok());
    // A failed read uses up the rest, and later reads give zero. Callers can therefore read a
    // whole structure and check Ok once at the end.
    EXPECT_EQ(reader.Dword(), 0u);
    EXPECT_EQ(reader.Remaining(), 0u);
}

} // namespace
