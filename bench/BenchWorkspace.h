#pragma once
// A workspace as the document makes it: the kernel built in the first undo group, whose
// history is then discarded. The kernel benchmarks build their plans in it.

#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/SUUndoManager.h"

#include <memory>
#include <string>

class CBenchWorkspace {
public:
    CBenchWorkspace() {
        m_undo.BeginGroup();
        m_kernel = std::make_unique<CKTKernel>(m_undo);
        m_kernel->SetDocDefValues(&m_values);
        m_undo.EndGroup();
        m_undo.DiscardHistory();
    }

    CKTKernel& Kernel() { return *m_kernel; }
    CSUUndoManager& Undo() { return m_undo; }

private:
    class CValues : public IKTDefValues {
    public:
        std::wstring GetDefaultProjectName() override { return L"Plan"; }
        std::wstring GetDefaultTaskName() override { return L"Task"; }
        std::wstring GetDefaultResourceName() override { return L"Resource"; }
        double GetDefaultStartDate() override { return 45299.0; }
    };

    CSUUndoManager m_undo{30};
    CValues m_values;
    std::unique_ptr<CKTKernel> m_kernel;
};
