/*
 * Tests the document core: new workspaces, the modified flag against the undo history, saving,
 * loading and converters. The round trip tests build a workspace, write it to a file, load it into
 * a second CKTDocumentCore and compare the text that Describe gives for both. CFileReader and
 * ReadTable find their way through the saved bytes without the document's own loading code, so an
 * error made alike in writing and reading still shows, and their positions let the damage tests
 * hit a chosen field. Failed opens and saves are judged by the answer, the messages in the sink
 * and the state of the open workspace.
 */
#include "DocumentFixture.h"

#include "app/KTDocDefValues.h"
#include "app/KTFileConverter.h"
#include "app/KTSerializationKernelItem.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTStreamException.h"

#include <gmock/gmock.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace apptest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A reader of the workspace file written from its byte layout alone: the header, then the
// items in ascending id, each payload decoded field by field.
class CFileReader {
public:
    explicit CFileReader(Bytes bytes) : m_bytes(std::move(bytes)) {}

    // Reads 4 bytes, lowest first, so 63 85 89 37 gives 0x37898563. With fewer than 4 bytes left
    // it answers nullopt and does not move.
    std::optional<std::uint32_t> U32() {
        if (m_at + 4 > m_bytes.size()) {
            return std::nullopt;
        }
        // The top byte is cast before its shift because a byte is otherwise promoted to int, and
        // from 0x80 on a shift by 24 would run into the sign bit.
        const std::uint32_t value = m_bytes[m_at] | (m_bytes[m_at + 1] << 8) |
                                    (m_bytes[m_at + 2] << 16) |
                                    (static_cast<std::uint32_t>(m_bytes[m_at + 3]) << 24);
        m_at += 4;
        return value;
    }
    std::optional<double> Double() {
        if (m_at + 8 > m_bytes.size()) {
            return std::nullopt;
        }
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) {
            bits = (bits << 8) | m_bytes[m_at + static_cast<std::size_t>(i)];
        }
        m_at += 8;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Moves past count bytes, or answers false and stays put when they are not all there, so that
    // callers can chain it with && and stop at the first gap.
    bool Skip(std::size_t count) {
        if (m_at + count > m_bytes.size()) {
            return false;
        }
        m_at += count;
        return true;
    }
    // The stored count is in bytes, two for a character. Just the low byte of each pair is kept,
    // which is enough for "$" or "EUR" but loses characters beyond 255. When the text is cut
    // short, the count itself has already been consumed.
    std::optional<std::string> String() {
        const auto count = U32();
        if (!count || m_at + *count > m_bytes.size()) {
            return std::nullopt;
        }
        std::string text;
        for (std::uint32_t i = 0; i < *count; i += 2) {
            text += static_cast<char>(m_bytes[m_at + i]);
        }
        m_at += *count;
        return text;
    }
    // A grid layout record: its column count, the columns, the flag and the window record.
    bool GridRecord() {
        // A column takes 21 bytes, and 21 more follow the last one, so a layout without columns is
        // 4 + 21 = 25 bytes. The bound of 1000 turns away counts read at a wrong place and keeps
        // the product far from overflow.
        const auto columns = U32();
        return columns && *columns < 1000 && Skip(*columns * (4 + 4 + 4 + 8 + 1)) && Skip(1 + 20);
    }
    // The payload of an item other than the kernel's.
    bool Item(std::uint32_t id) {
        // A case reads its payload up to the first byte after it, which is where ReadTable expects
        // the next id. An optional in a condition asks whether the value was there, not whether it
        // is nonzero, so a stored 0 passes. Ids without a case, the kernel's 30 among them, answer
        // false.
        switch (id) {
        case 60:
            return U32() && U32() && String();
        case 90: {
            const auto count = U32();
            // An entry takes 60 bytes, so the two entries of a new workspace make 4 + 120 = 124
            // bytes.
            return count && *count < 1000 && Skip(*count * (4 + 56));
        }
        case 120: {
            // Both numbers are read before either is tested. An interval takes 16 bytes, and 7
            // single bytes follow the last one.
            const auto week = U32();
            const auto count = U32();
            return week && count && *count < 1000 && Skip(*count * 16 + 7);
        }
        case 150:
            // 88 bytes lie before the string and 21 after it; the string is the one part whose
            // length varies.
            return Skip(4 + 6 * 8 + 4 * 4 + 2 * 8 + 4) && String() && Skip(4 + 1 + 4 + 4 + 8);
        case 180: {
            const auto count = U32();
            return count && *count < 100000 && Skip(*count * 14);
        }
        case 210: {
            if (!GridRecord() || !GridRecord()) {
                return false;
            }
            // A further layout has 4 bytes before its grid record. This count needs no bound,
            // because a false one ends at the first read beyond the data. The loop tests count
            // before it uses *count, which must not be read when the count itself was cut off.
            const auto count = U32();
            for (std::uint32_t i = 0; count && i < *count; ++i) {
                if (!Skip(4) || !GridRecord()) {
                    return false;
                }
            }
            return count.has_value();
        }
        default:
            return false;
        }
    }

    std::size_t At() const { return m_at; }
    // Takes the position unchecked; one beyond the end makes the next read fail.
    void Seek(std::size_t at) { m_at = at; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    Bytes m_bytes;
    std::size_t m_at = 0;
};

// What ReadTable finds. Header fields that were cut off stay 0, and a file whose items do not
// parse has just the first id in payloads, so the number of entries tells whether the search
// succeeded.
struct FileTable {
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    std::uint32_t firstId = 0;
    // Where each item's payload starts, by id; the kernel's runs up to the next item.
    std::map<std::uint32_t, std::size_t> payloads;
};

// The item after the kernel's is where the other six items parse one after the other up to the
// end of the file.
FileTable ReadTable(const Bytes& bytes) {
    CFileReader reader(bytes);
    FileTable table;
    table.magic = reader.U32().value_or(0);
    table.version = reader.U32().value_or(0);
    table.count = reader.U32().value_or(0);
    table.firstId = reader.U32().value_or(0);
    table.payloads[table.firstId] = reader.At();
    const std::uint32_t ids[] = {60, 90, 120, 150, 180, 210};
    // The reader does not know how long the kernel's payload is, so it tries each offset behind
    // the first id as the place of id 60, as long as 4 bytes are left for it.
    for (std::size_t start = reader.At(); start + 4 <= bytes.size(); ++start) {
        reader.Seek(start);
        // Collected apart from the table, so that an attempt that fails halfway leaves no
        // positions behind.
        std::map<std::uint32_t, std::size_t> found;
        bool chain = true;
        for (std::uint32_t id : ids) {
            // At the end of the bytes U32 gives nullopt, which is unequal to any id, so the
            // attempt ends here too.
            if (reader.U32() != id) {
                chain = false;
                break;
            }
            found[id] = reader.At();
            if (!reader.Item(id)) {
                chain = false;
                break;
            }
        }
        // Kernel data may hold the bytes of a 60 by chance. Such a place is turned away because
        // all six items must follow in this order and end exactly at the last byte.
        if (chain && reader.At() == bytes.size()) {
            table.payloads.insert(found.begin(), found.end());
            return table;
        }
    }
    return table;
}

// The range runs from the first position up to, but not including, the second. Nothing is checked:
// both must lie within the bytes, and from must not come after to.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t to) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

class KTDocumentCoreTest : public ::testing::Test {
protected:
    // The document reports to the sink through this pointer. Members are destroyed in reverse
    // order of declaration, so the document, declared last, is gone before the sink and the
    // folder.
    KTDocumentCoreTest() { document.SetMessageSink(&sink); }

    std::wstring File(const std::string& name) { return CTestFolder::Wide(folder.Path(name)); }

    CTestFolder folder;
    CRecordingSink sink;
    CKTDocumentCore document;
};

TEST_F(KTDocumentCoreTest, NewWorkspaceIsNamedAndCannotUndoItsCreation) {
    ASSERT_TRUE(document.OnNewDocument());
    CKTKernel& kernel = *document.GetKernel();
    IKTProject* project = kernel.GetProjectManager()->GetProjects().GetCurrent();
    EXPECT_EQ(project->GetName(), L"Project 1");
    EXPECT_EQ(document.GetTitle(), L"Project 1");
    EXPECT_EQ(kernel.GetCalendarManager()->GetDefaultCalendar()->GetName(), L"Workspace Calendar");
    // Modified although there is nothing to undo, since the workspace has not been saved yet.
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.GetUndoManager()->CanUndo());
    EXPECT_EQ(document.GetUndoManager()->GetDepth(), 30);
    {
        CKTUpdateGuard update(kernel);
        EXPECT_EQ(kernel.GetProjectManager()->CreateProject()->GetName(), L"Project 2");
        EXPECT_EQ(kernel.GetResourceManager()->CreateResource(false)->GetName(), L"Resource 1");
    }
    // Hands out numbers without regard to the workspace: it answers "Project 1" although the
    // document already has two projects. Task names count on from 0 with each call.
    CKTDocDefValues values;
    EXPECT_EQ(values.GetDefaultTaskName(), L"Task 0");
    EXPECT_EQ(values.GetDefaultTaskName(), L"Task 1");
    EXPECT_EQ(values.GetDefaultProjectName(), L"Project 1");
    EXPECT_EQ(values.GetDefaultResourceName(), L"Resource 1");
    // The project's timescale came with it, and the default one exists.
    EXPECT_EQ(document.GetTimeScaleManager()->GetTimeScales().size(), 3u);
}

// Saved, a workspace is modified exactly while its history stands elsewhere than at the saved
// state; a change the history does not hold keeps it modified until the next save.
TEST_F(KTDocumentCoreTest, ModifiedFollowsTheUndoPosition) {
    ASSERT_TRUE(document.OnNewDocument());
    CKTKernel& kernel = *document.GetKernel();
    CSUUndoManager& undo = *document.GetUndoManager();
    CKTTask* root = RootTask(kernel.GetProjectManager()->GetProjects().GetCurrent());
    CKTTask* task = AddTask(kernel, root, L"A", 1);
    ASSERT_TRUE(document.OnSaveDocument(File("plan.pmk")));
    EXPECT_FALSE(document.IsModified());

    task->SetName(L"B");
    EXPECT_TRUE(document.IsModified());
    undo.Undo();
    EXPECT_FALSE(document.IsModified()) << "undone back to the saved state";
    undo.Redo();
    EXPECT_TRUE(document.IsModified());
    // Back at the saved position before the next change, so that the flag can come only from what
    // SetName does.
    undo.Undo();
    task->SetName(L"A");
    EXPECT_FALSE(document.IsModified()) << "a change to the same name changes nothing";

    // Marks a change outside the history. The undo below returns to the saved position as before,
    // but the mark outlasts it until the save clears it.
    document.SetModifiedFlag(true);
    task->SetName(L"C");
    undo.Undo();
    EXPECT_TRUE(document.IsModified()) << "the history does not hold the marked change";
    ASSERT_TRUE(document.OnSaveDocument(File("plan.pmk")));
    EXPECT_FALSE(document.IsModified());

    CKTDocumentCore opened;
    ASSERT_TRUE(opened.OnOpenDocument(File("plan.pmk")));
    EXPECT_FALSE(opened.IsModified());
    IKTTreeItem* first =
        RootTask(opened.GetKernel()->GetProjectManager()->GetProjects().GetCurrent())
            ->GetTreeItem()
            ->GetChild(0);
    first->GetObject()->SetName(L"D");
    EXPECT_TRUE(opened.IsModified());
    opened.GetUndoManager()->Undo();
    EXPECT_FALSE(opened.IsModified()) << "undone back to the state the file was read in";
}

TEST_F(KTDocumentCoreTest, FixtureWorkspaceRoundTripsThroughItsFile) {
    BuildFixtureWorkspace(document);
    const std::string before = Describe(document);
    ASSERT_TRUE(document.OnSaveDocument(File("plan.pmk")));
    EXPECT_FALSE(document.IsModified());

    CKTDocumentCore opened;
    opened.SetMessageSink(&sink);
    ASSERT_TRUE(opened.OnOpenDocument(File("plan.pmk")));
    EXPECT_EQ(Describe(opened), before);
    EXPECT_EQ(ItemBytes(*opened.GetFormatManager()), ItemBytes(*document.GetFormatManager()));
    EXPECT_EQ(ItemBytes(*opened.GetDocumentProperty()), ItemBytes(*document.GetDocumentProperty()));
    EXPECT_EQ(ItemBytes(*opened.GetPrintSettings()), ItemBytes(*document.GetPrintSettings()));
    EXPECT_FALSE(opened.IsModified());
    // Reading the file must not leave steps behind, or Undo would take the loaded plan apart.
    EXPECT_FALSE(opened.GetUndoManager()->CanUndo());
    // The load's check ordered the plan, and the open left the order to the first edit.
    EXPECT_TRUE(opened.GetKernel()->GetLinkManager()->GetCycleChecker()->IsOrderCurrent());
    EXPECT_THAT(sink.messages, IsEmpty());
    // The layouts and rows kept their objects although the objects' ids changed.
    IKTProject* second = nullptr;
    // Runs to the end to leave the last project in second; the next loop does the same for the
    // document that was saved.
    for (auto it = opened.GetKernel()->GetProjectManager()->GetProjects(); !it.IsDone();
         it.Next()) {
        second = it.GetCurrent();
    }
    IKTProject* original = nullptr;
    for (auto it = document.GetKernel()->GetProjectManager()->GetProjects(); !it.IsDone();
         it.Next()) {
        original = it.GetCurrent();
    }
    // The ids must really differ here, or the lookup below would succeed even if the stored ids
    // were taken over unchanged.
    EXPECT_NE(second->GetId(), original->GetId());
    EXPECT_FALSE(opened.GetDskStoreManager()->GetGanttItem(second->GetId())->IsDefault());
}

TEST_F(KTDocumentCoreTest, NewWorkspaceWritesTheDefaultItemBytes) {
    document.OnNewDocument();
    const Bytes file = SaveToBytes(document);
    ASSERT_GE(file.size(), 16u);
    EXPECT_EQ(Slice(file, 0, 16),
              (Bytes{0x63, 0x85, 0x89, 0x37, 1, 0, 0, 0, 7, 0, 0, 0, 30, 0, 0, 0}));

    const FileTable table = ReadTable(file);
    ASSERT_EQ(table.payloads.size(), 7u);
    // A payload ends 4 bytes before the next one starts, because the next item's id lies between
    // them. A next of 0 stands for the end of the file, which the last item, 210, needs.
    auto payload = [&](std::uint32_t id, std::uint32_t next) {
        const std::size_t end = next == 0 ? file.size() : table.payloads.at(next) - 4;
        return Slice(file, table.payloads.at(id), end);
    };
    const Bytes interval8to12 = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0xD5, 0x3F,
                                 0,    0,    0,    0,    0,    0,    0xE0, 0x3F};
    const Bytes interval13to17 = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0xE1, 0x3F,
                                  0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xE6, 0x3F};
    // 4 bytes of week start, a count of 2, two intervals of 16 bytes and 7 single bytes: 8 + 32 +
    // 7 gives the 47 checked below.
    Bytes workspace = {0, 0, 0, 0, 2, 0, 0, 0};
    workspace.insert(workspace.end(), interval8to12.begin(), interval8to12.end());
    workspace.insert(workspace.end(), interval13to17.begin(), interval13to17.end());
    workspace.insert(workspace.end(), {0, 1, 1, 1, 1, 1, 0});
    const Bytes emptyGrid = {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Two grid layouts without columns, 25 bytes each, then a count of 0 further layouts: 54 bytes
    // together.
    Bytes layout = emptyGrid;
    layout.insert(layout.end(), emptyGrid.begin(), emptyGrid.end());
    layout.insert(layout.end(), {0, 0, 0, 0});
    // Gives the 8 bytes of the double's bit pattern, lowest first. Shifts take them from the
    // integer's value, so the result does not depend on the byte order of the machine.
    auto le = [](double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Bytes bytes;
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        return bytes;
    };
    Bytes page;
    auto add = [&page](const Bytes& bytes) { page.insert(page.end(), bytes.begin(), bytes.end()); };
    add({1, 0, 0, 0});
    for (double value : {2970.0, 2100.0, 100.0, 100.0, 100.0, 100.0}) {
        add(le(value));
    }
    add({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    add(le(0.0));
    add(le(0.0));
    // The 16 is the string's length in bytes, for its 8 characters.
    add({1, 0, 0, 0, 16, 0, 0, 0, 'P', 0, 'e', 0, 'l', 0, 'l', 0, 'm', 0, 'a', 0, 'r', 0, 'k', 0});
    add({1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0});
    add(le(2.0));

    EXPECT_EQ(payload(60, 90), (Bytes{3, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, '$', 0}));
    EXPECT_EQ(payload(120, 150), workspace);
    EXPECT_EQ(payload(120, 150).size(), 47u);
    EXPECT_EQ(payload(150, 180), page);
    EXPECT_EQ(payload(210, 0), layout);
    // The default timescale and the new project's.
    EXPECT_EQ(payload(90, 120).size(), 4u + 2 * (4 + 56));
    // The kernel item ends with the undo depth.
    EXPECT_EQ(Slice(file, table.payloads.at(60) - 8, table.payloads.at(60) - 4),
              (Bytes{30, 0, 0, 0}));
}

TEST_F(KTDocumentCoreTest, IndependentReaderAgreesWithTheSavedFixture) {
    BuildFixtureWorkspace(document);
    ASSERT_TRUE(document.OnSaveDocument(File("plan.pmk")));
    const Bytes file = ReadFileBytes(folder.Path("plan.pmk"));
    const FileTable table = ReadTable(file);
    EXPECT_EQ(table.magic, 0x37898563u);
    EXPECT_EQ(table.version, 1u);
    EXPECT_EQ(table.count, 7u);
    std::vector<std::uint32_t> ids;
    for (const auto& [id, at] : table.payloads) {
        ids.push_back(id);
    }
    ASSERT_THAT(ids, ElementsAre(30, 60, 90, 120, 150, 180, 210));
    // Ascending in the file, too.
    for (std::size_t i = 1; i < ids.size(); ++i) {
        // The map sorts its keys by itself, so the list of ids above proves which items exist but
        // not their order. Positions that grow with the ids prove that.
        EXPECT_LT(table.payloads.at(ids[i - 1]), table.payloads.at(ids[i]));
    }
    CFileReader reader(file);
    // The 4 bytes before item 60's payload are its id, so 8 bytes before it start the last number
    // of the kernel item.
    reader.Seek(table.payloads.at(60) - 8);
    EXPECT_EQ(reader.U32(), 12u); // the undo depth closes the kernel item
    reader.Seek(table.payloads.at(60));
    EXPECT_EQ(reader.U32(), 1u);
    EXPECT_EQ(reader.U32(), 3u);
    EXPECT_EQ(reader.String(), "EUR");
    reader.Seek(table.payloads.at(120));
    EXPECT_EQ(reader.U32(), 1u);
    EXPECT_EQ(reader.U32(), 3u);
    // Skips the two leading grid layouts. With one column each takes 4 + 21 + 1 + 20 = 46 bytes,
    // so the count of Gantt layouts lies 92 bytes into the payload.
    reader.Seek(table.payloads.at(210) + 4 + 21 + 1 + 20 + 4 + 21 + 1 + 20);
    EXPECT_EQ(reader.U32(), 1u); // one Gantt layout: the deleted project's is not written
}

// The kernel item of the file holds exactly the kernel's own stream of the workspace, then the
// undo depth, however many blocks the writing takes.
// The fixture workspace with 1,500 more tasks: its file takes many blocks of every buffer on
// the way, and values lie across their edges.
void BuildLargeWorkspace(CKTDocumentCore& document) {
    BuildFixtureWorkspace(document);
    CKTKernel& kernel = *document.GetKernel();
    CKTUpdateGuard update(kernel);
    CKTTask* root = RootTask(kernel.GetProjectManager()->GetProjects().GetCurrent());
    for (int i = 0; i < 1500; ++i) {
        AddTask(kernel, root, L"Task " + std::to_wstring(i), 1);
    }
}

TEST_F(KTDocumentCoreTest, TheKernelItemHoldsTheKernelStreamByteForByte) {
    BuildLargeWorkspace(document);
    CKTKernel& kernel = *document.GetKernel();
    // The expected bytes come straight from the kernel's own writer, with none of the document's
    // item ids between them.
    CKTKernelMemoryStream own;
    kernel.GetObjectManager()->WriteAll(own);
    const Bytes expected = own.GetBytes();
    // A small stream would fit into few blocks and prove little, so its size is a condition of the
    // test.
    ASSERT_GT(expected.size(), 200000u);
    ASSERT_TRUE(document.OnSaveDocument(File("plan.pmk")));
    const Bytes file = ReadFileBytes(folder.Path("plan.pmk"));
    const FileTable table = ReadTable(file);
    const std::size_t at = table.payloads.at(30);
    // Needed before Slice, which does not check its range. The 4 bytes on top are the undo depth
    // read at the end.
    ASSERT_GE(file.size(), at + expected.size() + 4);
    EXPECT_TRUE(Slice(file, at, at + expected.size()) == expected);
    CFileReader reader(file);
    reader.Seek(at + expected.size());
    EXPECT_EQ(reader.U32(), 12u);
}

TEST_F(KTDocumentCoreTest, AWorkspaceOfManyBlocksRoundTripsThroughItsFile) {
    BuildLargeWorkspace(document);
    ASSERT_TRUE(document.OnSaveDocument(File("plan.pmk")));
    CKTDocumentCore opened;
    opened.SetMessageSink(&sink);
    ASSERT_TRUE(opened.OnOpenDocument(File("plan.pmk")));
    EXPECT_EQ(Describe(opened), Describe(document));
    EXPECT_THAT(sink.messages, IsEmpty());
}

TEST_F(KTDocumentCoreTest, ItemsInDescendingOrderLoadLikeAscending) {
    BuildFixtureWorkspace(document);
    const Bytes file = SaveToBytes(document);
    const FileTable table = ReadTable(file);
    ASSERT_EQ(table.payloads.size(), 7u);
    std::map<std::uint32_t, Bytes> items;
    std::vector<std::uint32_t> ids;
    for (const auto& [id, at] : table.payloads) {
        ids.push_back(id);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // An item here includes the 4 bytes of its id, unlike a payload, so that it can be moved
        // as a whole.
        const std::size_t start = table.payloads.at(ids[i]) - 4;
        const std::size_t end =
            i + 1 < ids.size() ? table.payloads.at(ids[i + 1]) - 4 : file.size();
        items[ids[i]] = Slice(file, start, end);
    }
    // Magic, version and count stay as they are: the count of 7 holds in either order.
    Bytes reversed = Slice(file, 0, 12);
    // Puts 210 first and 30 last, so layouts and rows are read before the kernel objects they
    // belong to, and the loader still has to match them up.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        reversed.insert(reversed.end(), it->second.begin(), it->second.end());
    }
    WriteFileBytes(folder.Path("reversed.pmk"), reversed);

    CKTDocumentCore opened;
    ASSERT_TRUE(opened.OnOpenDocument(File("reversed.pmk")));
    EXPECT_EQ(Describe(opened), Describe(document));
}

TEST_F(KTDocumentCoreTest, EveryTruncationFailsAndKeepsTheOpenWorkspace) {
    CKTDocumentCore fixture;
    BuildFixtureWorkspace(fixture);
    const Bytes file = SaveToBytes(fixture);
    // Every length short of the whole file, read from memory.
    for (std::size_t length = 0; length < file.size(); ++length) {
        // The lengths start with no bytes at all and end one byte short. A new document for each
        // keeps one failed load from affecting the next.
        Bytes cut = Slice(file, 0, length);
        Archive archive(cut.data(), cut.size(), Archive::kLoading);
        CKTDocumentCore fresh;
        EXPECT_THROW(fresh.Serialize(archive), CKTStreamException) << length;
    }
    // Through the open path, a spread of lengths: the open workspace stays as it was.
    BuildFixtureWorkspace(document);
    // The open workspace is built like the one in the file, so it gets another name; otherwise a
    // cut file that was taken over in part could go unnoticed.
    document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent()->SetName(L"Open one");
    const std::string before = Describe(document);
    // The step is a little more than a sixteenth, which gives at most 16 lengths: a file of 3200
    // bytes would have steps of 201, from 0 to 3015.
    for (std::size_t length = 0; length < file.size(); length += file.size() / 16 + 1) {
        WriteFileBytes(folder.Path("cut.pmk"), Slice(file, 0, length));
        // Cleared in each pass, so that the check below sees exactly the one message of this open.
        sink.messages.clear();
        EXPECT_FALSE(document.OnOpenDocument(File("cut.pmk"))) << length;
        EXPECT_THAT(sink.messages, ElementsAre("Error while try reading file")) << length;
    }
    EXPECT_EQ(Describe(document), before);
    EXPECT_TRUE(document.IsModified());
}

// One way to spoil a file: a name for failure messages and a change made in place. The lambdas
// capture nothing, so a plain function pointer can hold them.
struct Damage {
    const char* name;
    // Changes the bytes of a new workspace's file.
    void (*apply)(Bytes& file);
};

// Overwrites 4 bytes, lowest first, without changing the length, so at + 4 must not pass the end.
void Put32(Bytes& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The low half goes first, the high half 4 bytes on. For -1.0 the low half is 0 and the high half
// 0xBFF00000.
void PutDouble(Bytes& file, std::size_t at, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Put32(file, at, static_cast<std::uint32_t>(bits));
    Put32(file, at + 4, static_cast<std::uint32_t>(bits >> 32));
}

TEST_F(KTDocumentCoreTest, DamagedFilesFailCleanly) {
    // Offsets 8 and 12 are the item count and the first id. Positions behind the kernel item
    // depend on its length, so ReadTable looks them up before the bytes are changed. In item 90, 4
    // bytes of count and 4 more come before the first record, hence + 8, with unit, count and
    // weekday at 36, 48 and 52 inside it. In item 150, six doubles fill 4 to 52, and the whole
    // numbers follow at 52, 56, 60 and 64.
    const Damage damages[] = {
        {"wrong magic", [](Bytes& file) { file[0] = 0x64; }},
        {"unknown item id", [](Bytes& file) { Put32(file, 12, 31); }},
        {"repeated item",
         [](Bytes& file) {
             file.insert(file.end(), file.begin() + 12, file.end());
             Put32(file, 8, 14);
         }},
        {"item count beyond the file", [](Bytes& file) { Put32(file, 8, 1000); }},
        {"negative item count", [](Bytes& file) { Put32(file, 8, 0xFFFFFFFF); }},
        {"kernel object count beyond the file", [](Bytes& file) { Put32(file, 20, 0x7FFFFFFF); }},
        {"kernel class without a factory", [](Bytes& file) { Put32(file, 24, 9999); }},
        {"layout count beyond the file",
         [](Bytes& file) { Put32(file, file.size() - 4, 0x01000000); }},
        {"timescale count beyond the file",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(90), 5000); }},
        {"interval count beyond the file",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(120) + 4, 0x40000000); }},
        {"row count beyond the file",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(180), 0x10000000); }},
        {"trailing item cut", [](Bytes& file) { file.resize(file.size() - 1); }},
        // Settings outside what their dialogs offer. Decimals of 2,147,483,647 once asked for
        // 8.6 GB to show a cost.
        {"currency decimals beyond 5",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(60) + 4, 0x7FFFFFFF); }},
        {"negative currency decimals",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(60) + 4, 0xFFFFFFFF); }},
        {"undo depth beyond any use",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(60) - 8, 100000000); }},
        {"week start beyond Saturday",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(120), 7); }},
        {"timescale zoom not a number",
         [](Bytes& file) { PutDouble(file, ReadTable(file).payloads.at(90) + 8, std::nan("")); }},
        {"timescale unit beyond minutes",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(90) + 8 + 36, 9); }},
        {"timescale count of 0",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(90) + 8 + 48, 0); }},
        {"timescale weekday beyond Saturday",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(90) + 8 + 52, 7); }},
        {"negative paper width",
         [](Bytes& file) { PutDouble(file, ReadTable(file).payloads.at(150) + 4, -1.0); }},
        {"margin wider than the paper",
         [](Bytes& file) { PutDouble(file, ReadTable(file).payloads.at(150) + 20, 1e9); }},
        {"pages wide beyond 100",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(150) + 56, 0x7FFFFFFF); }},
        {"print range mode beyond 2",
         [](Bytes& file) { Put32(file, ReadTable(file).payloads.at(150) + 64, 3); }},
    };
    // A new workspace in its own document supplies the bytes to damage. The fixture workspace
    // stays open meanwhile, so a load that took over the file would show in Describe.
    CKTDocumentCore fresh;
    fresh.OnNewDocument();
    const Bytes good = SaveToBytes(fresh);
    BuildFixtureWorkspace(document);
    const std::string before = Describe(document);
    for (const Damage& damage : damages) {
        // Copied afresh, so that the damage of one case does not carry over into the next.
        Bytes file = good;
        damage.apply(file);
        WriteFileBytes(folder.Path("damaged.pmk"), file);
        sink.messages.clear();
        EXPECT_FALSE(document.OnOpenDocument(File("damaged.pmk"))) << damage.name;
        EXPECT_THAT(sink.messages, ElementsAre("Error while try reading file")) << damage.name;
        EXPECT_EQ(Describe(document), before) << damage.name;
    }
}

TEST_F(KTDocumentCoreTest, VersionIsNotComparedAndAnEmptyItemListLoads) {
    document.OnNewDocument();
    Bytes file = SaveToBytes(document);
    // Offset 4 is the version. The load takes a 2 as it takes a 1 and keeps the number for
    // GetReadVersion.
    Put32(file, 4, 2);
    WriteFileBytes(folder.Path("two.pmk"), file);
    CKTDocumentCore opened;
    EXPECT_TRUE(opened.OnOpenDocument(File("two.pmk")));
    EXPECT_EQ(opened.GetSerializationManager()->GetReadVersion(), 2);
    EXPECT_EQ(Describe(opened), Describe(document));

    WriteFileBytes(folder.Path("none.pmk"), Slice(file, 0, 8));
    // With a count of 0 the 12 bytes of the header are a complete file. It loads as a workspace
    // without projects, not as a damaged one, and the currency symbol comes out as its default
    // "$".
    Put32(file, 8, 0);
    WriteFileBytes(folder.Path("none.pmk"), Slice(file, 0, 12));
    CKTDocumentCore empty;
    EXPECT_TRUE(empty.OnOpenDocument(File("none.pmk")));
    EXPECT_EQ(empty.GetKernel()->GetProjectManager()->GetCount(), 0);
    EXPECT_EQ(empty.GetFormatManager()->GetCurrencySymbol(), L"$");
}

// A missing file and an empty path give just false; the message that the damage tests expect is
// for files that exist but cannot be read.
TEST_F(KTDocumentCoreTest, MissingFileFailsWithoutMessage) {
    EXPECT_FALSE(document.OnOpenDocument(File("absent.pmk")));
    EXPECT_FALSE(document.OnOpenDocument(L""));
    EXPECT_THAT(sink.messages, IsEmpty());
}

TEST_F(KTDocumentCoreTest, SavingReplacesTheOldFileAndLeavesNoTemporaryFile) {
    WriteFileBytes(folder.Path("plan.pmk"), Bytes{'o', 'l', 'd'});
    BuildFixtureWorkspace(document);
    ASSERT_TRUE(document.OnSaveDocument(File("plan.pmk")));
    // SaveToBytes writes the same workspace again, so both ways of saving must agree and none of
    // the old content may remain.
    EXPECT_EQ(ReadFileBytes(folder.Path("plan.pmk")), SaveToBytes(document));
    int files = 0;
    // Counts whatever is in the folder. The test wrote under one name, so a second entry would be
    // a leftover of the save.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path(""))) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// Writes fail beyond this many bytes, for root too; the signal that would end the process is
// ignored so that the write reports the error instead.
class CFileSizeLimit {
public:
    // Lowers just the soft limit and keeps the hard one, so the destructor can raise it again
    // without special rights. The signal is ignored first: with the limit already low, a write
    // beyond it would end the process.
    explicit CFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The reverse order for the same reason: the limit goes up before the old handler comes back.
    // Both settings belong to the whole process, so an object of this class should live no longer
    // than the save under test.
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits. A
// missing file fails the test and gives 0.
mode_t ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

// The umask for one test, given back afterwards.
class CUmask {
public:
    // The call sets the new mask and answers the old one, which is kept for the destructor.
    explicit CUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~CUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST_F(KTDocumentCoreTest, SavingRespectsTheFileItReplaces) {
    namespace fs = std::filesystem;
    const Bytes old = {'o', 'l', 'd'};
    BuildFixtureWorkspace(document);
    const Bytes saved = SaveToBytes(document);
    // This mask makes the modes telling: a file created with 0666 comes out as 0640, while a
    // replaced one must keep bits that the mask would take away, as in 0644 or 0664.
    const CUmask umask(027);
    // Writes the old bytes first and sets the mode after, since a read-only file could not be
    // written, and chmod, unlike the creation of a file, does not heed the umask.
    const auto file = [&](const fs::path& path, mode_t mode) {
        fs::create_directories(path.parent_path());
        WriteFileBytes(path, old);
        ::chmod(path.c_str(), mode);
        return path;
    };
    // Makes plan.pmk a link. A relative target is read from the link's own folder, which is why
    // the cases pass a bare file name for a neighbour.
    const auto link = [](const fs::path& at, const fs::path& to) {
        fs::create_symlink(to, at / "plan.pmk");
        return at / "plan.pmk";
    };
    // A folder path of 4,000 characters, far beyond any fixed-size path buffer.
    const auto deep = [](const fs::path& at) {
        // Adds names of at most 200 characters, below the usual limit of 255 for one name, until
        // the path has 4000. The 3999 leaves room for the separator: at 3900 characters the last
        // name gets 99, and 3900 + 1 + 99 = 4000.
        fs::path folder = at;
        while (folder.native().size() < 4000) {
            folder /= std::string(std::min<std::size_t>(200, 3999 - folder.native().size()), 'd');
        }
        return folder;
    };

    struct Case {
        const char* name;
        // Lays out the case's folder; answers the path the document is saved to.
        std::function<fs::path(const fs::path& at)> prepare;
        // Settles three checks at once: the answer of OnSaveDocument, the modified flag afterwards
        // and whether a message is expected.
        bool saved;
        // Where the content ends up (or the old bytes stay), relative to the case's folder,
        // and that file's mode afterwards; null when there is no such file.
        const char* result;
        mode_t mode;
        // A file that must keep the old bytes whatever happens.
        const char* untouched = nullptr;
        bool diskFull = false;
    };
    // A read-only file is refused although its folder is writable and a rename could have replaced
    // it. With links, content and mode belong to the file behind the link, and the link itself
    // stays.
    const Case cases[] = {
        {"a shared file", [&](auto at) { return file(at / "plan.pmk", 0644); }, true, "plan.pmk",
         0644},
        {"a private file", [&](auto at) { return file(at / "plan.pmk", 0600); }, true, "plan.pmk",
         0600},
        {"a read-only file", [&](auto at) { return file(at / "plan.pmk", 0444); }, false,
         "plan.pmk", 0444},
        {"a new file", [](auto at) { return at / "plan.pmk"; }, true, "plan.pmk", 0640},
        {"a link to a file",
         [&](auto at) { return link(at, file(at / "real.pmk", 0600).filename()); }, true,
         "real.pmk", 0600},
        {"a link into another folder",
         [&](auto at) { return link(at, file(at / "elsewhere" / "real.pmk", 0664)); }, true,
         "elsewhere/real.pmk", 0664},
        {"a link to a missing file", [&](auto at) { return link(at, "real.pmk"); }, true,
         "real.pmk", 0640},
        {"a link to a read-only file",
         [&](auto at) { return link(at, file(at / "real.pmk", 0444).filename()); }, false,
         "real.pmk", 0444},
        // The save makes a new file; the other name keeps what it had.
        {"a hard-linked file",
         [&](auto at) {
             fs::create_hard_link(file(at / "plan.pmk", 0644), at / "other.pmk");
             return at / "plan.pmk";
         },
         true, "plan.pmk", 0644, "other.pmk"},
        {"a long folder path", [&](auto at) { return file(deep(at) / "plan.pmk", 0644); }, true,
         nullptr, 0},
        {"a missing folder", [](auto at) { return at / "missing" / "plan.pmk"; }, false, nullptr,
         0},
        {"a read-only folder",
         [&](auto at) {
             // The file has to be made before its folder is closed to writing. Afterwards no new
             // file can be created beside it, although its own mode still allows writing.
             file(at / "locked" / "plan.pmk", 0644);
             ::chmod((at / "locked").c_str(), 0555);
             return at / "locked" / "plan.pmk";
         },
         false, "locked/plan.pmk", 0644},
        {"a full disk", [&](auto at) { return file(at / "plan.pmk", 0644); }, false, "plan.pmk",
         0644, nullptr, true},
        {"a file where the folder should be",
         [&](auto at) { return file(at / "blocker", 0644) / "plan.pmk"; }, false, nullptr, 0,
         "blocker"},
        {"a folder where the file should be",
         [](auto at) {
             fs::create_directories(at / "plan.pmk");
             return at / "plan.pmk";
         },
         false, nullptr, 0},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the leftovers of one cannot be taken for another's.
        const fs::path at = folder.Path(std::to_string(++number));
        fs::create_directories(at);
        const fs::path target = c.prepare(at);
        // Noted before the save, because a save that replaced the link itself would leave a plain
        // file there.
        const bool link = fs::is_symlink(target);
        sink.messages.clear();
        // An earlier case's save may have cleared the flag. Set anew, it tells afterwards whether
        // this save succeeded.
        document.SetModifiedFlag();
        bool result = false;
        {
            // Lives just as long as the save, so the limit is gone before the checks run and
            // report. 100 bytes are less than the workspace needs, so the write breaks off
            // partway.
            std::optional<CFileSizeLimit> limit;
            if (c.diskFull) {
                limit.emplace(100);
            }
            result = document.OnSaveDocument(CTestFolder::Wide(target));
        }
        EXPECT_EQ(result, c.saved);
        EXPECT_EQ(document.IsModified(), !c.saved);
        if (c.saved) {
            EXPECT_THAT(sink.messages, IsEmpty());
            // Read through the path that was saved to, so for a link this follows it to the real
            // file.
            EXPECT_EQ(ReadFileBytes(target), saved);
        } else {
            EXPECT_THAT(sink.messages, ElementsAre("Cannot save the file 'plan.pmk'"));
        }
        if (c.result != nullptr) {
            EXPECT_EQ(ReadFileBytes(at / c.result), c.saved ? saved : old);
            EXPECT_EQ(ModeOf(at / c.result), c.mode);
        }
        if (c.untouched != nullptr) {
            EXPECT_EQ(ReadFileBytes(at / c.untouched), old);
        }
        EXPECT_EQ(fs::is_symlink(target), link);
        std::error_code ignored;
        // Gives the owner write access back, so that the folder can be emptied later. In cases
        // without such a folder the call fails, and the error code takes that in place of an
        // exception.
        fs::permissions(at / "locked", fs::perms::owner_all, fs::perm_options::add, ignored);
        // Searches subfolders as well, since a link may lead the save into another folder.
        for (const auto& entry : fs::recursive_directory_iterator(at)) {
            EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path();
        }
    }
}

// Notes the calls instead of converting. Import makes a new workspace in its target before it
// answers, even when result is false, so a failed import has already changed that target.
class CRecordingConverter : public IKTFileConverter {
public:
    bool Import(const std::wstring& path, CKTDocumentCore& into) override {
        calls.push_back("import " + Narrow(path));
        into.OnNewDocument();
        return result;
    }
    bool Export(const std::wstring& path, CKTDocumentCore&, const CKTExportChoice&) override {
        calls.push_back("export " + Narrow(path));
        // Reports success, and yet OnSaveDocument is expected to answer false and leave the
        // document modified: an export does not count as saving the workspace.
        return true;
    }
    std::vector<std::string> calls;
    bool result = true;
};

TEST_F(KTDocumentCoreTest, ExtensionChoosesTheConverter) {
    CRecordingConverter xml;
    CRecordingConverter txt;
    CRecordingConverter rxd;
    document.SetConverter(L"xml", &xml);
    document.SetConverter(L"txt", &txt);
    document.SetConverter(L"rxd", &rxd);
    CKTDocumentCore native;
    native.OnNewDocument();
    // Two names that go to no converter: one with two dots, where the last extension counts, and
    // one without an extension. Both open as workspace files.
    ASSERT_TRUE(native.OnSaveDocument(File("a.b.pmk")));
    ASSERT_TRUE(native.OnSaveDocument(File("noextension")));

    // The test creates no such file, as the recording converter does not read it. Extensions are
    // registered in lower case and found whatever case the path uses, as with Rxd below, while the
    // path is handed on unchanged.
    EXPECT_TRUE(document.OnOpenDocument(L"plan.XML"));
    EXPECT_TRUE(document.IsImported());
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.OnOpenDocument(L"plan.txt"));
    EXPECT_TRUE(document.OnOpenDocument(L"plan.Rxd"));
    EXPECT_TRUE(document.OnOpenDocument(File("a.b.pmk")));
    EXPECT_FALSE(document.IsImported());
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.OnOpenDocument(File("noextension")));

    document.SetModifiedFlag();
    EXPECT_FALSE(document.OnSaveDocument(L"out.TXT"));
    EXPECT_FALSE(document.OnSaveDocument(L"out.xml"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_THAT(xml.calls, ElementsAre("import plan.XML", "export out.xml"));
    EXPECT_THAT(txt.calls, ElementsAre("import plan.txt", "export out.TXT"));
    EXPECT_THAT(rxd.calls, ElementsAre("import plan.Rxd"));

    // A failed import leaves the workspace as it was.
    const std::string before = Describe(document);
    // The open workspace must read as before, although the converter has changed the one it was
    // given, and the message is the same as for an unreadable file.
    xml.result = false;
    EXPECT_FALSE(document.OnOpenDocument(L"bad.xml"));
    EXPECT_EQ(Describe(document), before);
    EXPECT_THAT(sink.messages, ElementsAre("Error while try reading file"));
}

TEST_F(KTDocumentCoreTest, UndoDepthOfZeroInAFileKeepsTheDepth) {
    document.OnNewDocument();
    Bytes file = SaveToBytes(document);
    const FileTable table = ReadTable(file);
    // Overwrites the last 4 bytes of the kernel item, the depth. Read as 0, it is passed over, and
    // the 30 of a new document stays.
    Put32(file, table.payloads.at(60) - 8, 0);
    WriteFileBytes(folder.Path("depth.pmk"), file);
    CKTDocumentCore opened;
    ASSERT_TRUE(opened.OnOpenDocument(File("depth.pmk")));
    EXPECT_EQ(opened.GetUndoManager()->GetDepth(), 30);
}

} // namespace
} // namespace apptest
