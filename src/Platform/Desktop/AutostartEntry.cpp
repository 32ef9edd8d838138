/*
 * Builds, writes, removes and reads back a login entry whose content depends on the program's path
 * alone. text() is the one source of that content: enable() writes what it returns, and program()
 * accepts a file only when text() gives the same bytes for the path found in it. A change to
 * text() or to the escaping therefore makes program() answer none for entries written earlier,
 * until enable() writes them anew.
 */
#include "Platform/Desktop/AutostartEntry.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <stdexcept>
#include <system_error>

namespace tavlo {

namespace {

// One argument of an Exec line: quoted for the desktop's own argument splitting, with field codes
// escaped, then escaped as a key file's string value.
std::string execArgument(const std::string& argument)
{
    // The layers go on in this order: the path /a$b becomes "/a\$b" in the first loop and "/a\\$b"
    // in the second, so a backslash in the path itself ends up as four.
    std::string quoted = "\"";
    for (const char character : argument) {
        if (character == '"' || character == '`' || character == '$' || character == '\\')
            quoted += '\\';
        if (character == '%')
            quoted += '%';
        quoted += character;
    }
    quoted += '"';
    std::string escaped;
    for (const char character : quoted) {
        if (character == '\\')
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

// The argument execArgument() made, read back: none for any other text.
std::optional<std::string> unquotedArgument(std::string_view escaped)
{
    // Takes the two layers off in reverse order. Malformed escapes are kept as they stand;
    // program() rejects such text later by rebuilding the entry.
    std::string quoted;
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        if (escaped[at] == '\\' && at + 1 < escaped.size() && escaped[at + 1] == '\\')
            ++at;
        quoted += escaped[at];
    }
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        return std::nullopt;
    std::string argument;
    for (std::size_t at = 1; at + 1 < quoted.size(); ++at) {
        // The bound keeps an escape character just before the closing quote from swallowing that
        // quote.
        if ((quoted[at] == '\\' || quoted[at] == '%') && at + 2 < quoted.size())
            ++at;
        argument += quoted[at];
    }
    return argument;
}

bool holdsExactly(const std::filesystem::path& file, const std::string& text)
{
    // symlink_status() does not follow links, so a link is no match even when its target holds the
    // right text.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))
        || std::filesystem::file_size(file, error) != text.size() || error)
        return false;
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {}) == text;
}

} // namespace

std::string AutostartEntry::text(const std::filesystem::path& program)
{
    if (!program.is_absolute())
        throw std::invalid_argument("the program's path \"" + program.string() + "\" is not absolute");
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and
    // fall below 0x20.
    for (const unsigned char character : program.native()) {
        if (character < 0x20 || character == 0x7F)
            throw std::invalid_argument("the program's path holds a control character, which a desktop entry cannot carry");
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tavlo\n"
           "Exec="
        + execArgument(program.native())
        + "\n"
          "X-GNOME-Autostart-enabled=true\n";
}

void AutostartEntry::enable(const std::filesystem::path& program) const
{
    const std::string entry = text(program);
    if (holdsExactly(file_, entry))
        return;
    createPrivateFolder(file_.parent_path());
    replaceFileDurably(file_, entry);
}

void AutostartEntry::disable() const
{
    std::filesystem::remove(file_);
}

std::optional<std::filesystem::path> AutostartEntry::program() const
{
    // An entry of ours is a few lines; anything much larger is not one.
    constexpr std::uintmax_t largestEntry = 64 * 1024;
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file_, error))
        || std::filesystem::file_size(file_, error) > largestEntry || error)
        return std::nullopt;
    std::ifstream input(file_, std::ios::binary);
    const std::string entry(std::istreambuf_iterator<char>(input), {});
    // The leading newline ties the key to the start of a line, so "TryExec=" is not taken for it.
    constexpr std::string_view execKey = "\nExec=";
    const std::size_t start = entry.find(execKey);
    if (start == std::string::npos)
        return std::nullopt;
    const std::size_t valueStart = start + execKey.size();
    // In an entry from text(), start is 43 and the value begins at 49. With no newline after the
    // value the count is huge, and substr() stops at the end of the text.
    const std::string_view value = std::string_view(entry).substr(valueStart, entry.find('\n', valueStart) - valueStart);
    const std::optional<std::string> program = unquotedArgument(value);
    if (!program)
        return std::nullopt;
    try {
        if (text(*program) == entry)
            return std::filesystem::path(*program);
    } catch (const std::invalid_argument&) {
        // Not a path enable() could have written.
    }
    return std::nullopt;
}

} // namespace tavlo
