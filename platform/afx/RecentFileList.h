#pragma once
// The most recently used files, newest first, kept in a profile section as entries named
// by a format ("File1", "File2", ...) and shown in a menu in place of the item with the
// list's first command id.

#include "platform/base/String.h"

#include <vector>

class CCmdUI;

// Display names longer than this are shortened with "..." in the middle.
constexpr int AFX_ABBREV_FILENAME_LEN = 30;

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCWSTR lpszSection, LPCWSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    CString& operator[](int nIndex) { return m_arrNames[static_cast<std::size_t>(nIndex)]; }
    // Puts the path first (as a full path), moving it up when it is in the list already.
    virtual void Add(LPCWSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The entry as shown: the file name alone when it is in lpszCurDir, else the path,
    // shortened to the display length; FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCWSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Puts the entries into the menu of the update ("&1 name", ...), or the original item,
    // disabled, when the list is empty.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    // The text of the menu item the list replaces.
    CString m_strOriginal;

private:
    std::vector<CString> m_arrNames;
};
