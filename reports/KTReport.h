#pragma once
// The common part of every report: its identity, its parameters (kept between runs), and the
// run itself: clear the document tree, write the title and a table of the parameter values,
// let the kind append its body, render the tree into the current output and open the file.

#include "reports/KTROutput.h"
#include "reports/KTRParamColums.h"
#include "reports/KTRParamManager.h"

#include <memory>
#include <string>
#include <vector>

class CKTFormatManager;
class CKTKernel;
class CKTReportManager;
class CKTReportStoreManager;
class IKTProject;
class IKTResource;

class IKTReport {
public:
    virtual ~IKTReport() = default;
    virtual int GetNumber() const = 0;
    virtual std::wstring GetTitle() const = 0;
    virtual std::wstring GetKey() const = 0;
    virtual std::wstring GetDescription() const = 0;
    virtual int GetBitmapId() const = 0;
    virtual IKTRParamManager* GetParamManager() = 0;
    // What a run came to.
    enum class RunResult {
        // No current output, or the file could not be written: nothing is opened and the last
        // good file stays.
        kNotWritten,
        // Written and handed to the desktop, whose answer `opened` is told when it comes:
        // false when nothing there could open it, and the user must be told where it is.
        kWritten,
    };
    virtual RunResult Run(IKTROutput::OpenAnswer opened) = 0;
};

// The constants that tell one report kind from another.
struct ReportIdentity {
    int number = 0;
    int keyId = 0;
    int titleId = 0;
    int descriptionId = 0;
    int bitmapId = 0;
};

class CKTReport : public IKTReport {
public:
    explicit CKTReport(const ReportIdentity& identity) : m_identity(identity) {}
    CKTReport(const CKTReport&) = delete;
    CKTReport& operator=(const CKTReport&) = delete;
    ~CKTReport() override;

    int GetNumber() const override { return m_identity.number; }
    int GetBitmapId() const override { return m_identity.bitmapId; }
    std::wstring GetTitle() const override { return m_title; }
    std::wstring GetKey() const override { return m_key; }
    std::wstring GetDescription() const override { return m_description; }
    IKTRParamManager* GetParamManager() override;
    RunResult Run(IKTROutput::OpenAnswer opened) override;

    int GetKeyId() const { return m_identity.keyId; }
    int GetTitleId() const { return m_identity.titleId; }
    int GetDescriptionId() const { return m_identity.descriptionId; }
    // Appends the report's body below the header.
    virtual void Build(CKTReportStoreManager* store) = 0;
    // The kinds of the parameters the report takes, in the order they are shown.
    virtual void GetParamKinds(std::vector<int>& kinds) const = 0;
    virtual void GetDefaultColumns(std::vector<ReportDefaultColumn>& columns) const = 0;
    // Called once after the texts are set.
    virtual void InitParams() {}

    void SetReportManager(CKTReportManager* manager) { m_manager = manager; }
    void SetTexts(const std::wstring& key, const std::wstring& title,
                  const std::wstring& description);
    // Builds and renders into the output; true when the file was written.
    bool Generate(IKTROutput* output);

protected:
    void WriteHeader(CKTReportStoreManager* store);
    CKTReportStoreManager* GetStoreManager() const;
    CKTKernel* GetKernel() const;
    CKTFormatManager* GetFormatManager() const;
    // A string-table text; empty without a decoder.
    std::wstring Text(int id) const;
    // The parameter of the kind as its interface; null when the report takes none.
    template <class T> T* Param(int kind) {
        return dynamic_cast<T*>(GetParamManager()->FindParam(kind));
    }
    // Null when the id no longer names an object of that kind.
    IKTProject* FindProject(int id) const;
    IKTResource* FindResource(int id) const;

private:
    ReportIdentity m_identity;
    CKTReportManager* m_manager = nullptr;
    std::wstring m_key;
    std::wstring m_title;
    std::wstring m_description;
    std::unique_ptr<CKTRParamManager> m_paramManager;
};
