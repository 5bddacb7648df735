/*
 * Reads file names out of hand-built drop blocks with DragQueryFileW. The helpers do the two
 * directions: one lays out a DROPFILES header and its list of names in global memory, the other
 * asks for the count and then for each name. The tests cover order, short buffers, UTF-8 names and
 * damaged blocks; each test frees the blocks it makes.
 */
#include "platform/shell/DropFiles.h"

#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A CF_HDROP block: the header, then the names as given (each with its zero) and the empty
// name at the end, unless `terminated` is false.
HDROP WideList(const std::vector<std::wstring>& names, bool terminated = true) {
    // pFiles is the distance from the start of the block to the first name, here the size of the
    // header. {L"/a"} gives the header, the two characters with their zero, and one more zero for
    // the empty name.
    std::vector<BYTE> bytes(sizeof(DROPFILES));
    DROPFILES header{static_cast<DWORD>(sizeof(DROPFILES)), {0, 0}, FALSE, TRUE};
    std::memcpy(bytes.data(), &header, sizeof(header));
    auto append = [&bytes](const std::wstring& text) {
        const auto* from = reinterpret_cast<const BYTE*>(text.c_str());
        bytes.insert(bytes.end(), from, from + (text.size() + 1) * sizeof(wchar_t));
    };
    for (const std::wstring& name : names)
        append(name);
    if (terminated)
        append(L"");
    else
        bytes.resize(bytes.size() - sizeof(wchar_t));
    // The caller owns the block and has to free it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::vector<std::wstring> Names(HDROP drop) {
    std::vector<std::wstring> names;
    // The index 0xFFFFFFFF asks for the number of names.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // Without a buffer the call gives the length without the zero. The second call gets one
        // more, and its zero falls on the string's own terminator.
        std::wstring name(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
        names.push_back(name);
    }
    return names;
}

TEST(DropFiles, NamesComeInTheOrderOfTheList) {
    const std::vector<std::wstring> names = {L"/home/plan/a.rxd", L"/tmp/b \u00e9t\u00e9.xml"};
    HDROP drop = WideList(names);
    EXPECT_EQ(Names(drop), names);
    // Two names have the indexes 0 and 1, so 2 is just past the end and gives 0.
    EXPECT_EQ(DragQueryFileW(drop, 2, nullptr, 0), 0u);
    GlobalFree(drop);
}

TEST(DropFiles, ANameLongerThanTheBufferIsCutWithItsZero) {
    HDROP drop = WideList({L"/home/plan/a.rxd"});
    wchar_t buffer[6];
    // Filled so that a missing zero would show: five characters fit, and the sixth place must
    // change from x to zero.
    std::wmemset(buffer, L'x', 6);
    EXPECT_EQ(DragQueryFileW(drop, 0, buffer, 6), 5u);
    EXPECT_STREQ(buffer, L"/home");
    GlobalFree(drop);
}

TEST(DropFiles, NarrowNamesAreUtf8) {
    // The written zeros end the name and the list; the literal's own zero is copied as a third and
    // does no harm.
    const char text[] = "/tmp/\xc3\xa9t\xc3\xa9.rxd\0\0";
    std::vector<BYTE> bytes(sizeof(DROPFILES));
    DROPFILES header{static_cast<DWORD>(sizeof(DROPFILES)), {0, 0}, FALSE, FALSE};
    std::memcpy(bytes.data(), &header, sizeof(header));
    bytes.insert(bytes.end(), text, text + sizeof(text));
    HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(drop), bytes.data(), bytes.size());
    GlobalUnlock(drop);
    EXPECT_EQ(Names(drop), std::vector<std::wstring>{L"/tmp/\u00e9t\u00e9.rxd"});
    GlobalFree(drop);
}

TEST(DropFiles, DamagedBlocksGiveOnlyTheWholeNames) {
    // A last name without its zero is left out; a header pointing past the block, a block
    // shorter than the header and a handle that is no block give nothing.
    HDROP cut = WideList({L"/a", L"/b"}, false);
    EXPECT_EQ(Names(cut), std::vector<std::wstring>{L"/a"});
    GlobalFree(cut);

    HDROP outside = WideList({L"/a"});
    auto* header = static_cast<DROPFILES*>(GlobalLock(outside));
    header->pFiles = 4096;
    GlobalUnlock(outside);
    EXPECT_EQ(DragQueryFileW(outside, 0xFFFFFFFF, nullptr, 0), 0u);
    GlobalFree(outside);

    // Eight bytes hold only the start of the 20-byte header; the flag for wide names would already
    // lie outside.
    HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_EQ(DragQueryFileW(tiny, 0xFFFFFFFF, nullptr, 0), 0u);
    GlobalFree(tiny);
    EXPECT_EQ(DragQueryFileW(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
}

} // namespace
