// Reads HTML (clipboard HTML of browsers and office programs) into text and styled runs, through
// Qt's rich-text reader.
//
// The reader fetches nothing: images, style sheets and frames that the markup names are never
// loaded, from files or the network, so clipboard HTML cannot make us read a file. Text without
// an explicit size gets the 12-point default, headings Qt's relative sizes of it (h1 2×, h2 1.5×,
// h3 1.2×). A list item starts with its marker ("1.", or a bullet) and a tab. Every block ends in
// a line feed, except a table cell that has one to its right, which ends in a tab. Qt's reader is reentrant: any thread may read, each call
// with its own document; it needs the Qt application to exist, as fonts do.
#pragma once

#include "Platform/UI/Text/ImportedRichText.h"

#include <string_view>

namespace tavlo::ui::HTMLTextImporter {

inline constexpr double defaultPointSize = 12;

// `html` is UTF-8; ill-formed sequences read as U+FFFD.
ImportedRichText read(std::string_view html);

} // namespace tavlo::ui::HTMLTextImporter
