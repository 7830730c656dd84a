#pragma once

#include "model/Bytes.h"

#include <deque>

// Each fuzzer defines these two.

/// Runs one input through the real code. What must hold whatever the input is checked with `require`.
void fuzz(const sim::Bytes& input);
/// Valid inputs to start from, so that mutations get past the headers.
std::vector<sim::Bytes> seeds();

void require(bool condition, const char* what);

/// An input as a few bytes that choose the case, then pieces that each start with their 16-bit length.
struct Script {
    Script(const sim::Bytes& input, size_t choiceCount);
    explicit Script(sim::Bytes chosen) : choices(std::move(chosen)) {}

    sim::Bytes encode() const;
    /// Empty once they are used up.
    sim::Bytes next();

    sim::Bytes choices;
    std::deque<sim::Bytes> pieces;
};
