// One expat parser per document, freed on every path.
#include "Platform/Text/XMLWellFormedness.h"

// Debian builds expat with DTD support, which is what handles entities; its header declares the
// amplification settings only when told so.
#define XML_DTD 1
#include <expat.h>

#include <climits>
#include <memory>
#include <type_traits>

namespace tavlo {

namespace {

// expat checks how far entities amplify a document only once they have produced this much text;
// its default of 8 MiB lets any small document cost about 100 ms of expansion before it is
// refused. The amplification allowed stays at expat's default (100 times the document).
constexpr unsigned long long amplificationCheckFrom = 1024 * 1024;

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
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(), amplificationCheckFrom);
    return XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
}

} // namespace tavlo
