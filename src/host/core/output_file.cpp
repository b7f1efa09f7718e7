#include "host/core/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "host/core/log.hpp"

namespace host {

OutputFile::OutputFile(std::filesystem::path file) : file_(std::move(file))
{
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) fail(errno);
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::write(std::string_view bytes)
{
    while (!failed_ && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            // What a write left half done goes: the file ends with the last whole one.
            [[maybe_unused]] const int cut = ::ftruncate(fd_, whole_); // a device has no length to cut
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        if (bytes.empty()) whole_ = ::lseek(fd_, 0, SEEK_CUR);
    }
    return !failed_;
}

bool OutputFile::close()
{
    if (fd_ < 0) return !failed_;
    if (::close(fd_) != 0 && !failed_) fail(errno);
    fd_ = -1;
    return !failed_;
}

void OutputFile::fail(int error)
{
    if (!failed_) logError("could not write " + file_.string() + ": " + reasonOf(error));
    failed_ = true;
}

bool writeFile(const std::filesystem::path& file, std::string_view bytes)
{
    OutputFile out(file);
    out.write(bytes);
    if (out.close()) return true;
    // Half a picture or half a report is no use to anyone: it goes (a device stays).
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    return false;
}

std::string reasonOf(int error)
{
    if (error == ENOSPC) return "no space left on the device";
    std::string text = std::strerror(error);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace host
