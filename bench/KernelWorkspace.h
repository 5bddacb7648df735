#pragma once
// A workspace as the document makes it, without the document: the kernel built in the first
// undo group, whose history is then discarded, and its stream written to and read from bytes.
// The kernel benchmarks build their plans in it; the fuzz targets read their input into it.

#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/SUUndoManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKernelWorkspace {
public:
    using Bytes = std::vector<std::uint8_t>;

    CKernelWorkspace() {
        m_undo.BeginGroup();
        m_kernel = std::make_unique<CKTKernel>(m_undo);
        m_kernel->SetDocDefValues(&m_values);
        m_undo.EndGroup();
        m_undo.DiscardHistory();
    }

    CKTKernel& Kernel() { return *m_kernel; }
    CSUUndoManager& Undo() { return m_undo; }

    Bytes Write() {
        CKTKernelMemoryStream stream;
        m_kernel->GetObjectManager()->WriteAll(stream);
        return stream.GetBytes();
    }
    // Throws CKTStreamException for a stream that is not a valid workspace.
    void Read(IKTKernelStreamRead& stream) { m_kernel->GetObjectManager()->ReadAll(stream); }
    void Read(Bytes bytes) {
        CKTKernelMemoryStream stream(std::move(bytes), IKTKernelStreamBase::kModeFile);
        Read(stream);
    }

private:
    class CValues : public IKTDefValues {
    public:
        std::wstring GetDefaultProjectName() override { return L"Plan"; }
        std::wstring GetDefaultTaskName() override { return L"Task"; }
        std::wstring GetDefaultResourceName() override { return L"Resource"; }
        // Monday 2024-01-08.
        double GetDefaultStartDate() override { return 45299.0; }
    };

    CSUUndoManager m_undo{30};
    CValues m_values;
    std::unique_ptr<CKTKernel> m_kernel;
};
