#pragma once
// Smart pointer over Ref: holds one reference for as long as it points at the object.
#include <cstddef>
#include <utility>

namespace eng {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : ptr_(object) { if (ptr_) ptr_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    // Takes over the one reference a fresh `new` object starts with, without adding another.
    static RefPtr adopt(T* object) {
        RefPtr held;
        held.ptr_ = object;
        return held;
    }
    ~RefPtr() { if (ptr_) ptr_->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other.ptr_); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) { T* old = std::exchange(ptr_, std::exchange(other.ptr_, nullptr)); if (old) old->release(); }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }

    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(ptr_, object);
        if (old) old->release();
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // No raw pointer from a temporary: `T* p = makeRef();` would point at a freed object.
    operator T*() const& { return ptr_; }
    operator T*() const&& = delete;

private:
    T* ptr_ = nullptr;
};

}  // namespace eng
