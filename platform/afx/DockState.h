#pragma once
// What a frame's control bars look like, kept in the program's profile or an archive: for
// each bar its id, whether it shows, floats and lies horizontally, and where it is.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

#include <vector>

class CArchive;
class CControlBar;

class CControlBarInfo {
public:
    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = FALSE;
    // The bar's top-left corner: in its frame's client area, on the screen when it floats.
    CPoint m_pointPos{-1, -1};
    // The bar this information was taken from (not kept).
    CControlBar* m_pBar = nullptr;

    // Section "<profile>-Bar<index>", opened for reading (never created); FALSE when it is
    // missing or names no bar.
    BOOL LoadState(LPCWSTR lpszProfileName, int nIndex);
    BOOL SaveState(LPCWSTR lpszProfileName, int nIndex) const;
};

class CDockState : public CObject {
    DECLARE_SERIAL(CDockState)

public:
    std::vector<CControlBarInfo> m_arrBarInfo;

    // The bars' count is in section "<profile>-Summary"; reading stops at the first bar
    // section that is missing, whatever the count says.
    void LoadState(LPCWSTR lpszProfileName);
    void SaveState(LPCWSTR lpszProfileName) const;
    void Clear() { m_arrBarInfo.clear(); }
    void Serialize(CArchive& ar) override;
};
