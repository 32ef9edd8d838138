// The state of the smart-rule editor sheet while it is open, and its actions: the draft, the
// name and colour, the live match count and saving. The sheet host makes one per request (a new
// request starts a fresh model) and drops it when the sheet closes.
//
// - Opening: the request's board is looked up among the organization's pinboards; the rule to
//   start from is the request's, else the board's; without one the draft is a single Type row
//   with nothing chosen. The name and colour are the board's, else empty and the first colour no
//   pinboard uses.
// - Count: `recount` (the sheet's task, keyed by `countableRule`) waits 0.25 s, then counts the
//   clips matching the draft's rule. An incomplete draft changes nothing; a cancelled or failed
//   count keeps the previous number; `isCounting` is true from the start until the task ends.
// - Save: refused for an incomplete draft or while a save runs. An existing board keeps its id,
//   symbol, order and sort with the new name, colour and rule; otherwise a new smart pinboard is
//   made and the panel switches to it. A failure sets `failed` (for good) and leaves the sheet
//   open; success closes it. The save runs to its end even when the sheet goes away.
//
// Main executor only.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Text/Locale.h"
#include "TavloDesign/TavloPinboardColor.h"
#include "TavloDomain/Pinboard.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Organization/SmartRuleDraft.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class AppModel;
class ContinuousClock;
class MainExecutor;

class SmartRuleEditorModel : public std::enable_shared_from_this<SmartRuleEditorModel> {
public:
    // How long edits settle before a count.
    static constexpr Duration countDebounce = Duration::milliseconds(250);

    struct Dependencies {
        std::shared_ptr<AppModel> app;
        std::shared_ptr<OrganizationUIState> state;
        ContinuousClock& clock;
        MainExecutor& main;
        // The first instant of today, for new Date rows.
        std::function<Timestamp()> startOfToday;
    };

    static std::shared_ptr<SmartRuleEditorModel> make(Dependencies dependencies, OrganizationUIState::SmartRuleRequest request);

    const OrganizationUIState::SmartRuleRequest request;
    Observable<SmartRuleDraft> draft;
    Observable<std::string> name;
    Observable<TavloPinboardColor> color{TavloPinboardColor::red};
    Observable<bool> isSaving{false};
    Observable<bool> failed{false};
    Observable<std::optional<std::int64_t>> matchCount;
    Observable<bool> isCounting{false};

    std::optional<Pinboard> findBoard() const;
    std::string title(const Locale& locale) const;
    std::string suggestedName(const Locale& locale) const;
    // None where a row says nothing worth naming the board by.
    std::optional<std::string> rowSummary(const SmartRuleDraft::Row& row, const Locale& locale) const;
    std::optional<std::string> validationMessage(const Locale& locale) const;
    std::optional<SmartRule> countableRule() const;

    static Task<void> recount(std::weak_ptr<SmartRuleEditorModel> weak);
    void save(const Locale& locale);
    void cancel();

    // Changes of the draft, each one write of `draft`.
    void editRow(const UUID& id, const std::function<void(SmartRuleDraft::Row&)>& edit);
    void addRow(const UUID& after);
    void removeRow(const UUID& id);
    void setMatch(SmartRuleDraft::Match match);
    Timestamp startOfToday() const { return dependencies_.startOfToday(); }
    AppModel& app() const { return *dependencies_.app; }

    SmartRuleEditorModel(Dependencies dependencies, OrganizationUIState::SmartRuleRequest request);

private:
    static Task<void> store(std::weak_ptr<SmartRuleEditorModel> weak, std::shared_ptr<AppModel> app,
                            std::shared_ptr<OrganizationUIState> state, std::optional<Pinboard> board, std::string name,
                            std::string colorToken, SmartRule rule);

    Dependencies dependencies_;
};

} // namespace tavlo
