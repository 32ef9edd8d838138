// Secret keys kept as private files, for desktops where no Secret Service runs.
//
// The folder is made 0700 and every key file 0600; a file name is the hex form of the key's name,
// so no name can reach outside the folder. Creating a key never replaces one that exists: the
// new file is written under a temporary name, flushed, and linked into place only when the name
// is still free, then the folder is flushed. Symbolic links are never followed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavlo {

class KeyFileFolder {
public:
    enum class Status { success, notFound, alreadyExists, failed };

    struct Read {
        Status status = Status::failed;
        std::vector<std::uint8_t> bytes; // filled on success only
        std::string message; // what went wrong, for logs
    };

    explicit KeyFileFolder(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    Read read(const std::string& name) const;
    // alreadyExists when a key of that name is there; the stored key is left untouched.
    Status create(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string* message = nullptr) const;
    // Removing a key that is not there is a success.
    Status remove(const std::string& name, std::string* message = nullptr) const;

    // Files larger than this are not keys of ours and are not read.
    static constexpr std::size_t maximumKeyBytes = 4096;

    // The file that holds (or would hold) the key of that name.
    std::filesystem::path pathOf(const std::string& name) const;

private:
    bool ensureFolder(std::string* message) const;

    std::filesystem::path folder_;
};

} // namespace tavlo
