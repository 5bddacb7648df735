/*
 * Runs whole documents to check that the timescale manager's map, keyed by project id with one
 * entry for no project, follows project creation, undo, redo, the workspace's week start and file
 * loading. File tests save a document to bytes, patch them in one case, and open the result in a
 * second document. One test saves and loads a single timescale without a document, to pin down its
 * stored record.
 */
#include "DocumentFixture.h"

namespace apptest {
namespace {

TEST(KTTimeScaleManagerTest, ProjectsGetTheirTimescaleInTheirOwnUpdateAndUndoTakesItBack) {
    CKTDocumentCore document;
    document.OnNewDocument();
    CKTKernel& kernel = *document.GetKernel();
    CKTTimeScaleManager& scales = *document.GetTimeScaleManager();
    const std::size_t before = scales.GetTimeScales().size();
    IKTProject* project = nullptr;
    {
        // The timescale is made as part of the update that creates the project, so the guard's
        // scope has to close before the checks. One Undo then takes back both.
        CKTUpdateGuard update(kernel);
        project = kernel.GetProjectManager()->CreateProject();
    }
    ASSERT_EQ(scales.GetTimeScales().size(), before + 1);
    CKTTimeScale* scale = scales.GetTimeScales().at(project->GetId());
    EXPECT_EQ(scale->GetTopUnit(), dsuWeek);
    EXPECT_EQ(scale->GetBottomUnit(), dsuDay);
    EXPECT_EQ(scale->GetZoom(), 1.0);
    EXPECT_EQ(scale->GetVisibleFinish() - scale->GetVisibleStart(), 28.0);
    document.GetUndoManager()->Undo();
    EXPECT_EQ(scales.GetTimeScales().size(), before);
    document.GetUndoManager()->Redo();
    // Redo must bring back the same object, not an equal one: the pointer taken before the undo is
    // compared.
    EXPECT_EQ(scales.GetTimeScales().at(project->GetId()), scale);
}

// Every timescale takes the workspace's first day of the week: the ones there when it changes,
// one made afterwards, one that redo brings back after a change made while it was away, and
// the ones a file holds with another day.
TEST(KTTimeScaleManagerTest, EveryTimescaleTakesTheWorkspacesWeekStart) {
    CKTDocumentCore document;
    document.OnNewDocument();
    CKTKernel& kernel = *document.GetKernel();
    CKTTimeScaleManager& scales = *document.GetTimeScaleManager();
    const auto weekStarts = [&scales] {
        std::vector<int> days;
        for (const auto& entry : scales.GetTimeScales())
            days.push_back(entry.second->GetWeekStartDay());
        return days;
    };
    document.GetDocumentProperty()->SetWeekStartDay(1);
    // The expected vector is two entries of the value 1, so the number of timescales is checked
    // along with their day.
    EXPECT_EQ(weekStarts(), std::vector<int>(2, 1)) << "no project's and the first project's";
    IKTProject* added = nullptr;
    {
        CKTUpdateGuard update(kernel);
        added = kernel.GetProjectManager()->CreateProject();
    }
    EXPECT_EQ(scales.GetTimeScale(added)->GetWeekStartDay(), 1);

    document.GetUndoManager()->Undo();
    // This change falls between undo and redo and must not drop the redo step: the three entries
    // expected below include the added project's, which was away when the day became 3.
    document.GetDocumentProperty()->SetWeekStartDay(3);
    document.GetUndoManager()->Redo();
    EXPECT_EQ(weekStarts(), std::vector<int>(3, 3));

    // As a file written while added projects kept Sunday holds them.
    scales.GetTimeScale(added)->SetWeekStartDay(0);
    // The document property still says 3 while one timescale was set to 0 directly, so the saved
    // file holds both days and loading has to let the property win.
    CTestFolder folder;
    WriteFileBytes(folder.Path("a.pmk"), SaveToBytes(document));
    CKTDocumentCore opened;
    ASSERT_TRUE(opened.OnOpenDocument(CTestFolder::Wide(folder.Path("a.pmk"))));
    for (const auto& entry : opened.GetTimeScaleManager()->GetTimeScales())
        EXPECT_EQ(entry.second->GetWeekStartDay(), 3) << "project " << entry.first;
}

TEST(KTTimeScaleManagerTest, TimescaleRecordIsFiftySixBytesAsStored) {
    CSUUndoManager undo(5);
    CKTTimeScale scale(&undo);
    scale.SetTopUnit(dsuMonth);
    scale.SetBottomAlign(2);
    Archive out(nullptr, 0, Archive::kStoring);
    CKTSerializationStream_Arch outStream(&out);
    scale.Save(outStream);
    const BYTE* block = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(out.GetMemoryBlock(block, size));
    ASSERT_EQ(size, 56u);
    Bytes bytes(block, block + size);
    // Each field is stored low byte first, so one byte at its offset is enough for these small
    // values.
    EXPECT_EQ(bytes[32], dsuMonth);
    EXPECT_EQ(bytes[36], dsuDay);
    EXPECT_EQ(bytes[44], 2);
    EXPECT_EQ(bytes[48], 1);

    CKTTimeScale read(&undo);
    Archive in(bytes.data(), bytes.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&in);
    read.Load(stream);
    EXPECT_EQ(read.GetTopUnit(), dsuMonth);
    EXPECT_EQ(read.GetBottomAlign(), 2);
    EXPECT_EQ(read.GetOrigin(), scale.GetOrigin());
}

TEST(KTTimeScaleManagerTest, FileEntryOfAnUnknownProjectLoadsUnderNoProject) {
    CKTDocumentCore document;
    document.OnNewDocument();
    Bytes file = SaveToBytes(document);
    // The new workspace's item 90 holds the default timescale (id 0) and the project's: give
    // the project's an id that names nothing.
    Bytes marker = {90, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    auto at = std::search(file.begin(), file.end(), marker.begin(), marker.end());
    ASSERT_NE(at, file.end());
    // The marker is three 32-bit words: item id 90, count 2, timescale id 0. Skipping its 12 bytes
    // and the 56-byte record of that first timescale lands on the second one's id, 68 bytes past
    // the match.
    const std::size_t second = static_cast<std::size_t>(at - file.begin()) + marker.size() + 56;
    file[second] = 0x70;
    file[second + 1] = 0x70;
    CTestFolder folder;
    WriteFileBytes(folder.Path("a.pmk"), file);
    CKTDocumentCore opened;
    ASSERT_TRUE(opened.OnOpenDocument(CTestFolder::Wide(folder.Path("a.pmk"))));
    // The file still counts two entries, yet one is left, under kNoProject; the opened document's
    // own project has none.
    EXPECT_EQ(opened.GetTimeScaleManager()->GetTimeScales().size(), 1u);
    EXPECT_EQ(opened.GetTimeScaleManager()->GetTimeScales().begin()->first,
              CKTTimeScaleManager::kNoProject);
}

} // namespace
} // namespace apptest
