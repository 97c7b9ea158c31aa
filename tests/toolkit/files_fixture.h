// A fresh folder for each test of the files service, with helpers to put and get bytes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

// Gives a test its own folder, dir_, made before the test body and removed after it. The helpers
// reach the disk directly, so what the files service did is checked without going through it.
class FilesTest : public testing::Test {
  protected:
    void SetUp() override { dir_ = wsparcie::nowy_folder("dk_files_"); }
    void TearDown() override {
        std::error_code ec;
        // The error code keeps a test that has no f.txt from ending in an exception.
        fs::permissions(dir_ / "f.txt", fs::perms::owner_all, ec);
        fs::remove_all(dir_);
    }

    void put(const fs::path& p, const std::string& bytes) {
        std::ofstream(dir_ / p, std::ios::binary) << bytes;
    }
    std::string get(const fs::path& p) {
        std::ifstream f(dir_ / p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        // A directory iterator promises no order, so sorting lets tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};
