#pragma once
#include <cstddef>
#include <span>
#include <string>

namespace host {

// Why the chunks of a PNG (after its signature) do not hold together, or empty when they do:
// every chunk lies inside the bytes with a matching CRC, and the image ends with IEND.
// Checked before decoding: the decoder loops on a chunk longer than the file.
std::string pngChunkProblem(std::span<const std::byte> png);

} // namespace host
