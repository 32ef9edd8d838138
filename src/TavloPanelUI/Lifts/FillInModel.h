// The form behind the Fill In Lift: a snippet's template inputs, the value typed or chosen for
// each, the answers remembered from earlier fills, the rendered preview and the paste. It renders
// and pastes only through the two functions it is made with, so it runs without views or storage.
//
// - Starting values: a choice takes its first remembered answer when that is one of its options,
//   else its default, else its first option, else ""; a text input its first remembered answer,
//   else "" (its default shows as the field's prompt and stands in for an empty answer). Inputs
//   sharing a name share a value; the later one's start wins.
// - Preview: each refresh renders the answers of its start and applies the result only when the
//   answers are still the same on return, so a slow render of old answers never overwrites a newer
//   one. `isPreviewReady` turns true at the first applied result, and stays.
// - Paste: once at a time; a second call while one runs returns done and pastes nothing.
//
// Every observable notifies only on a real change, save `values` after cycling a remembered
// answer or stepping a choice, which always notify. Main executor only.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/TemplateInput.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class SnippetsModel;

class FillInModel {
public:
    using Answers = std::map<std::string, std::string>;
    using Previewer = std::function<Task<std::optional<std::string>>(Answers)>;
    using Inserter = std::function<Task<ActionResult>(Answers)>;

    struct Highlight {
        std::size_t begin = 0; // byte offsets into the searched text
        std::size_t end = 0;
        std::size_t input = 0;
        bool operator==(const Highlight&) const = default;
    };

    // None when there are no snippets or none of that id.
    static std::shared_ptr<FillInModel> make(const std::shared_ptr<SnippetsModel>& snippets, const SnippetID& snippet);
    FillInModel(Snippet snippet, std::vector<TemplateInput> inputs, std::map<std::string, std::vector<std::string>> previous,
                Previewer previewer, Inserter inserter);

    const Snippet snippet;
    const std::vector<TemplateInput> inputs;
    const std::map<std::string, std::vector<std::string>> previous;

    Observable<Answers> values;
    Observable<std::size_t> focused{0};
    Observable<std::optional<std::string>> preview;
    Observable<bool> isPreviewReady{false};
    Observable<bool> isPasting{false};

    bool isChoice(std::size_t input) const { return input < inputs.size() && inputs[input].options.has_value(); }
    // Every input's answer: its value when not empty, else its default, else "".
    Answers answers() const;
    // Refreshing holds the model only while it renders.
    static Task<void> refreshPreview(std::weak_ptr<FillInModel> weak);
    // The remembered answers of a text input other than its current value.
    std::vector<std::string> suggestions(std::size_t input) const;
    void moveFocus(bool forward);
    void cycleRememberedAnswer(std::size_t input);
    void stepChoice(std::size_t input, int step);
    void setValue(const std::string& name, std::string value);
    // Where each answer is found in `text`, in input order, each search starting after the last find.
    std::vector<Highlight> highlights(const std::string& text) const;
    static Task<ActionResult> paste(std::shared_ptr<FillInModel> self);

private:
    void writeValue(const std::string& name, std::string value, bool always);

    Previewer previewer_;
    Inserter inserter_;
};

} // namespace tavlo
