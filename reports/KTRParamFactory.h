#pragma once
// Makes and owns every report parameter of a document, so that values outlive a run.

#include <memory>
#include <vector>

class CKTKernel;
class CKTRParam;
class IKTRParam;
class IKTStringResDecoder;

class IKTRParamFactory {
public:
    virtual ~IKTRParamFactory() = default;
    // Null for a kind that does not exist.
    virtual IKTRParam* CreateParam(int kind) = 0;
};

class CKTRParamFactory : public IKTRParamFactory {
public:
    explicit CKTRParamFactory(CKTKernel* kernel);
    ~CKTRParamFactory() override;

    IKTRParam* CreateParam(int kind) override;
    void SetStringDecoder(IKTStringResDecoder* decoder) { m_decoder = decoder; }

private:
    std::vector<std::unique_ptr<CKTRParam>> m_params;
    IKTStringResDecoder* m_decoder = nullptr;
    CKTKernel* m_kernel;
};
