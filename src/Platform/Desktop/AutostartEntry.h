// The login item on this desktop: an XDG autostart entry ("<config>/autostart/<id>.desktop"),
// which every freedesktop session starts at login.
//
// The entry names the program by its absolute path: a session's PATH at login need not hold the
// folder the program runs from, and a bare name would start nothing there, or another program of
// that name. The path is quoted as the desktop entry format asks (always within double quotes,
// with '"', '`', '$' and '\' escaped, '%' doubled, then the key file's own escaping of '\'), so a
// folder whose name holds blanks, quotes or '$' still starts the right program. A path with a
// control character cannot be written into a key file line and is refused.
//
// The entry is written durably (replaceFileDurably: a fresh temporary file created with
// O_EXCL|O_NOFOLLOW and mode 0600, flushed, renamed into place, the folder flushed), so a crash
// leaves the old entry or the whole new one, and a link planted at the entry's name is replaced,
// never written through. Missing folders are made private to the user. Synchronous; no logging.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavlo {

class AutostartEntry {
public:
    explicit AutostartEntry(std::filesystem::path file) : file_(std::move(file)) { }

    // The whole entry that starts `program`. Throws std::invalid_argument, saying why, for a path
    // that is not absolute or that holds a control character.
    static std::string text(const std::filesystem::path& program);

    // Makes the entry start `program`; a file that already holds exactly that entry is left
    // untouched. Throws std::invalid_argument as text() does (nothing is written then), or
    // std::filesystem::filesystem_error naming what could not be written.
    void enable(const std::filesystem::path& program) const;
    // Removes the entry (a link in its place too); no entry there is no error. Throws
    // std::filesystem::filesystem_error.
    void disable() const;
    // The program the entry starts, when the file is an entry enable() wrote, word for word; none
    // when there is no entry, or one the user (or another program) wrote or changed, which is not
    // ours to mend. Never fails.
    std::optional<std::filesystem::path> program() const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

} // namespace tavlo
