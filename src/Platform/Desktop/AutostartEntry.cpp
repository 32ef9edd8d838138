#include "Platform/Desktop/AutostartEntry.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace tavlo {

namespace {

// One argument of an Exec line: quoted for the desktop's own argument splitting, with field codes
// escaped, then escaped as a key file's string value.
std::string execArgument(const std::string& argument)
{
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

bool holdsExactly(const std::filesystem::path& file, const std::string& text)
{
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

} // namespace tavlo
