/*
 * Copies the report manager's groups and reports into the data object for display, and on apply
 * runs the chosen report. Applying takes the selected number, finds the live report by it, lets
 * the wizard edit that report's parameters, and runs it to HTML if the wizard was accepted.
 * Failure to write is known when Run returns, while failure to open the file arrives through a
 * callback.
 */
#include "dialogs/KTReportListDlgController.h"

#include "dialogs/KTDialogText.h"
#include "dialogs/KTDlgControllerFactory.h"
#include "dialogs/KTReportListDlgDataObject.h"
#include "dialogs/KTReportPropertyDlgController.h"
#include "dialogs/KTReportPropertyDlgDataObject.h"
#include "dialogs/ReportDialogsRes.h"

#include "reports/KTROutputHTML.h"
#include "reports/KTReport.h"
#include "reports/KTReportGroup.h"
#include "reports/KTReportManager.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/base/String.h"
#include "platform/user/DialogTypes.h"

// A null manager is stored without reloading, so the data object keeps the groups it had.
void CKTReportListDlgController::SetReportManager(IKTReportManager* manager) {
    m_manager = manager;
    if (m_manager == nullptr)
        return;
    LoadFromKernel();
    NotifyListeners();
}

CKTBaseDlgDataObject* CKTReportListDlgController::CreateDataObject() {
    return new CKTReportListDlgDataObject;
}

void CKTReportListDlgController::LoadFromKernel() {
    auto* data = static_cast<CKTReportListDlgDataObject*>(GetDataObject());
    data->Reset();
    if (m_manager != nullptr) {
        for (int g = 0; g < m_manager->GetGroupCount(); ++g) {
            IKTReportGroup* source = m_manager->GetGroup(g);
            // The group's name is passed twice, as name and as description, so selecting a group
            // shows its name in the description field.
            auto group = std::make_unique<CKTReportObjectGroup>(
                source->GetName(), source->GetName(), source->GetBitmapId());
            for (int r = 0; r < source->GetReportCount(); ++r) {
                IKTReport* report = source->GetReport(r);
                group->AddReport(
                    std::make_unique<CKTReportObject>(report->GetTitle(), report->GetDescription(),
                                                      report->GetBitmapId(), report->GetNumber()));
            }
            data->AddGroup(std::move(group));
        }
    }
    data->SetChanged();
}

void CKTReportListDlgController::ApplyToKernel() {
    const int number =
        static_cast<CKTReportListDlgDataObject*>(GetDataObject())->GetSelectedNumber();
    // 0 means no report was chosen, or that a group was selected.
    if (number == 0 || m_manager == nullptr)
        return;
    // The number is resolved in the manager because the data object holds copies for display, not
    // reports that can run.
    IKTReport* report = m_manager->GetReport(number);
    if (report == nullptr || m_factory == nullptr)
        return;
    auto* wizard = m_factory->Get<CKTReportPropertyDlgController>(dckReportProperties);
    if (wizard == nullptr)
        return;
    wizard->SetParamManager(report->GetParamManager());
    // The acceptance flag is read as soon as Show returns, so this relies on Show not returning
    // before the wizard is closed.
    wizard->Show();
    if (!static_cast<CKTReportPropertyDlgDataObject*>(wizard->GetDataObject())->IsAccepted())
        return;
    // The output is chosen before Run, and the same output object later supplies the path for the
    // failure message.
    m_manager->SetCurrentOutput(CKTReportManager::kHtmlOutput);
    IKTROutput* output = m_manager->GetCurrentOutput();
    if (output == nullptr)
        return;
    // Either way the user learns of the file by its whole path: where it could not be written,
    // or where it lies when no application could show it. The desktop's answer comes when it
    // comes, the dialog perhaps gone by then.
    const auto tell = [](bool written, const std::wstring& path) {
        CString message;
        message.Format(
            LoadDialogText(written ? IDS_REPORT_WRITTEN : IDS_REPORT_CANNOT_SAVE).c_str(),
            path.c_str());
        FrameworkMessageBox(message,
                            written ? MB_OK | MB_ICONINFORMATION : MB_OK | MB_ICONEXCLAMATION,
                            nullptr, nullptr);
    };
    // The callback holds its own copy of tell, which captures nothing, so it can run after this
    // method has returned. A file that opened gives no message.
    const IKTReport::RunResult result = report->Run([tell](bool opened, const std::wstring& path) {
        if (!opened)
            tell(true, path);
    });
    if (result == IKTReport::RunResult::kNotWritten) {
        // The HTML output can give the whole path; another kind of output falls back to its file
        // name.
        const auto* html = dynamic_cast<CKTROutputHTML*>(output);
        tell(false, html != nullptr ? html->GetPath() : output->GetFileName());
    }
}
