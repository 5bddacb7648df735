/*
 * Names the resource a change concerns and leaves the rest to the kind. The pointer lives in the
 * family class, and the three narrower updates derive from the general one, so a handler can treat
 * them alike in C++. No old or new values are kept, so listeners read the resource as it stands at
 * delivery.
 */
#pragma once
// Resource events. The family class is abstract: only its members are ever created.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventBase.h"

class CKTKernelEventResource : public CKTKernelEventBase {
public:
    explicit CKTKernelEventResource(IKTResource* resource) : m_resource(resource) {}
    IKTResource* GetResource() const { return m_resource; }

private:
    // Not owned, and shared by the event and its clones, so the resource must outlive the delivery
    // on both buses if listeners use it.
    IKTResource* m_resource;
};

class CKTKernelEventResourceAdd
    : public CKTKernelEventT<CKTKernelEventResourceAdd, CKTKernelEventResource, keResourceAdd> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// Carries no id or name beside the pointer, unlike the project deletion with its id.
class CKTKernelEventResourceDel
    : public CKTKernelEventT<CKTKernelEventResourceDel, CKTKernelEventResource, keResourceDel> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// Name, note, e-mail address or calendar changed.
class CKTKernelEventResourceUpdate
    : public CKTKernelEventT<CKTKernelEventResourceUpdate, CKTKernelEventResource,
                             keResourceUpdate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventResourceUpdateStdCost
    : public CKTKernelEventT<CKTKernelEventResourceUpdateStdCost, CKTKernelEventResourceUpdate,
                             keResourceUpdateStdCost> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventResourceUpdateType
    : public CKTKernelEventT<CKTKernelEventResourceUpdateType, CKTKernelEventResourceUpdate,
                             keResourceUpdateType> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventResourceUpdateCostAccrual
    : public CKTKernelEventT<CKTKernelEventResourceUpdateCostAccrual, CKTKernelEventResourceUpdate,
                             keResourceUpdateCostAccrual> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};
