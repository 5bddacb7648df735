#pragma once
// The template of the workspace document with one of its three view kinds. Every file matches
// every template as the program's own (the document decides by extension how it reads it), and
// a file already open is found by its canonical path, exactly: Plan.pmk and plan.pmk are two
// documents.

#include "platform/afx/MultiDocTemplate.h"

class CKTAppDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CKTAppDocTemplate)

public:
    using CMultiDocTemplate::CMultiDocTemplate;

    Confidence MatchDocType(LPCWSTR lpszPathName, CDocument*& rpDocMatch) override;

    // The path with its folders resolved; the path itself when it cannot be resolved.
    static CString CanonicalPath(const CString& path);
};
