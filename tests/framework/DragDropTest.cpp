// What a drag-and-drop pane makes of the data dragged over it, and the drag-info record.
#include "framework/ClipboardFormats.h"
#include "framework/DragDropPane.h"

#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/Clipboard.h"
#include "platform/shell/DropFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kCtrl = 0x0008; // MK_CONTROL

// The record as its layout table gives it, written independently of the code under test.
std::vector<std::uint8_t> LayoutRecord(std::int32_t a, std::int32_t b, std::int32_t c, double x,
                                       double y, std::int32_t d, std::int32_t flags,
                                       const std::u16string& first, const std::u16string& second) {
    // Starts as zeros, so the gap at bytes 12 to 15 and the unused ends of both text fields are
    // expected to be zero too.
    std::vector<std::uint8_t> out(2600, 0);
    // Writes the lowest byte first by shifting, whatever the byte order of the machine: 0x01020304
    // becomes 04 03 02 01.
    auto put = [&](std::size_t at, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    put(0, static_cast<std::uint32_t>(a), 4);
    put(4, static_cast<std::uint32_t>(b), 4);
    put(8, static_cast<std::uint32_t>(c), 4);
    // Takes the bits of the double as they are, without converting the value to an integer.
    put(16, std::bit_cast<std::uint64_t>(x), 8);
    put(24, std::bit_cast<std::uint64_t>(y), 8);
    put(32, static_cast<std::uint32_t>(d), 4);
    put(36, static_cast<std::uint32_t>(flags), 4);
    // Each UTF-16 unit takes two bytes. The first field runs from 40 to 548, which is 254 units,
    // and the second from 548 to 2600, which is 1026. No bounds are checked, so the caller must
    // pass texts that fit.
    for (std::size_t i = 0; i < first.size(); ++i)
        put(40 + 2 * i, first[i], 2);
    for (std::size_t i = 0; i < second.size(); ++i)
        put(548 + 2 * i, second[i], 2);
    return out;
}

TEST(DragInfoTest, WritesAndReadsTheLittleEndianRecord) {
    DragInfo info;
    info.first = -2;
    info.second = 0x01020304;
    info.third = 7;
    info.firstValue = 1.5;
    // Far outside the range of a float, so it survives only if all eight bytes are stored.
    info.secondValue = -1e300;
    info.fourth = 99;
    info.flags = DragInfo::kForceCopy;
    // The last character lies beyond U+FFFF and takes two UTF-16 units in the record, so a plain
    // unit-by-unit copy from a 32-bit wchar_t would not match.
    info.firstText = L"Task \u00e9\U0001F600";
    info.secondText = L"C:\\plans\\a.pmk";
    // Filled with a value other than zero, so a byte that Write leaves untouched, such as padding
    // or the rest of a text field, differs from the expected record.
    std::vector<std::uint8_t> record(DragInfo::kRecordSize, 0xCC);
    info.Write(record.data());
    // The flag is given as the literal 2, which also fixes the value of kForceCopy: a program on
    // the other side of the drag sees only the number.
    EXPECT_EQ(record, LayoutRecord(-2, 0x01020304, 7, 1.5, -1e300, 99, 2, u"Task \u00e9\U0001F600",
                                   u"C:\\plans\\a.pmk"));

    DragInfo back;
    ASSERT_TRUE(DragInfo::Read(record.data(), record.size(), back));
    EXPECT_EQ(back.second, 0x01020304);
    EXPECT_EQ(back.secondValue, -1e300);
    EXPECT_EQ(back.firstText, info.firstText);
    EXPECT_EQ(back.secondText, info.secondText);
    // One byte less than the 2600 of a full record is already refused.
    EXPECT_FALSE(DragInfo::Read(record.data(), 2599, back)) << "shorter than a record";
}

TEST(DragInfoTest, LongTextsAreCutToTheirFields) {
    DragInfo info;
    info.firstText = CString(L'x', 300);
    info.secondText = CString(L'y', 2000);
    std::vector<std::uint8_t> record(DragInfo::kRecordSize);
    info.Write(record.data());
    DragInfo back;
    ASSERT_TRUE(DragInfo::Read(record.data(), record.size(), back));
    // Write keeps one unit of each field for the terminator: 300 characters are cut to 254 - 1 =
    // 253, and 2000 to 1026 - 1 = 1025.
    EXPECT_EQ(back.firstText.GetLength(), 253);
    EXPECT_EQ(back.secondText.GetLength(), 1025);

    // Foreign data without terminators ends with each field.
    std::vector<std::uint8_t> foreign(DragInfo::kRecordSize, 'A');
    // No unit here is zero, so reading has to stop at the field's end. That gives one character
    // more than Write would store: (548 - 40) / 2 = 254 and (2600 - 548) / 2 = 1026.
    ASSERT_TRUE(DragInfo::Read(foreign.data(), foreign.size(), back));
    EXPECT_EQ(back.firstText.GetLength(), 254);
    EXPECT_EQ(back.secondText.GetLength(), 1026);
}

// Copies the bytes into movable global memory, which can be addressed only between lock and
// unlock. The source must have at least size readable bytes, and the handle passes to the caller.
HGLOBAL Block(const void* bytes, std::size_t size) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(handle), bytes, size);
    GlobalUnlock(handle);
    return handle;
}

// Builds a CF_HDROP block: the header, then each name with its terminator, then one more zero
// character that closes the list.
HGLOBAL FileBlock(const std::vector<std::wstring>& names) {
    std::vector<std::uint8_t> bytes(sizeof(DROPFILES));
    DROPFILES header{};
    // The offset from the start of the block to the first name, so it must equal the number of
    // header bytes placed in front.
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(bytes.data(), &header, sizeof(header));
    for (const std::wstring& name : names) {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(name.c_str());
        // The extra one copies the terminator from c_str(); "/a.pmk" takes seven characters.
        // Without it the names would run together.
        bytes.insert(bytes.end(), raw, raw + (name.size() + 1) * sizeof(wchar_t));
    }
    bytes.insert(bytes.end(), sizeof(wchar_t), 0);
    return Block(bytes.data(), bytes.size());
}

// What a drag offers: a data source and the receiving side's view of it.
struct Offer {
    // Declared before data, which refers to it, so it is destroyed after data.
    COleDataSource source;
    COleDataObject data;
    void Add(UINT format, HGLOBAL block) {
        // The data source takes the block over, so the tests never free it.
        source.CacheGlobalData(static_cast<CLIPFORMAT>(format), block);
    }
    // A smaller size offers a truncated record. It must not exceed kRecordSize, because Block
    // reads that many bytes from the record.
    void AddInfo(std::int32_t flags, std::size_t size = DragInfo::kRecordSize) {
        DragInfo info;
        info.first = 42;
        info.flags = flags;
        info.firstText = L"Design";
        std::vector<std::uint8_t> record(DragInfo::kRecordSize);
        info.Write(record.data());
        Add(GetDragInfoClipboardFormat(), Block(record.data(), size));
    }
    void AddObject() {
        const char bytes[] = "object";
        // Six bytes without the terminator, so a receiver has to go by the payload's size and not
        // look for a zero.
        Add(GetObjectClipboardFormat(), Block(bytes, 6));
    }
    COleDataObject* Get() {
        // FALSE means that the data object does not release the interface, which still belongs to
        // source. The pointer returned is good only as long as this Offer lives.
        data.Attach(static_cast<LPDATAOBJECT>(source.GetInterface(IID_IDataObject)), FALSE);
        return &data;
    }
};

// A handler that writes down what reaches it.
class Recorder : public CVNDragDropPane {
public:
    // The reply to a private drag entering; the two file handlers that return a value say true
    // regardless.
    bool accept = true;
    // The effect returned for bitmaps and text, on entering and on moving over.
    DROPEFFECT answer = DROPEFFECT_COPY;
    // Holds the calls in the order they came, so comparing the whole list also catches a call that
    // should not have been made.
    std::vector<std::string> calls;

    bool OnDragEnterPrivate(const POINT&, const DragInfo* info, const DragPayload* payload,
                            int) override {
        calls.push_back("enter private " + Describe(info, payload));
        return accept;
    }
    void OnDragOverPrivate(const DragInfo* info, const POINT&) override {
        // Moving over brings no payload, so the entry ends after the text: "over private 42
        // Design", without "object".
        calls.push_back("over private " + Describe(info, nullptr));
    }
    void OnDropPrivate(const POINT&, const DragInfo* info, const DragPayload* payload,
                       int) override {
        calls.push_back("drop private " + Describe(info, payload));
    }
    bool OnDragEnterFiles(const POINT&, const DroppedFileList& files) override {
        calls.push_back("enter files " + Join(files));
        return true;
    }
    void OnDragOverFiles(const DroppedFileList& files, const POINT&) override {
        calls.push_back("over files " + Join(files));
    }
    bool OnDropFiles(const POINT&, const DroppedFileList& files) override {
        calls.push_back("drop files " + Join(files));
        return true;
    }
    bool OnDropString(const POINT&, const CString& text) override {
        calls.push_back("drop string " + platform::WideToUtf8(static_cast<const wchar_t*>(text)));
        return true;
    }
    bool OnDropBitmap(COleDataObject*, CLIPFORMAT format, const POINT&) override {
        // The number shows which of several offered formats the pane has picked.
        calls.push_back("drop bitmap " + std::to_string(format));
        return true;
    }
    DROPEFFECT OnDragEnterBitmap(COleDataObject*, CLIPFORMAT format, const POINT&) override {
        calls.push_back("enter bitmap " + std::to_string(format));
        return answer;
    }
    DROPEFFECT OnDragOverBitmap(COleDataObject*, CLIPFORMAT format, const POINT&) override {
        calls.push_back("over bitmap " + std::to_string(format));
        return answer;
    }
    DROPEFFECT OnDragEnterText(COleDataObject*, CLIPFORMAT format, const POINT&) override {
        calls.push_back("enter text " + std::to_string(format));
        return answer;
    }
    DROPEFFECT OnDragOverText(COleDataObject*, CLIPFORMAT format, const POINT&) override {
        calls.push_back("over text " + std::to_string(format));
        return answer;
    }

private:
    static std::string Describe(const DragInfo* info, const DragPayload* payload) {
        // Without a record the payload is left out as well, so the entry reads just "null".
        if (info == nullptr)
            return "null";
        std::string out = std::to_string(info->first) + " " +
                          platform::WideToUtf8(static_cast<const wchar_t*>(info->firstText));
        if (payload != nullptr)
            out += " " + std::string(reinterpret_cast<const char*>(payload->bytes),
                                     static_cast<std::size_t>(payload->size));
        return out;
    }
    static std::string Join(const DroppedFileList& files) {
        std::string out;
        for (const CString& f : files)
            out += "[" + platform::WideToUtf8(static_cast<const wchar_t*>(f)) + "]";
        return out;
    }
};

TEST(DragDropPaneTest, DecodesWhatIsDragged) {
    struct Case {
        const char* name;
        std::function<void(Offer&)> offer;
        DWORD keys;
        bool accept;
        // The effects expected from OnDragEnter and OnDragOver, kept apart because they differ for
        // files and for a truncated record.
        DROPEFFECT enter, over;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"private, accepted",
         [](Offer& o) {
             // With no copy flag and no Ctrl, the handler's consent decides the effect: 10 here,
             // and DROPEFFECT_MOVE in the next case, where it refuses.
             o.AddInfo(0);
             o.AddObject();
         },
         0,
         true,
         10,
         10,
         {"enter private 42 Design object", "over private 42 Design",
          "drop private 42 Design object"}},
        {"private, refused",
         [](Offer& o) {
             // A refusal changes only the effect. The handler still hears of the move and of the
             // drop.
             o.AddInfo(0);
             o.AddObject();
         },
         0,
         false,
         DROPEFFECT_MOVE,
         DROPEFFECT_MOVE,
         {"enter private 42 Design object", "over private 42 Design",
          "drop private 42 Design object"}},
        {"private, copy flag",
         [](Offer& o) {
             // The copy flag in the record outweighs the refusal: the effect is a copy, not the
             // move of the case before.
             o.AddInfo(DragInfo::kForceCopy);
             o.AddObject();
         },
         0,
         false,
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         {"enter private 42 Design object", "over private 42 Design",
          "drop private 42 Design object"}},
        {"private, Ctrl",
         [](Offer& o) {
             // Ctrl gives a copy without any flag in the record, even though the handler accepts.
             o.AddInfo(0);
             o.AddObject();
         },
         kCtrl,
         true,
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         {"enter private 42 Design object", "over private 42 Design",
          "drop private 42 Design object"}},
        {"object format alone",
         [](Offer& o) { o.AddObject(); },
         0,
         true,
         0,
         0,
         {"over private null", "drop private null"}},
        {"a 100-byte drag info",
         [](Offer& o) {
             // Too short to be read as a record, so entering gives no effect and no call. Moving
             // over and dropping still reach the handler with a null record, and Ctrl alone makes
             // the move over answer copy.
             o.AddInfo(0, 100);
             o.AddObject();
         },
         kCtrl,
         true,
         0,
         DROPEFFECT_COPY,
         {"over private null", "drop private null"}},
        {"files",
         [](Offer& o) {
             // Entering reports no effect although the handler returned true; the copy effect
             // first appears when moving over.
             o.Add(CF_HDROP, FileBlock({L"/a.pmk", L"/b.xml"}));
         },
         0,
         true,
         0,
         DROPEFFECT_COPY,
         {"enter files [/a.pmk][/b.xml]", "over files [/a.pmk][/b.xml]",
          "drop files [/a.pmk][/b.xml]"}},
        {"bitmap before text",
         [](Offer& o) {
             // The text is offered first and the TIFF before the DIB, yet format 8, the DIB, is
             // taken. The choice follows the pane's own order of preference and not the order of
             // the offer.
             o.Add(CF_TEXT, Block("x", 2));
             o.Add(CF_TIFF, Block("t", 1));
             o.Add(CF_DIB, Block("d", 1));
         },
         0,
         true,
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         {"enter bitmap 8", "over bitmap 8", "drop bitmap 8"}},
        {"narrow text with its locale",
         [](Offer& o) {
             // Eight bytes: five for "Plan ", two for the accented letter in UTF-8, and the
             // terminator.
             o.Add(CF_TEXT, Block("Plan \xc3\xa9", 8));
             const std::uint32_t locale = 0x0407;
             // The locale offered beside the text does not change how it is read: the two bytes
             // still arrive as one UTF-8 letter.
             o.Add(CF_LOCALE, Block(&locale, 4));
         },
         0,
         true,
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         {"enter text 1", "over text 1", "drop string Plan \xc3\xa9"}},
        {"OEM text delivers nothing",
         [](Offer& o) { o.Add(CF_OEMTEXT, Block("oem", 4)); },
         0,
         true,
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         {"enter text 7", "over text 7"}},
        {"unknown",
         [](Offer& o) { o.Add(RegisterClipboardFormatW(L"Other"), Block("?", 1)); },
         0,
         true,
         0,
         0,
         {"over private null", "drop private null"}},
    };
    for (const Case& c : cases) {
        // Offer, handler and pane are new for each case, so nothing one drag leaves in the pane
        // can reach the next.
        Offer offer;
        c.offer(offer);
        Recorder handler;
        handler.accept = c.accept;
        CVNDragDropPane pane;
        // The pane is given only a pointer, so the handler has to live as long as the pane is
        // used.
        pane.SetDragDropHandler(&handler);
        COleDataObject* data = offer.Get();
        const POINT at{5, 6};
        EXPECT_EQ(pane.OnDragEnter(data, c.keys, at), c.enter) << c.name;
        EXPECT_EQ(pane.OnDragOver(data, c.keys, at), c.over) << c.name;
        // The drop is given the effect of the last move over, as in a real OLE drag. It reports
        // success in every case, even for OEM text, where no drop call reaches the handler.
        EXPECT_TRUE(pane.OnDrop(data, c.over, at)) << c.name;
        EXPECT_EQ(handler.calls, c.calls) << c.name;
    }
}

TEST(DragDropPaneTest, UnicodeTextDropsUnchangedAndEmptyTextNot) {
    for (const std::wstring& text : {std::wstring(L"Zeitplan \u00fc"), std::wstring()}) {
        Offer offer;
        // The terminator counts in the size, so the empty text is a block of one zero character
        // and not a block of no bytes.
        offer.Add(CF_UNICODETEXT, Block(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
        Recorder handler;
        CVNDragDropPane pane;
        pane.SetDragDropHandler(&handler);
        // Called directly, without a drag entering first. Non-empty text gives true, and a lone
        // terminator gives false.
        EXPECT_EQ(pane.OnDropText(offer.Get(), CF_UNICODETEXT, POINT{}), !text.empty());
        if (!text.empty())
            EXPECT_EQ(handler.calls,
                      std::vector<std::string>{"drop string " + platform::WideToUtf8(text)});
    }
}

// A handler that hands every call back to the pane it serves.
class Echo : public CVNDragDropPane {
public:
    // Must be set before the first drop, because both methods use it unchecked.
    CVNDragDropPane* pane = nullptr;
    int calls = 0;
    // Starts as true, so that only a nested call that really returned false can change it.
    bool inner = true;
    bool OnDropString(const POINT& point, const CString& text) override {
        ++calls;
        // Runs while the pane's own OnDropString is still waiting for this handler. Unless the
        // pane turns the nested call down, the two would call each other until the stack ran out.
        inner = pane->OnDropString(point, text);
        return true;
    }
    bool OnDropFiles(const POINT& point, const DroppedFileList& files) override {
        ++calls;
        inner = pane->OnDropFiles(point, files);
        return true;
    }
};

TEST(DragDropPaneTest, AHandlerForwardingBackDoesNotRecurse) {
    CVNDragDropPane pane;
    Echo echo;
    echo.pane = &pane;
    pane.SetDragDropHandler(&echo);
    // The outer call returns the handler's true, while the nested one, seen through inner, is
    // refused.
    EXPECT_TRUE(pane.OnDropString(POINT{}, L"x"));
    EXPECT_FALSE(echo.inner);
    // Set back so that the file drop has to prove its own refusal and does not pass on the result
    // of the string drop.
    echo.inner = true;
    EXPECT_TRUE(pane.OnDropFiles(POINT{}, {L"/a"}));
    EXPECT_FALSE(echo.inner);
    // One call for the string and one for the files; any recursion would raise the count.
    EXPECT_EQ(echo.calls, 2);

    CVNDragDropPane alone;
    EXPECT_FALSE(alone.OnDropString(POINT{}, L"x")) << "no handler";
}

} // namespace
