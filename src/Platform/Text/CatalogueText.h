// One text of a module's catalogue as the module builds it in: its key, its English format ("%lld
// clips in the queue", a count as "%lld", a text as "%@", a literal "%" as "%%"), the English form
// for a count of exactly 1 where the English chooses its form by its first argument, and the comment
// that tells translators where the text shows.
//
// A module that keeps its English in code lists its texts in rows of this kind and resolves them
// from those rows, so that the list a test walks is the list the module reads.
#pragma once

#include <string_view>

namespace tavlo {

struct CatalogueText {
    std::string_view key;
    std::string_view format;
    std::string_view comment;
    // Empty for a text whose English has one form for every count.
    std::string_view singularFormat = {};

    bool choosesByCount() const { return !singularFormat.empty(); }
};

} // namespace tavlo
