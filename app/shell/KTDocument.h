#pragma once
// The workspace document of the program: the workspace without windows (CKTDocumentCore) in
// the framework's document, so the class library's templates, frames and views can show it.
// It opens and saves through the core, keeps the class library's modified flag and title in
// step with it, shows the core's messages in message boxes, finds and opens its views, keeps
// the Gantt views whose project went away until they can close, and carries Copy, Cut, Paste
// and Select All of the Edit menu.

#include "app/KTDocumentCore.h"
#include "app/KTMessageSink.h"
#include "framework/VNDocument.h"

#include <memory>
#include <vector>

class CCmdUI;
class CView;
class CKTDlgControllerFactory;
class CKTPrintManager;
class CKTReportManager;
class CKTROutputHTML;
class CKTStringResDecoder;
class CVNView;
class IKTShellDialogs;
struct CKTExportChoice;

class CKTDocument : public CVNDocument, public CKTDocumentCore, private IKTMessageSink {
    DECLARE_DYNCREATE(CKTDocument)

public:
    CKTDocument();
    ~CKTDocument() override;

    using CDocument::GetTitle;
    // The core's answer: it follows the undo history back and forth.
    BOOL IsModified() override { return CKTDocumentCore::IsModified() ? TRUE : FALSE; }
    void SetModifiedFlag(BOOL modified = TRUE) override;
    // The core's flag set by the views' controllers: both flags follow.
    void SetModifiedFlag(bool modified) override { SetModifiedFlag(modified ? TRUE : FALSE); }

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCWSTR path) override;
    BOOL OnSaveDocument(LPCWSTR path) override;
    BOOL DoSave(LPCWSTR path, BOOL replace = TRUE) override;
    bool PromptSaveAsFileName(CString& fileName) override;
    void SerializeDocument(Archive& archive, bool loading) override;
    HWND GetClipboardOwner() const override;

    // The dialogs of the workspace commands; null until the program has them.
    static IKTShellDialogs* GetDialogs();
    // The string table for the reports, made on first use.
    CKTStringResDecoder* GetStringResDecoder();
    // The workspace's reports, made on first use, with the HTML output registered and current.
    CKTReportManager* GetReportManager();
    // The controllers of the data dialogs, made on first use; they follow the kernel and undo
    // until the document goes.
    CKTDlgControllerFactory* GetDlgControllerFactory();

    // An MS Project XML file read into this workspace as one more project, in one undo step,
    // under a progress window; a file that cannot be read leaves the workspace as it was and
    // says so. False also while the program has no converter for the format.
    bool ImportMSProjectXml(const CString& path);

    // ---- Exports
    // Each runs its options dialog first (a cancel ends it without a message) and writes
    // through the format's converter; a failed export, or a format the program has no
    // converter for, says "Cannot save the file '%s'". Without the program's option dialogs
    // the defaults are written: every project, inserted ones included, a tab a level. Each
    // answers whether the file was written.
    // Outline text: the given project, else the given outline item with what is below it, else
    // every project.
    bool ExportOutline(const CString& path, IKTProject* project = nullptr,
                       IKTTreeItem* item = nullptr);
    bool ExportMSProjectXml(const CString& path);
    // A written diagram document is offered to the desktop's application for it.
    bool ExportDiagram(const CString& path);
    // Asks whether to open the file in the application the desktop has for it, and opens it
    // there on Yes; asks nothing when the desktop has none.
    void OfferToOpenInOtherProduct(const CString& path);

    // ---- Printing
    // The print interface as the program's print manager; null before it is made.
    CKTPrintManager* GetPrintManager();
    // A print manager finding the active view, made only while the print interface is empty.
    void CreatePrintManager() override;
    // The page setup's orientation to the application's printer, and that printer's page
    // into this workspace's print settings.
    void ApplyPrinterPage() override;
    void ApplyPrintedPage(CDC& printer) override;

    // ---- Views
    CView* FindResourceView();
    CView* FindProjectView();
    CView* FindGanttView(IKTProject* project);
    // A new frame for this document from the template whose view class has that name; null
    // when none has it or the frame has no view.
    CVNView* OpenView(const CString& viewClassName);
    CVNView* OpenGanttView(IKTProject* project);
    // The project's Gantt view brought to the top, or a new one; without a project the one
    // GetProjectToShow names.
    void ShowGanttView(IKTProject* project = nullptr);
    // The projects view's current project, else the active Gantt view's, else null.
    IKTProject* GetCurrentProject() override;
    // The current project, else the workspace's first (from the resource sheet, say); null
    // for a workspace without projects.
    IKTProject* GetProjectToShow();
    // Gantt views whose project is gone close together once the change that removed it ends.
    void MarkViewForClosing(CView* view) override;
    void ClearViewsForClosing() override { m_viewsToClose.clear(); }
    // Opens a projects view first when every view would close, so the document keeps a window.
    void CloseMarkedViews() override;
    const std::vector<CView*>& GetViewsToClose() const { return m_viewsToClose; }

protected:
    void OnChangedViewList() override;
    // The workspace's item for an embedding: a new CKTSrvrItem.
    COleServerItem* OnGetEmbeddedItem() override;

    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnEditSelectAll();
    afx_msg void OnUpdateEditCopy(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditSelectAll(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void ShowMessage(const std::wstring& text) override;
    // The class library's modified flag and title follow the core's.
    void TakeCoreState();
    // Copy, Cut, Paste or Select All sent to the cell editor when the active view edits a cell.
    bool EditInCell(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool Copy();
    // Which options dialog an export runs.
    enum class ExportOptions { kXml, kOutline };
    // The export through the converter of that key, after the options dialog made its choice;
    // false when the dialog was cancelled, and false with the message when nothing was written.
    bool RunExport(const wchar_t* converterKey, const CString& path, CKTExportChoice& choice,
                   ExportOptions options);
    void ShowCannotSave(const CString& path);

    std::unique_ptr<CKTStringResDecoder> m_stringDecoder;
    // The manager goes before the output it writes through.
    std::unique_ptr<CKTROutputHTML> m_reportOutput;
    std::unique_ptr<CKTReportManager> m_reportManager;
    std::unique_ptr<CKTDlgControllerFactory> m_dlgControllerFactory;
    std::vector<CView*> m_viewsToClose;
    bool m_messageShown = false;
};
