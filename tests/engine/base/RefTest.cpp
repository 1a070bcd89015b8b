#include <gtest/gtest.h>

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
        EXPECT_EQ(p->getReferenceCount(), 4u);
    }
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Probe::alive, 1);
    list.eraseObject(ptr.get());
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    EXPECT_EQ(Probe::alive, 1);
    ptr.reset();
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
