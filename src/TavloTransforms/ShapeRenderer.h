// The paste shapes of a clip, merging several clips into one, and splitting one text into several:
// pure functions of their arguments, reached through the transform engine.
//
// Shapes: which forms make sense for a clip (`availableShapes`) and what the pasteboard holds for
// one (`render`, failing with TransformError::notApplicable carrying "shape." and the shape's
// name). Merging joins files item by item, or texts with a separator, with HTML beside the text
// when a clip is rich; it fails only with "Nothing to merge" and "Only text, links and files can
// be merged". Splitting never fails.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/ShapeContext.h"
#include "TavloDomain/SplitRule.h"
#include "TavloTransforms/RichBlock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ShapeRenderer {

struct FileContent {
    std::string type;
    std::vector<std::uint8_t> data;
    std::string fileExtension;
};

std::vector<PasteShape> availableShapes(ContentKind kind, const PasteboardPayload& payload);
PasteboardPayload render(const PasteboardPayload& payload, PasteShape shape, const ShapeContext& context);
std::string shapeIdentifier(PasteShape shape);

std::optional<FileContent> fileContent(const PasteboardPayload& payload, std::optional<ContentKind> kind,
                                       const std::optional<std::string>& language);
std::string suggestedFileName(const std::optional<std::string>& title, const std::optional<std::string>& text,
                              std::string_view fileExtension);
std::string cleanedFileName(std::string_view name);
std::string markdownLink(std::string_view url, const std::optional<std::string>& title);
std::vector<RichBlock> paragraphBlocks(std::string_view text);
RichBlock lineBreakParagraph(std::string_view text);

PasteboardPayload merge(const std::vector<PasteboardPayload>& payloads, const MergeOptions& options);
std::string mergedText(const std::vector<std::string>& texts, const MergeOptions::Separator& separator);
std::string mergedHTML(const std::vector<std::vector<RichBlock>>& contents, const MergeOptions::Separator& separator);
std::string indentContinuationLines(std::string_view text, std::size_t spaces);
std::string mergedMarkdownTable(const std::vector<std::string>& texts);
std::string mergedJSONArray(const std::vector<std::string>& texts);
std::string jsonStringLiteral(std::string_view text);

std::vector<std::string> split(const std::string& text, const SplitRule& rule);
std::vector<std::string> splitBySeparator(const std::string& text, const std::string& separator);
void appendParagraphLine(std::string_view line, std::vector<std::string>& paragraphs);
std::vector<std::string> csvColumns(const std::string& text);
char csvDelimiter(std::string_view text);
std::vector<std::vector<std::string>> csvRows(std::string_view text, char delimiter);

// Whether the text reads as a JSON object or array (at most 512 levels deep).
bool isJSONObjectOrArray(std::string_view text);

} // namespace tavlo::ShapeRenderer
