// Reads RTF into text and styled runs with the program's RTF reader: its paragraphs end in a line
// feed, the cells of a table row are joined by tabs, a list item keeps its marker; runs carry the
// point size (half the "\fs" value), bold, italic, underline, strikethrough and the HYPERLINK
// field's address.
//
// Bytes that do not begin as an RTF document ("{\rtf", after white space) are not read: the
// result is then absent, as a platform importer rejects them.
#pragma once

#include "Platform/UI/Text/ImportedRichText.h"

#include <optional>
#include <string_view>

namespace tavlo::RTFTextImporter {

std::optional<ui::ImportedRichText> read(std::string_view rtf);

} // namespace tavlo::RTFTextImporter
