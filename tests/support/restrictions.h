#pragma once
// Conditions under which writes fail, for as long as an object lives: a folder nothing may be
// created in (the super-user too is held to the permission bits meanwhile), and a limit on the
// size of the files this process writes (a write past it fails instead of ending the process).
#include <cstdint>
#include <filesystem>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/types.h>

namespace velk::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
    std::filesystem::perms previous_;
    __user_cap_data_struct saved_[2] = {};
    bool restore_ = false;
};

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace velk::test
