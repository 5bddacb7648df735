/*
 * Builds the text of a generated source file in two passes over the resources. The first defines
 * the data and name arrays, the second the table rows that point to them; both number the arrays
 * by the resource's index, so they must go through the same list in the same order. The table, its
 * registration object and the anchor follow, each after what it refers to.
 */
#include "tools/rc/CppEmitter.h"

#include <cstdio>

namespace rc {

namespace {

// Gives at least two digits, more when needed; the longest result, 0xFFFFFFFF, fits the buffer.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// A name as an array of its characters, so that any character survives.
std::string WideArray(const std::wstring& text) {
    std::string out = "{";
    for (wchar_t c : text) {
        out += Hex(static_cast<std::uint32_t>(c)) + ", ";
    }
    return out + "0}";
}

} // namespace

std::string EmitCpp(const std::vector<CompiledResource>& resources, const std::string& anchor,
                    const std::string& scriptName) {
    std::string out;
    out += "// Compiled by pellmark-rc from " + scriptName + "; edit the script, not this file.\n";
    out += "#include \"platform/base/ResourceTable.h\"\n\n#include <cstdint>\n\nnamespace {\n\n";
    // Resources without data point here, since C++ has no zero-length arrays; the attribute covers
    // the case where none do.
    out += "[[maybe_unused]] alignas(4) const std::uint8_t kEmpty[4] = {};\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const CompiledResource& resource = resources[i];
        const std::string index = std::to_string(i);
        if (!resource.data.empty()) {
            out += "\nalignas(4) const std::uint8_t kData" + index + "[] = {";
            for (std::size_t b = 0; b < resource.data.size(); ++b) {
                out += (b % 16 == 0) ? "\n    " : " ";
                out += Hex(resource.data[b]) + ",";
            }
            out += "\n};\n";
        }
        if (resource.type.named) {
            out += "const wchar_t kType" + index + "[] = " + WideArray(resource.type.name) + ";\n";
        }
        if (resource.name.named) {
            out += "const wchar_t kName" + index + "[] = " + WideArray(resource.name.name) + ";\n";
        }
    }
    out += "\nconst platform::ResourceEntry kEntries[] = {\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const CompiledResource& resource = resources[i];
        const std::string index = std::to_string(i);
        out += "    {";
        out += resource.type.named ? "kType" + index + ", 0, "
                                   : "nullptr, " + std::to_string(resource.type.number) + ", ";
        out += resource.name.named ? "kName" + index + ", 0, "
                                   : "nullptr, " + std::to_string(resource.name.number) + ", ";
        out += resource.data.empty()
                   ? "kEmpty, 0"
                   : "kData" + index + ", " + std::to_string(resource.data.size());
        out += "},\n";
    }
    // A row is needed even with no resources, again because an array cannot be empty; the count
    // written below stays 0, so the row is not counted as an entry.
    if (resources.empty()) {
        out += "    {nullptr, 0, nullptr, 0, kEmpty, 0},\n";
    }
    out += "};\n\n";
    out += "const platform::ResourceTable kTable = {kEntries, " + std::to_string(resources.size()) +
           "};\n";
    out += "const platform::ResourceTableRegistration kRegistration(kTable);\n\n";
    out += "} // namespace\n\n";
    // A const at namespace scope is local to its file by default; extern makes the anchor visible
    // to the linker. The anchor text is pasted in unchanged, so it must be a valid identifier.
    out += "extern \"C\" const int " + anchor + ";\n";
    out += "extern \"C\" const int " + anchor + " = 0;\n";
    return out;
}

} // namespace rc
