/*
 * Carries a link change from the code that fires it to listeners that may run later. The link
 * pointer sits in the family class, and the leaves add values fixed at the moment of firing, so a
 * listener need not read them from the link. Copies share the same raw pointers, and nothing here
 * owns a link or a task or keeps one alive.
 */
#pragma once
// Link events. The family class is abstract. The update events carry the old value first, then
// the new one.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventBase.h"

// Leaves the kind and the copy undefined, which is what keeps it from being created on its own.
class CKTKernelEventLink : public CKTKernelEventBase {
public:
    explicit CKTKernelEventLink(IKTLink* link) : m_link(link) {}
    IKTLink* GetLink() const { return m_link; }

private:
    IKTLink* m_link;
};

class CKTKernelEventLinkAdd
    : public CKTKernelEventT<CKTKernelEventLinkAdd, CKTKernelEventLink, keLinkAdd> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

// Carries the tasks the link joined, since the link itself no longer shows them.
class CKTKernelEventLinkDel
    : public CKTKernelEventT<CKTKernelEventLinkDel, CKTKernelEventLink, keLinkDel> {
public:
    // The link-only constructor is not inherited here, so a deletion cannot be built without
    // naming both tasks.
    CKTKernelEventLinkDel(IKTLink* link, IKTTask* from, IKTTask* to)
        : CKTKernelEventT(link), m_from(from), m_to(to) {}
    IKTTask* GetFrom() const { return m_from; }
    IKTTask* GetTo() const { return m_to; }

private:
    IKTTask* m_from;
    IKTTask* m_to;
};

// Common base of the four property changes below: a handler can treat them all as this class and
// still reach the link through GetLink.
class CKTKernelEventLinkUpdate
    : public CKTKernelEventT<CKTKernelEventLinkUpdate, CKTKernelEventLink, keLinkUpdate> {
public:
    using CKTKernelEventT::CKTKernelEventT;
};

class CKTKernelEventLinkUpdateFrom
    : public CKTKernelEventT<CKTKernelEventLinkUpdateFrom, CKTKernelEventLinkUpdate,
                             keLinkUpdateFrom> {
public:
    CKTKernelEventLinkUpdateFrom(IKTLink* link, IKTTask* oldFrom, IKTTask* newFrom)
        : CKTKernelEventT(link), m_oldFrom(oldFrom), m_newFrom(newFrom) {}
    IKTTask* GetOldFrom() const { return m_oldFrom; }
    IKTTask* GetNewFrom() const { return m_newFrom; }

private:
    IKTTask* m_oldFrom;
    IKTTask* m_newFrom;
};

class CKTKernelEventLinkUpdateTo
    : public CKTKernelEventT<CKTKernelEventLinkUpdateTo, CKTKernelEventLinkUpdate, keLinkUpdateTo> {
public:
    CKTKernelEventLinkUpdateTo(IKTLink* link, IKTTask* oldTo, IKTTask* newTo)
        : CKTKernelEventT(link), m_oldTo(oldTo), m_newTo(newTo) {}
    IKTTask* GetOldTo() const { return m_oldTo; }
    IKTTask* GetNewTo() const { return m_newTo; }

private:
    IKTTask* m_oldTo;
    IKTTask* m_newTo;
};

// Lags in days.
class CKTKernelEventLinkUpdateLag
    : public CKTKernelEventT<CKTKernelEventLinkUpdateLag, CKTKernelEventLinkUpdate,
                             keLinkUpdateLag> {
public:
    // A lag going from 2 to 3.5 days is built as (link, 2, 3.5), so new minus old gives +1.5. Both
    // are doubles, and swapped arguments would compile.
    CKTKernelEventLinkUpdateLag(IKTLink* link, double oldLag, double newLag)
        : CKTKernelEventT(link), m_oldLag(oldLag), m_newLag(newLag) {}
    double GetOldLag() const { return m_oldLag; }
    double GetNewLag() const { return m_newLag; }

private:
    double m_oldLag;
    double m_newLag;
};

class CKTKernelEventLinkUpdateType
    : public CKTKernelEventT<CKTKernelEventLinkUpdateType, CKTKernelEventLinkUpdate,
                             keLinkUpdateType> {
public:
    CKTKernelEventLinkUpdateType(IKTLink* link, EKTLinkType oldType, EKTLinkType newType)
        : CKTKernelEventT(link), m_oldType(oldType), m_newType(newType) {}
    EKTLinkType GetOldType() const { return m_oldType; }
    EKTLinkType GetNewType() const { return m_newType; }

private:
    EKTLinkType m_oldType;
    EKTLinkType m_newType;
};
