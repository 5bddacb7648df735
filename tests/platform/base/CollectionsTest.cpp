/*
 * Pins down the behaviour of the array, list and map classes: element order, return values, range
 * errors and the exact bytes they write to an archive. The archive tests store into a byte vector,
 * compare it with a hand-written one, then load the same bytes into fresh collections, so writing
 * and reading are checked separately. Map iteration order is tested as well, because it decides
 * the order of the stored entries. A last test runs a long series of edits against std::map to
 * catch what the small examples miss.
 */
#include "ArchiveBytes.h"

#include "platform/base/Array.h"
#include "platform/base/List.h"
#include "platform/base/Map.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

// A minimal archivable object, there so that a list of object pointers has something to store.
// Serialize must read exactly what it writes, here one UINT of four bytes.
class CCommandItem : public CObject {
    DECLARE_SERIAL(CCommandItem)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_id;
        } else {
            ar >> m_id;
        }
    }
    UINT m_id = 0;
};
// The last argument is the schema number, which appears in the stored bytes of the object list.
IMPLEMENT_SERIAL(CCommandItem, CObject, 1)

TEST(Collections, ArraysGrowInsertAndRemove) {
    CArray<int, int> values;
    EXPECT_EQ(values.Add(1), 0);
    values.Add(4);
    values.InsertAt(1, 2, 2); // 1 2 2 4
    values.SetAtGrow(6, 7);   // 1 2 2 4 0 0 7
    values.RemoveAt(4, 2);    // 1 2 2 4 7
    ASSERT_EQ(values.GetSize(), 5);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[2], 2);
    EXPECT_EQ(values.GetAt(3), 4);
    EXPECT_EQ(values[4], 7);
    EXPECT_EQ(values.GetUpperBound(), 4);

    CArray<int, int> more;
    more.Add(9);
    // Append returns the index of the first element it added, which is the old size.
    EXPECT_EQ(values.Append(more), 5);
    EXPECT_EQ(values[5], 9);
    EXPECT_THROW(values.GetAt(6), std::out_of_range);
    // With six elements, removing two from index 5 would reach past the end, so the whole call is
    // refused.
    EXPECT_THROW(values.RemoveAt(5, 2), std::out_of_range);
    EXPECT_THROW(values[-1], std::out_of_range);
}

TEST(Collections, ArraysArchiveACountAndTheirElements) {
    CDWordArray dwords;
    dwords.Add(0x11223344);
    dwords.Add(5);
    CStringArray strings;
    strings.Add(L"ab");
    CByteArray bytes;
    bytes.Add(0xEE);
    CWordArray words;
    words.Add(0xABCD);
    const Bytes stored = StoreBytes([&](CArchive& ar) {
        dwords.Serialize(ar);
        strings.Serialize(ar);
        bytes.Serialize(ar);
        words.Serialize(ar);
    });
    // Each array starts with a two-byte count, and numbers are stored low byte first. A string has
    // the prefix FF FE FF, then its length in characters, then two bytes for each character.
    EXPECT_EQ(stored, MakeBytes({2, 0, 0x44, 0x33, 0x22, 0x11, 5,   0, 0,   0, //
                                 1, 0, 0xFF, 0xFE, 0xFF, 2,    'a', 0, 'b', 0, //
                                 1, 0, 0xEE,                                   //
                                 1, 0, 0xCD, 0xAB}));
    LoadBytes(stored, [](CArchive& ar) {
        CDWordArray dwordsRead;
        dwordsRead.Add(99); // replaced, not appended to
        CStringArray stringsRead;
        CByteArray bytesRead;
        CWordArray wordsRead;
        dwordsRead.Serialize(ar);
        stringsRead.Serialize(ar);
        bytesRead.Serialize(ar);
        wordsRead.Serialize(ar);
        ASSERT_EQ(dwordsRead.GetSize(), 2);
        EXPECT_EQ(dwordsRead[0], 0x11223344u);
        EXPECT_EQ(stringsRead[0], L"ab");
        EXPECT_EQ(bytesRead[0], 0xEE);
        EXPECT_EQ(wordsRead[0], 0xABCD);
    });
}

TEST(Collections, ListsWalkBothWaysAndInsertAroundPositions) {
    CList<UINT, UINT> ids;
    ids.AddTail(2);
    ids.AddHead(1);
    const POSITION last = ids.AddTail(4);
    // A position stays valid while neighbours are inserted, so the same one serves for the element
    // before it and the one after it.
    ids.InsertBefore(last, 3);
    ids.InsertAfter(last, 5);
    std::vector<UINT> forward;
    // GetNext returns the element at the position and moves the position on, leaving null after
    // the last element, which ends the loop.
    for (POSITION pos = ids.GetHeadPosition(); pos;) {
        forward.push_back(ids.GetNext(pos));
    }
    EXPECT_EQ(forward, (std::vector<UINT>{1, 2, 3, 4, 5}));
    std::vector<UINT> backward;
    for (POSITION pos = ids.GetTailPosition(); pos;) {
        backward.push_back(ids.GetPrev(pos));
    }
    EXPECT_EQ(backward, (std::vector<UINT>{5, 4, 3, 2, 1}));

    EXPECT_EQ(ids.GetAt(ids.Find(3)), 3u);
    // The second argument makes the search start after that position, so the only 3 is not found
    // again.
    EXPECT_EQ(ids.Find(3, ids.Find(3)), nullptr);
    EXPECT_EQ(ids.GetAt(ids.FindIndex(4)), 5u);
    EXPECT_EQ(ids.FindIndex(5), nullptr);
    ids.RemoveAt(ids.Find(3));
    EXPECT_EQ(ids.RemoveHead(), 1u);
    EXPECT_EQ(ids.RemoveTail(), 5u);
    EXPECT_EQ(ids.GetCount(), 2);
    EXPECT_EQ(ids.GetHead(), 2u);
    EXPECT_EQ(ids.GetTail(), 4u);
    ids.RemoveAll();
    EXPECT_TRUE(ids.IsEmpty());
    EXPECT_THROW(ids.GetHead(), std::out_of_range);
}

TEST(Collections, ListsArchiveACountAndTheirElementsFromTheHead) {
    CList<UINT, UINT> ids;
    ids.AddTail(0x8001);
    ids.AddTail(7);
    CStringList names;
    names.AddTail(L"Gantt");
    names.AddHead(L"");
    CCommandItem item;
    item.m_id = 33;
    CObList objects;
    objects.AddTail(&item);
    // The same object is added twice on purpose, to show that its data is stored once and then
    // referred to.
    objects.AddTail(&item);
    const Bytes stored = StoreBytes([&](CArchive& ar) {
        ids.Serialize(ar);
        names.Serialize(ar);
        objects.Serialize(ar);
    });
    // In the object list, FF FF announces a new class, followed by schema 1, the name's length 12
    // and the name. The object's 33 comes next. The class took index 1 and the object index 2, so
    // the second entry is just the reference 2.
    const Bytes expected =
        MakeBytes({2, 0, 0x01, 0x80, 0, 0, 7, 0, 0, 0}) + MakeBytes({2, 0, 0xFF, 0xFE, 0xFF, 0}) +
        MakeBytes({0xFF, 0xFE, 0xFF, 5, 'G', 0, 'a', 0, 'n', 0, 't', 0, 't', 0}) +
        MakeBytes({2, 0, 0xFF, 0xFF, 1, 0, 12, 0}) + AsciiBytes("CCommandItem") +
        MakeBytes({33, 0, 0, 0, 2, 0});
    EXPECT_EQ(stored, expected);

    LoadBytes(stored, [](CArchive& ar) {
        CList<UINT, UINT> idsRead;
        CStringList namesRead;
        CObList objectsRead;
        idsRead.Serialize(ar);
        namesRead.Serialize(ar);
        objectsRead.Serialize(ar);
        EXPECT_EQ(idsRead.GetHead(), 0x8001u);
        EXPECT_EQ(namesRead.GetTail(), L"Gantt");
        ASSERT_EQ(objectsRead.GetCount(), 2);
        // Loading creates one object that both list entries point to. The list does not delete it,
        // so a single owner frees it once.
        const std::unique_ptr<CObject> own(objectsRead.GetHead());
        EXPECT_EQ(objectsRead.GetHead(), objectsRead.GetTail());
        EXPECT_EQ(static_cast<CCommandItem*>(objectsRead.GetHead())->m_id, 33u);
    });
}

TEST(Collections, MapsFindReplaceAndRemoveKeys) {
    CMap<UINT, UINT, int, int> images;
    // The ids run 100, 103, up to 397, which makes (397 - 100) / 3 + 1 = 100 entries, enough to
    // put several in one bucket.
    for (UINT id = 100; id < 400; id += 3) {
        images.SetAt(id, static_cast<int>(id) * 2);
    }
    // Indexing an existing key replaces its value, so the count checked below is still 100.
    images[100] = -1;
    int image = 0;
    EXPECT_TRUE(images.Lookup(100, image));
    EXPECT_EQ(image, -1);
    EXPECT_TRUE(images.Lookup(397, image));
    EXPECT_EQ(image, 794);
    EXPECT_FALSE(images.Lookup(101, image));
    EXPECT_EQ(images.GetCount(), 100);
    EXPECT_TRUE(images.RemoveKey(103));
    EXPECT_FALSE(images.RemoveKey(103));
    EXPECT_FALSE(images.Lookup(103, image));
    EXPECT_EQ(images.GetCount(), 99);
    EXPECT_EQ(images[555], 0); // added with a zero value
    EXPECT_EQ(images.GetCount(), 100);

    CMapStringToPtr byName;
    int task = 0;
    byName.SetAt(L"Task", &task);
    void* found = nullptr;
    EXPECT_TRUE(byName.Lookup(L"Task", found));
    EXPECT_EQ(found, &task);
    EXPECT_FALSE(byName.Lookup(L"task", found));
}

TEST(Collections, MapsWalkBucketsInOrderAndEachBucketNewestFirst) {
    // Numbers hash to value >> 4 over 17 buckets: 0x10 and 0x120 share bucket 1, 0x20 is in 2.
    CMap<UINT, UINT, UINT, UINT> map;
    map.SetAt(0x20, 1);
    map.SetAt(0x10, 2);
    map.SetAt(0x120, 3);
    std::vector<UINT> keys;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        UINT key = 0;
        UINT value = 0;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    // 0x120 >> 4 is 18, and 18 % 17 is 1, the bucket of 0x10. It was added later, so it comes
    // first there.
    EXPECT_EQ(keys, (std::vector<UINT>{0x120, 0x10, 0x20}));
    EXPECT_EQ(map.GetHashTableSize(), 17u);

    const Bytes stored = StoreBytes([&](CArchive& ar) { map.Serialize(ar); });
    // Entries are stored in walking order, not in the order they were added, each as a four-byte
    // key and a four-byte value.
    EXPECT_EQ(stored, MakeBytes({3, 0, 0x20, 1, 0, 0,    3, 0, 0, 0, 0x10, 0, 0,
                                 0, 2, 0,    0, 0, 0x20, 0, 0, 0, 1, 0,    0, 0}));
    LoadBytes(stored, [](CArchive& ar) {
        CMap<UINT, UINT, UINT, UINT> read;
        read.Serialize(ar);
        UINT value = 0;
        EXPECT_EQ(read.GetCount(), 3);
        EXPECT_TRUE(read.Lookup(0x120, value));
        EXPECT_EQ(value, 3u);
    });
}

TEST(Collections, AgreeWithAModelOverManyEdits) {
    CMap<CString, LPCWSTR, int, int> map;
    std::map<std::wstring, int> model;
    unsigned seed = 12345;
    for (int step = 0; step < 2000; ++step) {
        // A fixed seed and unsigned wrap-around give the same edits on every run, so a failure can
        // be repeated.
        seed = seed * 1103515245 + 12345;
        // Just 97 different keys over 2000 steps means keys are replaced, removed and added again
        // many times.
        const std::wstring key = L"k" + std::to_wstring((seed >> 8) % 97);
        if ((seed >> 20) % 3 == 0) {
            // Removal must also agree when the key is absent: RemoveKey returns FALSE where erase
            // returns 0.
            EXPECT_EQ(map.RemoveKey(key.c_str()) != FALSE, model.erase(key) == 1);
        } else {
            map[key.c_str()] = step;
            model[key] = step;
        }
    }
    // The count is compared first because a key held twice in the map would merge into one entry
    // when collected below.
    ASSERT_EQ(map.GetCount(), static_cast<INT_PTR>(model.size()));
    std::map<std::wstring, int> walked;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        int value = 0;
        map.GetNextAssoc(pos, key, value);
        walked[key.Str()] = value;
    }
    EXPECT_EQ(walked, model);
}
