// The body of "text.slugify": a text made a lower-case slug of words joined by hyphens, for file
// names and addresses ("Straße & Co." becomes "strasse-and-co").
#pragma once

#include <string>
#include <string_view>

namespace tavlo::TextTransforms {

// Latin letters without an ASCII base are spelled out first (ß → ss, æ → ae, ø → o, ł → l, þ → th,
// the Turkish ı and İ → i) and "&" becomes " and "; then accents are removed, width variants made
// ordinary and the text lower-cased. The slug keeps a to z, 0 to 9 and the letters of other scripts;
// each run of anything else becomes one hyphen between words, never at either end. Never fails;
// the input must be valid UTF-8.
std::string slugify(std::string_view text);

} // namespace tavlo::TextTransforms
