// One expat parser per document, freed on every path.
#include "Platform/Text/XMLWellFormedness.h"

#include <expat.h>

#include <climits>
#include <memory>
#include <type_traits>

namespace tavlo {

namespace {

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

} // namespace

bool isWellFormedXML(std::string_view document)
{
    if (document.size() > INT_MAX)
        return false; // beyond what one call of expat takes
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return false; // out of memory: nothing can be said to have parsed
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    return XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
}

} // namespace tavlo
