/*
 * Checks when reference-counted objects are freed, using a type that counts its living instances.
 * An object from create() has one reference that the autorelease pool gives up on clear();
 * retain(), RefVector and RefPtr add their own on top. The instance count is shared by the tests,
 * so each has to bring it back to zero for the next.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace {

struct Probe : eng::Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init() { return true; }
    static Probe* create() { return eng::createAutoreleased<Probe>(); }
};
int Probe::alive = 0;

TEST(Ref, AutoreleasedObjectIsFreedWhenThePoolDrainsUnlessRetained) {
    Probe* dropped = Probe::create();
    Probe* kept = Probe::create();
    // Raises the count to 2, so that draining the pool leaves 1 and the object lives on.
    kept->retain();
    ASSERT_EQ(Probe::alive, 2);
    (void)dropped;
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, RefVectorAndRefPtrHoldOneReferenceEach) {
    eng::RefVector<Probe*> list;
    eng::RefPtr<Probe> ptr;
    {
        Probe* p = Probe::create();
        list.pushBack(p);
        list.pushBack(p);
        ptr = p;
        // One reference for the pool, two for the list, which holds the object twice, and one for
        // ptr.
        EXPECT_EQ(p->getReferenceCount(), 4u);
    }
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Probe::alive, 1);
    // Removes just one of the two equal entries.
    list.eraseObject(ptr.get());
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    EXPECT_EQ(Probe::alive, 1);
    ptr.reset();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, AnAdoptedObjectIsHeldByItsOneReferenceAndFreedWithIt) {
    {
        // adopt takes over the reference the new object is born with: the count stays 1, and the
        // pool plays no part.
        const eng::RefPtr<Probe> owner = eng::RefPtr<Probe>::adopt(new Probe());
        EXPECT_EQ(owner->getReferenceCount(), 1u);
        eng::RefPtr<Probe> second = owner;
        EXPECT_EQ(owner->getReferenceCount(), 2u);
    }
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(eng::RefPtr<Probe>::adopt(nullptr).get(), nullptr);
}

// A raw pointer taken from a temporary would point at a freed object: it does not compile.
static_assert(std::is_convertible_v<const eng::RefPtr<Probe>&, Probe*>);
static_assert(!std::is_convertible_v<eng::RefPtr<Probe>&&, Probe*>);

}  // namespace
