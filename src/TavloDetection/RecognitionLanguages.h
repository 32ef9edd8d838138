// Which installed recognition languages serve the languages a user prefers.
//
// Preferred languages are locale identifiers ("de-DE", "sr-Latn", "zh-TW"); installed ones are the
// engine's names ("deu", "srp_latn", "chi_tra"). A preference matches the installed languages of
// its ISO 639-3 code; among them the one of its script wins ("sr-Latn" takes "srp_latn", "zh-TW"
// takes "chi_tra"), else the plain one ("sr" takes "srp"), else the first. Each language counts
// once: German (Germany) and German (Austria) give one German.
#pragma once

#include <string>
#include <vector>

namespace tavlo {

// The default when no preference matches, used as it is: English, then Turkish.
inline const std::vector<std::string> defaultRecognitionLanguages{"eng", "tur"};

// The installed languages (sorted by name) that the preferences select, in the preferences'
// order; the default when none matches.
std::vector<std::string> resolveRecognitionLanguages(const std::vector<std::string>& preferred, const std::vector<std::string>& installed);

} // namespace tavlo
