/*
 * Builds a tree of menus in MenuTable from a binary template, in the standard or the extended
 * format. Load reads the header and picks the reader for its version; each reader fills one menu
 * and calls itself for submenus. A submenu is attached to its parent before it is filled, so after
 * a failure at any depth destroying the top menu removes the whole partial tree.
 */
#include "platform/user/MenuTemplate.h"

#include "platform/base/LastError.h"
#include "platform/base/TemplateReader.h"
#include "platform/user/MenuTable.h"

namespace platform::user {

namespace {

// Limits recursion driven by the template's data: the top menu is depth 0, and a menu at depth 33
// fails the load.
constexpr int kMaxNesting = 32;
constexpr WORD kExtendedPopup = 0x01;
constexpr WORD kExtendedEnd = 0x80;

class TemplateLoader {
public:
    explicit TemplateLoader(std::span<const std::uint8_t> bytes) : m_reader(bytes) {}

    // The offset counts from the end of the four-byte header, so an offset of 4 starts the items
    // at byte 8. A bad header is refused before a menu is created, leaving nothing to clean up.
    HMENU Load() {
        const WORD version = m_reader.Word();
        const WORD offset = m_reader.Word();
        if (version > 1 || !m_reader.Ok())
            return nullptr;
        MenuTable& table = MenuTable::Get();
        const HMENU menu = table.Create(false);
        m_reader.Seek(4 + offset);
        const bool ok = version == 0 ? ReadStandard(menu, 0) : ReadExtended(menu, 0);
        if (!ok || !m_reader.Ok()) {
            table.Destroy(menu);
            return nullptr;
        }
        return menu;
    }

private:
    bool ReadStandard(HMENU into, int depth) {
        if (depth > kMaxNesting)
            return false;
        MenuTable& table = MenuTable::Get();
        for (;;) {
            const WORD flags = m_reader.Word();
            MenuItem item;
            // In the standard format a popup item has no id word; its text follows the flags
            // directly.
            if (!(flags & MF_POPUP))
                item.id = m_reader.Word();
            item.text = m_reader.String();
            // Also ends the loop when the data runs out before an item marked as the last.
            if (!m_reader.Ok())
                return false;
            // MF_END shares its bit with MF_HILITE: only the flags that mean an item's look are
            // kept.
            item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
            item.type = flags & (MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK |
                                 MF_SEPARATOR | MF_HELP);
            if (flags & MF_POPUP) {
                item.subMenu = table.Create(true);
                // The submenu's handle doubles as the item's id: handle 0x10004 gives id 0x10004.
                item.id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(item.subMenu));
                table.Find(into)->items.push_back(item);
                if (!ReadStandard(item.subMenu, depth + 1))
                    return false;
            } else {
                if (item.id == 0 && item.text.empty())
                    item.type |= MFT_SEPARATOR;
                table.Find(into)->items.push_back(item);
            }
            // Tested after the submenu is read, because a popup's items come right after it in the
            // data, even when it is the last of its own list.
            if (flags & MF_END)
                return true;
        }
    }

    // Unlike the standard format, type and state are taken as they stand, and popup items bring
    // their own id.
    bool ReadExtended(HMENU into, int depth) {
        if (depth > kMaxNesting)
            return false;
        MenuTable& table = MenuTable::Get();
        for (;;) {
            m_reader.Align(4);
            MenuItem item;
            item.type = m_reader.Dword();
            item.state = m_reader.Dword();
            item.id = m_reader.Dword();
            const WORD info = m_reader.Word();
            item.text = m_reader.String();
            if (!m_reader.Ok())
                return false;
            if (info & kExtendedPopup) {
                m_reader.Align(4);
                // Read only to move past it to the submenu's first item.
                m_reader.Dword(); // help id
                item.subMenu = table.Create(true);
                table.Find(into)->items.push_back(item);
                if (!ReadExtended(item.subMenu, depth + 1))
                    return false;
            } else {
                table.Find(into)->items.push_back(item);
            }
            if (info & kExtendedEnd)
                return true;
        }
    }

    TemplateReader m_reader;
};

} // namespace

HMENU LoadMenuFromTemplate(std::span<const std::uint8_t> bytes) {
    const HMENU menu = TemplateLoader(bytes).Load();
    if (!menu)
        SetLastError(ERROR_INVALID_DATA);
    return menu;
}

} // namespace platform::user
