/*
 * Checks which file formats a mask picks out of the built-in list, and what remains of a chain of
 * formats when an entry in its middle is destroyed. Entries are linked both ways, and selections
 * come back as pointers into the list, so the list has to outlive them.
 */
#include "framework/RXFormatInfo.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Copies each wide name character by character into a narrow string, which is enough for the ASCII
// names compared here.
std::vector<std::string> Names(const std::vector<const CRXFormatInfo*>& formats) {
    std::vector<std::string> names;
    for (const CRXFormatInfo* format : formats) {
        names.emplace_back(format->GetName().begin(), format->GetName().end());
    }
    return names;
}

TEST(RXFormatInfoTest, DialogsOfferTheFormatsTheirMasksSelect) {
    const std::unique_ptr<CRXFormatInfo> list = CRXFormatInfo::BuildFormatList();
    // A mask of -1 has every bit set and yields all five formats, in list order.
    EXPECT_THAT(Names(CRXFormatInfo::Select(list.get(), -1, true)),
                ElementsAre("Pellmark Document", "MSProject XML", "Idealog Outline", "Quillmap XML",
                            "Quillmap Project"));
    EXPECT_THAT(
        Names(CRXFormatInfo::Select(list.get(), CRXFormatInfo::kOpenMask, true)),
        ElementsAre("Pellmark Document", "MSProject XML", "Idealog Outline", "Quillmap Project"));
    EXPECT_THAT(Names(CRXFormatInfo::Select(list.get(), CRXFormatInfo::kSaveAsMask, false)),
                ElementsAre("Pellmark Document", "MSProject XML", "Idealog Outline"));
    EXPECT_THAT(Names(CRXFormatInfo::Select(list.get(), 512, false)), ElementsAre("Quillmap XML"));
    const CRXExtensionInfo* native = list->GetExtensions();
    EXPECT_EQ(native->GetExtension(), "pmk");
    EXPECT_EQ(native->GetTypeCode(), 0x706D6B20);
    EXPECT_EQ(native->GetFormatId(), 2048);
    EXPECT_EQ(list->GetNext()->GetPrevious(), list.get());
}

TEST(RXFormatInfoTest, DestroyingAnEntryUnlinksItAndWhatFollows) {
    // Built from the tail, because each constructor takes the entry that follows it.
    auto* last = new CRXFormatInfo(2, 0, 0, L"b", nullptr, nullptr);
    auto* middle = new CRXFormatInfo(1, 0, 0, L"a", nullptr, last);
    CRXFormatInfo first(4, 0, 0, nullptr, new CRXExtensionInfo(4, nullptr, 0, 1, 0, nullptr),
                        middle);
    // The chain is cut here, not closed: first ends up with no successor and is not joined to
    // last.
    delete middle;
    EXPECT_EQ(first.GetNext(), nullptr);
    // A null name or extension reads back as an empty string.
    EXPECT_EQ(first.GetName(), L"");
    EXPECT_EQ(first.GetExtensions()->GetExtension(), "");
}

} // namespace
