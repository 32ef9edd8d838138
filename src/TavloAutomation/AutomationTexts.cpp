/*
 * Supplies the texts of the automation actions, first in English and then in the current language.
 * `english` looks a key up in the constant table below, then among the messages of
 * AutomationError, and finally falls back to the key itself. `text` passes that English wording as
 * the default of a localized resource, points the resource at the right string table and resolves
 * it. No state changes here: the table is constant, and the locale is asked for on each call.
 */
#include "TavloAutomation/AutomationTexts.h"

#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/ResourceBundle.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/TransformTitles.h"

#include <algorithm>

namespace tavlo {

namespace {

// Keys must be unique, because a lookup stops at the first match; a second row with the same key
// would never be reached. The English wording may repeat: "Name" stands under the pinboard,
// transform and parameter keys, each of which can be translated on its own. Error messages are not
// listed here, since AutomationError holds them and `english` asks it.
constexpr AutomationTexts::Entry englishTable[] = {
    {"automation.entity.clip.text", "Text"},
    {"automation.entity.clip.title", "Title"},
    {"automation.entity.clip.kind", "Kind"},
    {"automation.entity.clip.sourceApp", "Source App"},
    {"automation.entity.clip.createdAt", "Date Copied"},
    {"automation.entity.clip.isPinned", "Pinned"},
    {"automation.entity.clip.isSensitive", "Sensitive"},
    {"automation.entity.pinboard.name", "Name"},
    {"automation.entity.pinboard.isSmart", "Smart"},
    {"automation.entity.transform.name", "Name"},
    {"automation.entity.transform.isChain", "Chain"},
    {"automation.parameter.clips", "Clips"},
    {"automation.parameter.pinboard", "Pinboard"},
    {"automation.parameter.transform", "Transform"},
    {"automation.parameter.text", "Text"},
    {"automation.parameter.name", "Name"},
    {"automation.parameter.clip", "Clip"},
    {"automation.parameter.index", "Index"},
    {"automation.parameter.count", "Number of Clips"},
    {"automation.parameter.includeSensitive", "Include Sensitive Clips"},
    {"automation.parameter.shape", "Paste Shape"},
    {"automation.parameter.transforms", "Transforms"},
    {"automation.parameter.minutes", "Minutes"},
    {"automation.parameter.searchText", "Search Text"},
    {"automation.intent.addToPinboard.title", "Add Clips to Pinboard"},
    {"automation.intent.addToPinboard.description", "Adds clips to a pinboard. Clips on a pinboard are kept until you remove them."},
    {"automation.intent.applyTransform.title", "Apply Transform"},
    {"automation.intent.applyTransform.description", "Runs a Tavlo transform or transform chain on text and returns the result."},
    {"automation.intent.clearPinboard.title", "Clear Pinboard"},
    {"automation.intent.clearPinboard.description", "Removes every clip from a pinboard. The clips stay in your history."},
    {"automation.intent.copyClip.title", "Copy Clip to Clipboard"},
    {"automation.intent.copyClip.description", "Copies a clip to the clipboard with all of its formats."},
    {"automation.intent.copyText.title", "Copy Text with Tavlo"},
    {"automation.intent.copyText.description", "Copies text to the clipboard as plain text."},
    {"automation.intent.createClip.title", "Create Clip"},
    {"automation.intent.createClip.description", "Saves text as a new clip in your Tavlo history without changing the clipboard."},
    {"automation.intent.findPinboards.title", "Find Pinboards"},
    {"automation.intent.findPinboards.description", "Finds Tavlo pinboards by name."},
    {"automation.intent.findTransforms.title", "Find Transforms"},
    {"automation.intent.findTransforms.description", "Finds Tavlo transforms and transform chains by name."},
    {"automation.intent.getClipByIndex.title", "Get Clip by Index"},
    {"automation.intent.getClipByIndex.description", "Gets one clip by its position in your history. 1 is the newest clip."},
    {"automation.intent.getRecentClips.title", "Get Clips"},
    {"automation.intent.getRecentClips.description", "Gets the most recent clips from your Tavlo history, newest first."},
    {"automation.intent.pasteClip.title", "Paste Clip"},
    {"automation.intent.pasteClip.description", "Pastes a clip into the frontmost app, optionally transformed and in a different shape."},
    {"automation.intent.pasteClipboard.title", "Paste Clipboard"},
    {"automation.intent.pasteClipboard.description", "Pastes the current clipboard into the frontmost app."},
    {"automation.intent.pauseCapture.title", "Pause Capture"},
    {"automation.intent.pauseCapture.description",
     "Stops saving copies for some minutes, or until you resume. Leave Minutes empty to pause until you resume."},
    {"automation.intent.resumeCapture.title", "Resume Capture"},
    {"automation.intent.resumeCapture.description", "Starts saving copies again after a pause."},
    {"automation.intent.searchClips.title", "Search Clips"},
    {"automation.intent.searchClips.description", "Finds clips in your Tavlo history that contain the search text."},
    {"automation.intent.startQueue.title", "Start Queue"},
    {"automation.intent.startQueue.description", "Starts a paste queue: the next copies are collected and pasted in order."},
    {"automation.intent.stopQueue.title", "Stop Queue"},
    {"automation.intent.stopQueue.description", "Ends the paste queue. Clips stay in your history."},
    {"automation.entity.clip.type", "Clip"},
    {"automation.entity.clip.untitled", "Clip"},
    {"automation.entity.clip.sensitiveTitle", "Sensitive Clip"},
    {"automation.entity.pinboard.type", "Pinboard"},
    {"automation.entity.transform.type", "Transform"},
    {"automation.entity.transform.chainSubtitle", "Transform Chain"},
    {"automation.enum.pasteShape.type", "Paste Shape"},
    {"automation.enum.pasteShape.original", "Original"},
    {"automation.enum.pasteShape.plainText", "Plain Text"},
    {"automation.enum.pasteShape.markdown", "Markdown"},
    {"automation.enum.pasteShape.html", "HTML"},
    {"automation.enum.pasteShape.codeBlock", "Code Block"},
    {"automation.enum.pasteShape.quote", "Quote"},
    {"automation.enum.pasteShape.titledLink", "Titled Link"},
    {"automation.enum.pasteShape.file", "File"},
};

} // namespace

// The span refers to the constant table itself, so it stays valid for the whole run. It leaves out
// the error messages: code that needs those keys too has to go through AutomationError::allCases.
std::span<const AutomationTexts::Entry> AutomationTexts::entries()
{
    return englishTable;
}

// The result may be a view of the argument itself, when the key is unknown, so the caller has to
// keep the key's characters alive for as long as it uses the result.
std::string_view AutomationTexts::english(std::string_view key)
{
    const auto found = std::ranges::find(englishTable, key, &Entry::key);
    if (found != std::end(englishTable))
        return found->english;
    // Errors are searched by building each one and comparing its key. "automation.error.locked" is
    // not in the table, so the loop runs to the seventh case and returns "Tavlo is locked. Unlock
    // Tavlo and try again."
    for (const AutomationError::Case errorCase : AutomationError::allCases) {
        const AutomationError error(errorCase);
        // The message views a constant literal, not the local error object, so it may be returned
        // although that object ends here.
        if (error.resourceKey() == key)
            return error.message();
    }
    // An unknown key is not a failure: it comes back unchanged, so a missing text shows up as its
    // key.
    return key;
}

// Uses the application's bundle, the one TransformTitles names; the other overload does the work
// and takes any bundle.
std::string AutomationTexts::text(std::string_view key)
{
    return text(key, ResourceBundle::named(TransformTitles::applicationBundle));
}

// The bundle is passed by reference and has to live at least until the call returns.
std::string AutomationTexts::text(std::string_view key, const ResourceBundle& bundle)
{
    // The English wording travels with the key as its default text, which also covers error keys,
    // because `english` knows both sources.
    LocalizedStringResource resource(key, english(key), MessageLanguage::locale(), bundle, "");
    // The table has to be set before resolving, since the constructor call does not name it and
    // the lookup belongs in the table of the actions' texts.
    resource.table = std::string(table);
    return resource.resolve();
}

} // namespace tavlo
