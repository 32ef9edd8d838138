// Parsing through the template parser, and rendering in two passes: the clipboard texts are
// awaited first, in order of first use; then the nodes are written out without waiting.
#include "TavloSnippets/TemplateEngine.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "TavloSnippets/CanonicalText.h"
#include "TavloSnippets/TemplateDateFormat.h"
#include "TavloSnippets/TemplateDateOffset.h"
#include "TavloSnippets/TemplateParser.h"

#include <unordered_map>

namespace tavlo {

namespace {

// The number of characters of the text whose code points all lie within the first `scalars`; a
// character formed across that point (a letter before it, a combining mark after) lies after it.
std::int64_t characterOffset(std::size_t scalars, std::string_view text)
{
    std::int64_t characters = 0;
    std::size_t counted = 0;
    CharacterIterator iterator(text);
    while (const std::optional<std::string_view> character = iterator.next()) {
        counted += codePointCount(*character);
        if (counted > scalars)
            break;
        ++characters;
    }
    return characters;
}

// Writes one template once its clipboard texts are known.
class TemplateWriter {
public:
    TemplateWriter(const Template& parsed, const std::map<std::string, std::string>& answers, const TemplateContext& context,
                   std::string timeZone)
        : context_(context), timeZone_(std::move(timeZone))
    {
        for (const auto& [name, answer] : answers)
            answers_.try_emplace(canonicalForm(name), answer);
        // The first input of a name that has a default, or failing that options, gives it.
        for (const TemplateInput& input : parsed.inputs) {
            std::optional<std::string> value = input.defaultValue;
            if (!value && input.options && !input.options->empty())
                value = input.options->front();
            if (value)
                defaults_.try_emplace(canonicalForm(input.name), std::move(*value));
        }
    }

    RenderedTemplate write(const Template& parsed, const std::unordered_map<std::int64_t, std::string>& clipboardTexts)
    {
        for (const TemplateNode& node : parsed.nodes) {
            if (const auto* literal = std::get_if<TemplateNode::Literal>(&node.node))
                append(literal->text);
            else if (const auto* date = std::get_if<TemplateNode::Date>(&node.node))
                append(dateText(node, *date));
            else if (const auto* clipboard = std::get_if<TemplateNode::Clipboard>(&node.node))
                append(clipboardTexts.at(clipboard->index));
            else if (const auto* input = std::get_if<TemplateNode::Input>(&node.node))
                append(answerOrDefault(input->name).value_or(""));
            else if (const auto* choice = std::get_if<TemplateNode::Choice>(&node.node))
                append(answerOrDefault(choice->name).value_or(choice->options.empty() ? "" : choice->options.front()));
            else if (!cursorScalars_)
                cursorScalars_ = scalars_;
        }
        std::optional<std::int64_t> cursorOffset;
        if (cursorScalars_)
            cursorOffset = characterOffset(*cursorScalars_, output_);
        return RenderedTemplate{std::move(output_), cursorOffset};
    }

private:
    // Texts from outside (answers, clipboard) may hold ill-formed UTF-8; the output never does.
    void append(std::string_view text)
    {
        const std::size_t start = output_.size();
        if (isValidUTF8(text))
            output_ += text;
        else
            output_ += repairedUTF8(text);
        scalars_ += codePointCount(std::string_view(output_).substr(start));
    }

    std::optional<std::string> answerOrDefault(const std::string& name) const
    {
        const std::string key = canonicalForm(name);
        if (const auto answer = answers_.find(key); answer != answers_.end())
            return answer->second;
        if (const auto fallback = defaults_.find(key); fallback != defaults_.end())
            return fallback->second;
        return std::nullopt;
    }

    // Equal date nodes share one text, so a template that repeats a date shows it alike.
    const std::string& dateText(const TemplateNode& node, const TemplateNode::Date& date)
    {
        if (const auto known = dateTexts_.find(node); known != dateTexts_.end())
            return known->second;
        Timestamp moment = context_.now;
        if (date.offset)
            moment = addingDateOffset(*date.offset, moment, context_.locale, timeZone_).value_or(moment);
        std::string text =
            formatTemplateDate(moment, TemplateDateFormat::decoded(date.format), context_.locale, timeZone_, context_.dateFormat);
        return dateTexts_.emplace(node, std::move(text)).first->second;
    }

    const TemplateContext& context_;
    std::string timeZone_;
    std::unordered_map<std::string, std::string> answers_; // by canonical name
    std::unordered_map<std::string, std::string> defaults_; // by canonical name
    std::unordered_map<TemplateNode, std::string> dateTexts_;
    std::string output_;
    std::size_t scalars_ = 0;
    std::optional<std::size_t> cursorScalars_;
};

Task<RenderedTemplate> renderTemplate(Template parsed, std::map<std::string, std::string> answers, TemplateContext context,
                                      std::optional<std::string> timeZone, TemplateEngine::TimeZoneSource zoneSource)
{
    std::unordered_map<std::int64_t, std::string> clipboardTexts;
    for (const TemplateNode& node : parsed.nodes) {
        const auto* clipboard = std::get_if<TemplateNode::Clipboard>(&node.node);
        if (!clipboard || clipboardTexts.contains(clipboard->index))
            continue;
        co_await checkCancellation();
        std::optional<std::string> text = co_await context.clipboard(clipboard->index);
        clipboardTexts.emplace(clipboard->index, std::move(text).value_or(""));
    }
    TemplateWriter writer(parsed, answers, context, timeZone ? *timeZone : zoneSource());
    co_return writer.write(parsed, clipboardTexts);
}

} // namespace

TemplateEngine::TemplateEngine(std::optional<std::string> timeZone, TimeZoneSource zoneSource)
    : timeZone_(std::move(timeZone)), zoneSource_(std::move(zoneSource))
{
    // Dates are written in this zone; an unknown one fails here rather than in a render later.
    if (timeZone_)
        ISO8601Writer{*timeZone_};
}

Template TemplateEngine::parse(const std::string& text) const
{
    return TemplateParser::parse(text, nullptr);
}

Template TemplateEngine::parseResolving(const std::string& text, const SnippetResolver& resolver) const
{
    return TemplateParser::parse(text, &resolver);
}

Task<RenderedTemplate> TemplateEngine::render(Template parsed, std::map<std::string, std::string> answers, TemplateContext context) const
{
    return renderTemplate(std::move(parsed), std::move(answers), std::move(context), timeZone_, zoneSource_);
}

} // namespace tavlo
