/*
 * Parses the block into entries, then writes them out as one binary table. ReadEntry takes the key
 * and id first and converts a quoted key only after the options, because the conversion depends on
 * whether VIRTKEY was among them. Malformed input ends in an error, and no output is built until
 * the whole block has been read.
 */
#include "tools/rc/AcceleratorCompiler.h"

#include "tools/rc/BinaryWriter.h"

#include "platform/base/TextEncoding.h"

namespace rc {

namespace {

constexpr std::uint16_t kVirtKey = 0x01;
constexpr std::uint16_t kNoInvert = 0x02;
constexpr std::uint16_t kShift = 0x04;
constexpr std::uint16_t kControl = 0x08;
constexpr std::uint16_t kAlt = 0x10;
constexpr std::uint16_t kLast = 0x80;

struct Entry {
    std::uint16_t flags = 0;
    std::uint16_t key = 0;
    std::uint16_t id = 0;
};

Entry ReadEntry(TokenStream& tokens) {
    const SourceLocation where = tokens.Where();
    Entry entry;
    std::wstring event;
    bool isText = tokens.AtString();
    if (isText) {
        event = tokens.ReadString();
    } else {
        entry.key = tokens.ReadWord();
    }
    tokens.ExpectComma();
    entry.id = tokens.ReadWord();
    bool typeGiven = false;
    while (true) {
        // The comma between options is optional, but once one is taken an option must follow;
        // without a comma, a token that is no option ends the entry.
        const bool comma = tokens.TakeComma();
        if (tokens.TakeKeyword(L"VIRTKEY")) {
            entry.flags |= kVirtKey;
            typeGiven = true;
        } else if (tokens.TakeKeyword(L"ASCII")) {
            // Character keys have no flag of their own, so ASCII only records that a type was
            // named, which a numeric key requires.
            typeGiven = true;
        } else if (tokens.TakeKeyword(L"NOINVERT")) {
            entry.flags |= kNoInvert;
        } else if (tokens.TakeKeyword(L"SHIFT")) {
            entry.flags |= kShift;
        } else if (tokens.TakeKeyword(L"CONTROL")) {
            entry.flags |= kControl;
        } else if (tokens.TakeKeyword(L"ALT")) {
            entry.flags |= kAlt;
        } else if (comma) {
            tokens.Fail("expected an accelerator option");
        } else {
            break;
        }
    }
    const bool virtKey = (entry.flags & kVirtKey) != 0;
    if (!isText) {
        if (!typeGiven) {
            throw RcError(where, "a numeric key needs ASCII or VIRTKEY");
        }
        return entry;
    }
    if (event.size() == 2 && event[0] == L'^') {
        // "^C": the control character of the letter.
        if (virtKey) {
            throw RcError(where, "\"^\" keys are characters, not virtual keys");
        }
        wchar_t letter = event[1];
        if (letter >= L'a' && letter <= L'z') {
            letter = static_cast<wchar_t>(letter - 32);
        }
        // This range maps onto 0 to 31: "^c" is raised to C, 67, and 67 - 64 gives 3.
        if (letter < L'@' || letter > L'_') {
            throw RcError(where,
                          "no control character for \"" + platform::WideToUtf8(event) + "\"");
        }
        entry.key = static_cast<std::uint16_t>(letter - L'@');
        return entry;
    }
    if (event.size() != 1) {
        throw RcError(where, "an accelerator key is one character, found \"" +
                                 platform::WideToUtf8(event) + "\"");
    }
    wchar_t key = event[0];
    // Virtual keys of letters are their capitals.
    if (virtKey && key >= L'a' && key <= L'z') {
        key = static_cast<wchar_t>(key - 32);
    }
    // Can only trigger where wchar_t is wider than 16 bits; there the cast below would cut the
    // character short.
    if (static_cast<std::uint32_t>(key) > 0xFFFF) {
        throw RcError(where, "accelerator key out of range");
    }
    entry.key = static_cast<std::uint16_t>(key);
    return entry;
}

} // namespace

std::vector<std::uint8_t> CompileAccelerators(TokenStream& tokens) {
    const SourceLocation where = tokens.Where();
    tokens.ExpectBlockStart();
    std::vector<Entry> entries;
    while (!tokens.TakeBlockEnd()) {
        entries.push_back(ReadEntry(tokens));
    }
    if (entries.empty()) {
        throw RcError(where, "an accelerator table needs at least one entry");
    }
    BinaryWriter out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The end mark goes on the final entry alone, which is why an empty table is refused
        // above: it would have no entry to carry the mark.
        out.Word(entries[i].flags | (i + 1 == entries.size() ? kLast : 0));
        out.Word(entries[i].key);
        out.Word(entries[i].id);
        out.Word(0);
    }
    return out.Take();
}

} // namespace rc
