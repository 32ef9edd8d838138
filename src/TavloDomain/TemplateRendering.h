// Snippet templates: parsing a snippet's text and rendering it with the user's answers. The template
// engine implements it.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/RenderedTemplate.h"
#include "TavloDomain/Template.h"
#include "TavloDomain/TemplateContext.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tavlo {

class TemplateRendering {
public:
    // The body of the snippet a nested placeholder names, or none. Called only during the parse.
    using SnippetResolver = std::function<std::optional<std::string>(const std::string& name)>;

    virtual ~TemplateRendering() = default;

    // The parsed template; throws the template syntax error.
    virtual Template parse(const std::string& text) const = 0;
    // The same, consulting the resolver for the names the parser cannot resolve itself (nested
    // snippets). Unless the implementation knows better, the resolver is ignored and `parse` runs.
    virtual Template parseResolving(const std::string& text, const SnippetResolver& resolver) const;
    // The text with its placeholders filled: dates from the context's time, locale and format,
    // clipboard entries through the context's reader, inputs and choices from the answers by input
    // name; the cursor offset when the template has a cursor mark. Fails only when cancelled.
    virtual Task<RenderedTemplate> render(Template parsed, std::map<std::string, std::string> answers, TemplateContext context) const = 0;
};

} // namespace tavlo
