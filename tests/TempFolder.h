#pragma once
// A fresh empty folder under the system's temporary folder for one test, removed with all it
// holds at the end (sub-folders a test made unwritable included). The process id and a counter
// keep two runs on one machine, and two folders of one run, apart. With Enter::Yes the process
// works in it meanwhile: the monitor window keeps default.ini in the working folder.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

namespace qor::test {

class TempFolder {
public:
    enum class Enter { No, Yes };

    explicit TempFolder(Enter enter = Enter::No)
        : path(std::filesystem::temp_directory_path() /
               ("qor-test-" + std::to_string(::getpid()) + "-" + std::to_string(next()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        if (enter == Enter::Yes) {
            old_ = std::filesystem::current_path();
            std::filesystem::current_path(path);
        }
    }
    ~TempFolder() {
        std::error_code ec;
        if (!old_.empty()) std::filesystem::current_path(old_, ec);
        for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }
    // Entries directly in the folder.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path),
                                                      std::filesystem::directory_iterator{}));
    }

    const std::filesystem::path path;

private:
    static int next() {
        static std::atomic<int> counter{0};
        return ++counter;
    }
    std::filesystem::path old_;
};

}  // namespace qor::test
