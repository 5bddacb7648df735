#pragma once
// The toolkit's one door to the registry: an object holding one open key with typed values
// under it. Objects, rectangles and collections are stored as binary values made by an
// archive over a memory file. No operation throws; failures answer FALSE and most of them
// leave the registry's result code in the last-error field. In read-only mode every write,
// create and delete is refused before the registry is asked.

#include "platform/base/Array.h"
#include "platform/base/List.h"
#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/Registry.h"
#include "platform/base/String.h"

#include <functional>

class CArchive;

class CRXKMRegistry : public CObject {
    DECLARE_DYNCREATE(CRXKMRegistry)

public:
    explicit CRXKMRegistry(BOOL bAdmin = FALSE, BOOL bReadOnly = FALSE);
    ~CRXKMRegistry() override;
    CRXKMRegistry(const CRXKMRegistry&) = delete;
    CRXKMRegistry& operator=(const CRXKMRegistry&) = delete;

    void Serialize(CArchive&) override {}

    virtual BOOL ReadValueNames(CStringArray& names);
    virtual BOOL KeyExists(LPCWSTR lpszPath);
    virtual BOOL ValueExists(LPCWSTR lpszValueName);
    virtual BOOL CreateKey(LPCWSTR lpszPath);
    virtual BOOL Open(LPCWSTR lpszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCWSTR lpszValueName);
    virtual BOOL DeleteKey(LPCWSTR lpszPath, BOOL bAdmin = FALSE);

    virtual BOOL Write(LPCWSTR lpszValueName, const CObject* pObject);
    virtual BOOL Write(LPCWSTR lpszValueName, CObject& obj);
    virtual BOOL Write(LPCWSTR lpszValueName, CObList& list);
    virtual BOOL Write(LPCWSTR lpszValueName, const BYTE* pData, UINT nBytes);
    virtual BOOL Write(LPCWSTR lpszValueName, const CPoint& point);
    virtual BOOL Write(LPCWSTR lpszValueName, const CRect& rect);
    virtual BOOL Write(LPCWSTR lpszValueName, CWordArray& wordArray);
    virtual BOOL Write(LPCWSTR lpszValueName, CByteArray& byteArray);
    virtual BOOL Write(LPCWSTR lpszValueName, CDWordArray& dwordArray);
    virtual BOOL Write(LPCWSTR lpszValueName, CStringArray& stringArray);
    virtual BOOL Write(LPCWSTR lpszValueName, CStringList& stringList);
    virtual BOOL Write(LPCWSTR lpszValueName, LPCWSTR lpszValue);
    virtual BOOL Write(LPCWSTR lpszValueName, DWORD dwValue);
    virtual BOOL Write(LPCWSTR lpszValueName, int nValue);

    // The stored object must be of pExpected or derived from it; another class is an archive
    // error and the pointer stays as it was.
    virtual BOOL Read(LPCWSTR lpszValueName, CObject*& pObject,
                      const CRuntimeClass* pExpected = RUNTIME_CLASS(CObject));
    virtual BOOL Read(LPCWSTR lpszValueName, CObject& obj);
    virtual BOOL Read(LPCWSTR lpszValueName, CObList& list);
    // *ppData is a new[] block the caller deletes; null on failure.
    virtual BOOL Read(LPCWSTR lpszValueName, BYTE*& pData, UINT& nBytes);
    virtual BOOL Read(LPCWSTR lpszValueName, CRect& rect);
    virtual BOOL Read(LPCWSTR lpszValueName, CPoint& point);
    virtual BOOL Read(LPCWSTR lpszValueName, CByteArray& byteArray);
    virtual BOOL Read(LPCWSTR lpszValueName, CWordArray& wordArray);
    virtual BOOL Read(LPCWSTR lpszValueName, CDWordArray& dwordArray);
    virtual BOOL Read(LPCWSTR lpszValueName, CStringArray& stringArray);
    virtual BOOL Read(LPCWSTR lpszValueName, CStringList& stringList);
    virtual BOOL Read(LPCWSTR lpszValueName, CString& strValue);
    virtual BOOL Read(LPCWSTR lpszValueName, DWORD& dwValue);
    virtual BOOL Read(LPCWSTR lpszValueName, int& nValue);
    virtual BOOL ReadKeyNames(CStringArray& names);

    LONG GetLastError() const { return m_lLastError; }
    DWORD GetLastValueType() const { return m_dwLastType; }
    DWORD GetLastValueSize() const { return m_dwLastSize; }
    const CString& GetCurrentPath() const { return m_strPath; }
    HKEY GetCurrentKey() const { return m_hKey; }

    // Set by the owning holder right after creation.
    void SetModes(BOOL bAdmin, BOOL bReadOnly);

private:
    void Record(LONG result, DWORD type, DWORD size);
    BOOL Refused() const { return m_bReadOnly; }
    REGSAM OpenAccess() const;
    // A key just opened or created becomes the current key; on failure the old one stays.
    BOOL TakeKey(LONG result, HKEY key);
    HKEY Root() const { return m_bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }
    // Archives into a memory block stored as REG_BINARY; FALSE on an archive or memory error.
    BOOL WriteArchived(LPCWSTR lpszValueName, const std::function<void(CArchive&)>& store);
    // Reads the binary value and loads it through an archive; FALSE on any error.
    BOOL ReadArchived(LPCWSTR lpszValueName, const std::function<void(CArchive&)>& load);

    LONG m_lLastError = 0;
    DWORD m_dwLastType = 0;
    DWORD m_dwLastSize = 0;
    HKEY m_hKey = nullptr;
    BOOL m_bAdmin = FALSE;
    CString m_strPath;
    BOOL m_bReadOnly = FALSE;
};
