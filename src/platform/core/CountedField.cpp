/*
 * Keeps one process-wide write count; relaxed order suffices to count, but it orders no other
 * memory between threads.
 */
#include "platform/core/CountedField.h"

#include <atomic>

namespace morva {

namespace {
std::atomic<uint64_t> gCountedWrites{0};
}

uint64_t countedFieldWrites() { return gCountedWrites.load(std::memory_order_relaxed); }
void noteCountedFieldWrite() { gCountedWrites.fetch_add(1, std::memory_order_relaxed); }

} // namespace morva
