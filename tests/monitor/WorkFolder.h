#pragma once
// Each test runs in its own empty working folder, where the monitor window keeps default.ini.
// The process id keeps two test runs on one machine (two checkouts) out of each other's folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qor::monitor {

class WorkFolder {
public:
    WorkFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("qor-monitor-window-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    ~WorkFolder() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    std::filesystem::path path(const std::string& file) const { return dir_ / file; }

private:
    std::filesystem::path dir_, old_;
};

}  // namespace qor::monitor
