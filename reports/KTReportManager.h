#pragma once
// The reports of one document: the catalogue of report kinds, the groups the report list
// shows, the parameter factory, the document tree and the outputs by id. The document makes
// it on first use and owns the outputs.

#include <map>
#include <memory>
#include <vector>

class CKTFormatManager;
class CKTKernel;
class CKTReportFactory;
class CKTReportGroup;
class CKTReportStoreManager;
class CKTRParamFactory;
class IKTReport;
class IKTReportGroup;
class IKTROutput;
class IKTStringResDecoder;

class IKTReportManager {
public:
    virtual ~IKTReportManager() = default;
    virtual CKTFormatManager* GetFormatManager() const = 0;
    virtual void SetFormatManager(CKTFormatManager* manager) = 0;
    // An id of 0 is ignored; a second output under an id replaces the first.
    virtual void RegisterOutput(int id, IKTROutput* output) = 0;
    virtual void SetCurrentOutput(int id) = 0;
    // Null when nothing is registered under the current id.
    virtual IKTROutput* GetCurrentOutput() const = 0;
    virtual IKTStringResDecoder* GetStringDecoder() const = 0;
    virtual void SetStringDecoder(IKTStringResDecoder* decoder) = 0;
    // Null for a number outside 1..16.
    virtual IKTReport* GetReport(int number) = 0;
    // Null out of range.
    virtual IKTReportGroup* GetGroup(int index) const = 0;
    virtual int GetGroupCount() const = 0;
};

class CKTReportManager : public IKTReportManager {
public:
    static constexpr int kHtmlOutput = 1;

    CKTReportManager();
    CKTReportManager(const CKTReportManager&) = delete;
    CKTReportManager& operator=(const CKTReportManager&) = delete;
    // Groups, then reports, the tree and the parameters; the outputs are the document's.
    ~CKTReportManager() override;

    CKTFormatManager* GetFormatManager() const override { return m_formatManager; }
    void SetFormatManager(CKTFormatManager* manager) override { m_formatManager = manager; }
    void RegisterOutput(int id, IKTROutput* output) override;
    void SetCurrentOutput(int id) override { m_currentOutput = id; }
    IKTROutput* GetCurrentOutput() const override;
    IKTStringResDecoder* GetStringDecoder() const override { return m_decoder; }
    void SetStringDecoder(IKTStringResDecoder* decoder) override { m_decoder = decoder; }
    IKTReport* GetReport(int number) override;
    IKTReportGroup* GetGroup(int index) const override;
    int GetGroupCount() const override { return static_cast<int>(m_groups.size()); }

    void SetKernel(CKTKernel* kernel) { m_kernel = kernel; }
    CKTKernel* GetKernel() const { return m_kernel; }
    CKTRParamFactory* GetParamFactory();
    CKTReportFactory* GetReportFactory();
    CKTReportStoreManager* GetStoreManager();
    // The four groups of the report list.
    void BuildReportGroups();
    void CreateGroup(int nameId, int bitmapId, const std::vector<int>& numbers);

private:
    std::vector<std::unique_ptr<CKTReportGroup>> m_groups;
    std::map<int, IKTROutput*> m_outputs;
    int m_currentOutput = 0;
    std::unique_ptr<CKTReportFactory> m_reportFactory;
    std::unique_ptr<CKTReportStoreManager> m_storeManager;
    std::unique_ptr<CKTRParamFactory> m_paramFactory;
    CKTFormatManager* m_formatManager = nullptr;
    IKTStringResDecoder* m_decoder = nullptr;
    CKTKernel* m_kernel = nullptr;
};
