/*
 * Finds, creates and removes the tool's symbolic link, judging a link by its own text and
 * comparing standardized paths. The helper linkText never reports an error, so state and
 * danglingLinks can pass over whatever is not a link, while install and remove ask it before they
 * delete anything and let file-system exceptions out. The test in runs is shared: state needs it
 * to call a link installed, and install needs it before touching the folder.
 */
#include "TavloAppCore/CommandLineToolLink.h"

#include "Platform/Process/OwnProgram.h"
#include "TavloSupport/StandardizedPath.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>

namespace tavlo {

namespace {

using std::filesystem::path;

// The link's text when the item is a symbolic link.
std::optional<path> linkText(const path& link)
{
    std::error_code error;
    // A missing item, a regular file and an unreadable folder all set the error, so callers cannot
    // tell them apart.
    path text = std::filesystem::read_symlink(link, error);
    if (error)
        return std::nullopt;
    return text;
}

} // namespace

path CommandLineToolLink::bundledTool()
{
    return path(OwnProgram::executableToStart()).parent_path() / toolName;
}

std::vector<path> CommandLineToolLink::candidateDirectories(const path& home)
{
    return {home / ".local" / "bin", "/usr/local/bin", "/opt/homebrew/bin", home / "bin"};
}

std::vector<path> CommandLineToolLink::commandPath(std::string_view pathVariable)
{
    std::vector<path> folders;
    // Each round takes the piece before the first colon and keeps the rest. "/usr/bin::/bin" gives
    // /usr/bin, then an empty piece that is skipped, then /bin; with no colon left the view
    // becomes empty and the loop ends.
    while (!pathVariable.empty()) {
        const std::size_t colon = pathVariable.find(':');
        if (const std::string_view folder = pathVariable.substr(0, colon); !folder.empty())
            folders.emplace_back(folder);
        pathVariable = colon == std::string_view::npos ? std::string_view() : pathVariable.substr(colon + 1);
    }
    return folders;
}

CommandLineToolLink::State CommandLineToolLink::state(const path& target, const std::vector<path>& candidates,
                                                      const std::vector<path>& commandPath)
{
    const path wanted = standardizedPath(target);
    for (const path& folder : candidates) {
        const path link = folder / toolName;
        const auto text = linkText(link);
        if (!text)
            continue;
        // A relative link text counts from the folder holding the link: "../lib/tavlo" in
        // /usr/local/bin becomes /usr/local/bin/../lib/tavlo before it is standardized.
        const path destination = text->is_absolute() ? *text : folder / *text;
        const bool installed = standardizedPath(destination) == wanted && runs(target);
        return State{installed ? Kind::installed : Kind::outdated, link};
    }
    // Relative folders are passed over because what they name depends on the current directory.
    const bool onPath = std::ranges::any_of(
        commandPath, [&](const path& folder) { return folder.is_absolute() && standardizedPath(folder / toolName) == wanted; });
    if (onPath && runs(target))
        return State{Kind::onCommandPath, wanted};
    return State{Kind::notInstalled, {}};
}

std::vector<path> CommandLineToolLink::danglingLinks(const std::vector<path>& candidates)
{
    std::vector<path> dangling;
    for (const path& folder : candidates) {
        const path link = folder / toolName;
        const auto text = linkText(link);
        std::error_code error;
        // Here exists follows the link, so false means that its destination is gone. A check that
        // fails for another reason sets the error, and the link is then not reported as dangling.
        if (text && text->filename() == toolName && !std::filesystem::exists(link, error) && !error)
            dangling.push_back(link);
    }
    return dangling;
}

bool CommandLineToolLink::runs(const path& target)
{
    std::error_code error;
    // The regular-file test is needed beside access, which also grants X_OK for a folder that may
    // be searched.
    return std::filesystem::is_regular_file(target, error) && ::access(target.c_str(), X_OK) == 0;
}

path CommandLineToolLink::install(const path& folder, const path& target)
{
    if (!runs(target))
        throw std::filesystem::filesystem_error("The command-line tool is missing or may not be run; build it or install Tavlo again",
                                                target, std::make_error_code(std::errc::no_such_file_or_directory));
    std::filesystem::create_directories(folder);
    const path link = folder / toolName;
    if (linkText(link)) {
        std::filesystem::remove(link);
    } else {
        std::error_code error;
        // The name is either free or held by something that linkText could not read as a link; the
        // second case must stop here, with nothing removed.
        if (std::filesystem::exists(std::filesystem::symlink_status(link, error)))
            throw std::filesystem::filesystem_error("Something other than a link is already named tavlo", link,
                                                    std::make_error_code(std::errc::file_exists));
    }
    std::filesystem::create_symlink(standardizedPath(target), link);
    return link;
}

void CommandLineToolLink::remove(const path& link)
{
    if (linkText(link))
        std::filesystem::remove(link);
}

} // namespace tavlo
