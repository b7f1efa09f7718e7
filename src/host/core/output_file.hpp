#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// A file the run writes, every write and the close checked. The first failure is logged as
// one line naming the file and the reason; the file then takes no more.
class OutputFile {
public:
    // Creates or empties the file (a failure is logged, and failed() is true).
    explicit OutputFile(std::filesystem::path file);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // All of `bytes` or, when they cannot all be written (logged once), none: the file is cut
    // back to the end of the last whole write, and nothing more is written.
    bool write(std::string_view bytes);
    // True when every byte reached the file.
    bool close();
    bool failed() const { return failed_; }
    const std::filesystem::path& path() const { return file_; }

private:
    void fail(int error);
    std::filesystem::path file_;
    int fd_ = -1;
    off_t whole_ = 0; // bytes in the file when the last write was done
    bool failed_ = false;
};

// The whole of `bytes` into `file`; false (logged, and the part written removed) when any of
// it did not arrive.
bool writeFile(const std::filesystem::path& file, std::string_view bytes);

// Why a file operation failed, in words: "no space left on the device" for ENOSPC.
std::string reasonOf(int error);

} // namespace host
