/*
 * Pins the byte format of CArchive by storing values, comparing the result with literal bytes and
 * loading those bytes back. StoreBytes and LoadBytes run a lambda against an archive over a memory
 * file; the last test goes through a file on disk instead. The small serial classes supply the
 * objects: plain fields, a schema with an added field, an object without data, an owning tree and
 * an item that fails to load. Cut or damaged input is put together by hand, and the cause of the
 * exception is compared. Loaded objects belong to the test, which must free them once even where
 * several pointers name the same one.
 */
#include "ArchiveBytes.h"

#include "platform/base/File.h"
#include "platform/base/List.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// Low byte first, one unit per wchar_t: L'a' gives 61 00. Characters above U+FFFF are not split
// into surrogates, so the text passed in must stay below that.
Bytes Utf16Units(const std::wstring& text) {
    Bytes bytes;
    for (wchar_t c : text) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return bytes;
}

} // namespace

// Objects used in the archives below; they are found again by class name when loading.
class CPlanItem : public CObject {
    // The class name is part of the pinned bytes: its nine letters are the 0x09 in the expected
    // headers, so renaming the class breaks them.
    DECLARE_SERIAL(CPlanItem)
public:
    CPlanItem() = default;
    CPlanItem(int value, const wchar_t* name) : m_value(value), m_name(name) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value << m_name;
        } else {
            ar >> m_value >> m_name;
        }
    }
    int m_value = 0;
    CString m_name;
};
// A plain schema number has to match exactly on loading: data marked schema 2 is refused with
// badSchema, as the damaged-data test expects.
IMPLEMENT_SERIAL(CPlanItem, CObject, 1)

class CMilestoneItem : public CPlanItem {
    // Adds no fields and inherits Serialize. It serves as a class derived from CPlanItem, for the
    // checks on which class a read may ask for.
    DECLARE_SERIAL(CMilestoneItem)
};
IMPLEMENT_SERIAL(CMilestoneItem, CPlanItem, 1)

// Schema 2 adds a flag after the fields of schema 1.
class CVersionedItem : public CObject {
    DECLARE_SERIAL(CVersionedItem)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value << m_flag;
            return;
        }
        // Taken before the fields, because the schema decides whether a flag follows the value.
        // The member keeps it for the test to inspect.
        m_loadedSchema = ar.GetObjectSchema();
        ar >> m_value;
        // Schema 1 data ends after the value. Reading a flag there would take a byte of whatever
        // comes next or run past the end, so m_flag keeps its 0.
        if (m_loadedSchema >= 2) {
            ar >> m_flag;
        }
    }
    int m_value = 0;
    BYTE m_flag = 0;
    UINT m_loadedSchema = 0;
};
// VERSIONABLE_SCHEMA lets data of another schema reach Serialize instead of being refused. The bit
// itself is not stored: the archive holds plain 2.
IMPLEMENT_SERIAL(CVersionedItem, CObject, VERSIONABLE_SCHEMA | 2)

class CEmptyItem : public CObject {
    // Has no Serialize of its own and stores no fields, so after the first one an object costs
    // just its two-byte tag. The big-tag test computes its offsets from that.
    DECLARE_SERIAL(CEmptyItem)
};
IMPLEMENT_SERIAL(CEmptyItem, CObject, 1)

// A tree whose nodes own their children and point back to their parent.
class CTreeNode : public CObject {
    DECLARE_SERIAL(CTreeNode)
public:
    ~CTreeNode() override {
        for (POSITION pos = m_children.GetHeadPosition(); pos;) {
            // GetNext moves pos on before the child is deleted, and the child's destructor frees
            // its own children in turn.
            delete m_children.GetNext(pos);
        }
    }
    // The new child belongs to this node; the returned pointer is for building further levels and
    // must not be deleted by the caller.
    CTreeNode* AddChild() {
        auto* child = new CTreeNode;
        child->m_parent = this;
        m_children.AddTail(child);
        return child;
    }
    // The parent goes first and the children after it. An object gets its index before its
    // Serialize runs, so a child's parent is already known and becomes a two-byte back reference
    // instead of being stored again without end. The root stores null.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<CObject*>(m_parent);
        } else {
            ar >> m_parent;
        }
        // The list handles both directions itself: a count, then the elements, each of which comes
        // back into CTreeNode::Serialize.
        m_children.Serialize(ar);
    }
    CTreeNode* m_parent = nullptr;
    CObList m_children;
};
IMPLEMENT_SERIAL(CTreeNode, CObject, 1)

// Counts its live instances and fails while reading when asked to.
class CFailingItem : public CObject {
    DECLARE_SERIAL(CFailingItem)
public:
    // Instances on the stack count too, so the tests compare with the number alive before the
    // load, not with zero.
    CFailingItem() { ++s_live; }
    ~CFailingItem() override { --s_live; }
    // Stores one int but loads two. The load fails only when fewer than four bytes follow the
    // item, so it has to be the last thing in an archive.
    void Serialize(CArchive& ar) override {
        int value = 0;
        if (ar.IsStoring()) {
            ar << value;
        } else {
            ar >> value >> value; // the second read runs past the end
        }
    }
    static int s_live;
};
int CFailingItem::s_live = 0;
IMPLEMENT_SERIAL(CFailingItem, CObject, 1)

TEST(Archive, NumbersAreLittleEndianInTheirOwnWidth) {
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        ar << BYTE{0xAB} << WORD{0x1234} << -2 << 0xCAFEBABEu << 1.5 << 0.25f << LONGLONG{-1}
           << short{-3};
    });
    // The 33 bytes are the plain sum 1 + 2 + 4 + 4 + 8 + 4 + 8 + 2, with no padding. 1.5 is
    // 0x3FF8000000000000 and 0.25f is 0x3E800000, both low byte first.
    const Bytes expected =
        MakeBytes({0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xBE, 0xBA, 0xFE, 0xCA,
                   0,    0,    0,    0,    0,    0,    0xF8, 0x3F, 0,    0,    0x80,
                   0x3E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF});
    EXPECT_EQ(bytes, expected);
    LoadBytes(bytes, [](CArchive& ar) {
        BYTE b = 0;
        WORD w = 0;
        int i = 0;
        UINT u = 0;
        double d = 0;
        float f = 0;
        LONGLONG l = 0;
        short s = 0;
        ar >> b >> w >> i >> u >> d >> f >> l >> s;
        EXPECT_EQ(b, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(i, -2);
        EXPECT_EQ(u, 0xCAFEBABEu);
        EXPECT_EQ(d, 1.5);
        EXPECT_EQ(f, 0.25f);
        EXPECT_EQ(l, -1);
        EXPECT_EQ(s, -3);
    });
}

TEST(Archive, RectanglesPointsAndSizesAreTheirFieldsInOrder) {
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        ar << RECT{1, 2, 3, 4} << POINT{-1, 5} << SIZE{6, 7};
    });
    // Each field takes four bytes, 16 + 8 + 8 in all, with neither a tag nor a count in front.
    EXPECT_EQ(bytes, MakeBytes({1,    0,    0,    0,    2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0,
                                0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0}));
    LoadBytes(bytes, [](CArchive& ar) {
        RECT rect{};
        POINT point{};
        SIZE size{};
        ar >> rect >> point >> size;
        EXPECT_EQ(rect.right, 3);
        EXPECT_EQ(point.x, -1);
        EXPECT_EQ(size.cy, 7);
    });
}

// A count and the exact bytes WriteCount must give for it.
struct CountCase {
    DWORD_PTR count;
    Bytes bytes;
};

TEST(Archive, CountsUseAWordThenTheEscapeAndADoubleWord) {
    // 0xFFFF in the word means that a double word follows, so 0xFFFE is the largest count that
    // fits the short form. 0xFFFF itself already needs six bytes, and 0x12345 becomes FF FF, then
    // 45 23 01 00.
    const CountCase cases[] = {
        {0, MakeBytes({0, 0})},
        {0x1234, MakeBytes({0x34, 0x12})},
        {0xFFFE, MakeBytes({0xFE, 0xFF})},
        {0xFFFF, MakeBytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {0x12345, MakeBytes({0xFF, 0xFF, 0x45, 0x23, 0x01, 0})},
        {0xFFFFFFFE, MakeBytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF})},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.count);
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes);
        LoadBytes(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

// The prefix is the marker and the length; the test appends the text itself.
struct StringCase {
    std::size_t length;
    Bytes prefix;
};

TEST(Archive, WideStringsCarryTheMarkerAndTheLengthInItsThreeSizes) {
    const Bytes marker = MakeBytes({0xFF, 0xFE, 0xFF});
    // The cases sit on both sides of each change of size. One byte holds lengths up to 254; FF and
    // a word hold 255 to 0xFFFD; beyond that come FF, FF FF and a double word. 0xFFFE cannot use
    // the word form, since FF FE FF is the marker itself. 70000 is 0x11170, hence 70 11 01 00.
    const StringCase cases[] = {
        {0, marker + MakeBytes({0x00})},
        {3, marker + MakeBytes({0x03})},
        {254, marker + MakeBytes({0xFE})},
        {255, marker + MakeBytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, marker + MakeBytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, marker + MakeBytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, marker + MakeBytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.length);
        std::wstring text(c.length, L'x');
        // Every seventh character is a changing letter (a, h, o, v, then c at 28), so that a piece
        // lost or moved in a long string shows, which a run of x alone would hide.
        for (std::size_t i = 0; i < c.length; i += 7) {
            text[i] = static_cast<wchar_t>(L'a' + i % 26);
        }
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(bytes, c.prefix + Utf16Units(text));
        LoadBytes(bytes, [&](CArchive& ar) {
            CString read;
            ar >> read;
            EXPECT_EQ(read.Str(), text);
            // The string must use up exactly its own bytes, or the next value in an archive would
            // be read from the wrong place.
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
    }
}

TEST(Archive, CharactersBeyondTheBasicPlaneTravelAsSurrogatePairs) {
    // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00. The length byte counts code
    // units, so it is 4.
    const CString text(L"a\U0001F600\u00e9");
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << text; });
    // Three characters are four UTF-16 code units.
    EXPECT_EQ(bytes,
              MakeBytes({0xFF, 0xFE, 0xFF, 0x04, 0x61, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0xE9, 0x00}));
    LoadBytes(bytes, [&](CArchive& ar) {
        CString read;
        ar >> read;
        EXPECT_EQ(read, text);
        // Loading joins the pair again: wchar_t holds a whole character here, so the length is
        // back to 3.
        EXPECT_EQ(read.GetLength(), 3);
    });
}

TEST(Archive, UntaggedStringsAreReadAsAnsiText) {
    // "ab", then U+00E4 in UTF-8, then a byte that is not UTF-8 (e-acute in Windows-1252).
    LoadBytes(MakeBytes({0x02, 'a', 'b', 0x02, 0xC3, 0xA4, 0x01, 0xE9, 0x00}), [](CArchive& ar) {
        // Without the marker the first byte is the length in bytes. The choice of encoding is made
        // per string: b decodes as UTF-8 while c, in the same archive, falls back to a single
        // byte. The final 0 is an empty string.
        CString a, b, c, d;
        ar >> a >> b >> c >> d;
        EXPECT_EQ(a, L"ab");
        EXPECT_EQ(b, L"\u00e4");
        EXPECT_EQ(c, L"\u00e9");
        EXPECT_TRUE(d.IsEmpty());
    });
}

TEST(Archive, AnObjectWrittenTwiceIsABackReferenceAndLoadsAsOneObject) {
    // Classes and objects share one run of indexes, with 0 for null: the class takes 1, the first
    // item 2 and the second 3. The repeated item is therefore just 02 00, and the second item
    // names its class as 0x8001, the index with the top bit set.
    CPlanItem first(7, L"A");
    CPlanItem second(9, L"B");
    const Bytes bytes = StoreBytes(
        [&](CArchive& ar) { ar << &first << &first << &second << static_cast<CObject*>(nullptr); });
    const Bytes firstFields = MakeBytes({7, 0, 0, 0, 0xFF, 0xFE, 0xFF, 1, 'A', 0});
    const Bytes secondFields = MakeBytes({9, 0, 0, 0, 0xFF, 0xFE, 0xFF, 1, 'B', 0});
    const Bytes expected = MakeBytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) +
                           AsciiBytes("CPlanItem") + firstFields +
                           MakeBytes({0x02, 0x00}) +                // object 2 again
                           MakeBytes({0x01, 0x80}) + secondFields + // class 1, new object 3
                           MakeBytes({0x00, 0x00});                 // null
    EXPECT_EQ(bytes, expected);

    LoadBytes(bytes, [](CArchive& ar) {
        CPlanItem* a = nullptr;
        CPlanItem* again = nullptr;
        CPlanItem* b = nullptr;
        CPlanItem sentinel;
        // Starts out pointing at a real object, so the null at the end proves that the read stored
        // it.
        CObject* none = &sentinel;
        ar >> a >> again >> b >> none;
        // Two owners for three pointers: again is the same object as a, and a third owner would
        // delete it twice. They take over before the ASSERT lines, which may leave the lambda
        // early.
        const std::unique_ptr<CPlanItem> ownA(a);
        const std::unique_ptr<CPlanItem> ownB(b);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(again, a);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b, a);
        EXPECT_EQ(a->m_value, 7);
        EXPECT_EQ(b->m_name, L"B");
        EXPECT_EQ(none, nullptr);
    });
}

TEST(Archive, SchemaIsWrittenWithoutTheVersionableBitAndReadBackPerObject) {
    CVersionedItem item;
    item.m_value = 5;
    item.m_flag = 1;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &item; });
    EXPECT_EQ(bytes, MakeBytes({0xFF, 0xFF, 0x02, 0x00, 0x0E, 0x00}) +
                         AsciiBytes("CVersionedItem") + MakeBytes({5, 0, 0, 0, 1}));

    // An object stored with schema 1 has no flag; the versionable class reads it all the same.
    const Bytes older = MakeBytes({0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}) +
                        AsciiBytes("CVersionedItem") + MakeBytes({5, 0, 0, 0});
    // The same class reads both forms; comparing with older tells which one this round holds. For
    // the older one the flag must stay at its default of 0.
    for (const Bytes& stored : {bytes, older}) {
        LoadBytes(stored, [&](CArchive& ar) {
            CVersionedItem* read = nullptr;
            ar >> read;
            const std::unique_ptr<CVersionedItem> own(read);
            EXPECT_EQ(read->m_value, 5);
            EXPECT_EQ(read->m_loadedSchema, stored == older ? 1u : 2u);
            EXPECT_EQ(read->m_flag, stored == older ? 0 : 1);
        });
    }
}

TEST(Archive, ALoadedTreeKeepsItsBackReferencesToParents) {
    CTreeNode root;
    CTreeNode* child = root.AddChild();
    child->AddChild();
    root.AddChild();
    // The root has two children and the first of them has one, so the parent links are checked
    // over two levels.
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &root; });

    LoadBytes(bytes, [](CArchive& ar) {
        CTreeNode* read = nullptr;
        ar >> read;
        // Owning the root is enough, since its destructor frees the nodes below it.
        const std::unique_ptr<CTreeNode> own(read);
        EXPECT_EQ(read->m_parent, nullptr);
        ASSERT_EQ(read->m_children.GetCount(), 2);
        auto* first = static_cast<CTreeNode*>(read->m_children.GetHead());
        auto* second = static_cast<CTreeNode*>(read->m_children.GetTail());
        EXPECT_EQ(first->m_parent, read);
        EXPECT_EQ(second->m_parent, read);
        ASSERT_EQ(first->m_children.GetCount(), 1);
        EXPECT_EQ(static_cast<CTreeNode*>(first->m_children.GetHead())->m_parent, first);
    });
}

TEST(Archive, IndexesFrom0x7FFFUseTheBigTags) {
    // Objects 1 .. 0x8000 of one class take the indexes 2 .. 0x8001; a second class then
    // gets index 0x8002.
    std::vector<CEmptyItem> items(0x8000);
    CPlanItem late(1, L"L");
    CPlanItem later(2, L"M");
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (const CEmptyItem& item : items) {
            ar << &item;
        }
        ar << &items.front() << &items.back() << &late << &later;
    });
    // The first object carries the class introduction: tag, schema and name length, two bytes
    // each, then the ten letters of the name. The other 0x7FFF objects are two-byte class
    // references, so the tail begins at 16 + 2 * 32767 = 65550.
    const std::size_t header = 6 + std::string("CEmptyItem").size();
    const std::size_t tail = header + 2 * (items.size() - 1);
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(tail),
                    bytes.begin() + static_cast<std::ptrdiff_t>(tail + 8)),
              MakeBytes({0x02, 0x00,                            // the first object again: 2
                         0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00})); // the last one: 0x8001
    // The last item's fields take ten bytes: four for the int, three for the marker, one for the
    // length and two for the letter. The six before them are its tag: the word 0x7FFF, then a
    // double word whose top bit marks a class, 0x80000000 + 0x8002.
    const Bytes laterTag(bytes.end() - 10 - 6, bytes.end() - 10);
    EXPECT_EQ(laterTag, MakeBytes({0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80})); // class 0x8002

    LoadBytes(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> read;
        for (std::size_t i = 0; i < items.size(); ++i) {
            read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CEmptyItem)));
        }
        // These are back references to objects that the vector already owns, so they are compared
        // and not wrapped in an owner. A null class accepts an object of whatever class is stored.
        EXPECT_EQ(ar.ReadObject(nullptr), read.front().get());
        EXPECT_EQ(ar.ReadObject(nullptr), read.back().get());
        std::unique_ptr<CObject> a(ar.ReadObject(RUNTIME_CLASS(CPlanItem)));
        std::unique_ptr<CObject> b(ar.ReadObject(RUNTIME_CLASS(CPlanItem)));
        EXPECT_EQ(static_cast<CPlanItem*>(b.get())->m_name, L"M");
    });
}

TEST(Archive, ReadingPastTheEndThrowsEndOfFile) {
    // Just the introduction of the class, without fields; the case below adds two of the four
    // bytes of m_value.
    const Bytes planItem =
        MakeBytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) + AsciiBytes("CPlanItem");
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(CArchive&)> read;
    };
    const Case cases[] = {
        {"byte",
         {},
         [](CArchive& ar) {
             BYTE b;
             ar >> b;
         }},
        {"int", MakeBytes({1, 2, 3}),
         [](CArchive& ar) {
             int i;
             ar >> i;
         }},
        {"double", MakeBytes({1, 2, 3, 4, 5, 6, 7}),
         [](CArchive& ar) {
             double d;
             ar >> d;
         }},
        {"count", MakeBytes({0xFF, 0xFF, 0x01}), [](CArchive& ar) { ar.ReadCount(); }},
        {"string length", MakeBytes({0xFF, 0xFE}),
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
        {"string text", MakeBytes({0xFF, 0xFE, 0xFF, 3, 'a', 0, 'b'}),
         [](CArchive& ar) {
             CString s;
             ar >> s;
         }},
        // A length of 2^31 - 2 code units over four bytes of data.
        {"huge string",
         MakeBytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a', 0, 'b', 0}),
         [](CArchive& ar) {
             // The length claims nearly 4 GB of text. The expected cause is still endOfFile, so
             // the claim must not end in a failed allocation or an overflowing size.
             CString s;
             ar >> s;
         }},
        {"class name", MakeBytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C', 'P'}),
         [](CArchive& ar) { ar.ReadObject(nullptr); }},
        {"object fields", planItem + MakeBytes({7, 0}),
         [](CArchive& ar) { ar.ReadObject(nullptr); }},
        {"list elements", MakeBytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}),
         [](CArchive& ar) {
             // The count is 0xFFFFFFFE, but a single empty string follows. The first element loads
             // and the second finds the end, so a count from the data is no promise that the
             // elements are there.
             CStringList list;
             list.Serialize(ar);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBytes(c.bytes, [&](CArchive& ar) {
            // An exception of another type is not caught here and fails the test, as does a read
            // that returns normally.
            try {
                c.read(ar);
                ADD_FAILURE() << "no exception";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            }
        });
    }
}

TEST(Archive, DamagedObjectDataThrowsTheMatchingCause) {
    // Builds what introduces a class: the new-class tag, the schema, the name's length and the
    // name. The high byte of the length is fixed at 0, so names must stay under 256 letters.
    auto withName = [](const char* name, int schema) {
        const std::string text(name);
        return MakeBytes({0xFF, 0xFF, schema, 0x00, static_cast<int>(text.size()), 0x00}) +
               AsciiBytes(text);
    };
    // A complete object with value 7 and an empty name. Once it is read, index 1 is a class and
    // index 2 an object; the last two cases refer to each as the other kind.
    const Bytes planItem = withName("CPlanItem", 1) + MakeBytes({7, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0});
    struct Case {
        const char* what;
        Bytes bytes;
        const CRuntimeClass* requested;
        int cause;
    };
    const Case cases[] = {
        {"unknown class", withName("CNoSuchClass", 1), nullptr, CArchiveException::badClass},
        {"class that is not archived", withName("CFile", 1), nullptr, CArchiveException::badClass},
        {"empty class name", withName("", 1), nullptr, CArchiveException::badClass},
        {"other schema", withName("CPlanItem", 2), nullptr, CArchiveException::badSchema},
        {"wrong class asked for", planItem, RUNTIME_CLASS(CMilestoneItem),
         CArchiveException::badClass},
        {"object never read", MakeBytes({0x05, 0x00}), nullptr, CArchiveException::badIndex},
        {"class never read", MakeBytes({0x03, 0x80}), nullptr, CArchiveException::badIndex},
        {"class reference to an object", planItem + MakeBytes({0x02, 0x80}), nullptr,
         CArchiveException::badIndex},
        {"object reference to a class", planItem + MakeBytes({0x01, 0x00}), nullptr,
         CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBytes(c.bytes, [&](CArchive& ar) {
            std::vector<std::unique_ptr<CObject>> read;
            try {
                // Reads until something throws, because some cases begin with a valid object and
                // the damage comes after it. Damage that went unnoticed would run into the end of
                // the data and show up as the wrong cause.
                for (;;) {
                    read.emplace_back(ar.ReadObject(c.requested));
                }
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, c.cause);
            }
        });
    }
}

TEST(Archive, AnObjectThatFailsToLoadIsDeleted) {
    CFailingItem item;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &item; });
    ASSERT_EQ(CFailingItem::s_live, 1);
    // The read creates a second item and then fails inside its Serialize. No pointer reaches the
    // caller, so the archive has to delete it.
    LoadBytes(bytes, [](CArchive& ar) { EXPECT_THROW(ar.ReadObject(nullptr), CArchiveException); });
    EXPECT_EQ(CFailingItem::s_live, 1);
}

// A list read in part holds what it read only through the archive's load array (a list
// does not own its elements); a tree node owns its children. Either way, everything the
// failed read made goes, once.
TEST(Archive, AFailedReadFreesEverythingItMade) {
    CEmptyItem plain;
    CFailingItem failing;
    CObList list;
    // The same object goes in twice, so the loaded list holds one pointer two times and freeing by
    // element would delete it twice. The failing item comes last, where its second read finds no
    // more data.
    list.AddTail(&plain);
    list.AddTail(&plain);
    list.AddTail(&failing);
    CTreeNode root;
    root.AddChild()->AddChild();
    root.AddChild();
    const Bytes tree = StoreBytes([&](CArchive& ar) { ar << &root; });
    const int liveBefore = CFailingItem::s_live;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The tree's last child takes six bytes: class tag, parent tag and a zero count. Cutting five
    // leaves half of its class tag, so the load fails when the root, the first child and the
    // grandchild already exist.
    const Case cases[] = {
        {"list", StoreBytes([&](CArchive& ar) { ar << &list; })},
        {"tree cut short", Bytes(tree.begin(), tree.end() - 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBytes(c.bytes,
                  [](CArchive& ar) { EXPECT_THROW(ar.ReadObject(nullptr), CArchiveException); });
    }
    // Leaks and double frees show under the address sanitizer; the count shows here too.
    EXPECT_EQ(CFailingItem::s_live, liveBefore);
}

TEST(Archive, NestingBeyondTheLimitIsRefusedWithoutExhaustingTheStack) {
    // A list inside a list, 100,000 times, once overflowed the stack.
    const Bytes header = StoreBytes([](CArchive& ar) {
        CObList outer;
        CObList inner;
        // The cast picks the overload that adds one element; passed as a CObList*, inner would
        // have its elements appended instead, and it has none.
        outer.AddTail(static_cast<CObject*>(&inner));
        ar << &outer;
    });
    // The stored form: the class, then at each level a count of one and the next list as a
    // reference to the class (tag 0x8001), and at the end an empty list.
    Bytes nested(header.begin(), header.end() - 6);
    const Bytes again = MakeBytes({1, 0, 0x01, 0x80});
    for (int level = 0; level < 100000; ++level) {
        nested.insert(nested.end(), again.begin(), again.end());
    }
    LoadBytes(nested, [](CArchive& ar) {
        try {
            ar.ReadObject(nullptr);
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            // The cause differs from endOfFile, which shows that the depth stopped the read and
            // not the end of the data.
            EXPECT_EQ(e.m_cause, CArchiveException::genericException);
        }
    });
    // Nesting a stored structure really has is read.
    CObList lists[8];
    for (int i = 0; i + 1 < 8; ++i) {
        lists[i].AddTail(static_cast<CObject*>(&lists[i + 1]));
    }
    LoadBytes(StoreBytes([&](CArchive& ar) { ar << &lists[0]; }), [](CArchive& ar) {
        std::unique_ptr<CObject> read(ar.ReadObject(nullptr));
        for (CObject* list = read.get(); list != nullptr;) {
            auto* asList = static_cast<CObList*>(list);
            CObject* next = asList->IsEmpty() ? nullptr : asList->GetHead();
            // A list does not delete its elements, so the inner lists are freed by hand, with the
            // next one fetched before its holder goes. The outermost belongs to read and is
            // skipped.
            if (list != read.get()) {
                delete list;
            }
            list = next;
        }
    });
}

TEST(Archive, WrongDirectionThrowsReadOnlyOrWriteOnly) {
    LoadBytes(MakeBytes({1, 2, 3, 4}), [](CArchive& ar) {
        try {
            ar << 1;
            ADD_FAILURE();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
        }
    });
    // The returned bytes do not matter here. The exception is caught inside the lambda, so
    // StoreBytes still closes the archive as usual.
    StoreBytes([](CArchive& ar) {
        int i = 0;
        try {
            ar >> i;
            ADD_FAILURE();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
    });
}

TEST(Archive, ClosingALoadingArchiveGivesTheReadAheadBackToTheFile) {
    Bytes bytes = MakeBytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0});
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    int value = 0;
    ar >> value;
    // The archive fills its buffer with more than the one int asked for. Close must move the file
    // back to just behind the bytes used, here 4, so that other code can read on from there.
    ar.Close();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(file.GetPosition(), 4u);
}

TEST(Archive, AClassReferenceAloneCreatesTheObjectItNames) {
    const Bytes bytes =
        StoreBytes([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CMilestoneItem)); });
    LoadBytes(bytes, [](CArchive& ar) {
        // Asking for the base class accepts the stored derived one, and what comes back is the
        // stored class, so CreateObject makes a CMilestoneItem.
        const CRuntimeClass* stored = ar.ReadClass(RUNTIME_CLASS(CPlanItem));
        ASSERT_EQ(stored, RUNTIME_CLASS(CMilestoneItem));
        std::unique_ptr<CObject> created(stored->CreateObject());
        EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CMilestoneItem)));
    });
}

TEST(Archive, WritingAClassThatIsNotArchivedIsRefused) {
    CFile notArchived;
    // The refusal on writing is a CNotSupportedException, not a CArchiveException: the fault lies
    // in the object passed in, not in the data.
    StoreBytes([&](CArchive& ar) { EXPECT_THROW(ar << &notArchived, CNotSupportedException); });
}

TEST(Archive, StoresThroughItsBufferIntoAFile) {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the six
    // X.
    char folder[] = "/tmp/pellmark-archive-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const CString path = CString(folder) + L"/state.bin";
    CPlanItem item(3, L"three");
    {
        // The file is declared before the archive so that it is destroyed after it and is still
        // open when the archive flushes.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // 3000 ints are 12000 bytes. The numbers count up, so a block lost, doubled or out of
        // order at a buffer's edge shows at the first wrong value.
        for (int i = 0; i < 3000; ++i) { // more than one buffer
            ar << i;
        }
        ar << &item;
    } // the archive flushes when it goes
    {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        int value = 0;
        for (int i = 0; i < 3000; ++i) {
            ar >> value;
            ASSERT_EQ(value, i);
        }
        std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CPlanItem)));
        EXPECT_EQ(static_cast<CPlanItem*>(read.get())->m_name, L"three");
    }
    // The file has to go first, as rmdir removes only an empty folder.
    CFile::Remove(path);
    rmdir(folder);
}
