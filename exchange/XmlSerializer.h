#pragma once
// A reader built on the archive: Load resets it, parses the file with its tag table (whose
// handlers build objects as elements end) and finalises. What a task element collected from
// its children (baseline cost, "Type", whether time-phased data was met) is kept here.

class CKTKernel;
class CNewXmlArch;
class CTagTable;
class CVNProgressInterface;

class CXmlSerializer {
public:
    CXmlSerializer() = default;
    CXmlSerializer(const CXmlSerializer&) = delete;
    CXmlSerializer& operator=(const CXmlSerializer&) = delete;

    virtual ~CXmlSerializer() = default;
    // Whether the serializer writes (no reader here does).
    virtual bool IsStoring() const = 0;
    // True when the parse ran without an error code.
    virtual bool Load(CNewXmlArch* archive, CKTKernel* kernel, void* target, CTagTable* table,
                      CVNProgressInterface* progress);
    virtual void Reset();
    virtual void Finalize(CVNProgressInterface* progress);
    // Called when an element whose "Type" grandchild counts starts.
    virtual void RememberDepth();
    // Called at the end of every "Type": takes it only two levels below the remembered element.
    virtual void CollectType();

    CNewXmlArch* GetArchive() const { return m_archive; }
    CKTKernel* GetKernel() const { return m_kernel; }
    void* GetTarget() const { return m_target; }
    CTagTable* GetTagTable() const { return m_table; }

protected:
    double m_baselineCost = 0.0;
    bool m_hasBaselineCost = false;
    int m_type = 0;
    bool m_hasType = false;
    bool m_hasTimephasedData = false;
    int m_rememberedDepth = 0;

private:
    CNewXmlArch* m_archive = nullptr;
    CKTKernel* m_kernel = nullptr;
    void* m_target = nullptr;
    CTagTable* m_table = nullptr;
};
