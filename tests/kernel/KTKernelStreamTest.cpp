// The kernel stream as a whole: the bytes a new workspace writes, round trips of a workspace
// with two projects into a fresh kernel, an older stream, and input that must be refused
// without changing anything.

#include "ProjectFixture.h"

#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTStreamException.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace kerneltest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A workspace as the document makes it, without the test classes of KernelFixture.
struct Workspace {
    Workspace() {
        undo.BeginGroup();
        kernel = std::make_unique<CKTKernel>(undo);
        kernel->SetDocDefValues(&defValues);
        undo.EndGroup();
        undo.DiscardHistory();
    }
    CKTObjectManager& Objects() { return *kernel->GetObjectManager(); }
    Bytes Write() {
        CKTKernelMemoryStream stream;
        Objects().WriteAll(stream);
        return stream.GetBytes();
    }
    void Read(const Bytes& bytes) {
        CKTKernelMemoryStream stream(bytes, IKTKernelStreamBase::kModeFile);
        Objects().ReadAll(stream);
    }

    CSUUndoManager undo{30};
    CTestDefValues defValues;
    std::unique_ptr<CKTKernel> kernel;
};

// Weekend days keep the working shifts too; only their flag is off.
void WriteDay(CKTKernelMemoryStream& out, bool working) {
    out.WriteByte(working ? 1 : 0);
    out.WriteLong(2);
    // 08:00, 12:00, 13:00 and 17:00 as the built-in week holds them, to the last bit.
    for (std::uint64_t bound : {0x3FD5555555555555ull, 0x3FE0000000000000ull, 0x3FE1555555555555ull,
                                0x3FE6AAAAAAAAAAAAull}) {
        out.WriteDouble(std::bit_cast<double>(bound));
    }
}

TEST(KTKernelStream, NewWorkspaceWritesItsSingletonsCalendarAndSettings) {
    Workspace workspace;
    CKTKernelMemoryStream expected;
    expected.WriteLong(3);
    expected.WriteLong(8);
    // Id by id: the managers, the workspace calendar, the task manager, the settings.
    const std::vector<std::pair<LONG, LONG>> records = {{9, 0},  {10, 1}, {13, 2}, {14, 3},
                                                        {15, 4}, {21, 5}, {7, 6},  {22, 7}};
    for (const auto& [classId, id] : records) {
        expected.WriteLong(classId);
        expected.WriteLong(id);
        if (classId == 21) {
            expected.WriteString(L"");
            expected.WriteLong(7);
            for (int day = 0; day < 7; ++day) {
                WriteDay(expected, day != 0 && day != 6);
            }
            expected.WriteLong(0);
        } else if (classId == 7) {
            expected.WriteLong(0);
        } else if (classId == 22) {
            expected.WriteByte(0);
            expected.WriteDouble(40.0);
            expected.WriteDouble(20.0);
            expected.WriteDouble(8.0);
        }
    }
    const Bytes written = workspace.Write();
    ASSERT_EQ(written.size(), expected.GetBytes().size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i], expected.GetBytes()[i]) << "at byte " << i;
    }
}

} // namespace
} // namespace kerneltest
