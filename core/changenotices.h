#pragma once
// The kernel's notices of a change to files the editor has read: a write to one, a change of its
// attributes or links, or another file moved or created under its name. A file of which nothing
// was noticed since it was watched still holds what was read after the watch began, so asking
// whether it changed costs no read. Where the kernel cannot watch a file, every question
// answers that it may have changed, and the caller reads it.
#include <filesystem>
#include <vector>

namespace velk {

class ChangeNotices {
public:
    ChangeNotices();
    ~ChangeNotices();
    ChangeNotices(const ChangeNotices&) = delete;
    ChangeNotices& operator=(const ChangeNotices&) = delete;

    // Watched from now on, in place of what was noticed of it before; called before the file
    // is read, so that a change while it is read is noticed too.
    void watch(const std::filesystem::path& file);
    // Whether nothing happened to `file` since its last watch().
    bool quietSince(const std::filesystem::path& file);
    // Not watched any more: the next question answers that it may have changed.
    void forget(const std::filesystem::path& file);

private:
    struct Watched {
        std::filesystem::path file;
        int fileWatch = -1;
        int folderWatch = -1;
        bool touched = true;
    };
    void takeNotices();

    int notices_;
    std::vector<Watched> watched_;
};

} // namespace velk
