// The reference-counted handle that holds a debt record. The counts are 32-bit and come from
// Loki's small-object allocator (single-threaded, 4096-byte pages, objects up to 256 bytes,
// alignment 4), so a long list of records does not cost one general-heap block per count.
#pragma once

#include <loki/SmallObj.h>
#include <loki/SmartPtr.h>

#include <cstddef>
#include <cstdint>
#include <utility>

// The allocator the counts come from; Loki destroys it after the objects it serves.
using RecordCountAllocator = Loki::AllocatorSingleton<Loki::SingleThreaded, 4096, 256, 4>;

// Loki's external reference counting with a 32-bit count, taken from and given back to `Source`
// (static `allocate()` giving a count and `release(count)`).
template <class Source>
struct CountedBy {
    template <class P>
    class Policy {
    public:
        using Count = std::uint32_t;

        Policy() : count_(Source::allocate()) { *count_ = 1; }
        Policy(const Policy& rhs) = default;

        P Clone(const P& val)
        {
            ++*count_;
            return val;
        }

        bool Release(const P&)
        {
            if (--*count_ != 0)
                return false;
            Source::release(count_);
            count_ = nullptr;
            return true;
        }

        void Swap(Policy& rhs) { std::swap(count_, rhs.count_); }

        // How many handles share the object; where the count lives (to check its allocator).
        Count use_count() const { return *count_; }
        const void* count_address() const { return count_; }

        enum { destructiveCopy = false };

    private:
        Count* count_;
    };
};

// The records' counts come from RecordCountAllocator (Loki's own RefCounted keeps a pointer-sized
// count from its default allocator).
struct SmallObjectCounts {
    static std::uint32_t* allocate()
    {
        return static_cast<std::uint32_t*>(RecordCountAllocator::Instance().Allocate(sizeof(std::uint32_t), true));
    }
    static void release(std::uint32_t* count) { RecordCountAllocator::Instance().Deallocate(count, sizeof(std::uint32_t)); }
};

template <class P>
using SmallRefCounted = CountedBy<SmallObjectCounts>::Policy<P>;
