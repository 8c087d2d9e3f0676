#include "replacetogether.h"

#include "digest.h"
#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {

namespace {

namespace fs = std::filesystem;

enum class Holds { Old, New, Other };

// The digest of what `path` holds; nothing when there is no such file. A file that cannot be
// read holds something else than either content.
std::optional<std::string> digestOf(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
        return std::nullopt;
    }
    try {
        return ContentDigest(ReadFileBytes(path, kCopiedFileCap));
    } catch (const FileOpenError&) {
        return std::string("unreadable");
    }
}

Holds holds(const fs::path& path, const RecordedFile& file) {
    const std::optional<std::string> now = digestOf(path);
    if (now == file.newDigest) {
        return Holds::New;
    }
    return now == file.oldDigest ? Holds::Old : Holds::Other;
}

// `from` put in place of `to` in one step. With an exchange the file that stood at `to` is now
// at `from`, and true is returned. A target that did not exist is created only while it still
// does not. Where the file system cannot exchange, the look its caller just took at `to` is the
// last one, and a plain rename replaces it (false): what stood there is gone.
bool swapIn(const fs::path& from, const fs::path& to, bool targetExists) {
    const unsigned how = targetExists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), how) == 0) {
        return targetExists;
    }
    if (errno == EEXIST) {
        throw FileWriteError(to, FileProblem::Changed);
    }
    if ((errno != EINVAL && errno != ENOSYS) || std::rename(from.c_str(), to.c_str()) != 0) {
        const int error = errno;
        throw FileWriteError(to, ProblemOfErrno(error));
    }
    return false;
}

// `file.temp` swapped into `file.target`, which holds `before`; the file swapped out must hold
// `before` still, else another program wrote it in between: swapped back, and false.
bool swapChecked(const RecordedFile& file, Holds before) {
    const bool exchanged = swapIn(file.temp, file.target, before != Holds::Old || file.oldDigest);
    if (exchanged && holds(file.temp, file) != before) {
        swapIn(file.temp, file.target, true);
        return false;
    }
    return true;
}

// Every target given its new content, in order, each only while it holds what was read; then
// one more look at all of them. The target another program changed, or nothing.
std::optional<fs::path> carryThrough(const CommitRecord& record) {
    for (const RecordedFile& file : record.files) {
        const Holds now = holds(file.target, file);
        if (now == Holds::New) {
            continue; // replaced before the process that began it ended
        }
        if (now != Holds::Old || !swapChecked(file, Holds::Old)) {
            return file.target;
        }
    }
    for (const RecordedFile& file : record.files) {
        if (holds(file.target, file) != Holds::New) {
            return file.target;
        }
    }
    return std::nullopt;
}

void removeTemps(const CommitRecord& record, const fs::path& recordPath) {
    std::set<fs::path> folders;
    for (const RecordedFile& file : record.files) {
        ::unlink(file.temp.c_str());
        folders.insert(file.target.parent_path());
    }
    for (const fs::path& folder : folders) {
        FlushFolder(folder);
    }
    RemoveCommitRecord(recordPath);
}

// Every target that holds its new content given back its old one where that is still known:
// swapped out beside it, or `olds` (what the running command read). The targets that keep the
// new content.
std::vector<fs::path> putBack(const CommitRecord& record,
                              std::span<const std::vector<std::uint8_t>> olds) {
    std::vector<fs::path> keptNew;
    for (std::size_t i = 0; i < record.files.size(); ++i) {
        const RecordedFile& file = record.files[i];
        if (holds(file.target, file) != Holds::New) {
            continue;
        }
        try {
            if (!file.oldDigest) {
                ::unlink(file.target.c_str()); // the command had made it
            } else if (holds(file.temp, file) == Holds::Old) {
                if (!swapChecked(file, Holds::New)) {
                    continue; // written again by another program, which keeps its bytes
                }
            } else if (i < olds.size()) {
                WriteWholeFile(file.target, olds[i]);
            } else {
                keptNew.push_back(file.target);
            }
        } catch (const FileOpenError&) {
            keptNew.push_back(file.target);
        }
    }
    return keptNew;
}

// A record is only carried through or cleaned up when every temporary file it names is one of
// the editor's own names beside its target: a damaged record must never make recovery remove or
// swap in a file the user made.
bool namesOnlyOwnTemporaries(const CommitRecord& record) {
    return std::ranges::all_of(record.files, [](const RecordedFile& file) {
        return IsLeftoverOf(file.temp, file.target);
    });
}

std::vector<fs::path> targetsOf(const CommitRecord& record) {
    std::vector<fs::path> targets;
    for (const RecordedFile& file : record.files) {
        targets.push_back(file.target);
    }
    return targets;
}

} // namespace

void ReplaceTogether(std::span<const NewContent> files, const fs::path& recordFolder,
                     ReplacingCommand command) {
    CommitRecord record{command, {}};
    std::vector<std::vector<std::uint8_t>> olds;
    for (const NewContent& file : files) {
        const fs::path target = ReplacedName(file.path, Links::Follow);
        std::error_code error;
        const bool exists = fs::exists(fs::symlink_status(target, error));
        record.files.push_back({target, TemporaryNameFor(target),
                                exists ? std::optional(ContentDigest(file.old)) : std::nullopt,
                                ContentDigest(file.bytes)});
        olds.push_back(file.old);
    }
    const fs::path recordPath = WriteCommitRecord(recordFolder, record);
    try {
        for (std::size_t i = 0; i < files.size(); ++i) {
            FileReplacement fresh(record.files[i].target, Links::Follow, record.files[i].temp);
            fresh.write(files[i].bytes.data(), files[i].bytes.size());
            fresh.keep();
        }
    } catch (const FileOpenError&) {
        removeTemps(record, recordPath);
        throw;
    }
    std::optional<fs::path> changed;
    try {
        changed = carryThrough(record);
    } catch (const FileOpenError&) {
        putBack(record, olds);
        removeTemps(record, recordPath);
        throw;
    }
    if (changed) {
        putBack(record, olds);
    }
    removeTemps(record, recordPath);
    if (changed) {
        const auto at = std::ranges::find(record.files, *changed, &RecordedFile::target);
        throw FileWriteError(files[static_cast<std::size_t>(at - record.files.begin())].path,
                             FileProblem::Changed);
    }
}

std::vector<FinishedReplacement> FinishInterruptedReplacements(const fs::path& recordFolder) {
    std::vector<FinishedReplacement> finished;
    for (const fs::path& recordPath : RecordsOfEndedProcesses(recordFolder)) {
        const std::optional<CommitRecord> record = ReadCommitRecord(recordPath);
        if (!record || !namesOnlyOwnTemporaries(*record)) {
            RemoveCommitRecord(recordPath); // damaged, or naming files that are not ours
            continue;
        }
        // Until every new file was complete, nothing had been replaced.
        const bool begun = std::ranges::all_of(record->files, [](const RecordedFile& file) {
            return holds(file.target, file) == Holds::New || holds(file.temp, file) == Holds::New;
        });
        if (!begun) {
            removeTemps(*record, recordPath);
            continue;
        }
        FinishedReplacement outcome{record->command, targetsOf(*record), false, {}, {}};
        try {
            const std::optional<fs::path> changed = carryThrough(*record);
            outcome.completed = !changed;
            outcome.changed = changed.value_or(fs::path());
        } catch (const FileOpenError& e) {
            outcome.changed = e.path();
        }
        if (!outcome.completed) {
            outcome.keptNew = putBack(*record, {});
        }
        removeTemps(*record, recordPath);
        finished.push_back(std::move(outcome));
    }
    RemoveLeftoversIn(recordFolder);
    return finished;
}

} // namespace velk
