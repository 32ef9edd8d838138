// Where the text recognition engine finds its language data, and which languages are installed.
//
// Each installed language is one "<name>.traineddata" file: "eng", "tur", "deu", or a language
// with a script variant ("srp_latn", "chi_sim"). The folder is TESSDATA_PREFIX when that is set,
// else the one the build found the English data in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavlo::RecognitionData {

std::filesystem::path standardFolder();

// The languages installed in the folder, sorted by name; the orientation and equation models
// ("osd", "equ") are not languages. Empty when the folder cannot be read.
std::vector<std::string> installedLanguages(const std::filesystem::path& folder);

} // namespace tavlo::RecognitionData
