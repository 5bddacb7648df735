#pragma once
// The container of numbered items that the native workspace file and the clipboard data share:
// the magic 0x37898563, the version (written as 1, read and not compared), the number of
// items, then each item as its 32-bit id followed by its payload, in ascending id. Payloads
// carry no length, so reading stops at the first item that cannot be read.

#include "kernel/KTInterfacesFwd.h"
#include "platform/base/WinTypes.h"

#include <vector>

class IKTSerializationItem;
class IKTSerializationStream;
struct PasteTarget;

class IKTSerializationManager {
public:
    IKTSerializationManager() = default;
    IKTSerializationManager(const IKTSerializationManager&) = delete;
    IKTSerializationManager& operator=(const IKTSerializationManager&) = delete;
    // Tells every item still registered that it has no manager any more.
    virtual ~IKTSerializationManager();

    virtual LONG GetVersion() const = 0;
    virtual LONG GetMagic() const = 0;

    void Register(IKTSerializationItem* item);
    void Unregister(IKTSerializationItem* item);
    IKTSerializationItem* FindItem(LONG id) const;

    // Writes or reads a whole file. Reading fails on a wrong magic, an id that no item has or
    // that came before, a count the data cannot hold, or an item that could not be read; then
    // no EndSerialize runs, and what was read must be thrown away.
    bool Serialize(IKTSerializationStream& stream);

    // Clipboard data: every item's id, each followed by that item's copy of the selection.
    void CopyProjects(IKTSerializationStream& stream, const std::vector<IKTProject*>& projects,
                      LONG a, LONG b, LONG c);
    void CopyResources(IKTSerializationStream& stream, const std::vector<IKTResource*>& resources);
    void CopyTasks(IKTSerializationStream& stream, const std::vector<IKTTreeItem*>& items, LONG a,
                   LONG b, LONG c);
    // Data of a different magic pastes nothing and succeeds; an unknown id, an item that refuses
    // its data, or data that ends early fails.
    bool Paste(IKTSerializationStream& stream, const PasteTarget& target);

    // The version read last; -1 before any.
    LONG GetReadVersion() const { return m_readVersion; }
    // The registered items in ascending id.
    std::vector<IKTSerializationItem*> GetSortedItems() const;

private:
    template <class Copy> void WriteClipboard(IKTSerializationStream& stream, Copy copy);

    std::vector<IKTSerializationItem*> m_items;
    LONG m_readVersion = -1;
};

class CKTSerializatonManager : public IKTSerializationManager {
public:
    static constexpr LONG kMagic = 0x37898563;
    static constexpr LONG kVersion = 1;

    LONG GetVersion() const override { return kVersion; }
    LONG GetMagic() const override { return kMagic; }
};
