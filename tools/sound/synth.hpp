#pragma once
#include "score.hpp"

#include <vector>

namespace synth {

// The score as mono samples in [-1, 1]; `clipped` counts the samples that had to be limited.
std::vector<float> render(const Score& score, std::size_t* clipped = nullptr);

} // namespace synth
