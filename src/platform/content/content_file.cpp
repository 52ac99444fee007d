/*
 * Loads one file into memory under a size limit and hands its text to the parser. Both document
 * readers go through the same byte reader, which opens the file first and then checks kind and
 * size on the open descriptor. They differ in how the path is formed and in the name that errors
 * carry. The folder version checks the relative path before touching the disk.
 */
#include "platform/content/content_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/content/content_error.h"
#include "platform/content/content_limits.h"

namespace tl {
namespace {

// Owns an open descriptor and closes it on every way out, exceptions included. Copying is off
// because two owners would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        // A failed open leaves -1 here, and there is nothing to close.
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

}  // namespace

std::string readContentBytes(const std::filesystem::path& file, const std::string& name) {
    // Opened without blocking, so a FIFO is refused below instead of waiting for a writer.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throw ContentError(name, "",
                           std::string("expected a readable file: ") + std::strerror(errno));
    struct stat info {};
    // Asked of the descriptor, not the path, so the file checked is the file read even if the path
    // is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw ContentError(name, "",
                           std::string("expected a regular file, not ") + kindOf(info.st_mode));
    // Tested before the allocation below; exactly 16777216 bytes still pass.
    if (static_cast<std::uintmax_t>(info.st_size) > content_limits::kFileBytes) {
        throw ContentError(name, "",
                           "expected at most " + std::to_string(content_limits::kFileBytes) +
                               " bytes, not " + std::to_string(info.st_size));
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // A read may return less than asked, so the next one continues where it stopped. An empty file
    // skips the loop.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        // A signal came before any data did; the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ContentError(name, "",
                               std::string("expected a readable file: ") + std::strerror(errno));
        if (got == 0)
            break;  // shorter than it said: read what is there
        done += static_cast<std::size_t>(got);
    }
    // Cuts off the zero filling that remains when the file ended early.
    bytes.resize(done);
    return bytes;
}

ContentDocument readContentFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    return parseContent(name, readContentBytes(file, name));
}

ContentDocument readContentFile(const std::filesystem::path& folder,
                                const std::string& relativePath) {
    const std::filesystem::path relative(relativePath);
    // Compared part by part: "a/../b" is refused, "a..b" is not. An absolute path would make the
    // join below discard the folder.
    const bool outside = relative.empty() || relative.is_absolute() ||
                         std::any_of(relative.begin(), relative.end(),
                                     [](const auto& part) { return part == ".."; });
    if (outside)
        throw ContentError(relativePath, "", "expected a path inside the content folder");
    return parseContent(relativePath, readContentBytes(folder / relative, relativePath));
}

}  // namespace tl
