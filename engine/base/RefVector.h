/*
 * Wraps a std::vector of pointers and pairs each entry with one retain, so an object listed twice
 * holds two references. Adding retains and removing releases. Reads hand out plain pointers
 * without a retain, so a caller that keeps one past its removal needs its own reference. Elements
 * must not be null, since retain is called through them.
 */
#pragma once
// A vector that holds one reference to each element it contains (lists of pets, tiles, nodes).
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace eng {

template <typename T>
class RefVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T> items) { for (T item : items) pushBack(item); }
    RefVector(const RefVector& other) : data_(other.data_) { retainAll(); }
    // The references move along with the pointers, so no count changes.
    RefVector(RefVector&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    ~RefVector() { clear(); }
    RefVector& operator=(const RefVector& other) {
        // The copy retains the new elements before the old ones are released at the end of this
        // block, so objects in both lists survive.
        if (this != &other) { RefVector copy(other); swap(copy); }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) { clear(); data_.swap(other.data_); }
        return *this;
    }
    void swap(RefVector& other) noexcept { data_.swap(other.data_); }

    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    T at(size_t index) const { return data_.at(index); }
    T operator[](size_t index) const { return data_[index]; }
    T front() const { return data_.front(); }
    T back() const { return data_.back(); }
    bool contains(T item) const { return std::find(data_.begin(), data_.end(), item) != data_.end(); }
    long getIndex(T item) const {
        auto it = std::find(data_.begin(), data_.end(), item);
        return it == data_.end() ? -1 : static_cast<long>(it - data_.begin());
    }

    void pushBack(T item) { item->retain(); data_.push_back(item); }
    void pushBack(const RefVector& other) { for (T item : other) pushBack(item); }
    void insert(size_t index, T item) {
        item->retain();
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // Needs a non-empty list, as back and pop_back on an empty vector are undefined.
    void popBack() { T item = data_.back(); data_.pop_back(); item->release(); }
    // Removes the first occurrence (or every one) of item.
    void eraseObject(T item, bool all = false) {
        for (auto it = data_.begin(); it != data_.end();) {
            if (*it == item) {
                it = data_.erase(it);
                item->release();
                if (!all) return;
            } else {
                ++it;
            }
        }
    }
    void erase(size_t index) {
        T item = data_.at(index);
        data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void replace(size_t index, T item) {
        // Retain comes before release so that replacing an element with itself cannot drop its
        // count to zero in between.
        item->retain();
        T old = data_.at(index);
        data_[index] = item;
        old->release();
    }
    void clear() {
        std::vector<T> old;
        // The vector is emptied before the first release, so a destructor that looks at this list
        // does not find dying elements in it.
        old.swap(data_);
        for (T item : old) item->release();
    }
    void reserve(size_t n) { data_.reserve(n); }
    // Stable sort of the elements (references are unchanged).
    template <typename Compare>
    void sortStable(Compare compare) { std::stable_sort(data_.begin(), data_.end(), compare); }
    const std::vector<T>& data() const { return data_; }

    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }

private:
    void retainAll() { for (T item : data_) item->retain(); }
    std::vector<T> data_;
};

}  // namespace eng
