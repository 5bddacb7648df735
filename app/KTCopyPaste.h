#pragma once
// Tasks, resources and projects on the clipboard, in the program's own data: the workspace
// file's container of numbered items written into memory, where only the kernel item carries
// the selection, put on the clipboard as one shareable block under "Task Format",
// "Resource Format" or "Project Format". Pasting reads such a block back inside one kernel
// update, which becomes one undo step, or is cancelled when the data cannot be pasted.
//
// The clipboard is open only during one operation. It needs an owner window to take data: the
// document's active view's (none without windows, and then copying leaves the clipboard alone).

#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTInterfacesFwd.h"
#include "platform/base/WinTypes.h"

#include <vector>

class Archive;
class CKTDocumentCore;

class CKTCopyPaste {
public:
    explicit CKTCopyPaste(CKTDocumentCore* document) : m_document(document) {}
    virtual ~CKTCopyPaste() = default;

    // The registered clipboard format of kind 1 (tasks), 2 (resources) or 3 (projects); 0 for
    // any other kind.
    static UINT GetClipboardFormat(LONG kind);

    // The three flags go to the kernel as they are given. Each answers whether the data
    // reached the clipboard, so a cut deletes nothing that was not copied.
    bool CopyTasks(const std::vector<IKTTreeItem*>& items, LONG a, LONG b, LONG c);
    bool CopyResources(const std::vector<IKTResource*>& resources);
    bool CopyProjects(const std::vector<IKTProject*>& projects, LONG a, LONG b, LONG c);
    // Replaces the clipboard's contents by the archive's memory block under the format; nothing
    // happens (and false is answered) when the clipboard cannot be opened or the document has
    // no window to own it.
    bool PutOnClipboard(Archive& archive, UINT format);
    bool CanPaste(LONG kind) const;
    // Reads the data of the target's kind into the workspace in one update. False when nothing
    // could be read: no data, the clipboard busy, or data the workspace refused (the update is
    // then cancelled and the workspace is as it was). Data of another magic pastes nothing and
    // succeeds.
    bool Paste(const PasteTarget& target);

private:
    CKTDocumentCore* m_document;
};
