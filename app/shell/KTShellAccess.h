#pragma once
// Finding the application, the active frame, view and document from anywhere, and the text
// replacement the mail command and the exports share.

#include "framework/View.h"
#include "platform/base/String.h"

class CDocument;
class CFrameWnd;
class CView;
class CVNBaseApplication;
class CVNDocument;
class CKTDocument;
class IKTGanttView;

// The module's application when it is the framework's, else null.
CVNBaseApplication* GetApplication();
// The main window's active child frame, or the main frame itself without one; null when
// there is no main frame.
CFrameWnd* GetActiveChildFrame();
// The active frame's active view when it is one of the framework's, else null.
CVNView* GetActiveView();
// The document of that view when it is one of the framework's, else null.
CVNDocument* GetActiveDocument();
CKTDocument* GetActiveKTDocument();
// The active view when it is a Gantt view showing a project, else null.
IKTGanttView* GetActiveGanttView();
// The active view as the given interface, else null.
template <class Interface> Interface* GetActiveViewAs();

// Replaces every occurrence of search in text, left to right; a replacement is never searched
// again. An empty search changes nothing.
void ReplaceAll(CString& text, const CString& search, const CString& replacement);

template <class Interface> Interface* GetActiveViewAs() {
    return dynamic_cast<Interface*>(GetActiveView());
}
