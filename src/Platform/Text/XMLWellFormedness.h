// Whether a document is well-formed XML. Stands in for the platform's event-driven XML parser run
// to the end without a delegate: expat parses the whole document in one call with no handlers at
// all, so nothing outside the document is ever fetched (no external entities, parameter-entity
// parsing off) and internal entities expand at most 100 times the document (expat's default
// amplification limit), checked from 1 MiB of expanded text on, so that a small document that
// expands without end fails within milliseconds instead of growing.
#pragma once

#include <string_view>

namespace tavlo {

// The encoding is UTF-8 unless the document's declaration names another that expat knows. A
// document over 2 GiB, more than one call of expat takes, is not parsed and counts as ill-formed.
bool isWellFormedXML(std::string_view document);

} // namespace tavlo
