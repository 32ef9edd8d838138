// The pasted-files folder: content pasted as a file becomes a real file on disk, and the
// pasteboard item that carried it becomes a reference to that file.
//
// Only items that carry the file-name type (fileNamePasteboardType) are touched: each is written
// as a file named after it into a fresh batch folder, and replaced by an item of two
// representations, "public.file-url" (the file's percent-escaped absolute URL) and
// "public.utf8-plain-text" (its name as written). Every later materialization first deletes what
// is older than the retention, so a file stays at least that long.
//
// On Linux the folder is "com.pemtar.Tavlo/Pasted Files" in the program's temporary folder
// ($XDG_RUNTIME_DIR, else the checked "tavlo-<uid>" folder; the data folder in isolated mode),
// never the shared /tmp. Each folder below the temporary folder, and each batch folder, is made
// 0700 and opened without following links, then checked to be a real folder of this user (a
// folder of ours with other permissions is set to 0700); anything else fails the paste, so
// nothing is ever written through a link planted in its place. Files are created exclusively,
// without following links, 0600 from the start, and renamed into place once written. An entry's
// age is its birth time where the file system reports one, else its modification time; a
// modification time set earlier than the birth counts, as a batch is written only once.
//
// All file work runs on a serial executor of its own, so materializations and their pruning never
// overlap; the caller is suspended meanwhile and resumed on its own executor. Failures throw
// PasteError (pasteboardWriteFailed, or payloadUnavailable for a file item without content) and
// are logged in the paste category; what was written before a failure stays until pruned.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/PasteboardItemSnapshot.h"
#include "TavloSupport/TimeSource.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class FileDescriptor;

class PasteFileMaterializer {
public:
    static constexpr Duration defaultRetention = Duration::seconds(3600);
    static constexpr std::size_t maximumNameBytes = 255;

    // The pasted-files folder inside a temporary folder: "com.pemtar.Tavlo/Pasted Files".
    static std::filesystem::path defaultDirectory(const std::filesystem::path& temporaryFolder);

    // Works in defaultDirectory(temporaryFolder); the folders it makes there are its own. Batch
    // folders are named from `time`; file work runs on a serial executor over `executor`. Touches
    // no file.
    PasteFileMaterializer(std::filesystem::path temporaryFolder, Duration retention, std::shared_ptr<const TimeSource> time,
                          Executor& executor);
    // The same with the system's wall clock and the shared thread pool.
    PasteFileMaterializer(std::filesystem::path temporaryFolder, Duration retention = defaultRetention);
    PasteFileMaterializer(const PasteFileMaterializer&) = delete;
    PasteFileMaterializer& operator=(const PasteFileMaterializer&) = delete;

    const std::filesystem::path& directory() const { return directory_; }

    // Whether some item carries the file-name type and so needs materializing.
    static bool needsMaterialization(const std::vector<PasteboardItemSnapshot>& items);

    // The items with every file item written out and replaced by its file reference; the same
    // number of items in the same order.
    Task<std::vector<PasteboardItemSnapshot>> materialize(std::vector<PasteboardItemSnapshot> items);

    // A name the file system takes and the file manager shows well: trimmed of white space, with
    // "/", ":", "\" and every control character made "-", without leading dots ("." and ".." are
    // never names), "Clip" when nothing (or only dashes) is left, and cut to at most 255 bytes at a
    // character boundary, keeping an extension of up to 16 bytes.
    static std::string sanitizedFileName(std::string_view name);
    // The name, or the first of "stem 2.ext", "stem 3.ext", ... whose lower-case form `usedNames`
    // lacks (the stem shortened so the name stays within 255 bytes); its lower-case form is added.
    static std::string uniqueFileName(const std::string& name, std::set<std::string>& usedNames);

private:
    std::vector<PasteboardItemSnapshot> materializeNow(std::vector<PasteboardItemSnapshot> items) const;
    FileDescriptor openDirectory() const;
    void prune(const FileDescriptor& folder) const;

    const std::filesystem::path temporaryFolder_;
    const std::filesystem::path directory_;
    const Duration retention_;
    const std::shared_ptr<const TimeSource> time_;
    SerialExecutor queue_;
};

} // namespace tavlo
