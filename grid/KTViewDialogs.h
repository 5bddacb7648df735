#pragma once
// The dialogs the list views open: the program hands them over at start. Until it does (and in
// the grid's own tests) the views' dialog commands do nothing.

class CKTDocumentCore;
class CKTGridCross;
class CKTResourceViewController;
class IKTProject;
struct CKTResourceDlgData;

class IKTViewDialogs {
public:
    virtual ~IKTViewDialogs() = default;
    // Each runs modally and writes the kernel (or the grid's columns) itself on OK. The
    // project dialogs change only the kernel, which the undo history holds; column
    // customisation answers whether it changed anything, which a Cancel or an OK without an
    // edit does not.
    virtual void ShowProjectForNew(CKTDocumentCore& document) = 0;
    virtual void ShowProjectForEdit(CKTDocumentCore& document, IKTProject* project) = 0;
    virtual bool CustomizeColumns(CKTDocumentCore& document, CKTGridCross& grid) = 0;
    // Edits the record; true when it ended with OK.
    virtual bool RunResourceDialog(CKTResourceViewController& controller,
                                   CKTResourceDlgData& record) = 0;
};

// Not owned; null until the program sets it.
IKTViewDialogs* GetViewDialogs();
void SetViewDialogs(IKTViewDialogs* dialogs);
