#pragma once
// Holds the report document: the root, made once and reused by every run, and a registry of
// every live node it made, so that nothing a report made is lost even when never attached.

#include "reports/KTRNodePool.h"

#include <memory>

class CKTRObject;
class CKTRRoot;
class CKTRTable;
class CKTRTableCell;
class CKTRTableRow;
class CKTRText;
class IKTROutput;
class IKTRRoot;

class IKTRReportStoreManager {
public:
    virtual ~IKTRReportStoreManager() = default;
    virtual IKTRRoot* GetRoot() = 0;
    // The output's Begin, every node parents first, the output's End; true when written.
    virtual bool Render(IKTROutput* output) = 0;
    // Deletes every child of the root.
    virtual void Clear() = 0;
};

class CKTReportStoreManager : public IKTRReportStoreManager {
public:
    CKTReportStoreManager();
    CKTReportStoreManager(const CKTReportStoreManager&) = delete;
    CKTReportStoreManager& operator=(const CKTReportStoreManager&) = delete;
    // The root with its tree, then every node still registered, each once.
    ~CKTReportStoreManager() override;

    IKTRRoot* GetRoot() override;
    bool Render(IKTROutput* output) override;
    void Clear() override;

    CKTRText* CreateText();
    CKTRTable* CreateTable();
    CKTRTableRow* CreateRow();
    CKTRTableCell* CreateCell();
    // The registry is a list threaded through the nodes themselves: a large report has
    // hundreds of thousands of nodes, and each joins and leaves it in constant time.
    void RegisterObject(CKTRObject* node);
    void UnregisterObject(CKTRObject* node);
    std::size_t GetNodeCount() const { return m_nodeCount; }
    CKTRNodePool& GetNodePool() { return m_pool; }

private:
    // Before the nodes, which live in it.
    CKTRNodePool m_pool;
    CKTRObject* m_firstNode = nullptr;
    std::size_t m_nodeCount = 0;
    CKTRRoot* m_root = nullptr;
};
