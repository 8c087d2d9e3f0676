#include "foldernames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velk {

namespace {

constexpr std::size_t kWatchedFolders = 4; // the program and save folders, and a few more
constexpr std::uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

bool isHidden(std::string_view name) {
    return name.starts_with('.');
}

// A folder's names, each filed under its capitals; the hidden ones also on their own, since
// only they are ever gone through one by one and a folder may hold thousands of others.
class Names {
public:
    void add(std::string name) {
        if (isHidden(name)) {
            hidden_.insert(name);
        }
        byKey_[UpperCaseAscii(name)].insert(std::move(name));
    }
    void remove(const std::string& name) {
        hidden_.erase(name);
        const auto it = byKey_.find(UpperCaseAscii(name));
        if (it != byKey_.end() && it->second.erase(name) > 0 && it->second.empty()) {
            byKey_.erase(it);
        }
    }
    std::optional<std::string> find(std::string_view name) const {
        const auto it = byKey_.find(UpperCaseAscii(name));
        if (it == byKey_.end()) {
            return std::nullopt;
        }
        const auto exact = it->second.find(std::string(name));
        return exact != it->second.end() ? *exact : *it->second.begin();
    }
    const std::set<std::string>& hidden() const { return hidden_; }

private:
    std::unordered_map<std::string, std::set<std::string>> byKey_;
    std::set<std::string> hidden_;
};

bool sameFolder(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Every entry of the open folder `fd` (which it takes and closes), without "." and "..".
bool listInto(int fd, Names& names) {
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.add(std::string(name));
        }
    }
    const bool complete = errno == 0;
    ::closedir(folder);
    return complete;
}

// A listed folder and the notices of every change to its names since the listing began.
class WatchedFolder {
public:
    // Nothing when the folder cannot be listed or watched.
    static std::unique_ptr<WatchedFolder> watch(const std::filesystem::path& path,
                                                const struct stat& identity) {
        auto folder = std::unique_ptr<WatchedFolder>(new WatchedFolder(identity));
        if (folder->notices_ < 0 ||
            ::inotify_add_watch(folder->notices_, path.c_str(),
                                kNameChanges | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR) < 0) {
            return nullptr;
        }
        // The watch stands before the listing begins, so a change while it runs is noticed.
        const int listing = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listing < 0) {
            return nullptr;
        }
        struct stat listed {};
        if (::fstat(listing, &listed) != 0 || !sameFolder(listed, identity)) {
            ::close(listing);
            return nullptr;
        }
        if (!listInto(listing, folder->names_) || !folder->catchUp()) {
            return nullptr;
        }
        return folder;
    }

    ~WatchedFolder() {
        if (notices_ >= 0) {
            ::close(notices_);
        }
    }
    WatchedFolder(const WatchedFolder&) = delete;
    WatchedFolder& operator=(const WatchedFolder&) = delete;

    const struct stat& identity() const { return identity_; }

    // Applies the notices that arrived; false when they no longer tell the whole story (the
    // folder went away, or notices were lost), and the names must be listed again.
    bool catchUp() {
        // Filled by each read before it is looked at: not cleared first, at every question.
        alignas(inotify_event) std::array<char, 16384> buffer;
        for (;;) {
            const ssize_t got = ::read(notices_, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                return errno == EAGAIN;
            }
            if (got == 0) {
                return false;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* notice = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (!apply(*notice)) {
                    return false;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
            }
        }
    }

    const Names& names() const { return names_; }

private:
    explicit WatchedFolder(const struct stat& identity)
        : identity_(identity), notices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

    bool apply(const inotify_event& notice) {
        if ((notice.mask & (kFolderGone | IN_Q_OVERFLOW)) != 0) {
            return false;
        }
        if (notice.len == 0) {
            return true;
        }
        const std::string name(notice.name); // padded with zero bytes
        if ((notice.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
            names_.add(name);
        } else if ((notice.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) {
            names_.remove(name);
        }
        return true;
    }

    struct stat identity_;
    int notices_; // the inotify instance that watches the folder
    Names names_;
};

// The folders asked about lately, newest last.
class WatchedFolders {
public:
    // Calls `use` with the folder's names as they are now; false when the folder cannot be read.
    bool use(const std::filesystem::path& path, const std::function<void(const Names&)>& use) {
        struct stat identity {};
        if (::stat(path.c_str(), &identity) != 0 || !S_ISDIR(identity.st_mode)) {
            return false;
        }
        const std::lock_guard lock(mutex_);
        if (const WatchedFolder* folder = current(path, identity)) {
            use(folder->names());
            return true;
        }
        // Without notices (none left, or the folder changed while it was read): one listing.
        Names names;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        listInto(fd, names);
        use(names);
        return true;
    }

private:
    using Entry = std::pair<std::string, std::unique_ptr<WatchedFolder>>;

    // The folder's up-to-date names, listed again when the notices cannot tell them.
    WatchedFolder* current(const std::filesystem::path& path, const struct stat& identity) {
        const auto it = std::ranges::find(folders_, path.string(), &Entry::first);
        if (it != folders_.end()) {
            if (sameFolder(it->second->identity(), identity) && it->second->catchUp()) {
                return it->second.get();
            }
            folders_.erase(it);
        }
        std::unique_ptr<WatchedFolder> watched = WatchedFolder::watch(path, identity);
        if (!watched) {
            return nullptr;
        }
        if (folders_.size() >= kWatchedFolders) {
            folders_.erase(folders_.begin());
        }
        folders_.emplace_back(path.string(), std::move(watched));
        return folders_.back().second.get();
    }

    std::mutex mutex_;
    std::vector<Entry> folders_;
};

} // namespace

std::string UpperCaseAscii(std::string_view name) {
    std::string upper(name);
    std::ranges::transform(upper, upper.begin(), [](char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

namespace {

WatchedFolders& watchedFolders() {
    static WatchedFolders folders;
    return folders;
}

std::filesystem::path folderOrHere(const std::filesystem::path& folder) {
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

std::optional<std::string> FolderEntryNoCase(const std::filesystem::path& folder,
                                             std::string_view name) {
    std::optional<std::string> found;
    watchedFolders().use(folderOrHere(folder),
                         [&](const Names& names) { found = names.find(name); });
    return found;
}

std::vector<std::string> HiddenEntriesWhere(const std::filesystem::path& folder,
                                            const std::function<bool(std::string_view)>& wanted) {
    std::vector<std::string> found;
    watchedFolders().use(folderOrHere(folder), [&](const Names& names) {
        std::ranges::copy_if(names.hidden(), std::back_inserter(found), wanted);
    });
    return found;
}

} // namespace velk
