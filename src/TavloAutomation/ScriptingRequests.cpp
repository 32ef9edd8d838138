/*
 * Carries out script requests against the automation host. Each public request first puts its verb
 * to the host through authorize, then checks its arguments, then does the work, so a refusal takes
 * precedence over a bad argument. Requests that name a clip go through resolveClip, which parses
 * the identifier and turns sensitive clips away. Two cases bend this order: clipContent skips
 * authorize when told not to record, and recordAccess calls authorize alone and drops its failure.
 */
#include "TavloAutomation/ScriptingRequests.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/ScriptingCatalog.h"
#include "TavloDomain/ShapeContext.h"

namespace tavlo {

namespace {

// A text of at most that many bytes has at most that many characters, so only longer texts are
// counted.
bool hasMoreCharactersThan(std::string_view text, std::size_t limit)
{
    // With a limit of 4, three two-byte characters take 6 bytes and are counted, giving 3, which
    // is within the limit; a text of 4 bytes is not counted at all.
    return text.size() > limit && characterCount(text) > limit;
}

} // namespace

// The text is left as none; ScriptingCatalog fills it in where a preview can travel with the clip.
ScriptingRequests::Clip ScriptingRequests::record(const ClipSummary& summary)
{
    return Clip{summary.id.uuid().uuidString(),      std::nullopt,     summary.title,
                std::string(rawValue(summary.kind)), summary.isPinned, summary.createdAt.date()};
}

std::vector<ScriptingRequests::Clip> ScriptingRequests::clipRecords(const std::vector<ClipSummary>& summaries)
{
    std::vector<Clip> records;
    records.reserve(summaries.size());
    for (const ClipSummary& summary : summaries)
        records.push_back(record(summary));
    return records;
}

// Nothing is returned, so a refusal can reach the caller only as an exception, which ends the
// request before its work starts.
Task<void> ScriptingRequests::authorize(std::string verb, std::optional<std::int64_t> count, bool requiresUnlocked) const
{
    AutomationAccess access{AutomationClient::appleScript, std::move(verb), count, requiresUnlocked};
    co_await actions_.host()->authorize(std::move(access));
}

Task<std::vector<ScriptingRequests::Clip>> ScriptingRequests::recentClips(std::int64_t count) const
{
    co_await authorize("recentClips", count, true);
    // Comes after authorize, so the host is also asked about calls whose count is then refused.
    if (count < 1 || count > mostClips)
        throw AutomationError::invalidArgument();
    const std::vector<ClipSummary> summaries = co_await actions_.recentClips(count, AutomationActions::excludesSensitive);
    co_return clipRecords(summaries);
}

Task<std::vector<ScriptingRequests::Clip>> ScriptingRequests::findClips(std::string query, std::int64_t count) const
{
    co_await authorize("findClips", count, true);
    const std::vector<ClipSummary> summaries = co_await actions_.searchClips(std::move(query), count, false);
    co_return clipRecords(summaries);
}

Task<std::vector<ScriptingRequests::Board>> ScriptingRequests::boards() const
{
    // Board names carry no clip content, and this request does not ask for an unlocked state,
    // unlike those that read, copy or paste clips.
    co_await authorize("boards", std::nullopt, false);
    std::vector<Pinboard> pinboards = co_await actions_.host()->organization().pinboards();
    co_return ScriptingCatalog::boards(std::move(pinboards));
}

Task<void> ScriptingRequests::createClip(std::string text) const
{
    co_await authorize("createClip", 1, false);
    if (text.empty() || hasMoreCharactersThan(text, longestCreatedText))
        throw AutomationError::invalidArgument();
    AutomationCommand command{AutomationCommand::CreateClip{std::move(text)}};
    co_await actions_.host()->handle(std::move(command));
}

// Spaces and tabs around the identifier are tolerated; anything else that is not a UUID is an
// invalid argument. Sensitivity is judged on a summary fetched now, so a clip marked sensitive
// after a script listed it is still refused.
Task<ClipSummary> ScriptingRequests::resolveClip(std::string id) const
{
    const std::optional<UUID> uuid = UUID::parse(trimmed(id, isSpaceOrTab));
    if (!uuid)
        throw AutomationError::invalidArgument();
    ClipSummary summary = co_await actions_.summary(ClipID(*uuid));
    if (summary.sensitivity != Sensitivity::none)
        throw AutomationError::sensitiveClip();
    co_return summary;
}

Task<void> ScriptingRequests::copyClip(std::string id) const
{
    co_await authorize("copyClip", 1, true);
    // Resolving first is what keeps sensitive clips out; passing the parsed identifier straight to
    // copyClip would skip that check.
    const ClipSummary summary = co_await resolveClip(std::move(id));
    co_await actions_.copyClip(summary.id);
}

Task<void> ScriptingRequests::pasteClip(std::string id) const
{
    co_await authorize("pasteClip", 1, true);
    const ClipSummary summary = co_await resolveClip(std::move(id));
    // An empty list: the clip is pasted with no transform steps.
    std::vector<TransformID> noSteps;
    co_await actions_.pasteClip(summary.id, std::nullopt, std::move(noSteps), false);
}

// Tries the clip's own plain text first and renders a plain text shape only when there is none.
Task<std::optional<std::string>> ScriptingRequests::readableText(ClipSummary summary) const
{
    // A store that cannot read the clip fails the whole request; a clip that has no plain text and
    // cannot be rendered as one is only left out.
    const PasteboardPayload payload = co_await actions_.host()->clips().snapshot(summary.id);
    if (std::optional<std::string> text = AutomationActions::plainText(payload))
        co_return text;
    // Covers the rendering only, so a failed snapshot above still reaches the caller.
    try {
        const ShapeContext context{.title = summary.title, .url = std::nullopt, .codeLanguage = std::nullopt};
        const PasteboardPayload rendered = actions_.host()->transforms().renderShape(payload, PasteShape::plainText, context);
        co_return AutomationActions::plainText(rendered);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

Task<std::map<std::string, std::string>> ScriptingRequests::clipContent(std::vector<std::string> ids, bool recordsAccess) const
{
    // With recordsAccess false the host is not asked here at all, so neither its permission check
    // nor its record takes place in this call.
    if (recordsAccess)
        co_await authorize("clipContent", static_cast<std::int64_t>(ids.size()), true);
    // Too many identifiers fail the request as a whole; the list is not cut to the limit.
    if (ids.size() > static_cast<std::size_t>(mostClips))
        throw AutomationError::invalidArgument();
    std::map<std::string, std::string> texts;
    for (const std::string& id : ids) {
        // Filled only if resolving succeeds. Reading the text happens outside the try block, so
        // that an AutomationError from the store is not mistaken for an identifier to leave out.
        std::optional<ClipSummary> summary;
        try {
            ClipSummary resolved = co_await resolveClip(id);
            summary = std::move(resolved);
        } catch (const AutomationError&) {
            // Identifiers that name no readable clip are left out, as a script filtering a list expects.
        }
        if (!summary)
            continue;
        // None here means the clip has no readable text, and it is left out of the answer like an
        // unknown one.
        std::optional<std::string> text = co_await readableText(*summary);
        if (text)
            texts.insert_or_assign(id, std::move(*text));
    }
    // Keys are the identifiers exactly as given, including surrounding spaces, so callers can look
    // up their own strings. A repeated identifier is read again but yields one entry.
    co_return texts;
}

// Uses authorize for its record alone: it asks for no unlocked state, and a refusal is swallowed,
// so this must not serve as a permission check.
Task<void> ScriptingRequests::recordAccess(std::string verb, std::optional<std::int64_t> count) const
{
    try {
        co_await authorize(std::move(verb), count, false);
    } catch (const std::exception&) {
        // Recording is best effort: a read that was allowed must not fail for its ledger entry.
    }
}

} // namespace tavlo
