#include "Platform/Desktop/DesktopThumbnailer.h"

#include "Platform/Desktop/DesktopFileGroup.h"
#include "Platform/Process/ChildProcess.h"

#include <sstream>
#include <string_view>

namespace tavlo {
namespace {

// The escapes of a key file's string values: \s, \n, \t, \r and \\.
std::string unescapedValue(std::string_view value)
{
    std::string text;
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (value[index] != '\\' || index + 1 == value.size()) {
            text.push_back(value[index]);
            continue;
        }
        switch (value[++index]) {
        case 's':
            text.push_back(' ');
            break;
        case 'n':
            text.push_back('\n');
            break;
        case 't':
            text.push_back('\t');
            break;
        case 'r':
            text.push_back('\r');
            break;
        case '\\':
            text.push_back('\\');
            break;
        default:
            text.push_back('\\');
            text.push_back(value[index]);
        }
    }
    return text;
}

// Exec= split by the desktop-entry quoting rules; none for an unterminated quote.
std::optional<std::vector<std::string>> splitCommand(std::string_view line)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t index = 0; index < line.size(); ++index) {
        const char character = line[index];
        if (quoted) {
            if (character == '"') {
                quoted = false;
            } else if (character == '\\' && index + 1 < line.size()
                       && std::string_view("\"`$\\").find(line[index + 1]) != std::string_view::npos) {
                current.push_back(line[++index]);
            } else {
                current.push_back(character);
            }
        } else if (character == ' ' || character == '\t') {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else if (character == '"') {
            quoted = true;
            inArgument = true;
        } else {
            current.push_back(character);
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

std::vector<std::string> splitList(std::string_view value)
{
    std::vector<std::string> items;
    std::stringstream list{std::string(value)};
    std::string item;
    while (std::getline(list, item, ';'))
        if (!item.empty())
            items.push_back(item);
    return items;
}

} // namespace

std::optional<DesktopThumbnailer> DesktopThumbnailer::read(const std::filesystem::path& file)
{
    const auto entries = readDesktopFileGroup(file, "Thumbnailer Entry", maximumBytes);
    if (!entries)
        return std::nullopt;
    const auto exec = entries->find("Exec");
    const auto mimeTypes = entries->find("MimeType");
    if (exec == entries->end() || mimeTypes == entries->end())
        return std::nullopt;
    auto command = splitCommand(unescapedValue(exec->second));
    if (!command || command->empty())
        return std::nullopt;

    DesktopThumbnailer thumbnailer;
    thumbnailer.id = file.stem().string();
    thumbnailer.command = std::move(*command);
    thumbnailer.mimeTypes = splitList(mimeTypes->second);
    if (const auto tryExec = entries->find("TryExec"); tryExec != entries->end())
        thumbnailer.tryExec = unescapedValue(tryExec->second);
    return thumbnailer;
}

bool DesktopThumbnailer::isInstalled() const
{
    return tryExec.empty() || ChildProcess::isInstalled(tryExec);
}

std::vector<std::string> DesktopThumbnailer::arguments(const std::filesystem::path& input, const std::string& inputURI,
                                                       const std::filesystem::path& output, int size) const
{
    std::vector<std::string> expanded;
    for (const std::string& argument : command) {
        std::string text;
        for (std::size_t index = 0; index < argument.size(); ++index) {
            if (argument[index] != '%' || index + 1 == argument.size()) {
                text.push_back(argument[index]);
                continue;
            }
            switch (argument[++index]) {
            case 'i':
                text += input.string();
                break;
            case 'u':
                text += inputURI;
                break;
            case 'o':
                text += output.string();
                break;
            case 's':
                text += std::to_string(size);
                break;
            case '%':
                text.push_back('%');
                break;
            default:
                break;
            }
        }
        if (!text.empty() || argument.empty())
            expanded.push_back(std::move(text)); // an argument made only of dropped codes goes
    }
    return expanded;
}

} // namespace tavlo
