#pragma once
// Slot storage for the tween records: fixed-size chunks, so a record never moves while a
// callback runs (callbacks may create tweens, which may add chunks). Indices are reused through
// a free list; the records themselves carry the generation that tells stale handles apart.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <class T, uint32_t ChunkSize = 256>
class TweenPool {
public:
    T& operator[](uint32_t i) { return (*chunks_[i / ChunkSize])[i % ChunkSize]; }
    const T& operator[](uint32_t i) const { return (*chunks_[i / ChunkSize])[i % ChunkSize]; }

    // Slots handed out so far (live or free); valid indices are below this.
    uint32_t Size() const { return size_; }

    uint32_t Acquire() {
        if (!free_.empty()) {
            const uint32_t i = free_.back();
            free_.pop_back();
            return i;
        }
        Grow(size_ + 1);
        return size_++;
    }
    void Release(uint32_t i) { free_.push_back(i); }

    // Room for n slots in all without allocating again.
    void Reserve(uint32_t n) {
        Grow(n);
        free_.reserve(n);
    }
    // Makes slots [0, n) addressable (for a pool kept in step with another one).
    void Grow(uint32_t n) {
        while (static_cast<uint64_t>(chunks_.size()) * ChunkSize < n)
            chunks_.push_back(std::make_unique<std::array<T, ChunkSize>>());
    }

private:
    std::vector<std::unique_ptr<std::array<T, ChunkSize>>> chunks_;
    std::vector<uint32_t> free_;
    uint32_t size_ = 0;
};

}  // namespace engine
