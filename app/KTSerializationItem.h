#pragma once
// One numbered item of the native workspace file: a per-document object that writes and reads
// its own payload. It registers with the serialization manager when it is made and leaves it
// when it goes, unless the manager went first. Only the kernel item carries clipboard data;
// every other item keeps the empty copy and paste operations.

#include "kernel/KTInterfacesFwd.h"
#include "platform/base/WinTypes.h"

#include <vector>

class IKTSerializationManager;
class IKTSerializationStream;
struct PasteTarget;

class IKTSerializationItem {
public:
    explicit IKTSerializationItem(IKTSerializationManager* manager);
    IKTSerializationItem(const IKTSerializationItem&) = delete;
    IKTSerializationItem& operator=(const IKTSerializationItem&) = delete;
    virtual ~IKTSerializationItem();

    // Writes or reads the payload, as the stream's IsStoring says. A reader consumes exactly
    // what its writer wrote, stops once the stream has failed, and calls SetFailed on data it
    // cannot accept.
    virtual void Serialize(IKTSerializationStream& stream) = 0;
    virtual void BeginSerialize(IKTSerializationStream& /*stream*/) {}
    // After a whole file was written or read successfully. Items that keep kernel object ids
    // translate them here: the kernel item, which drops the load's id table, ends last.
    virtual void EndSerialize(IKTSerializationStream& /*stream*/) {}
    virtual void CopyProjects(IKTSerializationStream& /*stream*/,
                              const std::vector<IKTProject*>& /*projects*/, LONG /*a*/, LONG /*b*/,
                              LONG /*c*/) {}
    virtual void CopyResources(IKTSerializationStream& /*stream*/,
                               const std::vector<IKTResource*>& /*resources*/) {}
    virtual void CopyTasks(IKTSerializationStream& /*stream*/,
                           const std::vector<IKTTreeItem*>& /*items*/, LONG /*a*/, LONG /*b*/,
                           LONG /*c*/) {}
    // False when the data cannot be pasted.
    virtual bool Paste(IKTSerializationStream& /*stream*/, const PasteTarget& /*target*/) {
        return true;
    }
    virtual LONG GetId() const = 0;

    IKTSerializationManager* GetManager() const { return m_manager; }

private:
    friend class IKTSerializationManager;
    IKTSerializationManager* m_manager;
};
