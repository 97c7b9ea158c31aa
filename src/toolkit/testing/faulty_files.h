// A files service for tests: the system's files under a folder of the test's own, with the
// option to make the k-th step of any read or write fail and to skip syncing.
#pragma once

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/files.h"

namespace tk::testing {

class FaultyFiles : public DiskFiles {
  public:
    // Files under `root`. Syncing is skipped unless asked for: a test never crashes the machine
    // under its files, and syncing costs most of a whole game's time.
    explicit FaultyFiles(std::filesystem::path root, bool sync = false)
        : DiskFiles(std::move(root)), sync_(sync) {}

    // Makes step number `k` (counted from 1 over every operation from now on) fail with `err`;
    // 0 makes none fail. Restarts the count.
    void fail_at(int k, int err = EIO) {
        fail_at_ = k;
        err_ = err;
        steps_.clear();
        names_.clear();
    }
    // Makes every step of kind `step` fail with `err`, as a full disk fails every write;
    // nothing ends that.
    void fail_every(std::optional<FileStep> step, int err = ENOSPC) {
        fail_every_ = step;
        every_err_ = err;
    }
    // Opening `name` for reading fails for lack of permission, as for a file of mode 000 when
    // the program does not run as root.
    void deny(const std::filesystem::path& name) { denied_.insert(name.generic_string()); }
    // The steps taken since the count last started, the failed one included.
    const std::vector<FileStep>& steps() const { return steps_; }
    // The file of each of those steps.
    const std::vector<std::string>& step_files() const { return names_; }

  protected:
    int fault(FileStep step, const std::filesystem::path& name) override {
        steps_.push_back(step);
        names_.push_back(name.filename().generic_string());
        if (step == FileStep::Open && denied_.count(name.generic_string()) != 0) {
            return EACCES;
        }
        if (fail_every_ == step) {
            return every_err_;
        }
        return static_cast<int>(steps_.size()) == fail_at_ ? err_ : 0;
    }
    bool syncs() const override { return sync_; }

  private:
    bool sync_;
    int fail_at_ = 0;
    int err_ = EIO;
    std::optional<FileStep> fail_every_;
    int every_err_ = ENOSPC;
    std::vector<FileStep> steps_;
    std::vector<std::string> names_;
    std::set<std::string> denied_;
};

}  // namespace tk::testing
