/*
 * Turns version statements into a tree of nested, length-prefixed nodes in one buffer. The fixed
 * statements are collected first, then the root node writes them as its value and reads the
 * block's children straight from the tokens. Block and Children call each other for nested blocks,
 * and Value writes the leaves. Parsing and writing thus run together, with each node's length
 * filled in once its body has returned.
 */
#include "tools/rc/VersionCompiler.h"

#include "tools/rc/BinaryWriter.h"

#include <string>

namespace rc {

namespace {

constexpr std::uint32_t kSignature = 0xFEEF04BD;
constexpr std::uint32_t kStructureVersion = 0x00010000;

struct FixedInfo {
    std::uint32_t fileVersion[2] = {0, 0};
    std::uint32_t productVersion[2] = {0, 0};
    std::uint32_t flagsMask = 0;
    std::uint32_t flags = 0;
    std::uint32_t os = 0;
    std::uint32_t fileType = 0;
    std::uint32_t subtype = 0;
};

// "1, 2, 3, 4": the most significant double word holds 1 and 2, the least 3 and 4.
void ReadVersion(TokenStream& tokens, std::uint32_t (&version)[2]) {
    std::uint16_t parts[4] = {0, 0, 0, 0};
    parts[0] = tokens.ReadWord();
    // Parts not given stay 0, so "1, 2" gives 0x00010002 and 0. The count is tested before the
    // comma is taken, so a comma after the fourth part is left for the caller, which rejects it as
    // a statement.
    for (int i = 1; i < 4 && tokens.TakeComma(); ++i) {
        parts[i] = tokens.ReadWord();
    }
    version[0] = (static_cast<std::uint32_t>(parts[0]) << 16) | parts[1];
    version[1] = (static_cast<std::uint32_t>(parts[2]) << 16) | parts[3];
}

// Writes a node around what `body` writes as its value and children and patches its length
// in when it is complete. The root is the longest node, so checking the root's length checks
// them all.
template <typename Body>
void Node(BinaryWriter& out, std::wstring_view key, std::uint16_t valueLength, std::uint16_t type,
          Body body) {
    // Aligning before the start is noted leaves the padding out of the previous sibling's length
    // but inside the parent's: a sibling ending at 50 is followed by a node at 52. It also pads
    // between a parent's value and its first child.
    out.Align(4);
    const std::size_t start = out.Size();
    out.Word(0);
    out.Word(valueLength);
    out.Word(type);
    out.String(key);
    out.Align(4);
    body();
    out.PatchWord(start, static_cast<std::uint16_t>(out.Size() - start));
}

void Block(TokenStream& tokens, BinaryWriter& out);

void Value(TokenStream& tokens, BinaryWriter& out) {
    const std::wstring key = tokens.ReadString();
    if (!tokens.TakeComma()) {
        Node(out, key, 0, 1, [] {});
        return;
    }
    if (tokens.AtString()) {
        const std::wstring text = tokens.ReadString();
        if (tokens.Peek().IsPunct(L",")) {
            tokens.Fail("a VALUE holds one text");
        }
        // The length counts characters, with 1 added for the terminator.
        Node(out, key, static_cast<std::uint16_t>(text.size() + 1), 1, [&] { out.String(text); });
        return;
    }
    // Numbers go to a buffer of their own because Node needs their byte length before it writes
    // the value. They are packed without padding: a word and then a double word make 6 bytes.
    BinaryWriter data;
    do {
        // The qualified name is needed because plain Value means this function here.
        const rc::Value number = tokens.ReadValue();
        if (number.isLong) {
            data.Dword(number.number);
        } else {
            data.Word(static_cast<std::uint16_t>(number.number));
        }
    } while (tokens.TakeComma());
    const std::vector<std::uint8_t> bytes = data.Take();
    Node(out, key, static_cast<std::uint16_t>(bytes.size()), 0, [&] { out.Bytes(bytes); });
}

void Children(TokenStream& tokens, BinaryWriter& out) {
    tokens.ExpectBlockStart();
    while (!tokens.TakeBlockEnd()) {
        if (tokens.TakeKeyword(L"BLOCK")) {
            Block(tokens, out);
        } else if (tokens.TakeKeyword(L"VALUE")) {
            Value(tokens, out);
        } else {
            tokens.Fail("expected BLOCK, VALUE or END");
        }
    }
}

void Block(TokenStream& tokens, BinaryWriter& out) {
    const std::wstring key = tokens.ReadString();
    Node(out, key, 0, 1, [&] { Children(tokens, out); });
}

} // namespace

std::vector<std::uint8_t> CompileVersionInfo(TokenStream& tokens) {
    // Kept for the size check at the end, when the tokens have moved past the block.
    const SourceLocation where = tokens.Where();
    FixedInfo fixed;
    while (!tokens.AtBlockStart()) {
        if (tokens.TakeKeyword(L"FILEVERSION")) {
            ReadVersion(tokens, fixed.fileVersion);
        } else if (tokens.TakeKeyword(L"PRODUCTVERSION")) {
            ReadVersion(tokens, fixed.productVersion);
        } else if (tokens.TakeKeyword(L"FILEFLAGSMASK")) {
            fixed.flagsMask = tokens.ReadNumber();
        } else if (tokens.TakeKeyword(L"FILEFLAGS")) {
            fixed.flags = tokens.ReadNumber();
        } else if (tokens.TakeKeyword(L"FILEOS")) {
            fixed.os = tokens.ReadNumber();
        } else if (tokens.TakeKeyword(L"FILETYPE")) {
            fixed.fileType = tokens.ReadNumber();
        } else if (tokens.TakeKeyword(L"FILESUBTYPE")) {
            fixed.subtype = tokens.ReadNumber();
        } else {
            tokens.Fail("expected a VERSIONINFO statement or BEGIN");
        }
    }
    BinaryWriter out;
    // The 52 bytes are the 13 double words listed below, in the order they are stored; the two
    // closing zeros have no field in FixedInfo. Changing the list means changing this length.
    Node(out, L"VS_VERSION_INFO", 52, 0, [&] {
        for (std::uint32_t value :
             {kSignature, kStructureVersion, fixed.fileVersion[0], fixed.fileVersion[1],
              fixed.productVersion[0], fixed.productVersion[1], fixed.flagsMask, fixed.flags,
              fixed.os, fixed.fileType, fixed.subtype, 0u, 0u}) {
            out.Dword(value);
        }
        Children(tokens, out);
    });
    // The root starts at offset 0, so the buffer's size is its full length before the cut to 16
    // bits; 65535 still fits.
    if (out.Size() > 0xFFFF) {
        throw RcError(where, "the version block is larger than 65535 bytes");
    }
    return out.Take();
}

} // namespace rc
