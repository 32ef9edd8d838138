// The names of the suggested title come from the same lists the row menus show, so a board is
// named the way its rule reads in the editor.
#include "TavloPanelUI/Organization/SmartRuleEditorModel.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Organization/SmartRuleChoices.h"

#include <algorithm>

namespace tavlo {
namespace {

using ValueCase = SmartRuleDraft::Value::Case;

// Turns a stored rule into editable rows. Without a rule it supplies one row, because a draft with
// no rows would give the user nothing to edit.
SmartRuleDraft openingDraft(const std::optional<SmartRule>& rule)
{
    if (rule)
        return SmartRuleDraft::read(*rule);
    SmartRuleDraft draft;
    draft.rows.push_back(SmartRuleDraft::Row{.value = SmartRuleDraft::Value::ofCase(ValueCase::kinds)});
    return draft;
}

} // namespace

SmartRuleEditorModel::SmartRuleEditorModel(Dependencies dependencies, OrganizationUIState::SmartRuleRequest request)
    : request(std::move(request)), dependencies_(std::move(dependencies))
{
}

// Use this rather than the constructor: it fills in the draft, name and colour, and it puts the
// model under shared ownership, which save relies on when it calls weak_from_this.
std::shared_ptr<SmartRuleEditorModel> SmartRuleEditorModel::make(Dependencies dependencies, OrganizationUIState::SmartRuleRequest request)
{
    auto model = std::make_shared<SmartRuleEditorModel>(std::move(dependencies), std::move(request));
    const std::optional<Pinboard> board = model->findBoard();
    // The request's rule wins even when there is a board, so a board can open with its own name
    // and colour but a different rule.
    model->draft.set(openingDraft(model->request.rule ? model->request.rule : board ? board->rule : std::nullopt));
    model->name.set(board ? board->name : std::string());
    if (board) {
        model->color.set(PinboardMark::paletteIndex(*board));
    } else {
        // Without an organization the list is empty, so the colour is picked as if none were
        // taken.
        const std::vector<Pinboard> boards =
            model->app().organization ? model->app().organization->pinboards.get() : std::vector<Pinboard>{};
        model->color.set(nextPinboardColor(PinboardMark::usedPaletteIndices(boards)));
    }
    return model;
}

// Searches afresh on each call and returns a copy, so the result is a snapshot that later changes
// to the pinboards do not touch. It is empty when the request names no board, there is no
// organization, or the id is not found.
std::optional<Pinboard> SmartRuleEditorModel::findBoard() const
{
    if (!request.board || !app().organization)
        return std::nullopt;
    return app().organization->pinboards.read([&](const std::vector<Pinboard>& boards) -> std::optional<Pinboard> {
        const auto found = std::ranges::find(boards, *request.board, &Pinboard::id);
        return found == boards.end() ? std::nullopt : std::optional(*found);
    });
}

std::string SmartRuleEditorModel::title(const Locale& locale) const
{
    // Tested before the board, so a request that comes from a search gets the search title whether
    // or not it names a board.
    if (request.isFromSearch)
        return OrganizationStrings::rulesSaveSearchTitle(locale);
    if (!request.board)
        return OrganizationStrings::rulesNewTitle(locale);
    return OrganizationStrings::rulesTitle(locale);
}

// Gives one row's part of the suggested name. Lists are joined with commas in the order the row
// holds them; an empty list adds no names, and suggestedName drops a summary that is empty.
std::optional<std::string> SmartRuleEditorModel::rowSummary(const SmartRuleDraft::Row& row, const Locale& locale) const
{
    const SmartRuleDraft::Value& value = row.value;
    std::vector<std::string> names;
    switch (value.valueCase) {
    case ValueCase::kinds:
        for (ContentKind kind : value.kinds)
            names.push_back(OrganizationStrings::kindName(kind, locale));
        return joinedPieces(names, ", ");
    case ValueCase::facets:
        for (FacetKind facet : value.facets)
            names.push_back(OrganizationStrings::facetName(facet, locale));
        return joinedPieces(names, ", ");
    case ValueCase::apps: {
        // App names are looked up with the help of the panel's current results; without a panel
        // the lookup gets an empty list.
        const std::vector<ClipSummary> results = app().panel ? app().panel->results.get() : std::vector<ClipSummary>{};
        for (const std::string& bundleID : value.apps)
            names.push_back(SmartRuleChoices::appName(results, bundleID));
        return joinedPieces(names, ", ");
    }
    case ValueCase::tags: {
        const std::vector<Tag> tags = app().organization ? app().organization->tags.get() : std::vector<Tag>{};
        // Tags are stored by id, so the name shown is the current one. An id that matches no tag
        // is skipped; the pinboards below work the same way.
        for (const TagID& id : value.tags) {
            if (const auto found = std::ranges::find(tags, id, &Tag::id); found != tags.end())
                names.push_back("#" + found->name);
        }
        return joinedPieces(names, ", ");
    }
    case ValueCase::pinboards: {
        const std::vector<Pinboard> boards = app().organization ? app().organization->pinboards.get() : std::vector<Pinboard>{};
        for (const PinboardID& id : value.pinboards) {
            if (const auto found = std::ranges::find(boards, id, &Pinboard::id); found != boards.end())
                names.push_back(found->name);
        }
        return joinedPieces(names, ", ");
    }
    case ValueCase::text:
    case ValueCase::regex:
    case ValueCase::title:
    case ValueCase::note:
    case ValueCase::origin:
        if (value.string.empty())
            return std::nullopt;
        // Typed text is put in curly quotes to set it apart from the names of kinds, tags and
        // boards.
        return "\u201C" + value.string + "\u201D";
    case ValueCase::pinned:
        return OrganizationStrings::scopePinned(locale);
    case ValueCase::locked:
        return OrganizationStrings::rulesFieldLocked(locale);
    case ValueCase::edited:
        return OrganizationStrings::rulesFieldEdited(locale);
    case ValueCase::age:
    case ValueCase::olderThan:
    case ValueCase::date:
    case ValueCase::size:
    case ValueCase::custom:
        return std::nullopt;
    }
    return std::nullopt;
}

// Joins the summaries of the rows that have one, in row order. A tag row for work followed by a
// text row for invoice gives #work · “invoice”. If no row yields anything, the untitled name is
// used, so the result does not depend on the draft being complete.
std::string SmartRuleEditorModel::suggestedName(const Locale& locale) const
{
    std::vector<std::string> summaries;
    for (const SmartRuleDraft::Row& row : draft.get().rows) {
        if (std::optional<std::string> summary = rowSummary(row, locale); summary && !summary->empty())
            summaries.push_back(std::move(*summary));
    }
    if (summaries.empty())
        return OrganizationStrings::rulesUntitled(locale);
    return joinedPieces(summaries, " \u00B7 ");
}

std::optional<std::string> SmartRuleEditorModel::validationMessage(const Locale& locale) const
{
    const SmartRuleDraft current = draft.get();
    // The empty case needs its own test, because all_of is true for an empty list and would report
    // no problem.
    if (current.rows.empty())
        return OrganizationStrings::rulesNeedsRule(locale);
    if (!std::ranges::all_of(current.rows, &SmartRuleDraft::Row::isComplete))
        return OrganizationStrings::rulesIncomplete(locale);
    return std::nullopt;
}

// The rule is built only from a complete draft. The sheet uses the result as its task key, and an
// empty result means there is nothing to count.
std::optional<SmartRule> SmartRuleEditorModel::countableRule() const
{
    const SmartRuleDraft current = draft.get();
    return current.isComplete() ? std::optional(current.rule()) : std::nullopt;
}

// Takes a weak pointer and locks it again after each long wait, so closing the sheet can free the
// model while the task sleeps or counts. Each lock may therefore come back null, and the task then
// ends without touching anything.
Task<void> SmartRuleEditorModel::recount(std::weak_ptr<SmartRuleEditorModel> weak)
{
    std::shared_ptr<SmartRuleEditorModel> self = weak.lock();
    if (!self || !self->draft.get().isComplete())
        co_return;
    self->isCounting.set(true);
    // The reference is to the clock itself, not to a part of the model, so it can still be used
    // once the model is released on the next line.
    ContinuousClock& clock = self->dependencies_.clock;
    self.reset();
    const bool slept = co_await clock.sleep(countDebounce);
    self = weak.lock();
    if (!self)
        co_return;
    // An edit during the wait ends up here, so a burst of typing leads to one count after the last
    // change, not one per key.
    if (!slept || co_await isCancelled()) {
        self->isCounting.set(false);
        co_return;
    }
    std::shared_ptr<OrganizationModel> organization = self->app().organization;
    // The rule is read after the wait and copied, so edits made while the count runs do not alter
    // what is being counted.
    const SmartRule rule = self->draft.get().rule();
    self.reset();
    std::optional<std::int64_t> count;
    if (organization)
        count = co_await organization->countRuleMatches(rule);
    // Asked again because an edit may have arrived during the count. Its result would then belong
    // to an older rule and must not replace the number shown.
    const bool cancelled = co_await isCancelled();
    self = weak.lock();
    if (!self)
        co_return;
    if (count && !cancelled)
        self->matchCount.set(count);
    self->isCounting.set(false);
}

void SmartRuleEditorModel::save(const Locale& locale)
{
    const SmartRuleDraft current = draft.get();
    if (!current.isComplete() || isSaving.get())
        return;
    // Set before the work is spawned, so a second call is refused by the guard above even if the
    // first has not begun to run.
    isSaving.set(true);
    // A name made only of spaces becomes empty here and is replaced by the suggested one.
    std::string chosenName(trimmedWhiteSpace(name.get()));
    if (chosenName.empty())
        chosenName = suggestedName(locale);
    // The detached task gets its own copies and shared pointers, so it can finish without the
    // model. The board is looked up now, not when the sheet opened, so changes made to it in the
    // meantime are the base for the edit.
    spawnDetached(dependencies_.main,
                  store(weak_from_this(), dependencies_.app, dependencies_.state, findBoard(), std::move(chosenName),
                        std::string(rawValue(color.get())), current.rule()));
}

Task<void> SmartRuleEditorModel::store(std::weak_ptr<SmartRuleEditorModel> weak, std::shared_ptr<AppModel> app,
                                       std::shared_ptr<OrganizationUIState> state, std::optional<Pinboard> board, std::string name,
                                       std::string colorToken, SmartRule rule)
{
    bool succeeded = false;
    if (board) {
        Pinboard edited = *board;
        edited.name = std::move(name);
        edited.colorToken = std::move(colorToken);
        edited.rule = std::move(rule);
        const ActionResult result = co_await app->organization->savePinboard(std::move(edited));
        // An action result without a failure counts as success.
        succeeded = result.failure() == nullptr;
    } else if (app->organization) {
        const std::optional<PinboardID> created =
            co_await app->organization->createPinboard(std::move(name), std::move(colorToken), std::nullopt, std::move(rule), {});
        // No id means the board was not made. That case, like a missing organization, leaves
        // succeeded false.
        if (created) {
            app->panel->setPanelScope(PanelScope::pinboard(*created));
            succeeded = true;
        }
    }
    // The sheet is closed through the state's own pointer. The model may be gone by the time it is
    // locked below, and then there are no flags left to update.
    if (succeeded)
        state->closeSheet();
    if (const std::shared_ptr<SmartRuleEditorModel> self = weak.lock()) {
        if (!succeeded)
            self->failed.set(true);
        // Cleared after success and failure alike; otherwise a failed save would leave the Save
        // button disabled.
        self->isSaving.set(false);
    }
}

void SmartRuleEditorModel::cancel()
{
    dependencies_.state->closeSheet();
}

// Runs the edit on a copy and publishes it with a single write, so observers do not see a
// half-changed row. An unknown id returns before the write, and the draft stays as it was.
void SmartRuleEditorModel::editRow(const UUID& id, const std::function<void(SmartRuleDraft::Row&)>& edit)
{
    SmartRuleDraft current = draft.get();
    const auto found = std::ranges::find(current.rows, id, &SmartRuleDraft::Row::id);
    if (found == current.rows.end())
        return;
    edit(*found);
    draft.set(std::move(current));
}

void SmartRuleEditorModel::addRow(const UUID& after)
{
    SmartRuleDraft current = draft.get();
    // The new row starts as a Type row. Today's start is passed along for a field whose default
    // value needs a date.
    current.addRow(after, SmartRuleDraft::Field::type, startOfToday());
    draft.set(std::move(current));
}

void SmartRuleEditorModel::removeRow(const UUID& id)
{
    SmartRuleDraft current = draft.get();
    current.removeRow(id);
    draft.set(std::move(current));
}

void SmartRuleEditorModel::setMatch(SmartRuleDraft::Match match)
{
    SmartRuleDraft current = draft.get();
    current.setMatch(match);
    draft.set(std::move(current));
}

} // namespace tavlo
