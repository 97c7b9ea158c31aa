// The program's files: reading whole files with a size limit, replacing files atomically,
// testing for and removing files. The application owns one files service; the game opens files
// only through it, so tests can root it in a folder of their own and make any step fail.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tk {

// A path from UTF-8 text and back, the same on every platform (names with Polish letters).
std::filesystem::path utf8_path(std::string_view utf8);
std::string path_utf8(const std::filesystem::path& path);

// Why a file operation failed, in Polish words a player understands: the common system errors
// by name (no permission, no space, not found, read-only file system, a folder), any other as
// its number.
std::string system_reason(int err);
// The same for an error of the standard library, by its portable condition (on Windows a
// system error code is not an errno value).
std::string system_reason(const std::error_code& ec);

class FileError : public std::runtime_error {
  public:
    enum class Kind { NotFound, Unreadable, TooLarge, WriteFailed };
    // `reason` is Polish (see system_reason) and is what what() returns.
    FileError(Kind kind, std::filesystem::path path, const std::string& reason)
        : std::runtime_error(reason), kind_(kind), path_(std::move(path)) {}
    Kind kind() const { return kind_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    Kind kind_;
    std::filesystem::path path_;
};

// The steps of reading and of replacing a file, in the order they happen.
enum class FileStep { Open, Read, CreateTemp, Write, Flush, Sync, Close, Rename };

class Files {
  public:
    virtual ~Files() = default;

    // The whole content of a regular file of at most `limit` bytes. The file is opened without
    // blocking, so a pipe or a device in its place is refused at once instead of hanging.
    // Throws FileError: NotFound, Unreadable (also for anything that is not a regular file),
    // TooLarge.
    virtual std::string read(const std::filesystem::path& path, std::size_t limit) = 0;

    // Replaces the file with `content` atomically: a temporary file beside it is written,
    // flushed, synced and renamed over it, so a crash or a full disk never leaves a half-written
    // file, and a failure keeps the old one (FileError WriteFailed). A symbolic link stays: its
    // target is replaced, through a temporary file in the target's folder. The new file keeps
    // the old one's permissions when the writer could read the old one, but never more than the
    // ordinary 0644 less the umask; otherwise (and for a new file) it gets those.
    virtual void write(const std::filesystem::path& path, std::string_view content) = 0;

    // Whether a regular file is there.
    virtual bool exists(const std::filesystem::path& path) = 0;

    // Removes a file; true when it is gone (also when it was not there).
    virtual bool remove(const std::filesystem::path& path) = 0;

    // Gives a file or a folder a new name, never replacing one that has that name already.
    // Throws FileError(WriteFailed) when it cannot.
    virtual void rename_new(const std::filesystem::path& path,
                            const std::filesystem::path& new_path) = 0;

    // Where the file is, for handing it to another program.
    virtual std::filesystem::path locate(const std::filesystem::path& path) const = 0;

    // Removes the temporary files that writes of `names` left behind when the program was
    // killed between creating one and renaming it. Only files of exactly that naming pattern
    // in the folder of the files are touched. Returns how many were removed.
    virtual int remove_leftovers(std::span<const std::string_view> names) = 0;

    // Folders. Names of the folders directly inside `folder` (UTF-8, sorted); none when it is
    // not there.
    virtual std::vector<std::string> folders(const std::filesystem::path& folder) = 0;
    // Names of the regular files directly inside `folder` (UTF-8, sorted; links left out).
    virtual std::vector<std::string> files_in(const std::filesystem::path& folder) = 0;
    // Makes a folder and the folders above it; throws FileError(WriteFailed).
    virtual void make_folder(const std::filesystem::path& folder) = 0;
    // Removes a folder with everything in it; true when it is gone.
    virtual bool remove_folder(const std::filesystem::path& folder) = 0;
};

// Puts a file aside in its folder under its name with `suffix` after it, then ".2", ".3", ...
// up to ".99", never over a file or folder that has that name already, and returns the new
// path. Throws FileError(WriteFailed) with the reason when it cannot.
std::filesystem::path set_aside(Files& files, const std::filesystem::path& path,
                                std::string_view suffix);

// The files of the system, by path relative to `root` (empty: the working directory).
class DiskFiles : public Files {
  public:
    explicit DiskFiles(std::filesystem::path root = {}) : root_(std::move(root)) {}

    std::string read(const std::filesystem::path& path, std::size_t limit) override;
    void write(const std::filesystem::path& path, std::string_view content) override;
    bool exists(const std::filesystem::path& path) override;
    bool remove(const std::filesystem::path& path) override;
    void rename_new(const std::filesystem::path& path,
                    const std::filesystem::path& new_path) override;
    std::filesystem::path locate(const std::filesystem::path& path) const override;
    int remove_leftovers(std::span<const std::string_view> names) override;
    std::vector<std::string> folders(const std::filesystem::path& folder) override;
    std::vector<std::string> files_in(const std::filesystem::path& folder) override;
    void make_folder(const std::filesystem::path& folder) override;
    bool remove_folder(const std::filesystem::path& folder) override;

    // Whether `file_name` is a temporary file of a write of `name` (".name.tmpXXXXXX").
    static bool is_leftover(std::string_view file_name, std::string_view name);
    // The name whose write left `file_name` behind; empty when it is no such temporary file.
    static std::string leftover_of(std::string_view file_name);

  protected:
    // Called before each step on the file `name`; a non-zero system error number makes the
    // step fail with it.
    virtual int fault(FileStep, const std::filesystem::path& /*name*/) { return 0; }
    // Whether written files are synced to the disk (only tests that never crash skip it).
    virtual bool syncs() const { return true; }

  private:
    std::filesystem::path root_;
};

}  // namespace tk
