/*
 * Walks the chunks that follow a PNG's signature and describes the first one that is cut short,
 * overruns the data or fails its CRC. The walk ends with success at IEND, so bytes after it are
 * not examined. The signature itself is skipped, not compared.
 */
#include "host/render/png_chunks.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace host {

namespace {

constexpr std::size_t SIGNATURE_SIZE = 8;
constexpr std::size_t LENGTH_SIZE = 4, TYPE_SIZE = 4, CRC_SIZE = 4;
constexpr std::uint32_t CRC_POLYNOMIAL = 0xEDB88320u; // the PNG (and zlib) CRC-32

// Works out the eight shift steps for each byte value ahead of time, so crc32() needs one lookup
// per byte.
constexpr std::array<std::uint32_t, 256> crcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? CRC_POLYNOMIAL ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(std::span<const std::byte> bytes)
{
    static constexpr auto table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::byte b : bytes) c = table[(c ^ std::to_integer<std::uint32_t>(b)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t bigEndian(std::span<const std::byte> b)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | std::to_integer<std::uint32_t>(b[i]);
    return v;
}

std::string typeName(std::span<const std::byte> type)
{
    std::string name;
    for (std::byte b : type) {
        const auto c = std::to_integer<unsigned char>(b);
        // Anything outside printable ASCII becomes '?', so a damaged type cannot put control
        // characters into the message.
        name += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return name;
}

} // namespace

std::string pngChunkProblem(std::span<const std::byte> png)
{
    std::size_t at = SIGNATURE_SIZE;
    while (at < png.size()) {
        if (png.size() - at < LENGTH_SIZE + TYPE_SIZE + CRC_SIZE) return "truncated chunk at byte " + std::to_string(at);
        const std::uint32_t length = bigEndian(png.subspan(at, LENGTH_SIZE));
        const auto typed = png.subspan(at + LENGTH_SIZE);
        const std::string type = typeName(typed.first(TYPE_SIZE));
        // The size test above leaves at least 8 bytes here, so the subtraction cannot wrap. With
        // 20 bytes left, typed holds 16 and the length may be at most 8.
        if (length > typed.size() - TYPE_SIZE - CRC_SIZE)
            return "chunk " + type + " at byte " + std::to_string(at) + " runs past the end of the file";
        // The CRC covers the type and the data, but not the length field.
        const auto covered = typed.first(TYPE_SIZE + length);
        if (crc32(covered) != bigEndian(typed.subspan(TYPE_SIZE + length, CRC_SIZE)))
            return "chunk " + type + " at byte " + std::to_string(at) + " is damaged (CRC mismatch)";
        if (type == "IEND") return {};
        at += LENGTH_SIZE + TYPE_SIZE + length + CRC_SIZE;
    }
    // Input no longer than the signature also ends here.
    return "truncated: no IEND chunk";
}

} // namespace host
