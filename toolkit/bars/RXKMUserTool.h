#pragma once
// One external program the user registered: its menu text, the program, its arguments and
// start folder, its command id in the tools range, and the program's small icon (or the
// shared default image of tools). Archived as the four texts and the id.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

class CArchive;
class CDC;

class CRXKMUserTool : public CObject {
    DECLARE_SERIAL(CRXKMUserTool)

public:
    CRXKMUserTool();
    ~CRXKMUserTool() override;
    CRXKMUserTool(const CRXKMUserTool&) = delete;
    CRXKMUserTool& operator=(const CRXKMUserTool&) = delete;

    // Name, command, arguments, initial directory, then the id; loading sets the command
    // through SetCommand, so the icon follows it.
    void Serialize(CArchive& ar) override;

    // Runs the program (or opens the document) with the arguments in the initial directory;
    // FALSE for an empty command or when it could not be started.
    virtual BOOL Invoke();
    // The program's small icon, or the default one when the program is not found.
    virtual HICON LoadToolIcon();
    // Icon resource 16931 at the small-icon size, loaded once for every tool.
    virtual HICON GetDefaultToolIcon();
    virtual void DestroyToolIcon();

    // Stores a different command and reloads the icon for it.
    void SetCommand(LPCWSTR lpszCmd);
    const CString& GetCommand() const { return m_strCommand; }
    HICON GetIcon() const { return m_hIcon; }
    UINT GetCommandId() const { return m_uiCmdId; }
    void SetCommandId(UINT uiCmdId) { m_uiCmdId = uiCmdId; }

    // The icon at its own size, centred in the rectangle by the small-icon size.
    void DrawToolIcon(CDC* pDC, const CRect& rectImage);
    // The icon on a face-coloured bitmap of the small-icon size, on the clipboard.
    BOOL CopyIconToClipboard();

    CString m_strLabel;
    CString m_strArguments;
    CString m_strInitialDirectory;

protected:
    UINT m_uiCmdId = 0;
    CString m_strCommand;
    HICON m_hIcon = nullptr;
};
