/*
 * Holds the answers to a snippet's template while its form is open. make finds the snippet and
 * gives the model two functions on the snippets store, and the constructor sets a starting value
 * for each input. The raw field texts live in values and change through writeValue; answers()
 * derives from them what is rendered and pasted. refreshPreview and paste are coroutines that
 * await the two functions and publish their progress in the model's observable state.
 */
#include "TavloPanelUI/Lifts/FillInModel.h"

#include "TavloAppCore/SnippetsModel.h"

#include <algorithm>

namespace tavlo {
namespace {

// A text input starts with the first remembered answer or empty; its default is left to answers().
// A choice takes that remembered answer only if it is still an option, then the default, then the
// first option.
std::string fillInStartingValue(const TemplateInput& input, const std::map<std::string, std::vector<std::string>>& previous)
{
    const auto remembered = previous.find(input.name);
    const std::string* first = remembered != previous.end() && !remembered->second.empty() ? &remembered->second.front() : nullptr;
    if (!input.options)
        return first != nullptr ? *first : std::string();
    const std::vector<std::string>& options = *input.options;
    if (first != nullptr && std::ranges::find(options, *first) != options.end())
        return *first;
    if (input.defaultValue)
        return *input.defaultValue;
    return options.empty() ? std::string() : options.front();
}

} // namespace

std::shared_ptr<FillInModel> FillInModel::make(const std::shared_ptr<SnippetsModel>& snippets, const SnippetID& id)
{
    if (!snippets)
        return nullptr;
    const std::vector<Snippet> all = snippets->snippets.get();
    const auto found = std::ranges::find(all, id, &Snippet::id);
    if (found == all.end())
        return nullptr;
    const SnippetsModel::PreviousAnswers remembered = snippets->previousAnswers.get();
    const auto previous = remembered.find(id);
    // The functions keep the model and the id, never the snippet value, so they render what is stored.
    return std::make_shared<FillInModel>(
        *found, snippets->inputs(id), previous != remembered.end() ? previous->second : std::map<std::string, std::vector<std::string>>{},
        [snippets, id](Answers answers) { return snippets->renderedText(id, std::move(answers)); },
        [snippets, id](Answers answers) { return snippets->pasteSnippet(id, std::move(answers)); });
}

FillInModel::FillInModel(Snippet snippet, std::vector<TemplateInput> inputs, std::map<std::string, std::vector<std::string>> previous,
                         Previewer previewer, Inserter inserter)
    : snippet(std::move(snippet)), inputs(std::move(inputs)), previous(std::move(previous)), previewer_(std::move(previewer)),
      inserter_(std::move(inserter))
{
    Answers start;
    // The plain name would be the parameter, which has already been moved from.
    for (const TemplateInput& input : this->inputs)
        start[input.name] = fillInStartingValue(input, this->previous);
    values.set(std::move(start));
}

FillInModel::Answers FillInModel::answers() const
{
    const Answers current = values.get();
    Answers result;
    // An empty or missing value falls back to the default: with default Oslo, an empty field
    // answers Oslo. Each input gets an entry, which highlights needs for its call to at().
    for (const TemplateInput& input : inputs) {
        const auto value = current.find(input.name);
        result[input.name] = value != current.end() && !value->second.empty() ? value->second : input.defaultValue.value_or("");
    }
    return result;
}

Task<void> FillInModel::refreshPreview(std::weak_ptr<FillInModel> weak)
{
    std::optional<std::string> rendered;
    Answers asked;
    {
        // Keeps the model alive during the render and lets go before the second lock. If the form
        // has dropped the model meanwhile, that lock fails and the result is discarded.
        const std::shared_ptr<FillInModel> self = weak.lock();
        if (!self)
            co_return;
        asked = self->answers();
        Task<std::optional<std::string>> render = self->previewer_(asked);
        rendered = co_await std::move(render);
    }
    const std::shared_ptr<FillInModel> self = weak.lock();
    // A render of answers that have since changed is stale and is not published.
    if (!self || self->answers() != asked)
        co_return;
    // Set before the flag: ready without a preview would pass for a failed render.
    self->preview.set(std::move(rendered));
    self->isPreviewReady.set(true);
}

std::vector<std::string> FillInModel::suggestions(std::size_t input) const
{
    if (input >= inputs.size() || isChoice(input))
        return {};
    const auto remembered = previous.find(inputs[input].name);
    if (remembered == previous.end())
        return {};
    const Answers current = values.get();
    const auto value = current.find(inputs[input].name);
    std::vector<std::string> others;
    std::ranges::copy_if(remembered->second, std::back_inserter(others),
                         [&](const std::string& answer) { return value == current.end() || answer != value->second; });
    return others;
}

void FillInModel::moveFocus(bool forward)
{
    if (inputs.empty())
        return;
    const std::size_t count = inputs.size();
    // Wraps both ways: with three inputs, back from 0 is (0 + 3 - 1) % 3 = 2. Adding count first
    // keeps the unsigned index from going below zero.
    focused.set(forward ? (focused.get() + 1) % count : (focused.get() + count - 1) % count);
}

void FillInModel::cycleRememberedAnswer(std::size_t input)
{
    if (input >= inputs.size() || isChoice(input))
        return;
    const auto remembered = previous.find(inputs[input].name);
    if (remembered == previous.end() || remembered->second.empty())
        return;
    const std::vector<std::string>& answers = remembered->second;
    const Answers current = values.get();
    const auto value = current.find(inputs[input].name);
    const auto at = std::ranges::find(answers, value != current.end() ? value->second : std::string());
    // With answers A, B and C, B moves to C and C to A; a text not among them moves to A.
    const std::string next = at == answers.end() || std::next(at) == answers.end() ? answers.front() : *std::next(at);
    writeValue(inputs[input].name, next, true);
}

void FillInModel::stepChoice(std::size_t input, int step)
{
    if (!isChoice(input) || inputs[input].options->empty())
        return;
    const std::vector<std::string>& options = *inputs[input].options;
    const Answers current = values.get();
    const auto value = current.find(inputs[input].name);
    const auto at = value != current.end() ? std::ranges::find(options, value->second) : options.end();
    const auto count = static_cast<std::ptrdiff_t>(options.size());
    const std::ptrdiff_t position = at != options.end() ? at - options.begin() : 0;
    // A C++ remainder keeps the sign, hence the second addition: with three options, step -1 from
    // 0 gives -1, then 2. A value that is not an option counts as position 0.
    writeValue(inputs[input].name, options[static_cast<std::size_t>(((position + step) % count + count) % count)], true);
}

void FillInModel::setValue(const std::string& name, std::string value)
{
    writeValue(name, std::move(value), false);
}

void FillInModel::writeValue(const std::string& name, std::string value, bool always)
{
    Answers next = values.get();
    next[name] = std::move(value);
    if (always)
        values.setNotifying(std::move(next));
    else
        values.set(std::move(next));
}

std::vector<FillInModel::Highlight> FillInModel::highlights(const std::string& text) const
{
    const Answers all = answers();
    std::vector<Highlight> found;
    std::size_t from = 0;
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        const std::string& answer = all.at(inputs[index].name);
        if (answer.empty())
            continue;
        // Each search starts where the last match ended, so marks follow the order of the inputs
        // and do not overlap. In "Hi Al from Oslo", Al is 3 to 5 and Oslo 11 to 15, ends
        // exclusive.
        const std::size_t at = text.find(answer, from);
        if (at == std::string::npos)
            continue;
        found.push_back({at, at + answer.size(), index});
        from = at + answer.size();
    }
    return found;
}

Task<ActionResult> FillInModel::paste(std::shared_ptr<FillInModel> self)
{
    // Nothing suspends between this check and setting the flag, so a second call during a paste
    // returns done without pasting. The coroutine owns self, so the model outlasts a form closed
    // meanwhile.
    if (self->isPasting.get())
        co_return ActionResult::done();
    self->isPasting.set(true);
    ActionResult result = co_await self->inserter_(self->answers());
    self->isPasting.set(false);
    co_return result;
}

} // namespace tavlo
