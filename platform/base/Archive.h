#pragma once
// The class library's archive: a buffered, one-directional stream of values over a CFile,
// with the class library's byte format. All numbers are little-endian, written field by field.
//   - counts (WriteCount): a 16-bit count, or 0xFFFF and a 32-bit count (0xFFFFFFFF and a
//     64-bit count beyond that);
//   - strings: the length in UTF-16 code units as one byte below 0xFF, else 0xFF and a word
//     below 0xFFFE, else 0xFF, 0xFFFF and a double word; wide strings are tagged by 0xFF and
//     the word 0xFFFE in front of the length and carry UTF-16LE code units; untagged strings
//     carry "ANSI" bytes and are read as such;
//   - objects (WriteObject): word 0 for null; a new class as 0xFFFF, the schema word, the
//     name's length word and its characters, then the object's own Serialize; a class seen
//     before as 0x8000 | its index; an object seen before as its index. Classes and objects
//     share one index count starting at 1; from 0x7FFF on an index is written as the word
//     0x7FFF followed by a double word (with bit 31 set for a class).
// Loading never reads beyond the data: a value that is not all there throws CArchiveException
// endOfFile; damaged object data throws badIndex, badClass or badSchema.

#include "platform/base/ArchiveException.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    // Closes the archive (flushing what was stored) unless bNoFlushOnDelete was given or it
    // was closed or aborted; errors at this point are dropped.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_nCurrent == m_nEnd; }
    CFile* GetFile() const { return m_pFile; }
    // Loading: the bytes of the data not yet consumed, so that a count read from the data can
    // be checked against what could follow it.
    ULONGLONG GetBytesLeft() const;

    // Up to nMax bytes; fewer only at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: hands the buffered bytes to the file. Loading: gives the bytes read ahead back
    // to the file, whose position is then right after what the archive consumed.
    void Flush();
    void Close();
    // Detaches from the file without writing anything more.
    void Abort();

    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    void WriteObject(const CObject* pOb);
    // A new object of the stored class (created by name), or one read before; throws
    // badClass when it is not of pClassRefRequested, and genericException for objects nested
    // deeper than 256. When the read fails, every object it made is deleted.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    // The stored class reference; with pObTag, an object reference found instead answers null
    // and its tag.
    const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr,
                                   UINT* pSchema = nullptr, DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Every object's destructor calls this: an object destroyed while an archive reads it (by
    // its owner, say) leaves that archive's load array, so a failed read frees it only once.
    static void ForgetObject(const CObject* pOb) noexcept;
    // The schema of the object being loaded, once; (UINT)-1 afterwards.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CArchive& operator<<(BYTE by) { return Put(by); }
    CArchive& operator<<(char ch) { return Put(ch); }
    CArchive& operator<<(signed char ch) { return Put(ch); }
    CArchive& operator<<(short w) { return Put(w); }
    CArchive& operator<<(WORD w) { return Put(w); }
    CArchive& operator<<(int i) { return Put(i); }
    CArchive& operator<<(UINT u) { return Put(u); }
    CArchive& operator<<(LONGLONG l) { return Put(l); }
    CArchive& operator<<(ULONGLONG l) { return Put(l); }
    CArchive& operator<<(float f) { return Put(f); }
    CArchive& operator<<(double d) { return Put(d); }
    // Widths must be stated: a bool or a 32-bit wchar_t has no archive form of its own.
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(wchar_t) = delete;

    CArchive& operator>>(BYTE& by) { return Get(by); }
    CArchive& operator>>(char& ch) { return Get(ch); }
    CArchive& operator>>(signed char& ch) { return Get(ch); }
    CArchive& operator>>(short& w) { return Get(w); }
    CArchive& operator>>(WORD& w) { return Get(w); }
    CArchive& operator>>(int& i) { return Get(i); }
    CArchive& operator>>(UINT& u) { return Get(u); }
    CArchive& operator>>(LONGLONG& l) { return Get(l); }
    CArchive& operator>>(ULONGLONG& l) { return Get(l); }
    CArchive& operator>>(float& f) { return Get(f); }
    CArchive& operator>>(double& d) { return Get(d); }
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(wchar_t&) = delete;

    // Strings in the wide form.
    void WriteCString(const CString& str);
    CString ReadCString();

private:
    struct LoadedEntry {
        const CRuntimeClass* pClass = nullptr; // set for a class entry
        CObject* pObject = nullptr;            // set for an object entry
        UINT nSchema = 0;
    };

    void CheckStoring() const;
    void CheckLoading() const;
    void FillBuffer();
    // Exactly nCount bytes, or endOfFile.
    void ReadExactly(void* lpBuf, UINT nCount);
    template <class T>
    using Bits = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

    // Numbers byte by byte, least significant first, whatever the machine's order.
    template <class T> void WriteLE(T value) {
        const auto bits = std::bit_cast<Bits<T>>(value);
        BYTE bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes[i] = static_cast<BYTE>(bits >> (8 * i));
        }
        Write(bytes, sizeof(T));
    }
    template <class T> T ReadLE() {
        BYTE bytes[sizeof(T)];
        CheckLoading();
        if (m_nEnd - m_nCurrent >= sizeof(T)) {
            std::memcpy(bytes, m_buffer.data() + m_nCurrent, sizeof(T));
            m_nCurrent += sizeof(T);
        } else {
            ReadExactly(bytes, sizeof(T));
        }
        Bits<T> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= static_cast<Bits<T>>(static_cast<Bits<T>>(bytes[i]) << (8 * i));
        }
        return std::bit_cast<T>(bits);
    }
    template <class T> CArchive& Put(T value) {
        WriteLE(value);
        return *this;
    }
    template <class T> CArchive& Get(T& value) {
        value = ReadLE<T>();
        return *this;
    }
    DWORD NextMapIndex();
    // Deletes every object the failed outermost read made.
    void FreeReadingObjects();
    // Later references to the object of this load slot fail.
    void ForgetSlot(std::size_t slot);
    void WriteStringLength(ULONGLONG nLength, bool bWide);
    ULONGLONG ReadStringLength(bool& bWide);
    std::vector<BYTE> ReadBytes(ULONGLONG nCount);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    std::size_t m_nCurrent = 0; // storing: bytes buffered; loading: next byte to take
    std::size_t m_nEnd = 0;     // loading: bytes in the buffer

    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadedEntry> m_loadArray;
    unsigned m_nObjectDepth = 0; // objects being read, one inside the other
    // While an outermost ReadObject runs: the live objects it made, with their load slots.
    std::unordered_map<const CObject*, std::size_t> m_readingObjects;
    CArchive* m_pOuterReading = nullptr; // the archive reading on this thread before this one
    UINT m_nObjectSchema = static_cast<UINT>(-1);
};

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);
// Rectangles, points and sizes as their 32-bit fields in order.
CArchive& operator<<(CArchive& ar, const RECT& rect);
CArchive& operator>>(CArchive& ar, RECT& rect);
CArchive& operator<<(CArchive& ar, const POINT& point);
CArchive& operator>>(CArchive& ar, POINT& point);
CArchive& operator<<(CArchive& ar, const SIZE& size);
CArchive& operator>>(CArchive& ar, SIZE& size);
