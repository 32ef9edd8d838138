// The tables of pasteboard type names that capture plans its reads by, and the decisions made
// from a copy's declared types alone: is anything worth reading left, which kind would it have
// been, and which declared types did a capped read leave out.
//
// Membership is exact, case-sensitive string equality. Conformance to images, PDF, rich text and
// audiovisual content comes from the one type table (UniformType); the legacy names, which no
// table of types knows, count by these lists only.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PasteboardItemSnapshot.h"

#include <map>
#include <set>
#include <string_view>
#include <string>
#include <vector>

namespace tavlo::CaptureTypes {

// The constant tables, looked up by views.
using TypeTable = std::set<std::string, std::less<>>;
using TypeSet = std::set<std::string>;

// The plain-text and link types, with the three markers that travel beside text.
const TypeTable& textTypes();
// The types that carry no content of their own: the five the content hash leaves out and the
// transient, concealed and auto-generated markers.
const TypeTable& metadataTypes();
const TypeTable& legacyImageTypes();
const TypeTable& legacyRichTextTypes();
// Old pasteboard type names and the modern identifier declared beside each for the same data.
const std::map<std::string, std::string, std::less<>>& legacyAliases();

// Conforms to image, or is a legacy image name.
bool isImageType(std::string_view type);
// Conforms to RTF, RTFD, flat RTFD, HTML or web archive, or is a legacy rich-text name.
bool isRichTextType(std::string_view type);
// Conforms to PDF, or is a legacy PDF name.
bool isPDFType(std::string_view type);

// True when some declared type is neither skipped nor a metadata type.
bool hasCapturableType(const TypeSet& declared, const TypeSet& skipping);

// The kind the copy would have had, from its declared types alone: files, then PDF, image,
// audiovisual content (as a file), rich text, text, else other.
ContentKind expectedKind(const TypeSet& declared);

// The declared types of item `index` that its read did not deliver, except those skipped on
// purpose, metadata types, dynamic identifiers ("dyn.") and legacy names whose modern twin the
// item also declares.
TypeSet missingTypes(std::size_t index, const std::vector<std::string>& declared, const std::vector<PasteboardItemSnapshot>& items,
                     const TypeSet& skipping);

// missingTypes() of every declared-type list, in order.
std::vector<TypeSet> missingTypesPerItem(const std::vector<std::vector<std::string>>& declaredTypes,
                                         const std::vector<PasteboardItemSnapshot>& items, const TypeSet& skipping);

} // namespace tavlo::CaptureTypes
