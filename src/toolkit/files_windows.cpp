// Reading and replacing files on Windows, with the promises of every other system: bounded reads
// of regular files only (a folder, a device, a pipe or a reparse point in a file's place is
// refused), atomic replacement through a flushed temporary file renamed with write-through, and
// a file held open by another program (an editor, an antivirus scan) waited for briefly before
// it is reported. Paths are wide, so any letters in a folder's or user's name work.
#include <windows.h>

#include <array>
#include <cerrno>

#include "toolkit/files.h"
#include "toolkit/files_platform.h"

namespace tk {

using detail::kNotRegular;
using detail::temp_suffix;
using detail::too_large;

namespace {

// Closes a handle when it goes out of scope.
class Handle {
  public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void reset(HANDLE h) {
        close();
        h_ = h;
    }
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    bool close() {
        const bool ok = !valid() || CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

  private:
    HANDLE h_;
};

// The system's error as the error number the reasons are told by.
int error_number(DWORD e) {
    switch (e) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return EBUSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DIRECTORY:
            return EISDIR;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        default:
            return EIO;
    }
}

// Another program holding the file is usually done within a moment; a few tries over about
// half a second ride that out.
constexpr int kTries = 10;
constexpr DWORD kPauseMs = 50;
bool busy(DWORD e) {
    return e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION || e == ERROR_USER_MAPPED_FILE;
}
template <typename Act>
bool with_retries(Act&& act) {
    for (int i = 0;; ++i) {
        if (act()) {
            return true;
        }
        const DWORD e = GetLastError();
        // A replacement can also meet "access denied" while a scanner holds the old file.
        if (i + 1 >= kTries || !(busy(e) || e == ERROR_ACCESS_DENIED)) {
            SetLastError(e);
            return false;
        }
        Sleep(kPauseMs);
    }
}

}  // namespace

int detail::common_error(int err) {
    return err;
}

std::string DiskFiles::read(const std::filesystem::path& name, std::size_t limit) {
    const std::filesystem::path path = locate(name);
    int err = fault(FileStep::Open, name);
    // A link or another reparse point is refused before anything opens what it points to.
    const DWORD attributes = err == 0 ? GetFileAttributesW(path.c_str()) : INVALID_FILE_ATTRIBUTES;
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
        throw FileError(FileError::Kind::Unreadable, name, kNotRegular);
    }
    Handle file;
    if (err == 0) {
        // A reparse point is opened itself, not followed; a folder opens so it can be told.
        const bool opened = with_retries([&] {
            file.reset(CreateFileW(
                path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                nullptr));
            return file.valid();
        });
        if (!opened) {
            const DWORD e = GetLastError();
            err = error_number(e);
            if (e == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                err = EISDIR;
            }
        }
    }
    if (err != 0) {
        const auto kind = err == ENOENT ? FileError::Kind::NotFound : FileError::Kind::Unreadable;
        throw FileError(kind, name, system_reason(err));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw FileError(FileError::Kind::Unreadable, name, kNotRegular);
    }
    if (!GetFileInformationByHandle(file.get(), &info)) {
        throw FileError(FileError::Kind::Unreadable, name,
                        system_reason(error_number(GetLastError())));
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw FileError(FileError::Kind::Unreadable, name, system_reason(EISDIR));
    }
    if ((info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
        throw FileError(FileError::Kind::Unreadable, name, kNotRegular);
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > limit) {
        throw FileError(FileError::Kind::TooLarge, name, too_large(limit));
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    std::array<char, 65536> buffer;
    for (;;) {
        err = fault(FileStep::Read, name);
        DWORD n = 0;
        if (err == 0 &&
            !ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr)) {
            err = error_number(GetLastError());
        }
        if (err != 0) {
            throw FileError(FileError::Kind::Unreadable, name, system_reason(err));
        }
        if (n == 0) {
            break;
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
    // A folder where the file should be is told as such, not as a failed rename.
    const DWORD old_attributes = GetFileAttributesW(path.c_str());
    if (old_attributes != INVALID_FILE_ATTRIBUTES &&
        (old_attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        fail(EISDIR);
    }

    // The temporary file: ".name.tmpXXXXXX" beside the file, created new and hidden.
    if (const int err = fault(FileStep::CreateTemp, name)) {
        fail(err);
    }
    const std::wstring prefix = L"." + path.filename().wstring() + L".tmp";
    std::filesystem::path temp;
    Handle out;
    for (int attempt = 0; !out.valid(); ++attempt) {
        temp = folder / (prefix + std::filesystem::path(temp_suffix()).wstring());
        out.reset(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_HIDDEN, nullptr));
        const DWORD e = GetLastError();
        if (!out.valid() && (e != ERROR_FILE_EXISTS || attempt == 100)) {
            fail(error_number(e));
        }
    }

    // Each step that fails leaves the temporary file to be removed and the old file as it was.
    int err = 0;
    auto step = [&](FileStep s, auto&& act) {
        if (err == 0) {
            err = fault(s, name);
            if (err == 0 && !act()) {
                err = error_number(GetLastError());
            }
        }
    };
    step(FileStep::Write, [&] {
        std::size_t done = 0;
        while (done < content.size()) {
            const DWORD chunk =
                static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 24));
            DWORD n = 0;
            if (!WriteFile(out.get(), content.data() + done, chunk, &n, nullptr)) {
                return false;
            }
            done += n;
        }
        return true;
    });
    // Nothing is buffered in the program: a write goes straight to the system.
    step(FileStep::Flush, [] { return true; });
    step(FileStep::Sync, [&] { return !syncs() || FlushFileBuffers(out.get()) != 0; });
    {
        const int close_fault = err == 0 ? fault(FileStep::Close, name) : 0;
        const bool closed = out.close();
        if (err == 0) {
            err = close_fault ? close_fault : (closed ? 0 : error_number(GetLastError()));
        }
    }
    step(FileStep::Rename, [&] {
        // The replaced file's attributes stay; the temporary's "hidden" goes.
        DWORD keep = FILE_ATTRIBUTE_NORMAL;
        if (old_attributes != INVALID_FILE_ATTRIBUTES) {
            keep = old_attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
            if ((old_attributes & FILE_ATTRIBUTE_READONLY) != 0) {
                // A read-only file is the player's wish that it stays as it is.
                SetLastError(ERROR_ACCESS_DENIED);
                return false;
            }
        }
        SetFileAttributesW(temp.c_str(), keep == 0 ? FILE_ATTRIBUTE_NORMAL : keep);
        if (with_retries([&] {
                return MoveFileExW(temp.c_str(), path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
            })) {
            return true;
        }
        // "Access denied" is also what a file open in another program gives; asking for the
        // right to delete it tells the two apart.
        if (GetLastError() == ERROR_ACCESS_DENIED) {
            Handle probe(CreateFileW(
                path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            SetLastError(!probe.valid() && GetLastError() == ERROR_SHARING_VIOLATION
                             ? ERROR_SHARING_VIOLATION
                             : ERROR_ACCESS_DENIED);
        }
        return false;
    });
    if (err != 0) {
        DeleteFileW(temp.c_str());
        fail(err);
    }
}

bool DiskFiles::exists(const std::filesystem::path& name) {
    const DWORD a = GetFileAttributesW(locate(name).c_str());
    return a != INVALID_FILE_ATTRIBUTES &&
           (a &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool DiskFiles::remove(const std::filesystem::path& name) {
    const std::filesystem::path path = locate(name);
    if (with_retries([&] { return DeleteFileW(path.c_str()) != 0; })) {
        return true;
    }
    const DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}

void DiskFiles::rename_new(const std::filesystem::path& name,
                           const std::filesystem::path& new_name) {
    int err = fault(FileStep::Rename, name);
    // Without MOVEFILE_REPLACE_EXISTING a file of the new name is never replaced.
    if (err == 0 && !with_retries([&] {
            return MoveFileExW(locate(name).c_str(), locate(new_name).c_str(),
                               MOVEFILE_WRITE_THROUGH) != 0;
        })) {
        err = error_number(GetLastError());
    }
    if (err != 0) {
        throw FileError(FileError::Kind::WriteFailed, name, system_reason(err));
    }
}

}  // namespace tk
