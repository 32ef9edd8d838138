// One freedesktop thumbnailer: a ".thumbnailer" file's [Thumbnailer Entry] group, which names the
// MIME types a helper program draws and the command line that runs it.
//
// The command line is split into arguments by the desktop-entry rules (spaces between arguments,
// double quotes around one, backslash escapes inside quotes) once, when the file is read. Field
// codes are expanded per argument afterwards, so a file name always stays inside the one
// argument its code stood in, whatever spaces, quotes or ";" it holds; nothing reaches a shell.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct DesktopThumbnailer {
    std::string id; // the file's name without ".thumbnailer"
    std::vector<std::string> command; // Exec= split into arguments, field codes still in place
    std::vector<std::string> mimeTypes; // MimeType=, in the file's order
    std::string tryExec; // TryExec=: the program must exist for the entry to count

    // A file larger than this is no thumbnailer entry.
    static constexpr std::uintmax_t maximumBytes = 64 * 1024;

    // None when the file cannot be read, has no Exec= or MimeType=, or its Exec= is malformed
    // (an unterminated quote).
    static std::optional<DesktopThumbnailer> read(const std::filesystem::path& file);

    // Whether TryExec= (when given) names a program that exists: an executable file at an absolute
    // path, or one found in PATH.
    bool isInstalled() const;

    // The argument vector for drawing one file: %i is the input path, %u its URI, %o the output
    // path, %s the size in pixels and %% a "%"; any other code is dropped.
    std::vector<std::string> arguments(const std::filesystem::path& input, const std::string& inputURI, const std::filesystem::path& output,
                                       int size) const;
};

} // namespace tavlo
