/*
 * Tests run-time class information: kind tests that climb the chain of base classes, and creation
 * of objects from a class name. A milestone derived from a bar, both creatable, and an abstract
 * shape that can be identified but not created supply the cases. Each declaring macro inside a
 * class is paired with an implementing macro at file scope.
 */
#include "platform/base/Object.h"

#include <gtest/gtest.h>

#include <memory>

class CBarShape : public CObject {
    DECLARE_DYNCREATE(CBarShape)
};
// The second argument names the base class that kind tests go on to, so it must agree with the C++
// base above.
IMPLEMENT_DYNCREATE(CBarShape, CObject)

class CMilestoneShape : public CBarShape {
    DECLARE_DYNCREATE(CMilestoneShape)
};
IMPLEMENT_DYNCREATE(CMilestoneShape, CBarShape)

// Kind tests only: it cannot be created by name.
class CAbstractShape : public CObject {
    DECLARE_DYNAMIC(CAbstractShape)
public:
    // A pure virtual method rules out construction, so this class takes the DYNAMIC macros; the
    // DYNCREATE ones would have to make an object.
    virtual int Corners() const = 0;
};
IMPLEMENT_DYNAMIC(CAbstractShape, CObject)

TEST(Object, KindTestsFollowTheBaseClassChain) {
    CMilestoneShape milestone;
    CBarShape bar;
    EXPECT_TRUE(milestone.IsKindOf(RUNTIME_CLASS(CMilestoneShape)));
    EXPECT_TRUE(milestone.IsKindOf(RUNTIME_CLASS(CBarShape)));
    EXPECT_TRUE(milestone.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(bar.IsKindOf(RUNTIME_CLASS(CMilestoneShape)));
    EXPECT_FALSE(bar.IsKindOf(RUNTIME_CLASS(CAbstractShape)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CBarShape, &milestone), &milestone);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CMilestoneShape, &bar), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CBarShape, static_cast<CObject*>(nullptr)), nullptr);
    EXPECT_FALSE(bar.IsSerializable());
}

TEST(Object, ClassesAreCreatedByTheirName) {
    // The caller owns the object that CreateObject returns.
    const std::unique_ptr<CObject> byNarrowName(CRuntimeClass::CreateObject("CMilestoneShape"));
    ASSERT_NE(byNarrowName, nullptr);
    EXPECT_EQ(byNarrowName->GetRuntimeClass(), RUNTIME_CLASS(CMilestoneShape));

    const std::unique_ptr<CObject> byWideName(CRuntimeClass::CreateObject(L"CBarShape"));
    ASSERT_NE(byWideName, nullptr);
    EXPECT_EQ(byWideName->GetRuntimeClass(), RUNTIME_CLASS(CBarShape));

    // Looking a class up by name works without a creator, so the abstract class is found here even
    // though creating it gives null.
    EXPECT_EQ(CRuntimeClass::FromName("CAbstractShape"), RUNTIME_CLASS(CAbstractShape));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_STREQ(RUNTIME_CLASS(CMilestoneShape)->m_pBaseClass->m_lpszClassName, "CBarShape");
}

TEST(Object, NamesThatCannotBeCreatedAnswerNull) {
    EXPECT_EQ(CRuntimeClass::CreateObject("CAbstractShape"), nullptr); // not creatable
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchShape"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("cbarshape"), nullptr); // names are case-sensitive
    // The cast picks the narrow overload; a bare nullptr would fit the wide one just as well.
    EXPECT_EQ(CRuntimeClass::CreateObject(static_cast<LPCSTR>(nullptr)), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CAbstractShape)->CreateObject(), nullptr);
}
