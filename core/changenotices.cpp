/*
 * Keeps one inotify descriptor and a list of watched files, each with a watch on the file, a watch
 * on its folder, and a flag saying it may have changed. watch() drops any earlier entry, drains
 * pending notices, then adds both watches. quietSince() drains notices before it answers.
 * takeNotices() reads events until the non-blocking queue is empty and flags each entry an event
 * concerns. A file with a failed watch, or one not in the list, answers as changed.
 */
#include "changenotices.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <sys/inotify.h>
#include <unistd.h>

namespace velk {

namespace {

// These are changes to the watched file's own inode: its content, its attributes, or the file
// itself moved or deleted.
constexpr std::uint32_t kFileChanges = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
// Another file put under the name, or the name taken away.
constexpr std::uint32_t kNameChanges = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;

} // namespace

// Non-blocking, so takeNotices() stops with EAGAIN once the queue is empty instead of waiting. If
// this fails, the descriptor is negative and every entry keeps touched set.
ChangeNotices::ChangeNotices() : notices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

ChangeNotices::~ChangeNotices() {
    if (notices_ >= 0) {
        ::close(notices_);
    }
}

void ChangeNotices::watch(const std::filesystem::path& file) {
    forget(file);
    takeNotices(); // what happened before the watch says nothing of the read that follows it
    Watched watched{file};
    if (notices_ >= 0) {
        watched.fileWatch = ::inotify_add_watch(notices_, file.c_str(), kFileChanges);
        const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
        watched.folderWatch =
            ::inotify_add_watch(notices_, folder.c_str(), kNameChanges | IN_ONLYDIR);
        // An entry starts quiet only when both watches exist. Without a descriptor, touched keeps
        // its default of true.
        watched.touched = watched.fileWatch < 0 || watched.folderWatch < 0;
    }
    watched_.push_back(std::move(watched));
}

bool ChangeNotices::quietSince(const std::filesystem::path& file) {
    takeNotices();
    const auto it = std::ranges::find(watched_, file, &Watched::file);
    return it != watched_.end() && !it->touched;
}

// A watch another file shares (the save and the common file share their folder) stays.
void ChangeNotices::forget(const std::filesystem::path& file) {
    const auto it = std::ranges::find(watched_, file, &Watched::file);
    if (it == watched_.end()) {
        return;
    }
    const Watched gone = std::move(*it);
    watched_.erase(it);
    // inotify hands back the same descriptor for the same file or folder, so one another entry
    // still holds is kept. A -1 from a failed watch is skipped.
    for (const int watch : {gone.fileWatch, gone.folderWatch}) {
        const bool shared = std::ranges::any_of(watched_, [watch](const Watched& w) {
            return w.fileWatch == watch || w.folderWatch == watch;
        });
        if (watch >= 0 && !shared) {
            ::inotify_rm_watch(notices_, watch);
        }
    }
}

// A lost notice (the queue overflowed) or a read that fails leaves every file in doubt.
void ChangeNotices::takeNotices() {
    if (notices_ < 0) {
        return;
    }
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(notices_, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes, or an error other than EAGAIN, marks every entry touched. EAGAIN alone means
        // the queue is drained.
        if (got <= 0) {
            if (got == 0 || errno != EAGAIN) {
                for (Watched& w : watched_) {
                    w.touched = true;
                }
            }
            return;
        }
        // Each event is a header followed by len bytes of name, so the next event starts
        // sizeof(inotify_event) + len further on.
        for (ssize_t at = 0; at < got;) {
            const auto* notice = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            const std::string_view name = notice->len > 0 ? notice->name : "";
            for (Watched& w : watched_) {
                const bool ofFile = notice->wd == w.fileWatch;
                // A folder event concerns an entry only when the name it carries equals that
                // file's name.
                const bool ofName =
                    notice->wd == w.folderWatch && name == w.file.filename().native();
                if ((notice->mask & IN_Q_OVERFLOW) != 0 || ofFile || ofName) {
                    w.touched = true;
                }
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
        }
    }
}

} // namespace velk
