// Why an import refused an archive package, as its reader found it: the package itself, or one of
// its files, and what was wrong with it. The reader raises it with its error; the import's status
// says it in words, so that a user knows what to mend (a FIFO or a link where a file should be, a
// file past its size bound, ...), not only that the import failed.
#pragma once

#include <string>

namespace tavlo {

struct ArchiveRefusal {
    enum class Reason {
        notAFolder, // the chosen item is no folder: an archive package is one
        noManifest, // the folder has no "manifest.json": no archive package
        link, // the entry is a symbolic link, which an import never follows
        fifo, // the entry is a FIFO, not a file
        device, // the entry is a device, not a file
        socket, // the entry is a socket, not a file
        folder, // the entry is a folder where a file belongs
        tooLarge, // the file is larger than its bound
        unreadable, // the file could not be read
        undecodable, // the file does not hold what its name says, or names another format
        missing, // the file is absent though the manifest announces what it holds
        newerFormat, // the manifest names a format version newer than this build reads
    };

    Reason reason;
    // The file of the package ("clips.jsonl"); for `newerFormat` the version text found; empty for
    // `notAFolder`.
    std::string subject;

    bool operator==(const ArchiveRefusal&) const = default;
};

} // namespace tavlo
