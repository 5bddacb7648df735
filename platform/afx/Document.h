#pragma once
// A document: the data that views show, with its title, path and modified flag. It is
// created by its template, filled by OnNewDocument or OnOpenDocument, written by
// OnSaveDocument (both through Serialize over an archive by default) and destroyed when
// its last view goes (m_bAutoDelete). Commands that reach a view go on to its document and
// then to the document's template.

#include "platform/afx/CmdTarget.h"
#include "platform/base/List.h"
#include "platform/base/String.h"

class CException;
class CFile;
class CFileException;
class CFrameWnd;
class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCWSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // The full path; the title becomes its file name, and the file joins the recent files.
    virtual void SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // ---- Views
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& rPosition) const;
    // OnUpdate of every view but the sender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // Numbers the frames of the document (":1", ":2" in their titles when there are several)
    // and updates their titles.
    virtual void UpdateFrameCounts();

    // ---- Life cycle
    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCWSTR lpszPathName);
    // Replaces the file atomically (platform/base/AtomicFile.h), so a failed save leaves the
    // old file as it was; a read-only file is refused.
    virtual BOOL OnSaveDocument(LPCWSTR lpszPathName);
    // Closes every frame of the document, then the document itself.
    virtual void OnCloseDocument();
    virtual void OnChangedViewList();
    virtual void ReportSaveLoadException(LPCWSTR lpszPathName, CException* e, BOOL bSaving,
                                         UINT nIDPDefault);
    virtual CFile* GetFile(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

    // ---- Closing and saving as the user asks
    // Whether the frame may close: yes when another frame shows the document, else as
    // SaveModified answers.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Asks to save a modified document (Yes saves, No drops the changes, Cancel answers FALSE).
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Saves to the path, or asks for one when it is null (proposing the title with the
    // template's extension); bReplace makes the new path the document's.
    virtual BOOL DoSave(LPCWSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    virtual HMENU GetDefaultMenu() { return nullptr; }
    virtual HACCEL GetDefaultAccelerator() { return nullptr; }

    // The document's map, then its template's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};
