/*
 * Gathers the usable thumbnailer entries of a list of folders and picks one for a MIME type. The
 * constructor does all the disk work and fixes the order of thumbnailers_, which decides between
 * entries that draw the same type; a query then searches that list in memory and returns a copy.
 * Exact listings are tried across the whole list before MIME inheritance is, so a specific entry
 * in a late folder beats a general one in an early folder.
 */
#include "Platform/Desktop/DesktopThumbnailerIndex.h"

#include "Platform/Desktop/FileMimeType.h"
#include "Platform/Desktop/XDGDataFolders.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>

namespace tavlo {

std::vector<std::filesystem::path> DesktopThumbnailerIndex::standardFolders()
{
    return xdgDataFolders("thumbnailers");
}

DesktopThumbnailerIndex::DesktopThumbnailerIndex(const std::vector<std::filesystem::path>& folders)
{
    std::set<std::string> seen;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            if (entry->path().extension() == ".thumbnailer")
                files.push_back(entry->path());
        }
        // Directory iteration has no defined order; sorting makes the choice between two entries
        // of one folder repeatable.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            // The name is claimed before the file is read, so an entry that is malformed or not
            // installed still hides its namesake in later folders.
            if (!seen.insert(file.filename().string()).second)
                continue;
            std::optional<DesktopThumbnailer> thumbnailer = DesktopThumbnailer::read(file);
            if (thumbnailer && thumbnailer->isInstalled())
                thumbnailers_.push_back(std::move(*thumbnailer));
        }
    }
}

std::optional<DesktopThumbnailer> DesktopThumbnailerIndex::thumbnailerFor(std::string_view mimeType) const
{
    const auto lists = [](std::string_view type) {
        return [type](const DesktopThumbnailer& thumbnailer) {
            return std::find(thumbnailer.mimeTypes.begin(), thumbnailer.mimeTypes.end(), type) != thumbnailer.mimeTypes.end();
        };
    };
    if (const auto exact = std::find_if(thumbnailers_.begin(), thumbnailers_.end(), lists(mimeType)); exact != thumbnailers_.end())
        return *exact;
    for (const DesktopThumbnailer& thumbnailer : thumbnailers_) {
        for (const std::string& type : thumbnailer.mimeTypes) {
            if (mimeTypeIsA(mimeType, type))
                return thumbnailer;
        }
    }
    return std::nullopt;
}

} // namespace tavlo
