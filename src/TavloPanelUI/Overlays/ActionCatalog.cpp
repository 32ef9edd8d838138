// The sections of the clip actions, the transform and chain items, and the overlay's filter.
#include "TavloPanelUI/Overlays/ActionCatalog.h"

#include "Platform/Desktop/URISchemeHandlers.h"
#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Folding.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDomain/TransformChain.h"
#include "TavloDomain/TransformDescriptor.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <algorithm>
#include <unordered_map>

namespace tavlo::ActionCatalog {
namespace {

using C = PanelCommand::Case;
using Strings = std::string (*)(const Locale&);

// Shared by every builder here. The symbol slot starts empty and is filled only when a symbol is
// given, copied into a string the item owns. The destructive and transform flags are not
// parameters, so a caller that needs one sets it on the returned item.
PanelActionItem item(std::string id, std::string title, std::optional<std::string_view> symbol, std::optional<std::string> shortcut,
                     PanelActionItem::Run run)
{
    PanelActionItem made{std::move(id), std::move(title), std::nullopt, std::move(shortcut), std::move(run)};
    if (symbol)
        made.symbol = std::string(*symbol);
    return made;
}

// The keycap of the key the panel reads for the item's command, none when no key does it.
std::optional<std::string> keyOf(const Input& input, PanelCommand command)
{
    return input.keycaps.command(command);
}

// Used for one clip and for a selection alike: the key and the command are the same, and only the
// title passed in differs.
PanelActionItem deleteItem(const Input& input, std::string id, std::string title)
{
    PanelActionItem made = item(std::move(id), std::move(title), TavloSymbol::delete_, keyOf(input, C::delete_), PanelCommand(C::delete_));
    made.isDestructive = true;
    return made;
}

// Both levels count as masked. The one-clip sections ask this before they offer transforming,
// splitting, editing, saving as a snippet or opening, so a new level that should hide the content
// has to be added here.
bool isMasked(const ClipSummary& clip)
{
    return clip.sensitivity == Sensitivity::sensitive || clip.sensitivity == Sensitivity::concealed;
}

// False when no pinboard is open as well as for one filled by a rule. Callers read the board's
// name right after a true result, so the presence test must stay part of this check.
bool isManualBoard(const std::optional<Pinboard>& board)
{
    return board && !board->rule;
}

// Trailing slashes are dropped first, so "/apps/viewer/" gives "viewer". A path without a slash is
// returned whole, and "/" gives an empty string.
std::string lastPathComponent(const URL& url)
{
    std::string_view path = url.path();
    // The size test stops at one character, so a path made only of slashes shrinks to "/" and is
    // never emptied inside the loop.
    while (path.size() > 1 && path.ends_with('/'))
        path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// May come back empty, for example for a phone number with no handlers and no applications;
// oneClipActions then leaves the section out. It does not test for masking itself, so the caller
// has to.
std::vector<PanelActionItem> openSection(const Input& input, const ClipSummary& clip)
{
    const Locale& locale = input.locale;
    std::vector<PanelActionItem> section;
    // The kinds are switched on twice, around the applications, to keep the order: the default way
    // to open, then the other applications, then revealing the file. Phone numbers and addresses
    // have no panel key here and depend on the desktop's handlers.
    switch (clip.kind) {
    case ContentKind::link:
    case ContentKind::email:
    case ContentKind::filePath:
    case ContentKind::image:
    case ContentKind::file:
    case ContentKind::pdf:
        section.push_back(
            item("open", PanelUIStrings::actionOpen(locale), TavloSymbol::openLink, keyOf(input, C::open), PanelCommand(C::open)));
        break;
    case ContentKind::phone:
        if (input.handlers.call)
            section.push_back(item("call", PanelUIStrings::toolsActionCall(locale), TavloSymbol::call, std::nullopt, ClipActionRef::call));
        if (input.handlers.message)
            section.push_back(
                item("message", PanelUIStrings::toolsActionMessage(locale), TavloSymbol::compose, std::nullopt, ClipActionRef::message));
        break;
    case ContentKind::address:
        if (input.handlers.maps)
            section.push_back(item("openInMaps", PanelUIStrings::toolsActionOpenInMaps(locale), TavloSymbol::showInMaps, std::nullopt,
                                   ClipActionRef::openInMaps));
        break;
    default:
        break;
    }
    // These items are offered for every kind, also those the switch above passes over. The
    // application's file name goes into the id, so that each application's uses can be counted
    // apart when the overlay ranks its items.
    for (const OpenWithApp& app : input.openWithApps)
        section.push_back(item("openWith-" + lastPathComponent(app.url), PanelUIStrings::toolsActionOpenWith(app.name, locale),
                               TavloSymbol::goToOrigin, std::nullopt, PanelActionItem::OpenWith{app.url}));
    // Links and emails can be opened but get no reveal item, since only these four kinds are
    // treated as something the file manager can show.
    switch (clip.kind) {
    case ContentKind::filePath:
    case ContentKind::image:
    case ContentKind::file:
    case ContentKind::pdf:
        section.push_back(item("reveal", PanelUIStrings::actionReveal(locale), TavloSymbol::revealInFileManager, std::nullopt,
                               ClipActionRef::revealInFileManager));
        break;
    default:
        break;
    }
    return section;
}

// Pasting and copying the clip; a masked clip first offers its hold-to-reveal hint.
std::vector<PanelActionItem> useSection(const Input& input, const ClipSummary& clip)
{
    const Locale& locale = input.locale;
    std::vector<PanelActionItem> use;
    // The hint stands first and carries no command, only a disabled marker, so it informs without
    // being something to run.
    if (isMasked(clip))
        use.push_back(item("holdReveal", PanelUIStrings::actionHoldReveal(locale), TavloSymbol::reveal, std::nullopt,
                           PanelActionItem::DisabledHint{}));
    // The title names the application when there is a destination; the id, key and command stay
    // the same either way, so counted uses do not depend on where the paste goes.
    use.push_back(
        item("paste", input.destination ? PanelUIStrings::actionPasteInto(*input.destination, locale) : PanelUIStrings::actionPaste(locale),
             TavloSymbol::paste, keyOf(input, C::paste), PanelCommand(C::paste)));
    use.push_back(item("pastePlain", PanelUIStrings::actionPastePlain(locale), TavloSymbol::pastePlain, keyOf(input, C::pastePlain),
                       PanelCommand(C::pastePlain)));
    // The keycap is looked up by panel command while the item runs a clip action. The two are
    // separate values, so changing one means changing the other, or the label would name a key
    // that does something else.
    use.push_back(item("pasteKeepOpen", PanelUIStrings::actionPasteKeepOpen(locale), std::nullopt, keyOf(input, C::pasteKeepOpen),
                       ClipActionRef::pasteKeepOpen));
    if (input.isCleanedLink)
        use.push_back(item("pasteOriginalLink", PanelUIStrings::toolsLinkPasteOriginal(locale), TavloSymbol::cleanLink,
                           keyOf(input, C::pasteOriginalLink), PanelCommand(C::pasteOriginalLink)));
    use.push_back(item("copy", PanelUIStrings::actionCopy(locale), TavloSymbol::copy, keyOf(input, C::copy), PanelCommand(C::copy)));
    return use;
}

// Making other clips of it: transforming, queueing, splitting a text of several lines, merging.
std::vector<PanelActionItem> changeSection(const Input& input, const ClipSummary& clip)
{
    const Locale& locale = input.locale;
    const bool masked = isMasked(clip);
    std::vector<PanelActionItem> change;
    // Transforming and splitting work on the text, so a masked clip is offered neither; queueing
    // and merging stay available to it.
    if (!masked)
        change.push_back(item("transform", PanelUIStrings::actionTransform(locale), TavloSymbol::transform, keyOf(input, C::transforms),
                              PanelCommand(C::transforms)));
    change.push_back(
        item("queue", PanelUIStrings::actionQueue(locale), TavloSymbol::addToQueue, keyOf(input, C::enqueue), PanelCommand(C::enqueue)));
    // One newline in the preview text is enough: "a\nb" gets both split items, "a" gets none.
    if (!masked && clip.previewText.find('\n') != std::string::npos) {
        // The flag picks the result of the split: true sends the parts to the queue, false makes
        // separate clips of them.
        change.push_back(
            item("splitQueue", PanelUIStrings::actionSplitQueue(locale), TavloSymbol::split, std::nullopt, PanelActionItem::Split{true}));
        change.push_back(
            item("splitClips", PanelUIStrings::actionSplitClips(locale), TavloSymbol::split, std::nullopt, PanelActionItem::Split{false}));
    }
    change.push_back(
        item("mergeWith", PanelUIStrings::actionMergeWith(locale), TavloSymbol::merge, keyOf(input, C::merge), PanelCommand(C::merge)));
    return change;
}

// Looking at the clip and describing it: the Lifts that show, edit, name, note and tag it.
std::vector<PanelActionItem> lookSection(const Input& input, const ClipSummary& clip)
{
    const Locale& locale = input.locale;
    std::vector<PanelActionItem> look;
    look.push_back(
        item("preview", PanelUIStrings::actionPreview(locale), TavloSymbol::preview, keyOf(input, C::preview), PanelCommand(C::preview)));
    // Editing is the only item here withheld from a masked clip; its name, note, tags, information
    // and preview remain reachable.
    if (!isMasked(clip))
        look.push_back(item("edit", PanelUIStrings::actionEdit(locale), TavloSymbol::edit, keyOf(input, C::edit), PanelCommand(C::edit)));
    look.push_back(
        item("rename", PanelUIStrings::actionRename(locale), TavloSymbol::rename, keyOf(input, C::rename), PanelCommand(C::rename)));
    look.push_back(item("note", PanelUIStrings::actionNote(locale), TavloSymbol::note, keyOf(input, C::note), PanelCommand(C::note)));
    look.push_back(item("tags", PanelUIStrings::actionTags(locale), TavloSymbol::tag, keyOf(input, C::tags), PanelCommand(C::tags)));
    look.push_back(item("info", PanelUIStrings::actionInfo(locale), TavloSymbol::info, keyOf(input, C::info), PanelCommand(C::info)));
    return look;
}

// Keeping the clip: pinning, the pinboards, a snippet made of it, and its lock against deletion.
std::vector<PanelActionItem> keepSection(const Input& input, const ClipSummary& clip)
{
    const Locale& locale = input.locale;
    std::vector<PanelActionItem> keep;
    // Both branches carry the same command and key. The command does not say which way to go, so
    // the label must follow the clip's state at the time the input was made.
    if (clip.isPinned)
        keep.push_back(item("unpin", PanelUIStrings::actionUnpin(locale), TavloSymbol::unpin, keyOf(input, C::pin), PanelCommand(C::pin)));
    else
        keep.push_back(item("pin", PanelUIStrings::actionPin(locale), TavloSymbol::pin, keyOf(input, C::pin), PanelCommand(C::pin)));
    keep.push_back(item("addToPinboard", PanelUIStrings::actionAddToPinboard(locale), TavloSymbol::addToPinboard,
                        keyOf(input, C::addToPinboard), PanelCommand(C::addToPinboard)));
    // The board's name is read through the optional, which is sound only because this test has
    // just found a board there.
    if (isManualBoard(input.currentBoard))
        keep.push_back(item("removeFrom", PanelUIStrings::actionRemoveFrom(input.currentBoard->name, locale), std::nullopt,
                            keyOf(input, C::removeFromPinboard), PanelCommand(C::removeFromPinboard)));
    if (!isMasked(clip))
        keep.push_back(item("saveSnippet", PanelUIStrings::actionSaveSnippet(locale), TavloSymbol::snippets, keyOf(input, C::saveAsSnippet),
                            PanelCommand(C::saveAsSnippet)));
    // Unlike pinning, locking has two distinct actions, one for each direction, and no key.
    if (clip.isLocked)
        keep.push_back(item("unlock", PanelUIStrings::actionUnlock(locale), TavloSymbol::lock, std::nullopt, ClipActionRef::unlock));
    else
        keep.push_back(item("lock", PanelUIStrings::actionLock(locale), TavloSymbol::lock, std::nullopt, ClipActionRef::lock));
    return keep;
}

// Where the clip came from and what points to it: its origin, a link to it, its own shortcut, its
// place in the history, and the text it had before it was edited.
std::vector<PanelActionItem> elsewhereSection(const Input& input, const ClipSummary& clip)
{
    const Locale& locale = input.locale;
    std::vector<PanelActionItem> elsewhere;
    elsewhere.push_back(
        item("origin", PanelUIStrings::actionOrigin(locale), TavloSymbol::goToOrigin, std::nullopt, ClipActionRef::openSource));
    elsewhere.push_back(
        item("copyLink", PanelUIStrings::toolsActionCopyLink(locale), TavloSymbol::copyLink, std::nullopt, ClipActionRef::copyLink));
    elsewhere.push_back(item("assignShortcut", PanelUIStrings::toolsActionAssignShortcut(locale), TavloSymbol::assignShortcut, std::nullopt,
                             ClipActionRef::assignShortcut));
    // Any open pinboard will do here, also one with a rule, whereas removing a clip from its board
    // needs a manual one.
    if (input.currentBoard)
        elsewhere.push_back(item("showInHistory", PanelUIStrings::actionShowInHistory(locale), TavloSymbol::history,
                                 keyOf(input, C::showInHistory), PanelCommand(C::showInHistory)));
    if (clip.isEdited)
        elsewhere.push_back(
            item("revert", PanelUIStrings::actionRevert(locale), TavloSymbol::undo, std::nullopt, ClipActionRef::revertEdit));
    return elsewhere;
}

// Marking the clip sensitive or not, and deleting it, last and apart.
std::vector<PanelActionItem> sensitivitySection(const Input& input, const ClipSummary& clip)
{
    const Locale& locale = input.locale;
    std::vector<PanelActionItem> sensitivity;
    // The two items exclude each other, and the test is the masking test, so a concealed clip is
    // offered the way back just like a sensitive one.
    if (isMasked(clip))
        sensitivity.push_back(item("markNotSensitive", PanelUIStrings::actionMarkNotSensitive(locale), TavloSymbol::reveal, std::nullopt,
                                   ClipActionRef::markNotSensitive));
    else
        sensitivity.push_back(item("markSensitive", PanelUIStrings::actionMarkSensitive(locale), TavloSymbol::masked, std::nullopt,
                                   ClipActionRef::markSensitive));
    sensitivity.push_back(deleteItem(input, "delete", PanelUIStrings::actionDelete(locale)));
    return sensitivity;
}

// The sections of one clip's actions, in the order the overlay shows them; the open section only
// for a clip that is not masked and has something to open it with.
Sections oneClipActions(const Input& input, const ClipSummary& clip)
{
    // These four sections hold at least one item for every clip, so none needs an emptiness check.
    // With the two added at the end that makes six, and the open section, placed fifth, makes
    // seven.
    Sections sections{useSection(input, clip), changeSection(input, clip), lookSection(input, clip), keepSection(input, clip)};
    if (!isMasked(clip)) {
        std::vector<PanelActionItem> open = openSection(input, clip);
        if (!open.empty())
            sections.push_back(std::move(open));
    }
    sections.push_back(elsewhereSection(input, clip));
    sections.push_back(sensitivitySection(input, clip));
    return sections;
}

// Titles and queries must be folded with the same options, or a query typed without an accent
// would miss a title that has one.
FoldingOptions caseAndAccents()
{
    return FoldingOptions{.caseInsensitive = true, .diacriticInsensitive = true};
}

// Trimming comes before the callers' emptiness tests, so a query of blanks only turns into an
// empty one, which lets everything through.
std::string foldedQuery(std::string_view query)
{
    return folded(trimmed(query, isSpaceOrTab), caseAndAccents());
}

// Whether the folded text holds the folded query's characters, spaces skipped, in order.
bool holdsInOrder(std::string_view text, std::string_view query)
{
    // The offsets mark where each character begins in bytes, so a character of several bytes is
    // searched for as a unit and never split. In "paste plain", "ppl" is found at 0, 6 and 7; "lp"
    // fails, as no p follows the l at 7.
    const std::vector<std::uint32_t> starts = characterStarts(query);
    std::size_t from = 0;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        // The last character has no following start, so it runs to the end of the query.
        const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : query.size();
        const std::string_view character = query.substr(starts[index], end - starts[index]);
        if (character == " ")
            continue;
        // Taking the earliest occurrence leaves the most text for the remaining characters, so no
        // backtracking is needed.
        const std::size_t found = text.find(character, from);
        if (found == std::string_view::npos)
            return false;
        // The search resumes behind the match, so a doubled letter in the query needs two
        // occurrences in the text.
        from = found + character.size();
    }
    return true;
}

// Only spaces separate words, and each word is compared alone. A query with a space inside
// therefore never matches here: "to pin" against "add to pinboard" is left to the substring test.
bool hasWordStartingWith(std::string_view title, std::string_view query)
{
    std::size_t start = 0;
    // The start may equal the size, after a trailing space; taking the rest there yields an empty
    // word, while going beyond it would throw.
    while (start <= title.size()) {
        const std::size_t space = title.find(' ', start);
        const std::string_view word = title.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        // Two spaces in a row produce an empty word, which is passed over.
        if (!word.empty() && word.starts_with(query))
            return true;
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    return false;
}

} // namespace

// The answer is a snapshot of three lookups; a handler registered afterwards shows up only in a
// newly made value.
Handlers Handlers::ofDesktop()
{
    return Handlers{.call = hasURISchemeHandler("tel"), .message = hasURISchemeHandler("sms"), .maps = hasURISchemeHandler("geo")};
}

// The order of the tests matters. Several clips win over the snippet flag, the snippet is handled
// before the empty case because it may come without a clip, and only then is the first clip read.
Sections clipActions(const Input& input)
{
    if (input.clips.size() > 1)
        return selectionActions(input);
    // Filling in runs the ordinary paste command under another title, so it also shows the paste
    // key.
    if (input.isSnippet)
        return {{item("fillIn", PanelUIStrings::actionFillIn(input.locale), TavloSymbol::paste, keyOf(input, C::paste),
                      PanelCommand(C::paste))}};
    if (input.clips.empty())
        return {};
    return oneClipActions(input, input.clips.front());
}

// Gives four sections whatever the clips are. An item that acts like its one-clip counterpart
// shares its command, and often its id, so that uses count together; the titles speak of all
// clips.
Sections selectionActions(const Input& input)
{
    const Locale& locale = input.locale;
    Sections sections(4);
    sections[0] = {
        item("pasteAll", PanelUIStrings::actionPasteAll(locale), TavloSymbol::paste, keyOf(input, C::paste), PanelCommand(C::paste)),
        item("pasteAllPlain", PanelUIStrings::actionPasteAllPlain(locale), TavloSymbol::pastePlain, keyOf(input, C::pastePlain),
             PanelCommand(C::pastePlain)),
        item("copyAll", PanelUIStrings::actionCopyAll(locale), TavloSymbol::copy, keyOf(input, C::copy), PanelCommand(C::copy)),
    };
    sections[1] = {
        item("queue", PanelUIStrings::actionQueue(locale), TavloSymbol::addToQueue, keyOf(input, C::enqueue), PanelCommand(C::enqueue)),
        item("merge", PanelUIStrings::actionMerge(locale), TavloSymbol::merge, keyOf(input, C::merge), PanelCommand(C::merge)),
        item("transform", PanelUIStrings::actionTransform(locale), TavloSymbol::transform, keyOf(input, C::transforms),
             PanelCommand(C::transforms)),
    };
    // The reference stays valid because the four sections are created up front and the outer
    // vector does not grow afterwards.
    std::vector<PanelActionItem>& keep = sections[2];
    keep.push_back(item("addToPinboard", PanelUIStrings::actionAddToPinboard(locale), TavloSymbol::addToPinboard,
                        keyOf(input, C::addToPinboard), PanelCommand(C::addToPinboard)));
    if (isManualBoard(input.currentBoard))
        keep.push_back(item("removeFrom", PanelUIStrings::actionRemoveFrom(input.currentBoard->name, locale), std::nullopt,
                            keyOf(input, C::removeFromPinboard), PanelCommand(C::removeFromPinboard)));
    // One unpinned clip is enough to offer pinning: with two of three pinned the item is "pinAll".
    // The test also holds for an empty list, which would give "unpin".
    if (std::ranges::all_of(input.clips, &ClipSummary::isPinned))
        keep.push_back(item("unpin", PanelUIStrings::actionUnpin(locale), TavloSymbol::unpin, keyOf(input, C::pin), PanelCommand(C::pin)));
    else
        keep.push_back(item("pinAll", PanelUIStrings::actionPinAll(locale), TavloSymbol::pin, keyOf(input, C::pin), PanelCommand(C::pin)));
    keep.push_back(item("tags", PanelUIStrings::actionTags(locale), TavloSymbol::tag, keyOf(input, C::tags), PanelCommand(C::tags)));
    keep.push_back(item("exportSelected", PanelUIStrings::actionExportSelected(locale), TavloSymbol::export_, std::nullopt,
                        PanelCommand(C::exportSelected)));
    sections[3] = {deleteItem(input, "delete", PanelUIStrings::actionDeleteCount(static_cast<std::int64_t>(input.clips.size()), locale))};
    return sections;
}

// The prefix keeps transform ids apart from chain ids and the fixed action ids, so all can appear
// in one list of recent ids. What the item runs is the transform's id itself.
std::vector<PanelActionItem> transformItems(const std::vector<TransformDescriptor>& transforms)
{
    std::vector<PanelActionItem> items;
    items.reserve(transforms.size());
    for (const TransformDescriptor& transform : transforms) {
        PanelActionItem made = item("transform-" + transform.id.rawValue, AppModel::transformTitle(transform.id), TavloSymbol::transform,
                                    std::nullopt, transform.id);
        made.isTransform = true;
        items.push_back(std::move(made));
    }
    return items;
}

// The title is the chain's own name, used as it stands and not looked up by locale. No space is
// reserved, since chains without steps are skipped.
std::vector<PanelActionItem> chainItems(const std::vector<TransformChain>& chains)
{
    std::vector<PanelActionItem> items;
    for (const TransformChain& chain : chains) {
        if (chain.steps.empty())
            continue;
        PanelActionItem made = item("chain-" + chain.id.uuid().uuidString(), chain.name, TavloSymbol::transform, std::nullopt, chain.id);
        made.isTransform = true;
        items.push_back(std::move(made));
    }
    return items;
}

// Works in three passes: it counts uses, gives each matching item a class, a count and its
// position, then sorts these small records and copies the items in that order.
std::vector<PanelActionItem> filtered(const std::vector<PanelActionItem>& items, std::string_view query,
                                      const std::vector<std::string>& recent)
{
    // The keys are views into the strings of `recent`, which outlive the map. Only the number of
    // occurrences counts, not their order: {a, b, a} gives a 2 and b 1.
    std::unordered_map<std::string_view, int> uses;
    for (const std::string& id : recent)
        ++uses[id];
    const std::string foldedText = foldedQuery(query);
    struct Ranked {
        int matchClass;
        int useCount;
        std::size_t position;
    };
    std::vector<Ranked> kept;
    for (std::size_t position = 0; position < items.size(); ++position) {
        const PanelActionItem& candidate = items[position];
        // With an empty query every item stays in class 0, so use and then the given order decide
        // alone.
        int matchClass = 0;
        if (!foldedText.empty()) {
            const std::string title = folded(candidate.title, caseAndAccents());
            // The strictest test comes first and the first that holds sets the class. For "pl",
            // "Plain" is class 0, "Paste Plain" class 1 and "Duplicate" class 2; a title that
            // passes none is dropped.
            if (title.starts_with(foldedText))
                matchClass = 0;
            else if (hasWordStartingWith(title, foldedText))
                matchClass = 1;
            else if (title.find(foldedText) != std::string::npos || holdsInOrder(title, foldedText))
                matchClass = 2;
            else
                continue;
        }
        const auto used = uses.find(candidate.id);
        kept.push_back({matchClass, used == uses.end() ? 0 : used->second, position});
    }
    // The class outweighs any number of uses, so an unused item of class 0 precedes a class 1 item
    // used nine times. The sort is not stable; comparing positions last is what keeps the given
    // order among equals.
    std::ranges::sort(kept, [](const Ranked& left, const Ranked& right) {
        if (left.matchClass != right.matchClass)
            return left.matchClass < right.matchClass;
        if (left.useCount != right.useCount)
            return left.useCount > right.useCount;
        return left.position < right.position;
    });
    std::vector<PanelActionItem> result;
    result.reserve(kept.size());
    // Positions refer to the unsorted input, which is why that list must not be reordered before
    // this point.
    for (const Ranked& ranked : kept)
        result.push_back(items[ranked.position]);
    return result;
}

// Accepts exactly the titles that filtered() would keep, since a title or word that begins with
// the query also contains it. It gives no rank, so it suits lists that keep their own order.
bool matches(std::string_view text, std::string_view query)
{
    const std::string foldedText = foldedQuery(query);
    if (foldedText.empty())
        return true;
    const std::string title = folded(text, caseAndAccents());
    return title.find(foldedText) != std::string::npos || holdsInOrder(title, foldedText);
}

} // namespace tavlo::ActionCatalog
