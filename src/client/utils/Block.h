#pragma once

#include <cstring>
#include <memory>

struct FreeBlock {
    void operator()(void* block) const noexcept { ::operator delete(block); }
};

/// Owns one of the interface's records that end in an array.
template <class Record>
using Block = std::unique_ptr<Record, FreeBlock>;

/// A record of zeros, with room for `count` elements of its array.
template <class Record, class Element = uint8_t>
Block<Record> MakeBlock(size_t count)
{
    const size_t size = sizeof(Record) + count * sizeof(Element); // NOLINT(bugprone-sizeof-expression)
    return Block<Record>(static_cast<Record*>(std::memset(::operator new(size), 0, size)));
}
