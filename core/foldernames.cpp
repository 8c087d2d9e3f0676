#include "foldernames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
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

// A folder's names, each filed under its capitals.
class Names {
public:
    void add(std::string name) { byKey_[UpperCaseAscii(name)].insert(std::move(name)); }
    void remove(const std::string& name) {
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

private:
    std::unordered_map<std::string, std::set<std::string>> byKey_;
};

bool sameFolder(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isHidden(std::string_view name) {
    return name.starts_with('.');
}

// Every entry of the open folder `fd` (which it takes and closes) handed to `add`, without "."
// and "..".
template <typename Add> bool listInto(int fd, Add add) {
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            add(name);
        }
    }
    const bool complete = errno == 0;
    ::closedir(folder);
    return complete;
}

// The folder at `path` opened for listing, when it is still the folder of `identity`; -1 if not.
int openListing(const std::filesystem::path& path, const struct stat& identity) {
    const int listing = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return -1;
    }
    struct stat listed {};
    if (::fstat(listing, &listed) != 0 || !sameFolder(listed, identity)) {
        ::close(listing);
        return -1;
    }
    return listing;
}

// A listed folder and the notices of every change to its names since the listing began. Its
// hidden names, which the editor's own work files have, are listed at once; all of them only
// when a name is first looked up in it, since a save folder may hold many thousand files.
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
        const int listing = openListing(path, identity);
        std::set<std::string>& hidden = folder->hidden_;
        const auto addHidden = [&hidden](std::string_view name) {
            if (isHidden(name)) {
                hidden.emplace(name);
            }
        };
        if (listing < 0 || !listInto(listing, addHidden) || !folder->catchUp()) {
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

    const std::set<std::string>& hidden() const { return hidden_; }

    // Every name, listed the first time they are wanted (the watch already stands then);
    // nothing when the listing fails.
    const Names* names(const std::filesystem::path& path) {
        if (!names_) {
            const int listing = openListing(path, identity_);
            Names names;
            if (listing < 0 || !listInto(listing, [&names](std::string_view name) {
                    names.add(std::string(name));
                })) {
                return nullptr;
            }
            names_ = std::move(names);
        }
        return &*names_;
    }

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
        const bool added = (notice.mask & (IN_CREATE | IN_MOVED_TO)) != 0;
        const bool removed = (notice.mask & (IN_DELETE | IN_MOVED_FROM)) != 0;
        if (isHidden(name) && added) {
            hidden_.insert(name);
        } else if (isHidden(name) && removed) {
            hidden_.erase(name);
        }
        if (names_ && added) {
            names_->add(name);
        } else if (names_ && removed) {
            names_->remove(name);
        }
        return true;
    }

    struct stat identity_;
    int notices_; // the inotify instance that watches the folder
    std::set<std::string> hidden_;
    std::optional<Names> names_;
};

// The folders asked about lately, newest last.
class WatchedFolders {
public:
    // The entry of `path` spelled as `name` in any letter case; nothing when there is none or the
    // folder cannot be read.
    std::optional<std::string> find(const std::filesystem::path& path, std::string_view name) {
        std::optional<std::string> found;
        const auto look = [&](const Names& names) { found = names.find(name); };
        const struct stat identity = identityOf(path);
        const std::lock_guard lock(mutex_);
        WatchedFolder* folder = S_ISDIR(identity.st_mode) ? current(path, identity) : nullptr;
        if (const Names* names = folder != nullptr ? folder->names(path) : nullptr) {
            look(*names);
        } else if (S_ISDIR(identity.st_mode)) {
            Names listed;
            listOnce(path, [&listed](std::string_view entry) { listed.add(std::string(entry)); });
            look(listed);
        }
        return found;
    }

    // Calls `visit` with each hidden name of the folder as it is now.
    void eachHidden(const std::filesystem::path& path,
                    const std::function<void(const std::string&)>& visit) {
        const struct stat identity = identityOf(path);
        if (!S_ISDIR(identity.st_mode)) {
            return;
        }
        const std::lock_guard lock(mutex_);
        if (const WatchedFolder* folder = current(path, identity)) {
            std::ranges::for_each(folder->hidden(), visit);
            return;
        }
        listOnce(path, [&visit](std::string_view name) {
            if (isHidden(name)) {
                visit(std::string(name));
            }
        });
    }

private:
    using Entry = std::pair<std::string, std::unique_ptr<WatchedFolder>>;

    // A mode of zero (no folder) when it cannot be looked at.
    static struct stat identityOf(const std::filesystem::path& path) {
        struct stat identity {};
        if (::stat(path.c_str(), &identity) != 0) {
            identity.st_mode = 0;
        }
        return identity;
    }

    // Without notices (none left, or the folder changed while it was read): one listing.
    template <typename Add> static void listOnce(const std::filesystem::path& path, Add add) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            listInto(fd, add);
        }
    }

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
    return watchedFolders().find(folderOrHere(folder), name);
}

std::vector<std::string> HiddenEntriesWhere(const std::filesystem::path& folder,
                                            const std::function<bool(std::string_view)>& wanted) {
    std::vector<std::string> found;
    watchedFolders().eachHidden(folderOrHere(folder), [&](const std::string& name) {
        if (wanted(name)) {
            found.push_back(name);
        }
    });
    return found;
}

} // namespace velk
