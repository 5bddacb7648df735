#pragma once
// A workspace as the document makes it, for the fuzz targets and their seed generator: an undo
// manager, a kernel and default values, with the kernel stream written to and read from bytes.

#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/SUUndoManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFuzzWorkspace {
public:
    using Bytes = std::vector<std::uint8_t>;

    CFuzzWorkspace() {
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
    void Read(Bytes bytes) {
        CKTKernelMemoryStream stream(std::move(bytes), IKTKernelStreamBase::kModeFile);
        m_kernel->GetObjectManager()->ReadAll(stream);
    }

private:
    class CValues : public IKTDefValues {
    public:
        std::wstring GetDefaultProjectName() override { return L"Project"; }
        std::wstring GetDefaultTaskName() override { return L"Task"; }
        std::wstring GetDefaultResourceName() override { return L"Resource"; }
        // Monday 2024-01-08.
        double GetDefaultStartDate() override { return 45299.0; }
    };

    CSUUndoManager m_undo{30};
    CValues m_values;
    std::unique_ptr<CKTKernel> m_kernel;
};
