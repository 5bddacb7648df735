/*
 * Moves values, strings and object graphs between memory and a file through one buffer, in a
 * single direction fixed at construction. Writers fill the buffer and Flush passes it to the file;
 * readers drain it and refill it when it runs dry. Classes and objects are numbered in the order
 * they first appear, and both directions must number alike, since a repeat is stored only as its
 * number. While objects are being read, a per-thread pointer to the reading archive lets a dying
 * object remove itself from the archive's records, so cleanup after a failed read deletes nothing
 * twice. Close or Abort ends the use of the file.
 */
#include "platform/base/Archive.h"

#include "platform/base/File.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

// Zero is free to mean null because indices start at 1.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
// As a word this announces that a 32-bit index follows, so the short form ends at 0x7FFE.
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
// Keeps indices clear of bit 31, which marks a class in the 32-bit form.
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// A class name longer than this is damage, not a class of this program.
constexpr WORD kMaxClassName = 64;
// Objects read inside objects: far more than any stored structure nests, few enough that
// the nested reads cannot exhaust the stack.
constexpr unsigned kMaxObjectDepth = 256;

// The archive whose ReadObject is running on this thread, if any.
thread_local CArchive* t_reading = nullptr;
// Strings are read in pieces of this size, so that a damaged length allocates nothing the
// data does not hold.
constexpr std::size_t kReadPiece = 64 * 1024;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<std::size_t>(std::max(nBufSize, 128))) {
    if (IsLoading()) {
        // With this entry in place, a stored index is directly a position in the array, and the
        // null tag 0 finds a null object without a special case.
        m_loadArray.emplace_back(); // index 0 stands for null
    }
}

CArchive::~CArchive() {
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (...) {
            // An exception must not leave a destructor. When Flush throws inside Close, the file
            // is still attached, so it is let go here.
            Abort();
        }
    }
}

void CArchive::CheckStoring() const {
    if (!m_pFile) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    if (IsLoading()) {
        AfxThrowArchiveException(CArchiveException::readOnly);
    }
}

void CArchive::CheckLoading() const {
    if (!m_pFile) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    if (IsStoring()) {
        AfxThrowArchiveException(CArchiveException::writeOnly);
    }
}

// Overwrites the whole buffer, so it may run only once everything in it has been consumed. An
// m_nEnd of 0 afterwards means the file had nothing more.
void CArchive::FillBuffer() {
    m_nCurrent = 0;
    m_nEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

// The file's position is already past what was read ahead, so the unconsumed part of the buffer is
// added back. With a 10000-byte file, 4096 bytes buffered and 100 consumed, that is 3996 + 5904 =
// 9900.
ULONGLONG CArchive::GetBytesLeft() const {
    const ULONGLONG length = m_pFile->GetLength();
    const ULONGLONG position = m_pFile->GetPosition();
    return (m_nEnd - m_nCurrent) + (length > position ? length - position : 0);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckLoading();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nCurrent == m_nEnd) {
            FillBuffer();
            if (m_nEnd == 0) {
                break;
            }
        }
        const std::size_t count = std::min<std::size_t>(nMax - done, m_nEnd - m_nCurrent);
        std::memcpy(out + done, m_buffer.data() + m_nCurrent, count);
        m_nCurrent += count;
        done += static_cast<UINT>(count);
    }
    return done;
}

void CArchive::ReadExactly(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckStoring();
    const auto* in = static_cast<const BYTE*>(lpBuf);
    // A block that could not fit in the buffer goes straight to the file, after the bytes buffered
    // earlier so that the order holds. Smaller blocks fit once the buffer has been flushed.
    if (nMax >= m_buffer.size()) {
        Flush();
        m_pFile->Write(in, nMax);
        return;
    }
    if (m_nCurrent + nMax > m_buffer.size()) {
        Flush();
    }
    std::memcpy(m_buffer.data() + m_nCurrent, in, nMax);
    m_nCurrent += nMax;
}

void CArchive::Flush() {
    if (!m_pFile) {
        return;
    }
    if (IsStoring()) {
        if (m_nCurrent > 0) {
            const auto count = static_cast<UINT>(m_nCurrent);
            // Emptied before the write: if the write throws, the Flush made by the destructor does
            // not send the same bytes again.
            m_nCurrent = 0;
            m_pFile->Write(m_buffer.data(), count);
        }
    } else if (m_nCurrent != m_nEnd) {
        // Steps the file back over what was read ahead: 4096 bytes read and 100 consumed gives a
        // seek of -3996. The buffer is marked empty, so the next read starts from the file again.
        const auto unread = static_cast<LONGLONG>(m_nEnd - m_nCurrent);
        m_nCurrent = m_nEnd = 0;
        m_pFile->Seek(-unread, CFile::current);
    }
}

void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort() {
    m_pFile = nullptr;
    m_nCurrent = m_nEnd = 0;
}

// Each all-ones value is the escape to the next width, so a count equal to it needs the wider form
// too: 0xFFFF is written as the word 0xFFFF and the double word 0x0000FFFF.
void CArchive::WriteCount(DWORD_PTR dwCount) {
    if (dwCount < 0xFFFF) {
        WriteLE(static_cast<WORD>(dwCount));
        return;
    }
    WriteLE(static_cast<WORD>(0xFFFF));
    if (dwCount < 0xFFFFFFFF) {
        WriteLE(static_cast<DWORD>(dwCount));
        return;
    }
    WriteLE(static_cast<DWORD>(0xFFFFFFFF));
    WriteLE(static_cast<ULONGLONG>(dwCount));
}

DWORD_PTR CArchive::ReadCount() {
    const auto count16 = ReadLE<WORD>();
    if (count16 != 0xFFFF) {
        return count16;
    }
    const auto count32 = ReadLE<DWORD>();
    if (count32 != 0xFFFFFFFF) {
        return count32;
    }
    return ReadLE<ULONGLONG>();
}

// Storing uses the number returned. Loading ignores it, because the new entry's position in the
// load array is the same number, and calls this for the limit alone.
DWORD CArchive::NextMapIndex() {
    if (m_nMapCount > kMaxMapCount) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckStoring();
    if (!pClassRef || pClassRef->m_wSchema == NON_SERIAL_SCHEMA) {
        AfxThrowNotSupportedException();
    }
    const auto known = m_storeMap.find(pClassRef);
    if (known != m_storeMap.end()) {
        const DWORD index = known->second;
        // Index 3 becomes the word 0x8003; index 0x7FFF becomes the word 0x7FFF and the double
        // word 0x80007FFF.
        if (index < kBigObjectTag) {
            WriteLE(static_cast<WORD>(kClassTag | index));
        } else {
            WriteLE(kBigObjectTag);
            WriteLE(kBigClassTag | index);
        }
        return;
    }
    const std::size_t nameLength = std::strlen(pClassRef->m_lpszClassName);
    WriteLE(kNewClassTag);
    // The versionable flag is stripped, so the data holds the bare schema number that ReadClass
    // compares or hands on.
    WriteLE(static_cast<WORD>(pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA));
    WriteLE(static_cast<WORD>(nameLength));
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(nameLength));
    m_storeMap.emplace(pClassRef, NextMapIndex());
}

// The class takes its index before the object does. In a fresh archive the first object gets 2
// after its class gets 1; a second of that class is written with tag 0x8001 and gets 3; the first
// one again is just the word 2. Objects are recognised by address, so one already written must
// stay alive while the archive is storing, or another at its address would pass for it.
void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    if (!pOb) {
        WriteLE(kNullTag);
        return;
    }
    const auto known = m_storeMap.find(pOb);
    if (known != m_storeMap.end()) {
        const DWORD index = known->second;
        if (index < kBigObjectTag) {
            WriteLE(static_cast<WORD>(index));
        } else {
            WriteLE(kBigObjectTag);
            WriteLE(index);
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Known before its fields are written, so that the object may refer to itself.
    m_storeMap.emplace(pOb, NextMapIndex());
    const_cast<CObject*>(pOb)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema,
                                         DWORD* pObTag) {
    CheckLoading();
    const auto tag = ReadLE<WORD>();
    DWORD obTag = 0;
    if (tag == kBigObjectTag) {
        obTag = ReadLE<DWORD>();
    } else {
        // Widens the short tag to the 32-bit form by moving bit 15 to bit 31: 0x8003 becomes
        // 0x80000003 and 0x0005 stays 5. The new-class tag 0xFFFF becomes 0x80007FFF, which passes
        // the class test below and is then told apart by the original word.
        obTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }
    if (!(obTag & kBigClassTag)) {
        // An object reference where a class was expected.
        if (!pObTag) {
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        *pObTag = obTag;
        return nullptr;
    }

    const CRuntimeClass* pClass = nullptr;
    UINT schema = 0;
    if (tag == kNewClassTag) {
        schema = ReadLE<WORD>();
        const auto nameLength = ReadLE<WORD>();
        if (nameLength == 0 || nameLength >= kMaxClassName) {
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        char name[kMaxClassName] = {};
        ReadExactly(name, nameLength);
        pClass = CRuntimeClass::FromName(name);
        // The name comes from the data, so it must belong to a known class that can be created and
        // that takes part in serialization.
        if (!pClass || !pClass->m_pfnCreateObject || pClass->m_wSchema == NON_SERIAL_SCHEMA) {
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        // A versionable class accepts whatever schema was stored and can ask for it through
        // GetObjectSchema; the others need an exact match.
        if (!(pClass->m_wSchema & VERSIONABLE_SCHEMA) && pClass->m_wSchema != schema) {
            AfxThrowArchiveException(CArchiveException::badSchema);
        }
        // Numbered even if the type check below then rejects the class, at the same point in the
        // sequence where WriteClass numbered it.
        NextMapIndex();
        m_loadArray.push_back(LoadedEntry{pClass, nullptr, schema});
    } else {
        const DWORD index = obTag & ~kBigClassTag;
        // Slot 0 is null, and a slot without a class belongs to an object; neither can be named as
        // a class.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].pClass) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        pClass = m_loadArray[index].pClass;
        schema = m_loadArray[index].nSchema;
    }
    if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested)) {
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    if (pSchema) {
        *pSchema = schema;
    }
    return pClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT schema = 0;
    DWORD obTag = 0;
    const CRuntimeClass* pClass = ReadClass(pClassRefRequested, &schema, &obTag);
    // No class means the tag refers to an object read before, or is 0 for null, which slot 0
    // answers.
    if (!pClass) {
        if (obTag >= m_loadArray.size()) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        const LoadedEntry& entry = m_loadArray[obTag];
        if (entry.pClass) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        if (entry.pObject && pClassRefRequested && !entry.pObject->IsKindOf(pClassRefRequested)) {
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        return entry.pObject;
    }

    if (m_nObjectDepth >= kMaxObjectDepth) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    CObject* pOb = pClass->CreateObject();
    if (!pOb) {
        AfxThrowMemoryException();
    }
    // The position the object's entry will take, noted before the entry exists so that
    // ForgetObject can find it.
    const std::size_t slot = m_loadArray.size();
    // Only the outermost read registers the archive. The previous one is kept, so a read from a
    // second archive inside an object's Serialize hands the thread back when it ends.
    if (m_nObjectDepth == 0) {
        m_pOuterReading = t_reading;
        t_reading = this;
    }
    ++m_nObjectDepth;
    m_readingObjects.emplace(pOb, slot);
    try {
        NextMapIndex();
        // Entered before Serialize runs, so references back to this object from its own fields or
        // from nested objects resolve to it.
        m_loadArray.push_back(LoadedEntry{nullptr, pOb, 0});
        // A nested ReadObject replaces this and leaves -1 behind, so a Serialize that needs its
        // schema must fetch it before reading other objects.
        m_nObjectSchema = schema;
        pOb->Serialize(*this);
    } catch (...) {
        // Nobody else has the half-read object: it goes (with whatever it owns), and later
        // references to it fail.
        if (m_readingObjects.count(pOb) != 0) {
            delete pOb;
        }
        if (--m_nObjectDepth == 0) {
            // Must come before t_reading is restored: the destructors it runs find this archive
            // through that pointer.
            FreeReadingObjects();
            t_reading = m_pOuterReading;
        }
        throw;
    }
    if (--m_nObjectDepth == 0) {
        // The whole graph has been read, so the archive stops tracking its objects for deletion,
        // and freeing them is up to the caller.
        m_readingObjects.clear();
        t_reading = m_pOuterReading;
    }
    m_nObjectSchema = static_cast<UINT>(-1);
    return pOb;
}

void CArchive::FreeReadingObjects() {
    // The objects the failed read made are held only by the load array and by each other: a
    // list does not own its elements, though other objects may own theirs. Each is deleted
    // once; one that goes with its owner leaves the map first (ForgetObject).
    while (!m_readingObjects.empty()) {
        // Begins anew each time, since deleting one object may remove others from the map and
        // leave a kept iterator dangling. The entry is erased before the delete, so the object's
        // own ForgetObject call finds nothing.
        const auto first = m_readingObjects.begin();
        CObject* pOb = const_cast<CObject*>(first->first);
        ForgetSlot(first->second);
        m_readingObjects.erase(first);
        delete pOb;
    }
}

// Runs for objects that no archive is reading as well, and then does nothing. Only the archive now
// registered on this thread is searched.
void CArchive::ForgetObject(const CObject* pOb) noexcept {
    CArchive* reading = t_reading;
    if (reading == nullptr) {
        return;
    }
    const auto found = reading->m_readingObjects.find(pOb);
    if (found != reading->m_readingObjects.end()) {
        reading->ForgetSlot(found->second);
        reading->m_readingObjects.erase(found);
    }
}

void CArchive::ForgetSlot(std::size_t slot) {
    // An object is noted before its entry is made, so the entry may not exist yet.
    if (slot < m_loadArray.size()) {
        m_loadArray[slot].pObject = nullptr;
    }
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring()) {
        WriteClass(pClassRef);
    } else {
        ReadClass(pClassRef);
    }
}

UINT CArchive::GetObjectSchema() {
    const UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}

// A wide string of 5 units starts with the bytes FF FE FF 05, one of 300 with FF FE FF FF 2C 01.
// The word form stops below 0xFFFE because that word is the wide marker; a length of 0xFFFE
// therefore takes the double word.
void CArchive::WriteStringLength(ULONGLONG nLength, bool bWide) {
    if (bWide) {
        WriteLE(static_cast<BYTE>(0xFF));
        WriteLE(static_cast<WORD>(0xFFFE));
    }
    if (nLength < 0xFF) {
        WriteLE(static_cast<BYTE>(nLength));
        return;
    }
    WriteLE(static_cast<BYTE>(0xFF));
    if (nLength < 0xFFFE) {
        WriteLE(static_cast<WORD>(nLength));
        return;
    }
    WriteLE(static_cast<WORD>(0xFFFF));
    if (nLength < 0xFFFFFFFF) {
        WriteLE(static_cast<DWORD>(nLength));
        return;
    }
    WriteLE(static_cast<DWORD>(0xFFFFFFFF));
    WriteLE(nLength);
}

ULONGLONG CArchive::ReadStringLength(bool& bWide) {
    bWide = false;
    auto length8 = ReadLE<BYTE>();
    if (length8 < 0xFF) {
        return length8;
    }
    auto length16 = ReadLE<WORD>();
    if (length16 == 0xFFFE) {
        bWide = true;
        // The marker only says the string is wide; its length starts over from the one-byte form.
        length8 = ReadLE<BYTE>();
        if (length8 < 0xFF) {
            return length8;
        }
        length16 = ReadLE<WORD>();
    }
    if (length16 < 0xFFFF) {
        return length16;
    }
    const auto length32 = ReadLE<DWORD>();
    if (length32 < 0xFFFFFFFF) {
        return length32;
    }
    return ReadLE<ULONGLONG>();
}

std::vector<BYTE> CArchive::ReadBytes(ULONGLONG nCount) {
    std::vector<BYTE> bytes;
    while (nCount > 0) {
        // 150000 bytes arrive as 65536, 65536 and 18928; a length larger than the data fails at
        // the first piece that is not all there.
        const auto piece = static_cast<UINT>(std::min<ULONGLONG>(nCount, kReadPiece));
        const std::size_t at = bytes.size();
        bytes.resize(at + piece);
        ReadExactly(bytes.data() + at, piece);
        nCount -= piece;
    }
    return bytes;
}

void CArchive::WriteCString(const CString& str) {
    const std::vector<BYTE> units = platform::WideToUtf16LE(str.Str());
    // Counts UTF-16 code units, not characters: a character outside the 16-bit range counts as
    // two. An empty string is the marker and a zero length, with no data after it.
    WriteStringLength(units.size() / 2, true);
    if (!units.empty()) {
        Write(units.data(), static_cast<UINT>(units.size()));
    }
}

CString CArchive::ReadCString() {
    bool wide = false;
    const ULONGLONG length = ReadStringLength(wide);
    if (!wide) {
        const std::vector<BYTE> bytes = ReadBytes(length);
        return CString(platform::Utf8ToWide(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    // Keeps the doubling below within 64 bits; a wrapped product would read too few bytes and
    // leave the stream out of step.
    if (length > (~0ULL >> 2)) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    const std::vector<BYTE> bytes = ReadBytes(length * 2);
    return CString(platform::Utf16LEToWide(bytes.data(), bytes.size()));
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}

// Asks for no particular class, so whatever object type the data holds is accepted. Callers
// needing a certain class can pass it to ReadObject instead.
CArchive& operator>>(CArchive& ar, CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CString& str) {
    ar.WriteCString(str);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& str) {
    str = ar.ReadCString();
    return ar;
}

// The fields carry no tag or size of their own, so the reader must take them in this same order:
// left, top, right, bottom.
CArchive& operator<<(CArchive& ar, const RECT& rect) {
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}

CArchive& operator>>(CArchive& ar, RECT& rect) {
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

CArchive& operator<<(CArchive& ar, const POINT& point) {
    return ar << point.x << point.y;
}

CArchive& operator>>(CArchive& ar, POINT& point) {
    return ar >> point.x >> point.y;
}

CArchive& operator<<(CArchive& ar, const SIZE& size) {
    return ar << size.cx << size.cy;
}

CArchive& operator>>(CArchive& ar, SIZE& size) {
    return ar >> size.cx >> size.cy;
}
