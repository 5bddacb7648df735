#include "exchange/OutlineTextConverter.h"

#include "app/KTDocumentCore.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTValueLimits.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileBytes.h"
#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <span>

namespace {

constexpr std::wstring_view kNoteMarker = L">>Note:";
constexpr std::wstring_view kLinkMarker = L">>Link:";
constexpr std::wstring_view kNewMapMarker = L">>New Map";
constexpr std::wstring_view kHyperlink = L"Hyperlink: ";
constexpr std::wstring_view kLineBreak = L"\r\n";
// Files are read whole; this only keeps a wrong file from exhausting memory.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;

// Every line break inside a text (CR LF, a lone LF or a lone CR) as the file's CR LF, so a
// note read back from a file is written as it was read and no line is cut at a stray CR.
void AppendWithLineBreaks(std::wstring& out, std::wstring_view text) {
    while (true) {
        // A plain scan: find_first_of searches its set once per character.
        const auto at = std::find_if(text.begin(), text.end(),
                                     [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        const auto end = static_cast<std::size_t>(at - text.begin());
        out += text.substr(0, end);
        if (at == text.end()) {
            return;
        }
        out += kLineBreak;
        const bool pair = text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n';
        text.remove_prefix(end + (pair ? 2 : 1));
    }
}

// Appends as much of the piece as the text has room for below `cap` characters: a title or a
// note gathered from many lines stays what the program can show.
void AppendCapped(std::wstring& text, std::wstring_view piece, std::size_t cap) {
    if (text.size() < cap) {
        text += piece.substr(0, cap - text.size());
    }
}

// The bytes of a line worth reading: its leading run of tabs or spaces up to one more than
// the deepest level counts, then as much text as a note can hold, ended at a character.
std::string ShownLine(const std::uint8_t* begin, const std::uint8_t* end, std::size_t maxIndent) {
    const std::uint8_t first = begin != end ? *begin : 0;
    const std::uint8_t* content = begin;
    if (first == '\t' || first == ' ') {
        content = std::find_if(begin, end, [first](std::uint8_t b) { return b != first; });
    }
    const std::size_t indent = std::min(static_cast<std::size_t>(content - begin), maxIndent);
    std::size_t length = static_cast<std::size_t>(end - content);
    if (length > KTValueLimits::kMaxNoteLength) {
        length = KTValueLimits::kMaxNoteLength;
        while (length > 0 && (content[length] & 0xC0) == 0x80) {
            --length;
        }
    }
    std::string shown(indent, static_cast<char>(first));
    shown.append(reinterpret_cast<const char*>(content), length);
    return shown;
}

bool StartsWith(const std::wstring& line, std::wstring_view marker) {
    return line.compare(0, marker.size(), marker) == 0;
}

} // namespace

OutlineTextConverter::OutlineFile::OutlineFile(const std::wstring& path)
    : writer(platform::NativePath(path)) {
    pieces.reserve(kConvertChunk + kConvertChunk / 4);
    bytes.reserve(kWriteBytes + 4 * (kConvertChunk + kConvertChunk / 4));
}

OutlineLineKind OutlineTextConverter::ClassifyLine(const std::wstring& line) {
    if (StartsWith(line, kNoteMarker)) {
        return OutlineLineKind::kNote;
    }
    if (StartsWith(line, kNewMapMarker)) {
        return OutlineLineKind::kNewMap;
    }
    if (StartsWith(line, kLinkMarker)) {
        return OutlineLineKind::kLink;
    }
    return OutlineLineKind::kText;
}

// Writing

void OutlineTextConverter::WriteItem(std::wstring& out, const CKTTaskProp* record,
                                     int level) const {
    for (int i = 0; i < level; ++i) {
        out += m_indent;
    }
    if (record != nullptr) {
        AppendWithLineBreaks(out, record->name.Get());
    }
    out += kLineBreak;
    if (record != nullptr && !record->note.IsEmpty()) {
        out += kNoteMarker;
        out += L' ';
        AppendWithLineBreaks(out, record->note.Get());
        out += kLineBreak;
    }
}

bool OutlineTextConverter::WriteSubtree(OutlineFile& file, IKTTreeItem* item,
                                        bool includeSubprojects) const {
    if (m_kernel == nullptr || item == nullptr) {
        return false;
    }
    // The name and the note are read in place from each task's record: asking for them copied
    // each, and the copies cost several times the rest of the line. The kernel's tasks are the
    // only ones there are.
    const auto recordOf = [](IKTTreeItem* of) -> const CKTTaskProp* {
        auto* task = static_cast<CKTTask*>(of->GetObject());
        return task != nullptr ? task->GetProp() : nullptr;
    };
    // First the walk, in outline order, rather than through the outline's general iterator,
    // which read several records an item to find its next one; an item's depth is its place on
    // the walk's path. Without includeSubprojects an inserted project's item is left out with
    // everything below it.
    struct Step {
        IKTTreeItem* item;
        int next;
        int count;
    };
    struct Line {
        const CKTTaskProp* record;
        int level;
    };
    std::vector<Line> lines{{recordOf(item), 0}};
    std::vector<Step> path{{item, 0, item->GetChildCount()}};
    while (!path.empty()) {
        Step& step = path.back();
        if (step.next >= step.count) {
            path.pop_back();
            continue;
        }
        IKTTreeItem* child = step.item->GetChild(step.next++);
        if (child == nullptr || (!includeSubprojects && child->IsProjectItem())) {
            continue;
        }
        lines.push_back({recordOf(child), static_cast<int>(path.size())});
        path.push_back({child, 0, child->GetChildCount()});
    }
    // Then the lines. The records and their texts lie scattered over the workspace's memory, so
    // while one line is written the record of a line further on is asked into the cache, the
    // texts of a nearer one, whose record has arrived by then, and the characters of a nearer
    // one still.
    constexpr std::size_t kCharactersAhead = 8;
    constexpr std::size_t kTextsAhead = 2 * kCharactersAhead;
    constexpr std::size_t kRecordAhead = 3 * kCharactersAhead;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + kRecordAhead < lines.size()) {
            __builtin_prefetch(lines[i + kRecordAhead].record);
        }
        if (i + kTextsAhead < lines.size() && lines[i + kTextsAhead].record != nullptr) {
            lines[i + kTextsAhead].record->name.Prefetch();
            lines[i + kTextsAhead].record->note.Prefetch();
        }
        if (i + kCharactersAhead < lines.size() && lines[i + kCharactersAhead].record != nullptr) {
            lines[i + kCharactersAhead].record->name.PrefetchCharacters();
            lines[i + kCharactersAhead].record->note.PrefetchCharacters();
        }
        WriteItem(file.pieces, lines[i].record, lines[i].level);
        if (!Pass(file, false)) {
            return false;
        }
    }
    return true;
}

bool OutlineTextConverter::Pass(OutlineFile& file, bool all) {
    if (all || file.pieces.size() >= kConvertChunk) {
        platform::AppendUtf8(file.bytes, file.pieces);
        file.pieces.clear();
    }
    if (!all && file.bytes.size() < kWriteBytes) {
        return true;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
    const bool written = file.writer.Write(std::span<const std::uint8_t>(data, file.bytes.size()));
    file.bytes.clear();
    return written;
}

bool OutlineTextConverter::Finish(OutlineFile& file) {
    return Pass(file, true) && file.writer.Commit();
}

bool OutlineTextConverter::ExportAllProjects(const std::wstring& path, bool includeSubprojects) {
    if (m_kernel == nullptr) {
        return false;
    }
    OutlineFile file(path);
    if (!file.writer.IsOpen()) {
        return false;
    }
    bool first = true;
    for (IteratorT<IKTProject*> it = m_kernel->GetProjectManager()->GetProjects(); !it.IsDone();
         it.Next()) {
        if (!first) {
            file.pieces += kNewMapMarker;
            file.pieces += kLineBreak;
        }
        first = false;
        if (!WriteSubtree(file, it.GetCurrent()->GetTreeItemManager()->GetRoot(),
                          includeSubprojects)) {
            return false;
        }
    }
    return Finish(file);
}

bool OutlineTextConverter::ExportProject(const std::wstring& path, IKTProject* project,
                                         bool includeSubprojects) {
    return project != nullptr &&
           ExportTreeItem(path, project->GetTreeItemManager()->GetRoot(), includeSubprojects);
}

bool OutlineTextConverter::ExportTreeItem(const std::wstring& path, IKTTreeItem* item,
                                          bool includeSubprojects) {
    if (m_kernel == nullptr || item == nullptr) {
        return false;
    }
    OutlineFile file(path);
    return file.writer.IsOpen() && WriteSubtree(file, item, includeSubprojects) && Finish(file);
}

bool OutlineTextConverter::Export(const std::wstring& path, CKTDocumentCore& document,
                                  const CKTExportChoice& choice) {
    m_kernel = document.GetKernel();
    m_indent = choice.indent;
    if (choice.project != nullptr) {
        return ExportProject(path, choice.project, choice.includeSubprojects);
    }
    if (choice.treeItem != nullptr) {
        return ExportTreeItem(path, choice.treeItem, choice.includeSubprojects);
    }
    return ExportAllProjects(path, choice.includeSubprojects);
}

// Reading

bool OutlineTextConverter::ReadFile(const std::wstring& path) {
    m_bytes.clear();
    m_offset = 0;
    if (platform::ReadFileBytes(platform::NativePath(path), kMaxFileBytes, m_bytes) !=
        platform::FileReadOutcome::Read) {
        return false;
    }
    static constexpr std::uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    if (m_bytes.size() >= 3 && std::equal(kByteOrderMark, kByteOrderMark + 3, m_bytes.begin())) {
        m_offset = 3;
    }
    // A file that begins with the UTF-16 byte-order mark, either way round, is UTF-16: it is
    // read as the UTF-8 it stands for.
    const bool little = m_bytes.size() >= 2 && m_bytes[0] == 0xFF && m_bytes[1] == 0xFE;
    const bool big = m_bytes.size() >= 2 && m_bytes[0] == 0xFE && m_bytes[1] == 0xFF;
    if (little || big) {
        if (big) {
            for (std::size_t i = 2; i + 1 < m_bytes.size(); i += 2) {
                std::swap(m_bytes[i], m_bytes[i + 1]);
            }
        }
        const std::string text =
            platform::WideToUtf8(platform::Utf16LEToWide(m_bytes.data() + 2, m_bytes.size() - 2));
        m_bytes.assign(text.begin(), text.end());
        m_offset = 0;
    }
    // No text holds a null character: a file with one is damaged or no outline text at all.
    return std::find(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_offset), m_bytes.end(),
                     std::uint8_t{0}) == m_bytes.end();
}

bool OutlineTextConverter::ReadLine(std::wstring& line, OutlineLineKind& kind) {
    line.clear();
    kind = OutlineLineKind::kNone;
    if (m_offset >= m_bytes.size()) {
        return false;
    }
    // CR LF, a lone line feed and a lone carriage return each end a line.
    const std::uint8_t* begin = m_bytes.data() + m_offset;
    const std::uint8_t* fileEnd = m_bytes.data() + m_bytes.size();
    const std::uint8_t* end =
        std::find_if(begin, fileEnd, [](std::uint8_t b) { return b == '\r' || b == '\n'; });
    const bool pair = end != fileEnd && *end == '\r' && end + 1 != fileEnd && end[1] == '\n';
    m_offset = static_cast<std::size_t>(end - m_bytes.data()) + (end == fileEnd ? 0 : pair ? 2 : 1);
    line = platform::Utf8ToWide(ShownLine(begin, end, kMaxDepth + 2));
    kind = ClassifyLine(line);
    return true;
}

int OutlineTextConverter::CountIndent(const std::wstring& line) {
    if (m_readIndent.empty() && !line.empty() && (line[0] == L'\t' || line[0] == L' ')) {
        m_readIndent.assign(1, line[0]);
    }
    if (m_readIndent.size() != 1) {
        return 0;
    }
    const std::size_t count = line.find_first_not_of(m_readIndent[0]);
    return static_cast<int>(count == std::wstring::npos ? line.size() : count);
}

bool OutlineTextConverter::ReadEntry(OutlineEntry& entry) {
    entry = OutlineEntry{};
    std::wstring line;
    OutlineLineKind kind = OutlineLineKind::kNone;
    if (m_hasLookAhead) {
        m_hasLookAhead = false;
        line = std::move(m_lookAhead);
        kind = ClassifyLine(line);
    } else if (!ReadLine(line, kind)) {
        return false;
    }
    if (kind == OutlineLineKind::kNewMap) {
        entry.kind = OutlineEntry::kNewMap;
        return true;
    }
    entry.kind = OutlineEntry::kNode;
    entry.level = CountIndent(line);
    AppendCapped(entry.title, std::wstring_view(line).substr(static_cast<std::size_t>(entry.level)),
                 KTValueLimits::kMaxNameLength);

    // Unindented text lines continue the title.
    while (ReadLine(line, kind)) {
        if (kind != OutlineLineKind::kText || CountIndent(line) != 0) {
            m_lookAhead = std::move(line);
            m_hasLookAhead = true;
            break;
        }
        AppendCapped(entry.title, L" ", KTValueLimits::kMaxNameLength);
        AppendCapped(entry.title, line, KTValueLimits::kMaxNameLength);
    }

    // A run of note and link lines, each with its unindented continuation lines.
    while (m_hasLookAhead) {
        kind = ClassifyLine(m_lookAhead);
        if (kind != OutlineLineKind::kNote && kind != OutlineLineKind::kLink) {
            break;
        }
        m_hasLookAhead = false;
        const bool note = kind == OutlineLineKind::kNote;
        constexpr std::size_t kCap = KTValueLimits::kMaxNoteLength;
        const std::wstring_view rest =
            std::wstring_view(m_lookAhead).substr(note ? kNoteMarker.size() : kLinkMarker.size());
        if (note) {
            entry.note.clear();
            AppendCapped(entry.note, rest, kCap);
        } else {
            if (!entry.note.empty()) {
                AppendCapped(entry.note, kLineBreak, kCap);
            }
            AppendCapped(entry.note, kHyperlink, kCap);
            AppendCapped(entry.note, rest, kCap);
        }
        while (ReadLine(line, kind)) {
            if (kind != OutlineLineKind::kText || CountIndent(line) != 0) {
                m_lookAhead = std::move(line);
                m_hasLookAhead = true;
                break;
            }
            AppendCapped(entry.note, kLineBreak, kCap);
            if (!note) {
                AppendCapped(entry.note, kHyperlink, kCap);
            }
            AppendCapped(entry.note, line, kCap);
        }
    }
    return true;
}

bool OutlineTextConverter::Plan(const std::wstring& path, bool intoParent,
                                std::vector<PlannedMap>& maps) {
    if (!ReadFile(path)) {
        return false;
    }
    m_lookAhead.clear();
    m_hasLookAhead = false;
    m_readIndent.clear();

    maps.assign(1, PlannedMap{});
    maps.back().nodes.emplace_back();
    std::vector<int> depth{0};
    int tracked = 0;
    int current = 0;
    bool firstNode = true;
    OutlineEntry entry;
    while (ReadEntry(entry)) {
        PlannedMap& map = maps.back();
        if (entry.kind == OutlineEntry::kNewMap) {
            maps.emplace_back().nodes.emplace_back();
            depth.assign(1, 0);
            tracked = 0;
            current = 0;
            firstNode = true;
            continue;
        }
        if (firstNode) {
            // The root's own indentation is ignored.
            firstNode = false;
            map.rootNamed = true;
            map.rootTitle = std::move(entry.title);
            map.rootNote = std::move(entry.note);
            continue;
        }
        const auto parentOf = [&map](int index) {
            return index == kOuterParent ? kOuterParent
                                         : map.nodes[static_cast<std::size_t>(index)].parent;
        };
        const int level = std::max(entry.level, 0);
        int parent = kOuterParent;
        if (level > tracked) {
            // However much deeper the line is indented, it goes one level down.
            parent = current;
            ++tracked;
        } else if (level == tracked) {
            parent = parentOf(current);
        } else {
            parent = parentOf(current);
            for (int up = tracked - level; up > 0 && parent != kOuterParent; --up) {
                parent = parentOf(parent);
            }
            tracked = level;
        }
        if (parent == kOuterParent && !intoParent) {
            continue;
        }
        const int nodeDepth =
            parent == kOuterParent ? 0 : depth[static_cast<std::size_t>(parent)] + 1;
        if (nodeDepth > kMaxDepth) {
            return false;
        }
        map.nodes.push_back({parent, std::move(entry.title), std::move(entry.note)});
        depth.push_back(nodeDepth);
        current = static_cast<int>(map.nodes.size()) - 1;
    }
    m_bytes = {};
    return true;
}

void OutlineTextConverter::BuildMap(const PlannedMap& map, IKTTreeItem* root,
                                    IKTTreeItem* outer) const {
    IKTTask* rootTask = root->GetObject();
    if (map.rootNamed) {
        rootTask->SetName(map.rootTitle);
        rootTask->SetNote(map.rootNote);
    }
    std::vector<IKTTreeItem*> items(map.nodes.size(), nullptr);
    items[0] = root;
    for (std::size_t i = 1; i < map.nodes.size(); ++i) {
        const PlannedNode& node = map.nodes[i];
        IKTTreeItem* parent =
            node.parent == kOuterParent ? outer : items[static_cast<std::size_t>(node.parent)];
        IKTTask* task = parent->GetObject()->InsertChild(parent->GetChildCount());
        task->SetName(node.title);
        task->SetNote(node.note);
        items[i] = task->GetTreeItem();
    }
}

bool OutlineTextConverter::ReadInto(const std::wstring& path, IKTTreeItem* parent, int position) {
    std::vector<PlannedMap> maps;
    if (m_kernel == nullptr || !Plan(path, parent != nullptr, maps)) {
        return false;
    }
    m_kernel->BeginUpdate();
    try {
        if (parent != nullptr) {
            IKTTask* parentTask = parent->GetObject();
            position = std::clamp(position, 0, parent->GetChildCount());
            for (const PlannedMap& map : maps) {
                BuildMap(map, parentTask->InsertChild(position++)->GetTreeItem(), parent);
            }
        } else {
            for (const PlannedMap& map : maps) {
                IKTProject* project = m_kernel->GetProjectManager()->CreateProject();
                BuildMap(map, project->GetTreeItemManager()->GetRoot(), nullptr);
            }
        }
    } catch (...) {
        m_kernel->CancelUpdate();
        throw;
    }
    m_kernel->EndUpdate();
    return true;
}

bool OutlineTextConverter::ImportInto(const std::wstring& path, IKTTreeItem* parent, int position) {
    return parent != nullptr && ReadInto(path, parent, position);
}

bool OutlineTextConverter::Import(const std::wstring& path) {
    return ReadInto(path, nullptr, 0);
}

bool OutlineTextConverter::Import(const std::wstring& path, CKTDocumentCore& document) {
    m_kernel = document.GetKernel();
    return Import(path);
}
