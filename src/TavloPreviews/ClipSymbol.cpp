/*
 * Chooses a clip's badge in stages, and the first stage that has an answer ends the search:
 * sensitivity, then content kind, then, for text, unclassified and code clips, the primary facet.
 * kind() passes the other content kinds on to kindOfContent(), which knows no facets. Both give
 * the same answer for a text or code clip without a facet, as long as nothing about it is masked.
 */
#include "TavloPreviews/ClipSymbol.h"

#include "TavloDomain/ClipSummary.h"

namespace tavlo::ClipSymbol {

namespace {

using Kind = TavloSymbol::Kind;

// Text and unclassified clips are shown by what their primary facet says they are.
Kind kindOfTextFacet(const std::optional<Facet>& facet)
{
    if (!facet)
        return Kind::plainText;
    switch (facet->kind) {
    case FacetKind::csv:
        return Kind::csv;
    // Four facets share one badge, so a UUID and an IP address look alike in the list.
    case FacetKind::uuid:
    case FacetKind::hash:
    case FacetKind::ipAddress:
    case FacetKind::semver:
        return Kind::identifier;
    case FacetKind::jwt:
        return Kind::jwt;
    case FacetKind::markdown:
        return Kind::markdown;
    // A YAML or XML facet ends here too, since those are only looked at on code clips.
    default:
        return Kind::plainText;
    }
}

Kind kindOfCodeFacet(const std::optional<Facet>& facet)
{
    if (!facet)
        return Kind::code;
    switch (facet->kind) {
    case FacetKind::yaml:
        return Kind::yaml;
    case FacetKind::xml:
        return Kind::xml;
    case FacetKind::shellCommand:
        return Kind::shellCommand;
    default:
        return Kind::code;
    }
}

} // namespace

TavloSymbol::Kind kind(const ClipSummary& summary)
{
    // Has to run before the content switch: a sensitive code clip with a shell facet leaves here
    // as sensitive, its facet unread.
    switch (summary.sensitivity) {
    case Sensitivity::sensitive:
    case Sensitivity::concealed:
        return Kind::sensitive;
    case Sensitivity::oneTimeCode:
        return Kind::oneTimeCode;
    case Sensitivity::none:
        break;
    }
    switch (summary.kind) {
    case ContentKind::text:
    case ContentKind::other:
        return kindOfTextFacet(summary.primaryFacet);
    case ContentKind::code:
        return kindOfCodeFacet(summary.primaryFacet);
    default:
        return kindOfContent(summary.kind);
    }
}

TavloSymbol::Kind kindOfContent(ContentKind kind)
{
    using Kind = TavloSymbol::Kind;
    // Without a default label, a compiler that checks enum switches can report a content kind that
    // has no case; the return after the switch covers values outside the enumerators.
    switch (kind) {
    case ContentKind::text:
    case ContentKind::other:
        return Kind::plainText;
    case ContentKind::code:
        return Kind::code;
    case ContentKind::richText:
        return Kind::richText;
    case ContentKind::link:
        return Kind::link;
    case ContentKind::email:
        return Kind::email;
    case ContentKind::phone:
        return Kind::phone;
    case ContentKind::address:
        return Kind::address;
    case ContentKind::date:
        return Kind::date;
    case ContentKind::color:
        return Kind::color;
    case ContentKind::json:
        return Kind::json;
    case ContentKind::filePath:
        return Kind::filePath;
    case ContentKind::image:
        return Kind::image;
    case ContentKind::file:
        return Kind::file;
    case ContentKind::pdf:
        return Kind::pdf;
    case ContentKind::emoji:
        return Kind::emoji;
    }
    return Kind::plainText;
}

} // namespace tavlo::ClipSymbol
