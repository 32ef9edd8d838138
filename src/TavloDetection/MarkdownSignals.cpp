// No scan yet: no text carries marks of Markdown.
#include "TavloDetection/MarkdownSignals.h"

namespace tavlo {

MarkdownSignals MarkdownSignals::scan(std::string_view)
{
    return MarkdownSignals{};
}

bool MarkdownSignals::isMarkdown() const
{
    return false;
}

} // namespace tavlo
