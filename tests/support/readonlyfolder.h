#pragma once
// A folder that nothing may be created in, for the tests of failed writes: its write permission
// is taken away, and while the guard lives the process (the super-user too) is held to the
// permission bits.
#include <filesystem>
#include <linux/capability.h>

namespace velk::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
    __user_cap_data_struct saved_[2] = {};
    bool restore_ = false;
};

} // namespace velk::test
