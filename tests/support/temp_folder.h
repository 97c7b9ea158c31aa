// A fresh empty folder under the system's temporary folder, on every system.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace wsparcie {

inline std::filesystem::path nowy_folder(const std::string& przedrostek) {
    std::random_device los;
    for (int proba = 0; proba < 100; ++proba) {
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() /
            (przedrostek + std::to_string(los()) + "_" + std::to_string(proba));
        if (std::filesystem::create_directory(p)) {
            return p;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

}  // namespace wsparcie
