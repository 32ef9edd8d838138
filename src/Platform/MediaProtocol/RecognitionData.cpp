/*
 * Chooses the language data folder, and lists a folder's languages from file names alone, without
 * opening the files.
 */
#include "Platform/MediaProtocol/RecognitionData.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace tavlo::RecognitionData {

std::filesystem::path standardFolder()
{
    // A variable set to nothing counts as unset.
    if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix != nullptr && *prefix != '\0')
        return prefix;
    return TAVLO_TESSDATA_DIR;
}

std::vector<std::string> installedLanguages(const std::filesystem::path& folder)
{
    std::vector<std::string> languages;
    std::error_code error;
    // Errors go to the error code instead of throwing; if one occurs midway, the names gathered so
    // far are returned.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() != ".traineddata")
            continue;
        std::string name = entry->path().stem().string();
        if (name != "osd" && name != "equ")
            languages.push_back(std::move(name));
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

} // namespace tavlo::RecognitionData
