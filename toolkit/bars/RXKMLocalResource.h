#pragma once
// The scope toolkit code places around resource loading. All resources of this program live
// in one table, so there is no module to switch to and nothing to restore.

class CRXKMLocalResource {
public:
    CRXKMLocalResource() = default;
    ~CRXKMLocalResource() = default;
    CRXKMLocalResource(const CRXKMLocalResource&) = delete;
    CRXKMLocalResource& operator=(const CRXKMLocalResource&) = delete;
};
