// The title of a copied link from its HTML: the visible text of the one anchor the HTML holds.
//
// Browsers put a link copied from a page on the pasteboard as a small HTML document with a single
// anchor whose text names the page. This is a bounded byte scanner, not an HTML parser: it builds no
// tree, reads at most 65,536 bytes and gives up (no title) on anything it does not expect, so hostile
// markup costs linear time and never yields a misleading title.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::HTMLAnchorTitle {

// The anchor's text with its tags stripped, entities decoded and white space collapsed, when the
// HTML holds exactly one anchor with an href and its text differs from that href; none otherwise.
std::optional<std::string> title(std::string_view html);

// Decodes the named references amp, lt, gt, quot, apos and nbsp (as a plain space) and numeric
// references; a reference that is unknown, malformed or names no Unicode scalar stays as written.
std::string decodeEntities(std::string_view text);

} // namespace tavlo::HTMLAnchorTitle
