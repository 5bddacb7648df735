#pragma once
// The print manager through which a document's views paginate and print; the application
// derives its own. The views' print loop calls the preparing, printing and ending hooks.

class CDC;
class CPrintDialog;
class CPrintInfo;

class CVNPrintIFace {
public:
    virtual ~CVNPrintIFace() = default;
    // The page print preview shows first.
    virtual int GetFirstPreviewPage() { return 1; }
    // The pages the last pagination made; the framework itself asks neither of these two.
    virtual int GetPageCount() { return 1; }
    virtual void Paginate() {}
    virtual void OnPreparePrinting(CPrintInfo*) {}
    virtual void OnBeginPrinting(CDC*, CPrintInfo*, CPrintDialog*) {}
    virtual void OnPrepareDC(CDC*, CPrintInfo*) {}
    // False makes the view skip drawing the page.
    virtual bool OnPrint(CDC*, CPrintInfo*) { return true; }
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
};
