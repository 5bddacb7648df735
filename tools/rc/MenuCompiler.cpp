/*
 * Compiles a menu in two passes: ReadItems builds a tree of items from the tokens, then WriteItems
 * or WriteExtendedItems walks it into the template. The tree is needed because an item is marked
 * as the last of its level, which is known only when the level has been read. The extended flag
 * chooses both the grammar and the writer, and these must agree on what an item's flags mean.
 */
#include "tools/rc/MenuCompiler.h"

#include "tools/rc/BinaryWriter.h"

#include <initializer_list>
#include <string>

namespace rc {

namespace {

constexpr std::uint16_t kGrayed = 0x0001;
constexpr std::uint16_t kInactive = 0x0002;
constexpr std::uint16_t kChecked = 0x0008;
constexpr std::uint16_t kPopup = 0x0010;
constexpr std::uint16_t kMenuBarBreak = 0x0020;
constexpr std::uint16_t kMenuBreak = 0x0040;
constexpr std::uint16_t kEnd = 0x0080;
constexpr std::uint16_t kHelp = 0x4000;
constexpr std::uint32_t kSeparatorType = 0x0800;
// MENUEX marks a popup with another bit than MENU, in a word of its own next to the type. kEnd is
// the same in both.
constexpr std::uint16_t kExPopup = 0x01;

struct MenuItem {
    bool popup = false;
    std::wstring text;
    std::uint32_t id = 0;
    std::uint32_t flags = 0; // MENU: option flags; MENUEX: the type
    std::uint32_t state = 0;
    std::uint32_t helpId = 0;
    // In script order. ReadItems refuses a popup without items, so the writers can rely on a last
    // child to carry kEnd.
    std::vector<MenuItem> children;
};

// Options may be separated by commas or simply follow one another. A comma must be followed by an
// option; without a comma, the first other token ends the list. The options GRAYED, CHECKED give
// 0x0001 | 0x0008 = 0x0009.
std::uint16_t ReadOptions(TokenStream& tokens) {
    struct Option {
        std::wstring_view keyword;
        std::uint16_t flag;
    };
    static constexpr Option kOptions[] = {
        {L"CHECKED", kChecked},
        {L"GRAYED", kGrayed},
        {L"HELP", kHelp},
        {L"INACTIVE", kInactive},
        {L"MENUBARBREAK", kMenuBarBreak},
        {L"MENUBREAK", kMenuBreak},
    };
    std::uint16_t flags = 0;
    while (true) {
        const bool comma = tokens.TakeComma();
        bool matched = false;
        for (const Option& option : kOptions) {
            if (tokens.TakeKeyword(option.keyword)) {
                flags |= option.flag;
                matched = true;
                break;
            }
        }
        if (!matched) {
            if (comma) {
                tokens.Fail("expected a menu item option");
            }
            return flags;
        }
    }
}

// The optional MENUEX fields in order; each is introduced by a comma and may be left empty
// ("MENUITEM \"\", , MFT_SEPARATOR").
void OptionalFields(TokenStream& tokens, std::initializer_list<std::uint32_t*> fields) {
    // A field left out keeps its 0. For "Open", 100, , 8 the id becomes 100, the type stays 0 and
    // the state becomes 8.
    for (std::uint32_t* field : fields) {
        if (!tokens.TakeComma()) {
            return;
        }
        if (tokens.AtNumber()) {
            *field = tokens.ReadNumber();
        }
    }
}

// Calls itself for each POPUP, so blocks in the script become levels of the tree. Each call
// consumes the start and the end of its own block.
std::vector<MenuItem> ReadItems(TokenStream& tokens, bool extended) {
    tokens.ExpectBlockStart();
    std::vector<MenuItem> items;
    while (!tokens.TakeBlockEnd()) {
        MenuItem item;
        if (tokens.TakeKeyword(L"MENUITEM")) {
            if (tokens.TakeKeyword(L"SEPARATOR")) {
                // A MENU separator is an item with no option flags, id 0 and empty text; MENUEX
                // has a type for it.
                item.flags = extended ? kSeparatorType : 0;
            } else {
                item.text = tokens.ReadString();
                if (extended) {
                    OptionalFields(tokens, {&item.id, &item.flags, &item.state});
                } else {
                    tokens.ExpectComma();
                    item.id = tokens.ReadWord();
                    item.flags = ReadOptions(tokens);
                }
            }
        } else if (tokens.TakeKeyword(L"POPUP")) {
            item.popup = true;
            item.text = tokens.ReadString();
            if (extended) {
                OptionalFields(tokens, {&item.id, &item.flags, &item.state, &item.helpId});
            } else {
                item.flags = ReadOptions(tokens);
            }
            // Taken before the block is read, so that the error points to its start and not behind
            // its end.
            const SourceLocation where = tokens.Where();
            item.children = ReadItems(tokens, extended);
            if (item.children.empty()) {
                // Nothing could mark the end of an empty item list.
                throw RcError(where, "a POPUP needs at least one item");
            }
        } else {
            tokens.Fail("expected MENUITEM, POPUP or END");
        }
        items.push_back(std::move(item));
    }
    return items;
}

void WriteItems(BinaryWriter& out, const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        const bool last = i + 1 == items.size();
        // The end mark is worked out here and not kept in the item: of three items only the third
        // gets 0x80.
        std::uint16_t flags = static_cast<std::uint16_t>(item.flags) | (last ? kEnd : 0);
        if (item.popup) {
            out.Word(flags | kPopup);
            out.String(item.text);
            // No count is written. The child with kEnd closes the inner level, after which the
            // popup's own level goes on.
            WriteItems(out, item.children);
        } else {
            out.Word(flags);
            out.Word(static_cast<std::uint16_t>(item.id));
            out.String(item.text);
        }
    }
}

void WriteExtendedItems(BinaryWriter& out, const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        // Texts vary in length, so the position has to be aligned before each item. With the text
        // "A" an item takes 14 + 4 = 18 bytes, and the next one starts 20 bytes after it.
        out.Align(4);
        out.Dword(item.flags);
        out.Dword(item.state);
        out.Dword(item.id);
        out.Word((i + 1 == items.size() ? kEnd : 0) | (item.popup ? kExPopup : 0));
        out.String(item.text);
        if (item.popup) {
            out.Align(4);
            out.Dword(item.helpId);
            WriteExtendedItems(out, item.children);
        }
    }
}

} // namespace

std::vector<std::uint8_t> CompileMenu(TokenStream& tokens, bool extended) {
    const SourceLocation where = tokens.Where();
    const std::vector<MenuItem> items = ReadItems(tokens, extended);
    // Refused for the same reason as an empty popup: no item could carry the end mark.
    if (items.empty()) {
        throw RcError(where, "a menu needs at least one item");
    }
    BinaryWriter out;
    if (extended) {
        out.Word(1);
        // The distance from behind this word to the first item, which spans the 32-bit help id
        // written next.
        out.Word(4);
        out.Dword(0);
        WriteExtendedItems(out, items);
    } else {
        out.Word(0);
        out.Word(0);
        WriteItems(out, items);
    }
    return out.Take();
}

} // namespace rc
