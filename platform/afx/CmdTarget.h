#pragma once
// The base of everything that receives commands: its message map, and OnCmdMsg, which finds
// the handler of a command, an update request or a notification in that map. Windows,
// documents, templates and the application derive from it and pass commands on to each
// other (see CFrameWnd::OnCmdMsg for the order).

#include "platform/afx/MessageMap.h"
#include "platform/base/Object.h"
#include "platform/ole/Unknown.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI), a control's notification
    // code, or MAKELONG(notification code, WM_NOTIFY) (pExtra is an AFX_NOTIFY). With
    // pHandlerInfo only asks whether there is a handler and names its target. An update
    // handler that calls CCmdUI::ContinueRouting lets the request go on.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // References held through the object's OLE interfaces. An object starts with one, its
    // creator's; when the count reaches 0 OnFinalRelease deletes it, so an object handed to
    // OLE must have been made with new and be let go with InternalRelease, not delete.
    DWORD InternalAddRef() { return ++m_dwRef; }
    DWORD InternalRelease();
    virtual void OnFinalRelease();
    // The object's interface of that id, without adding a reference; null when it has none.
    virtual LPUNKNOWN GetInterface(REFIID iid);
    // QueryInterface for every interface the object hands out: the interface and a reference.
    HRESULT InternalQueryInterface(REFIID iid, void** ppvObject);

    long m_dwRef = 1;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first of `entries` for the message, code and id (within the entry's id range).
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT nMsg,
                                                    UINT nCode, UINT nID);
};
