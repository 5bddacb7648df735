#pragma once
// The outline text format: one line per outline item, its depth told by leading indent
// characters (one tab or one space a level), marker lines for notes (">>Note:"), hyperlinks
// (">>Link:") and the start of a further map (">>New Map").
//
// Export writes the workspace's trees (or one project's, or one item's subtree) as UTF-8
// without a byte-order mark, lines ended by CR LF, through the atomic writer: a failed export
// answers false and leaves the target as it was. Import reads the whole file first (UTF-8,
// each byte that is not UTF-8 as its Windows-1252 character, a leading byte-order mark
// skipped; UTF-16 when it begins with that byte-order mark; lines ended by CR LF, LF or CR
// alone, of any length, titles and notes cut to what the program shows), checks it and only
// then builds it in one kernel update: each map becomes a new project (or a new subtask under
// a given item). A file that cannot be read, holds a null character or nests deeper than
// kMaxDepth levels changes nothing and answers false.

#include "app/KTFileConverter.h"
#include "exchange/OutlineEntry.h"
#include "platform/base/AtomicFile.h"

#include <cstdint>
#include <string>
#include <vector>

class CKTKernel;
struct CKTTaskProp;
class IKTProject;
class IKTTreeItem;

class OutlineTextConverter : public IKTFileConverter {
public:
    // The deepest a node may sit below its map's root.
    static constexpr int kMaxDepth = 1000;

    explicit OutlineTextConverter(CKTKernel* kernel = nullptr) : m_kernel(kernel) {}

    // Every operation answers false without a kernel.
    void SetKernel(CKTKernel* kernel) { m_kernel = kernel; }
    // The text written once per level; a tab unless set.
    void SetIndent(std::wstring indent) { m_indent = std::move(indent); }

    // Every project in the workspace's order, each as its root with its subtree, a ">>New Map"
    // line before every project but the first; no project gives an empty file. Without
    // includeSubprojects the items of inserted projects are left out with all below them.
    bool ExportAllProjects(const std::wstring& path, bool includeSubprojects);
    bool ExportProject(const std::wstring& path, IKTProject* project, bool includeSubprojects);
    // The item flush left, its descendants one indent a level below it.
    bool ExportTreeItem(const std::wstring& path, IKTTreeItem* item, bool includeSubprojects);

    // The first map's root becomes a new subtask of the parent's task at the position
    // (clamped to its children), each further map's root a new subtask after it.
    bool ImportInto(const std::wstring& path, IKTTreeItem* parent, int position);
    // Each map becomes a new project.
    bool Import(const std::wstring& path);

    // The document's opening under ".txt"; its export and saving under ".txt" write the
    // chosen project, else the chosen item, else every project, with the chosen indent.
    bool Import(const std::wstring& path, CKTDocumentCore& document) override;
    bool Export(const std::wstring& path, CKTDocumentCore& document,
                const CKTExportChoice& choice) override;

    static OutlineLineKind ClassifyLine(const std::wstring& line);

private:
    // One node of a map read from the file: where it goes and what it holds. The map's first
    // node names the map's root (index 0).
    struct PlannedNode {
        int parent = kOuterParent;
        std::wstring title;
        std::wstring note;
    };
    struct PlannedMap {
        bool rootNamed = false;
        std::wstring rootTitle;
        std::wstring rootNote;
        std::vector<PlannedNode> nodes; // nodes[0] stands for the root and is never built
    };
    // Above a map's root: the import's parent item, or none for a new project.
    static constexpr int kOuterParent = -1;

    // An export's file, written as it is composed: the text is composed wide, converted a block
    // at a time (converting each piece on its own cost more than composing it) and written once
    // enough bytes have gathered, so two small buffers used over and over stay in the cache.
    // Dropped without Finish, it leaves the target as it was.
    struct OutlineFile {
        explicit OutlineFile(const std::wstring& path);
        platform::AtomicFileWriter writer;
        std::wstring pieces;
        std::string bytes;
    };
    static constexpr std::size_t kConvertChunk = std::size_t{1} << 14;
    static constexpr std::size_t kWriteBytes = std::size_t{1} << 16;

    // False when the item is missing or a write failed.
    bool WriteSubtree(OutlineFile& file, IKTTreeItem* item, bool includeSubprojects) const;
    void WriteItem(std::wstring& out, const CKTTaskProp* record, int level) const;
    // Converts the pieces once a block has gathered and writes the bytes once enough have, or
    // everything when `all`; false when a write failed.
    static bool Pass(OutlineFile& file, bool all);
    // Writes the rest and replaces the target: true when it now holds the whole export.
    static bool Finish(OutlineFile& file);

    bool ReadFile(const std::wstring& path);
    bool ReadLine(std::wstring& line, OutlineLineKind& kind);
    int CountIndent(const std::wstring& line);
    bool ReadEntry(OutlineEntry& entry);
    // Reads the whole file into maps; false when the file cannot be read or nests too deep.
    bool Plan(const std::wstring& path, bool intoParent, std::vector<PlannedMap>& maps);
    bool ReadInto(const std::wstring& path, IKTTreeItem* parent, int position);
    void BuildMap(const PlannedMap& map, IKTTreeItem* root, IKTTreeItem* outer) const;

    CKTKernel* m_kernel;
    std::wstring m_indent = L"\t";

    // The reader's state, meaningful inside one import only.
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
    std::wstring m_readIndent;
    std::wstring m_lookAhead;
    bool m_hasLookAhead = false;
};
