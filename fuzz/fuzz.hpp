#pragma once
// What the fuzz programs share: the log kept quiet, and a scratch file for the readers that
// take a path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/core/log.hpp"

namespace fuzz {

// Errors are the expected answer to most inputs; printing them would only slow the run.
inline void quietLog()
{
    static host::LogCapture capture;
    capture.clear();
}

// A file in memory-backed storage holding exactly `data`, for openers that read a path.
inline std::filesystem::path scratchFile(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path("/dev/shm").concat("/skyvale-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

} // namespace fuzz
