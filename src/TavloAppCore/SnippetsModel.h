// The main-executor model of text snippets: the list of live snippets as the snippet store orders
// it, rendering a snippet's template with the user's fill-in answers and pasting the result into
// the target application, the answers remembered for next time (in memory, five per field), and
// the edits of the snippet editor and the panel (save, delete, move, new snippet, snippet from a
// clip, the look-up of a keyword already in use).
//
// Bodies are parsed with a resolver over the snippet list, so `{snippet:Name}` includes another
// snippet's body. A paste restores the clipboard unless the user chose never to, and, when the
// rendered template has a cursor mark and the paste really pasted, moves the caret back with as
// many Left Arrow presses as characters follow the mark.
//
// With services, the list changes only by `reload`. A design-time model (`preview`) has no
// services, no preferences and no panel; its operations edit the in-memory list as each says.
// Everything runs on the main executor; operations may interleave at their suspensions and none is
// cancelled.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloAppCore/SnippetPreview.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/RenderedTemplate.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/TemplateInput.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class ClipStore;
class KeystrokeSynthesizing;
class PanelActions;
class PanelModel;
class PastePerforming;
class Preferences;
class SnippetStore;
class TemplateRendering;
class TimeSource;

class SnippetsModel final : public std::enable_shared_from_this<SnippetsModel> {
    struct Private { };

public:
    struct Services {
        std::shared_ptr<SnippetStore> store;
        std::shared_ptr<TemplateRendering> templates;
        std::shared_ptr<PastePerforming> paste; // the recording paste around the paste service
        std::shared_ptr<KeystrokeSynthesizing> keystrokes; // may be null: no caret placement
        std::shared_ptr<const TimeSource> time;
        std::shared_ptr<ClipStore> clips; // the panel's clip store; may be null
    };
    using Answers = std::map<std::string, std::string>;
    // Per snippet, per field: earlier answers, newest first.
    using PreviousAnswers = std::unordered_map<SnippetID, std::map<std::string, std::vector<std::string>>>;

    static constexpr std::size_t rememberedAnswersPerField = 5;
    // How many recent clips a clipboard placeholder can reach.
    static constexpr std::size_t recentTextLimit = 10;
    static constexpr std::uint32_t leftArrowKeyCode = 123;

    // The panel's side, handed over at construction. The snippets are built after the panel, so
    // they get the panel itself; the panel finds them through the application model. Either may be
    // empty, as in a model tested alone: the recent clips, paste target, lock and closing of the
    // panel, and its target refresh, are then left out.
    struct Links {
        std::weak_ptr<PanelModel> panel;
        std::weak_ptr<PanelActions> panelActions;
    };

    // Throws MissingLink when the store, the template renderer, the paste or the time source is
    // missing.
    static std::shared_ptr<SnippetsModel> make(Services services, std::shared_ptr<Preferences> preferences, std::vector<Snippet> snippets,
                                               Links links = {});
    // A design-time model over the list alone.
    static std::shared_ptr<SnippetsModel> preview(std::vector<Snippet> snippets, Links links = {});
    SnippetsModel(Private, std::optional<Services> services, std::shared_ptr<Preferences> preferences, std::vector<Snippet> snippets,
                  Links links);

    Observable<std::vector<Snippet>> snippets;
    Observable<PreviousAnswers> previousAnswers;
    // The last failed paste; nothing clears it.
    Observable<std::optional<UserFacingIssue>> issue;

    // The links of `Links`; tests replace them to look at one at a time.
    std::weak_ptr<PanelModel> panel;
    std::weak_ptr<PanelActions> panelActions;

    bool hasServices() const { return services_.has_value(); }

    // The store's list; a failure keeps the old one.
    Task<void> reload();
    // The fill-in inputs of the snippet's template, nested snippets included; empty for an unknown
    // snippet, a model without services or a body that does not parse.
    std::vector<TemplateInput> inputs(const SnippetID& snippet) const;
    Task<ActionResult> pasteSnippet(SnippetID snippet, Answers answers);
    // The text the fill-in form previews; none for an unknown snippet or a failed render.
    Task<std::optional<std::string>> renderedText(SnippetID snippet, Answers answers);
    // The editor's live check of a body; never fails.
    Task<SnippetPreview> snippetPreview(std::string body, Answers answers, std::optional<SnippetID> editing);
    Task<ActionResult> save(Snippet snippet);
    Task<ActionResult> delete_(SnippetID snippet);
    Task<ActionResult> move(SnippetID snippet, std::int64_t index);

    // Where a snippet dropped at `position` of the visible (filtered) results goes in the full order.
    static std::int64_t insertionIndex(const SnippetID& moving, std::int64_t position, const std::vector<SnippetID>& visible,
                                       const std::vector<SnippetID>& all);
    // A new, unsaved snippet with a time-ordered id.
    Snippet makeSnippet(std::string title, std::string body) const;
    // An unsaved snippet holding a clip's text (and its RTF); none for a clip that is not of
    // sensitivity none, has no text or cannot be read.
    Task<std::optional<Snippet>> makeSnippetFromClip(ClipID clip);
    // The user's keyword prefix (";" without preferences).
    std::string keywordPrefix() const;
    // The first snippet other than `excluded` whose keyword equals the trimmed keyword, ignoring case.
    std::optional<Snippet> snippetUsingKeyword(std::string_view keyword, const std::optional<SnippetID>& excluded = std::nullopt) const;

private:
    std::optional<Snippet> findSnippet(const SnippetID& snippet) const;
    Timestamp now() const;
    // The texts of the panel's recent clips that are of sensitivity none, taken once.
    std::vector<std::string> recentTexts() const;
    // Parses and renders the snippet with the answers, resolving names over `list`; throws.
    Task<RenderedTemplate> render(Snippet snippet, Answers answers, std::vector<Snippet> list);
    void rememberAnswers(const SnippetID& snippet, const Answers& answers);
    // Shows the failure as the model's issue and gives it as the action's result.
    ActionResult showFailure(std::exception_ptr failure);
    Task<void> placeCaret(std::int64_t leftPresses);

    const std::optional<Services> services_;
    const std::shared_ptr<Preferences> preferences_;
};

} // namespace tavlo
