// What every template renderer offers without an implementation of its own.
#include "TavloDomain/TemplateRendering.h"

namespace tavlo {

Template TemplateRendering::parseResolving(const std::string& text, const SnippetResolver&) const
{
    return parse(text);
}

} // namespace tavlo
