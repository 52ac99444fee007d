/*
 * Writes a byte string to a path by one of two routes, chosen by what the path names. A regular or
 * absent target gets a new file filled beside it and renamed over it; a pipe or device is opened
 * and written as it stands. Both routes push their bytes through the same retry loop, and a
 * failure comes back as false with its message in `error`.
 */
#include "platform/base/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace tl {
namespace {

// Must run straight after the failing call: a later library call may overwrite errno.
std::string systemError() {
    return std::strerror(errno);
}

// Writes every byte to `fd`, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, otherwise the loop could spin for ever.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeInPlace(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    // No O_CREAT: the caller has already found the target to exist.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = systemError();
        return false;
    }
    const bool done = writeAll(fd, bytes) && ::close(fd) == 0;
    if (!done)
        error = systemError();
    return done;
}

// The third call in process 4120 for "out/a.txt" gives "out/a.txt.tmp-4120-2". The same folder
// keeps the rename within one filesystem; the process id and counter keep simultaneous writers
// apart.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

}  // namespace

bool replaceFileContents(const std::filesystem::path& requested, std::string_view bytes,
                         std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(requested, ec);
    ec.clear();  // a target not there yet is the usual case
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (std::filesystem::is_directory(status)) {
            error = "it is a folder";
            return false;
        }
        return writeInPlace(requested, bytes, error);
    }
    // Through a link the file it names is replaced, not the link.
    const std::filesystem::path target =
        std::filesystem::exists(status) ? std::filesystem::canonical(requested, ec) : requested;
    if (ec) {
        error = ec.message();
        return false;
    }
    const std::filesystem::path temporary = temporaryBeside(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = systemError();
        return false;
    }
    // Synced before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    bool done = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!done)
        error = systemError();
    // Closes on failure too, but keeps the first error's message.
    if (::close(fd) != 0 && done) {
        error = systemError();
        done = false;
    }
    if (done && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = systemError();
        done = false;
    }
    if (!done)
        ::unlink(temporary.c_str());
    return done;
}

}  // namespace tl
