/*
 * Declares a mix-in that splits drag and drop into one virtual hook per kind of data and stage,
 * and the listener told when a drag starts. OnDragEnter, OnDragOver, OnDragLeave and OnDrop are
 * the entry points that call the hooks. A window reacts by overriding hooks or by naming another
 * pane as its handler. Handler and listener are plain pointers that are not owned, so each must
 * outlive its use here or be set back to null.
 */
#pragma once
// Drag and drop mixed into a window: typed hooks for the framework's private formats, files,
// strings, bitmaps and text, forwarded to a handler when one is set (each kind guarded
// against re-entry), and the window's drop target. The window classes that mix it in define
// the operations marked as theirs below.

#include "framework/DragInfo.h"

#include "platform/base/WinTypes.h"

class COleDataObject;
class CWnd;

using CLIPFORMAT = WORD;
using DROPEFFECT = DWORD;

class IVNDragStartListener {
public:
    virtual ~IVNDragStartListener() = default;
    virtual void OnDragStart(const POINT& point) = 0;
};

class CVNDragDropPane {
public:
    virtual ~CVNDragDropPane();
    virtual void BeginDrag(const POINT& point);
    virtual void RegisterDropTarget(CWnd* window);
    virtual void RevokeDropTarget();
    // Fixed answers that an override may replace; ReservedFiles below goes to the handler instead.
    virtual bool ReservedFalse() { return false; }
    virtual bool ReservedTrue() { return true; }
    virtual int ReservedThree(int, int, int) { return 0; }
    virtual void ReservedTwo(int, int) {}
    // True makes OnDragEnter store the accepted effect, false the move effect.
    virtual bool OnDragEnterPrivate(const POINT& point, const DragInfo* info,
                                    const DragPayload* payload, int reserved);
    virtual void OnDragOverPrivate(const DragInfo* info, const POINT& point);
    virtual void OnDragLeaveHook();
    virtual void OnDropPrivate(const POINT& point, const DragInfo* info, const DragPayload* payload,
                               int reserved);
    virtual bool OnDragEnterFiles(const POINT& point, const DroppedFileList& files);
    virtual bool ReservedFiles(int argument);
    virtual void OnDragOverFiles(const DroppedFileList& files, const POINT& point);
    virtual bool OnDropFiles(const POINT& point, const DroppedFileList& files);
    // OnDropText calls this with decoded text that is not empty.
    virtual bool OnDropString(const POINT& point, const CString& text);
    virtual bool OnDropBitmap(COleDataObject* data, CLIPFORMAT format, const POINT& point);
    virtual bool OnDropText(COleDataObject* data, CLIPFORMAT format, const POINT& point);
    virtual DROPEFFECT OnDragEnterBitmap(COleDataObject* data, CLIPFORMAT format,
                                         const POINT& point);
    virtual DROPEFFECT OnDragEnterText(COleDataObject* data, CLIPFORMAT format, const POINT& point);
    virtual DROPEFFECT OnDragOverBitmap(COleDataObject* data, CLIPFORMAT format,
                                        const POINT& point);
    virtual DROPEFFECT OnDragOverText(COleDataObject* data, CLIPFORMAT format, const POINT& point);
    // The handler may forward to a handler of its own. A pane named as its own handler is stopped
    // by the guard on the second call.
    virtual void SetDragDropHandler(CVNDragDropPane* handler) { m_handler = handler; }
    virtual void SetDragListener(IVNDragStartListener* listener) { m_listener = listener; }
    virtual bool ReservedOne(int) { return false; }
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, const POINT& point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, const POINT& point);
    // Always true.
    virtual bool OnDrop(COleDataObject* data, DROPEFFECT effect, const POINT& point);
    virtual DROPEFFECT OnDragScroll(DWORD, const POINT&) { return 0; }

protected:
    // Set by OnDragEnter for a private drag and repeated by OnDragOver until Ctrl or the drag's
    // flags ask for a copy.
    DROPEFFECT m_dropEffect = 0;
    CVNDragDropPane* m_handler = nullptr;
    IVNDragStartListener* m_listener = nullptr;
    // One flag for the private, leave, string, bitmap and text hooks together: while one is being
    // forwarded, the others are held back too.
    bool m_privateGuard = false;
    bool m_filesGuard = false;
    bool m_listenerGuard = false;
};
