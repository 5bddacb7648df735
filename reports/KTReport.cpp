/*
 * Drives one report from its parameters to a file and gives the report kinds access to the
 * manager's services. Run takes the manager's current output and calls Generate, which fills the
 * manager's document store through WriteHeader and the kind's Build, then renders it. The store,
 * kernel, formats and string decoder are reached through m_manager, so SetReportManager has to be
 * called before any of them is used; only Run tests for a null manager.
 */
#include "reports/KTReport.h"

#include "kernel/KTKernel.h"
#include "reports/KTRObjectLookup.h"
#include "reports/KTROutput.h"
#include "reports/KTRParamFactory.h"
#include "reports/KTRParamManager.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportManager.h"
#include "reports/KTReportStoreManager.h"
#include "reports/KTStringResDecoder.h"

CKTReport::~CKTReport() = default;

IKTRParamManager* CKTReport::GetParamManager() {
    // Made on the first call because the parameter factory comes from the manager, which is set
    // after construction. The member is filled before Init runs, so a call back here from Init
    // gets this same object instead of making a second one.
    if (m_paramManager == nullptr) {
        m_paramManager = std::make_unique<CKTRParamManager>(m_manager->GetParamFactory());
        m_paramManager->Init(this);
    }
    return m_paramManager.get();
}

IKTReport::RunResult CKTReport::Run(IKTROutput::OpenAnswer opened) {
    IKTROutput* output = m_manager != nullptr ? m_manager->GetCurrentOutput() : nullptr;
    // Opening waits for a successful render, so a failed run does not pass `opened` on.
    if (output == nullptr || !Generate(output)) {
        return RunResult::kNotWritten;
    }
    output->Open(std::move(opened));
    return RunResult::kWritten;
}

void CKTReport::SetTexts(const std::wstring& key, const std::wstring& title,
                         const std::wstring& description) {
    m_key = key;
    m_title = title;
    m_description = description;
}

bool CKTReport::Generate(IKTROutput* output) {
    output->SetFileName(GetKey());
    CKTReportStoreManager* store = GetStoreManager();
    store->Clear();
    store->GetRoot()->SetTitle(GetTitle());
    WriteHeader(store);
    Build(store);
    return store->Render(output);
}

void CKTReport::WriteHeader(CKTReportStoreManager* store) {
    IKTRRoot* root = store->GetRoot();
    IKTRText* title = root->AddText(-1);
    title->SetText(GetTitle());
    // Heading 2 comes out as a level 1 heading, as 0 is taken for no heading.
    title->SetHeading(2);
    root->AddText(-1)->SetText(L"\n");
    IKTRParamManager* params = GetParamManager();
    // Without parameters the header ends after the title and its line break, with no empty table.
    if (params->GetCount() == 0) {
        return;
    }
    IKTRTable* table = root->AddTable(-1);
    table->SetBorder(0);
    for (int i = 0; i < params->GetCount(); ++i) {
        IKTRParam* param = params->GetParam(i);
        IKTRTableRow* row = table->AddRow(-1);
        IKTRTableCell* name = row->AddCell(-1);
        name->SetText(param->GetName() + L": ");
        name->SetAlign(0);
        name->GetTextObject()->SetBold(true);
        name->GetTextObject()->SetSize(2);
        IKTRTableCell* value = row->AddCell(-1);
        value->SetText(L" " + param->GetValueText());
        value->GetTextObject()->SetSize(2);
    }
    root->AddText(-1)->SetText(L"\n");
}

CKTReportStoreManager* CKTReport::GetStoreManager() const {
    return m_manager->GetStoreManager();
}

CKTKernel* CKTReport::GetKernel() const {
    return m_manager->GetKernel();
}

CKTFormatManager* CKTReport::GetFormatManager() const {
    return m_manager->GetFormatManager();
}

std::wstring CKTReport::Text(int id) const {
    IKTStringResDecoder* decoder = m_manager->GetStringDecoder();
    return decoder != nullptr ? decoder->GetString(id) : std::wstring();
}

IKTProject* CKTReport::FindProject(int id) const {
    return reports::FindListedProject(GetKernel(), id);
}

IKTResource* CKTReport::FindResource(int id) const {
    return reports::FindListedResource(GetKernel(), id);
}
