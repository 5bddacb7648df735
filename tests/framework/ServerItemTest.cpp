// The document's item on the clipboard: the drag information record and the object icon in
// the program's own formats, read back here byte by byte.
#include "framework/ClipboardFormats.h"
#include "framework/VNDocument.h"
#include "framework/VNWinSrvrItem.h"
#include "tests/platform/afx/AfxFixture.h"

#include "platform/afx/OleDataObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// Returns what the source offers in one format, or nothing if it does not offer it. The block may
// be larger than was asked for when it was allocated, so callers check for a least size and not an
// exact one.
std::vector<std::uint8_t> FormatBytes(COleDataSource* source, UINT format) {
    COleDataObject data;
    // GetInterface adds no reference and FALSE keeps the data object from releasing one, so the
    // source still belongs to the caller afterwards.
    data.Attach(static_cast<LPDATAOBJECT>(source->GetInterface(IID_IDataObject)), FALSE);
    std::vector<std::uint8_t> bytes;
    if (HGLOBAL block = data.GetGlobalData(static_cast<CLIPFORMAT>(format))) {
        const auto* start = static_cast<const std::uint8_t*>(::GlobalLock(block));
        bytes.assign(start, start + ::GlobalSize(block));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
    }
    data.Release();
    return bytes;
}

// Reads four bytes, lowest first: fe ff ff ff is -2. The top byte is made unsigned before the
// shift, since it may reach the sign bit. The caller must have checked that offset + 3 is inside
// the record.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(bytes[offset] | (bytes[offset + 1] << 8) |
                                     (bytes[offset + 2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[offset + 3]) << 24));
}

// Works in two-byte units whatever the size of wchar_t, and stops at a zero unit or where fewer
// than two bytes are left.
std::u16string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::u16string text;
    for (std::size_t at = offset; at + 1 < bytes.size(); at += 2) {
        const auto unit = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
        if (unit == 0)
            break;
        text += unit;
    }
    return text;
}

class ServerItemTest : public AfxTest {
protected:
    // The document is a member of the fixture, so the framework must not delete it.
    ServerItemTest() { document.m_bAutoDelete = FALSE; }

    CVNDocument document;
    // Declared after the document it points to, so it is destroyed first.
    CVNWinSrvrItem item{&document, FALSE};
};

TEST_F(ServerItemTest, TheClipboardDataCarriesTheDragRecordAndTheIconOnce) {
    DragInfo info;
    info.first = 7;
    info.fourth = -2;
    info.firstText = L"Plan";
    info.secondText = L"Phase 1";
    item.CopyDragInfo(info);
    const std::uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Two rows of two 32-bit pixels: 8 bytes a row, 16 in all.
    ASSERT_TRUE(item.SetIcon(::CreateBitmap(2, 2, 1, 32, pixels), 2, 2, 8, pixels));

    COleDataSource* source = item.OnGetClipboardData(FALSE, nullptr, nullptr);
    const std::vector<std::uint8_t> record = FormatBytes(source, GetDragInfoClipboardFormat());
    ASSERT_GE(record.size(), std::size_t{DragInfo::kRecordSize});
    EXPECT_EQ(Int32At(record, 0), 7);
    EXPECT_EQ(Int32At(record, 32), -2);
    EXPECT_EQ(TextAt(record, 40), u"Plan");
    // The first text has the 508 bytes from 40 to 548, room for 254 two-byte units.
    EXPECT_EQ(TextAt(record, 548), u"Phase 1");

    const std::vector<std::uint8_t> icon = FormatBytes(source, GetObjectIconClipboardFormat());
    // Three 32-bit numbers, width, rows and bytes per row, come before the pixels, which therefore
    // start at byte 12.
    ASSERT_GE(icon.size(), 12u + 16u);
    EXPECT_EQ(Int32At(icon, 0), 2);
    EXPECT_EQ(Int32At(icon, 4), 2);
    EXPECT_EQ(Int32At(icon, 8), 8);
    EXPECT_EQ(std::memcmp(icon.data() + 12, pixels, 16), 0);
    source->InternalRelease();
    EXPECT_FALSE(item.HasIcon()) << "the icon goes with the data it was offered in";

    // A second offer still carries the drag record but no icon, because the first one took it
    // along.
    source = item.OnGetClipboardData(FALSE, nullptr, nullptr);
    EXPECT_TRUE(FormatBytes(source, GetObjectIconClipboardFormat()).empty());
    EXPECT_EQ(Int32At(FormatBytes(source, GetDragInfoClipboardFormat()), 0), 7);
    source->InternalRelease();
}

TEST_F(ServerItemTest, AnIconWhoseSizesDoNotDescribeItsPixelsIsRefused) {
    const std::uint8_t pixels[16] = {};
    struct Case {
        std::int32_t width, rows, bytesPerRow;
    };
    // No width, a negative row count, rows of 4 bytes for 8 pixels that need 32, and a claim of
    // 65536 * 4096 bytes, 256 MiB. The last must be turned down before any copying, as only 16
    // bytes are there.
    for (const Case c : {Case{0, 2, 8}, Case{2, -1, 8}, Case{8, 2, 4}, Case{4, 1 << 16, 1 << 12}}) {
        // A refused bitmap stays with the caller, which is why the loop deletes it.
        HBITMAP bitmap = ::CreateBitmap(2, 2, 1, 32, pixels);
        EXPECT_FALSE(item.SetIcon(bitmap, c.width, c.rows, c.bytesPerRow, pixels))
            << c.width << " " << c.rows << " " << c.bytesPerRow;
        EXPECT_FALSE(item.HasIcon());
        ::DeleteObject(bitmap);
    }
}

TEST_F(ServerItemTest, TheContentExtentIsTheItemsAndPreparingForgetsAnEarlierDrag) {
    item.m_sizeExtent = CSize(2540, 1270);
    CSize size;
    EXPECT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, size));
    EXPECT_EQ(size, CSize(2540, 1270));
    EXPECT_FALSE(item.IsBlank());
    // Set first, so that the check after PrepareItemData shows the flag being cleared and not
    // merely unset.
    item.SetDragging(true);
    item.PrepareItemData();
    EXPECT_FALSE(item.IsDragging());
}

} // namespace
