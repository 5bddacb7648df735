#pragma once
// A frame around one view of the given class on a document the test owns, for the view tests.

#include "app/KTDocumentCore.h"

#include "framework/VNDocument.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/FrameWnd.h"

// The program's document joins the framework's document and the workspace's core.
class ViewDocument : public CVNDocument, public CKTDocumentCore {
public:
    // The document lives in the test: losing its last view must not delete it.
    ViewDocument() { m_bAutoDelete = FALSE; }
    CKTDocumentCore& Core() { return *this; }
};

template <class View> class ViewFrame : public CFrameWnd {
public:
    View* view = nullptr;

    // Makes the frame and its view on the document and initialises the view.
    bool Open(ViewDocument& document, const wchar_t* title, const CRect& rect) {
        if (!Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect))
            return false;
        document.AddView(view);
        view->InitializeView();
        RecalcLayout();
        return true;
    }
    // Takes the view off the document and destroys the frame, which deletes itself and the view.
    void Close(ViewDocument& document) {
        document.RemoveView(view);
        DestroyWindow();
    }
    // Paints the whole view at once.
    void Repaint() {
        ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
    }

protected:
    BOOL OnCreateClient(CREATESTRUCTW*, CCreateContext*) override {
        view = new View;
        return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                            AFX_IDW_PANE_FIRST, nullptr);
    }
};
