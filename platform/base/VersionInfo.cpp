/*
 * Answers version queries about the running executable from its registered resource tables, and
 * looks up values inside such a block. A caller asks for the size, provides a buffer, has it
 * filled and hands it to VerQueryValueW. That function descends the tree with ReadNode, one path
 * part per level. Binary values come back as pointers into the caller's buffer, text as pointers
 * to converted strings that outlive it.
 */
#include "platform/base/VersionInfo.h"

#include "platform/base/LastError.h"
#include "platform/base/Paths.h"
#include "platform/base/ResourceTable.h"
#include "platform/base/TemplateReader.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/UpperCase.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

bool IsProgramFile(LPCWSTR fileName) {
    if (fileName == nullptr) {
        return false;
    }
    std::error_code error;
    // Compares the files themselves rather than their spelling, so a link or a relative path to
    // the executable matches too. With the error argument a missing file gives false instead of an
    // exception.
    return std::filesystem::equivalent(platform::NativePath(fileName), "/proc/self/exe", error);
}

bool FileExists(LPCWSTR fileName) {
    std::error_code error;
    return std::filesystem::exists(platform::NativePath(fileName), error);
}

// The program's VERSIONINFO resource, whatever its name (usually 1).
std::span<const std::uint8_t> ProgramVersionBlock() {
    for (const platform::ResourceTable* table : platform::RegisteredResourceTables()) {
        for (std::size_t i = 0; i < table->count; ++i) {
            const platform::ResourceEntry& entry = table->entries[i];
            // The first match wins, and the span returned points straight at the table's data.
            if (entry.typeName == nullptr && entry.typeId == 16) {
                return {entry.data, entry.size};
            }
        }
    }
    return {};
}

// One node of the block: its key, where its value lies, and the span of its children.
struct Node {
    std::wstring key;
    WORD type = 0;
    WORD valueLength = 0;
    std::size_t valueOffset = 0;
    std::size_t childrenOffset = 0;
    std::size_t end = 0;
};

// Offsets count from the start of the block, not of the node, so the 4-byte alignment agrees at
// every depth. The node is partly filled even on failure; use it only after true.
bool ReadNode(std::span<const std::uint8_t> block, std::size_t offset, Node& node) {
    platform::TemplateReader reader(block);
    reader.Seek(offset);
    const WORD length = reader.Word();
    node.valueLength = reader.Word();
    node.type = reader.Word();
    node.key = reader.String();
    reader.Align(4);
    node.valueOffset = reader.Offset();
    node.end = offset + length;
    // Text values give their length in UTF-16 units, others in bytes: a length of 5 means 10 bytes
    // for type 1.
    const std::size_t valueBytes = node.type == 1 ? node.valueLength * 2u : node.valueLength;
    // Six bytes are the three header words. Refusing less also guarantees that a walk over
    // siblings moves forward, since a zero length would leave it on the same child.
    if (!reader.Ok() || length < 6 || node.end > block.size() ||
        node.valueOffset + valueBytes > node.end) {
        return false;
    }
    // Children start on a 4-byte boundary: a value at 32 with 10 bytes ends at 42, so they begin
    // at 44.
    node.childrenOffset = (node.valueOffset + valueBytes + 3) / 4 * 4;
    return true;
}

const std::wstring& Kept(std::wstring text) {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* texts = new std::set<std::wstring>;
    // Set elements never move, so the pointers handed out stay valid as more are added, and
    // repeated queries for the same text share one string.
    return *texts->insert(std::move(text)).first;
}

} // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle) {
    if (handle != nullptr) {
        *handle = 0;
    }
    if (!IsProgramFile(fileName)) {
        // A file that exists but is not this program is reported as having no version resource; a
        // null or missing name as not found.
        SetLastError(fileName != nullptr && FileExists(fileName) ? ERROR_RESOURCE_TYPE_NOT_FOUND
                                                                 : ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const auto block = ProgramVersionBlock();
    if (block.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    }
    return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD length, void* data) {
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!IsProgramFile(fileName)) {
        SetLastError(fileName != nullptr && FileExists(fileName) ? ERROR_RESOURCE_TYPE_NOT_FOUND
                                                                 : ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const auto block = ProgramVersionBlock();
    if (block.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    // A shorter buffer receives only the beginning of the block, and the call still succeeds.
    std::memcpy(data, block.data(), std::min<std::size_t>(length, block.size()));
    return TRUE;
}

BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** buffer, UINT* length) {
    if (block == nullptr || subBlock == nullptr || buffer == nullptr) {
        return FALSE;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    // The root's length word is the size of the whole block and bounds the reads below; the buffer
    // must hold at least that many bytes.
    const std::size_t size = bytes[0] | (bytes[1] << 8);
    const std::span<const std::uint8_t> whole(bytes, size);
    Node node;
    if (!ReadNode(whole, 0, node)) {
        return FALSE;
    }
    const std::wstring_view path = subBlock;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find(L'\\', start);
        if (end == std::wstring_view::npos) {
            end = path.size();
        }
        const std::wstring_view part = path.substr(start, end - start);
        start = end + 1;
        // Skips the leading and doubled backslashes, so a path of one backslash, or an empty one,
        // selects the root's own value.
        if (part.empty()) {
            continue;
        }
        bool found = false;
        for (std::size_t child = node.childrenOffset; child + 6 <= node.end;) {
            Node candidate;
            // A malformed child, or one reaching past its parent, ends the whole query, even if a
            // later sibling would match.
            if (!ReadNode(whole, child, candidate) || candidate.end > node.end) {
                return FALSE;
            }
            if (platform::EqualsNoCase(candidate.key, part)) {
                node = candidate;
                found = true;
                break;
            }
            // Siblings are aligned as well: a child ending at 90 is followed by one at 92.
            child = (candidate.end + 3) / 4 * 4;
        }
        if (!found) {
            return FALSE;
        }
    }
    // A node that exists but carries no value, such as one that only groups children, also counts
    // as a failure.
    if (node.valueLength == 0) {
        return FALSE;
    }
    if (node.type == 1) {
        platform::TemplateReader reader(whole);
        reader.Seek(node.valueOffset);
        std::wstring text = reader.Text(node.valueLength);
        // Cuts at the first zero, as the stored length may include the terminator. The length
        // reported is in characters and counts one terminator: "1.0" gives 4.
        text.erase(std::find(text.begin(), text.end(), L'\0'), text.end());
        const std::wstring& kept = Kept(std::move(text));
        *buffer = const_cast<wchar_t*>(kept.c_str());
        if (length != nullptr) {
            *length = static_cast<UINT>(kept.size() + 1);
        }
        return TRUE;
    }
    *buffer = const_cast<std::uint8_t*>(bytes + node.valueOffset);
    // For binary values the length is in bytes.
    if (length != nullptr) {
        *length = node.valueLength;
    }
    return TRUE;
}
