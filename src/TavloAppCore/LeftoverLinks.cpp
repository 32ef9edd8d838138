/*
 * Mends the login entry and the tool links independently. Errors from the entry reach the caller,
 * whereas a file-system error on one tool link is recorded with that link and the next one is
 * still tried.
 */
#include "TavloAppCore/LeftoverLinks.h"

#include "Platform/Desktop/AutostartEntry.h"
#include "TavloAppCore/CommandLineToolLink.h"

namespace tavlo {

std::optional<LeftoverLinks::LoginEntryMend> LeftoverLinks::mendLoginEntry(const AutostartEntry& entry,
                                                                           const std::filesystem::path& program, bool launchAtLogin)
{
    const std::optional<std::filesystem::path> started = entry.program();
    // An entry whose program still runs is left alone, even when that is not `program`.
    if (!started || CommandLineToolLink::runs(*started))
        return std::nullopt;
    // `started` was read before the entry changes, so both results name the old program.
    if (launchAtLogin) {
        entry.enable(program);
        return LoginEntryMend{Mend::repaired, *started};
    }
    entry.disable();
    return LoginEntryMend{Mend::removed, *started};
}

std::vector<LeftoverLinks::ToolLinkMend> LeftoverLinks::mendToolLinks(const std::vector<std::filesystem::path>& candidates,
                                                                      const std::filesystem::path& tool)
{
    std::vector<ToolLinkMend> mended;
    // Without a tool that runs, a repair would only swap one dead link for another.
    if (!CommandLineToolLink::runs(tool))
        return mended;
    for (const std::filesystem::path& link : CommandLineToolLink::danglingLinks(candidates)) {
        ToolLinkMend mend{link, std::nullopt};
        try {
            CommandLineToolLink::install(link.parent_path(), tool);
        } catch (const std::filesystem::filesystem_error& error) {
            mend.failure = error.what();
        }
        mended.push_back(std::move(mend));
    }
    return mended;
}

} // namespace tavlo
