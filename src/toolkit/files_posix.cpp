// Reading and replacing files on POSIX systems: bounded non-blocking reads of regular files and
// atomic replacement through a temporary file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "toolkit/files.h"
#include "toolkit/files_platform.h"

namespace tk {

using detail::kNotRegular;
using detail::temp_suffix;
using detail::too_large;

namespace {

// Closes a POSIX file descriptor when it goes out of scope.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Closes a stdio stream when it goes out of scope.
struct StreamClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Stream = std::unique_ptr<std::FILE, StreamClose>;

}  // namespace

// A full quota is a full disk to the player.
int detail::common_error(int err) {
    return err == EDQUOT ? ENOSPC : err;
}

std::string DiskFiles::read(const std::filesystem::path& name, std::size_t limit) {
    const std::filesystem::path path = locate(name);
    int err = fault(FileStep::Open, name);
    Fd fd(err ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        err = err ? err : errno;
        const auto kind = (err == ENOENT || err == ENOTDIR) ? FileError::Kind::NotFound
                                                            : FileError::Kind::Unreadable;
        throw FileError(kind, name, system_reason(err));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        throw FileError(FileError::Kind::Unreadable, name, system_reason(errno));
    }
    if (S_ISDIR(st.st_mode)) {
        throw FileError(FileError::Kind::Unreadable, name, system_reason(EISDIR));
    }
    if (!S_ISREG(st.st_mode)) {
        throw FileError(FileError::Kind::Unreadable, name, kNotRegular);
    }
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        throw FileError(FileError::Kind::TooLarge, name, too_large(limit));
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    std::array<char, 65536> buffer;
    for (;;) {
        err = fault(FileStep::Read, name);
        const ssize_t n = err ? -1 : ::read(fd.get(), buffer.data(), buffer.size());
        if (n == 0) {
            break;
        }
        if (n < 0) {
            err = err ? err : errno;
            if (err == EINTR) {
                continue;
            }
            throw FileError(FileError::Kind::Unreadable, name, system_reason(err));
        }
        detail::append_bounded(text, {buffer.data(), static_cast<std::size_t>(n)}, limit, name);
    }
    return text;
}

void DiskFiles::write(const std::filesystem::path& name, std::string_view content) {
    const std::filesystem::path path = detail::link_target(locate(name));
    const std::filesystem::path folder = detail::folder_of(path);
    auto fail = [&](int err) {
        throw FileError(FileError::Kind::WriteFailed, name, system_reason(err));
    };

    // The temporary file: ".name.tmpXXXXXX" beside the file, created new with the ordinary
    // permissions (the system takes the umask off).
    std::filesystem::path temp;
    if (const int err = fault(FileStep::CreateTemp, name)) {
        fail(err);
    }
    std::string prefix = ".";
    prefix += path.filename().string();
    prefix += ".tmp";
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = folder / (prefix + temp_suffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && (errno != EEXIST || attempt == 100)) {
            fail(errno);
        }
    }
    Stream out(::fdopen(fd, "wb"));
    if (!out) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        fail(err);
    }

    // Each step that fails leaves the temporary file to be removed and the old file as it was.
    int err = 0;
    auto step = [&](FileStep s, auto&& act) {
        if (err == 0) {
            err = fault(s, name);
            if (err == 0 && !act()) {
                err = errno ? errno : EIO;
            }
        }
    };
    step(FileStep::Write, [&] {
        errno = 0;
        return std::fwrite(content.data(), 1, content.size(), out.get()) == content.size();
    });
    step(FileStep::Flush, [&] { return std::fflush(out.get()) == 0; });
    // A replacement keeps the permissions of a file its writer could read, but never wider
    // than a new file gets (0644 less the umask): a file opened to others stays a private one.
    // One that could not be read keeps the ordinary ones, so the new settings can be read back.
    struct stat old {};
    struct stat created {};
    if (err == 0 && ::stat(path.c_str(), &old) == 0 &&
        ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0 &&
        (::fstat(::fileno(out.get()), &created) != 0 ||
         ::fchmod(::fileno(out.get()), old.st_mode & created.st_mode & 0777) != 0)) {
        err = errno;
    }
    step(FileStep::Sync, [&] { return !syncs() || ::fsync(::fileno(out.get())) == 0; });
    {
        const int close_fault = err == 0 ? fault(FileStep::Close, name) : 0;
        std::FILE* f = out.release();
        const bool closed = std::fclose(f) == 0;
        if (err == 0) {
            err = close_fault ? close_fault : (closed ? 0 : errno);
        }
    }
    step(FileStep::Rename, [&] { return ::rename(temp.c_str(), path.c_str()) == 0; });
    if (err != 0) {
        ::unlink(temp.c_str());
        fail(err);
    }

    // Makes the rename itself durable. Some file systems cannot sync a folder; the new file is
    // in place either way, so that is not an error.
    if (syncs()) {
        Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() >= 0) {
            ::fsync(dir.get());
        }
    }
}

bool DiskFiles::exists(const std::filesystem::path& name) {
    struct stat st {};
    return ::stat(locate(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DiskFiles::remove(const std::filesystem::path& name) {
    return ::unlink(locate(name).c_str()) == 0 || errno == ENOENT;
}

void DiskFiles::rename_new(const std::filesystem::path& name,
                           const std::filesystem::path& new_name) {
    int err = fault(FileStep::Rename, name);
    if (err == 0 && ::renameat2(AT_FDCWD, locate(name).c_str(), AT_FDCWD, locate(new_name).c_str(),
                                RENAME_NOREPLACE) != 0) {
        err = errno;
        // A file system that cannot refuse to replace: the same, tested first.
        if (err == EINVAL) {
            struct stat st {};
            err = ::lstat(locate(new_name).c_str(), &st) == 0                     ? EEXIST
                  : ::rename(locate(name).c_str(), locate(new_name).c_str()) == 0 ? 0
                                                                                  : errno;
        }
    }
    if (err != 0) {
        throw FileError(FileError::Kind::WriteFailed, name, system_reason(err));
    }
}

}  // namespace tk
