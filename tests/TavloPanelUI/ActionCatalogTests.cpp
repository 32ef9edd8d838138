// The action catalogue as tables: the sections offered for one clip of each kind and state, for a
// snippet and for a selection, with their ids, titles, symbols and shortcut labels; the actions
// that hand a clip to another application only where the desktop has a handler; transform and
// chain items; the overlay's filter and the fuzzy test.
#include "TavloPanelUI/Overlays/ActionCatalog.h"

#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDomain/TransformChain.h"
#include "TavloDomain/TransformDescriptor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using Ids = std::vector<std::vector<std::string>>;
using ActionCatalog::Input;

// inputFor puts this locale into each Input, so the English titles expected below are compared
// under a fixed locale and not under that of the machine running the tests.
const Locale catalogueLocale("en_US");

// Keeps the section boundaries as well as the order, so a comparison with Ids fails when an item
// moves to a neighbouring section, even if the flat sequence of ids stays the same.
Ids ids(const ActionCatalog::Sections& sections)
{
    Ids result;
    for (const auto& section : sections) {
        // The inner list is added before its items are read, so a section without items leaves an
        // empty list in the result: {{"paste"}, {}} differs from {{"paste"}}. The reference holds
        // until the next emplace_back, which comes in the next turn with a reference of its own.
        auto& names = result.emplace_back();
        for (const PanelActionItem& item : section)
            names.push_back(item.id);
    }
    return result;
}

// Returns a reference into the caller's sections, in section order, so the first of two equal ids
// would win. When the argument is a temporary, as in find(ActionCatalog::clipActions(cleaned),
// ...), the item lives just until the end of that full expression: read a field from it there, or
// keep the sections in a variable first.
const PanelActionItem& find(const ActionCatalog::Sections& sections, std::string_view id)
{
    for (const auto& section : sections)
        for (const PanelActionItem& item : section)
            if (item.id == id)
                return item;
    // A reference has no empty value to return, so an unknown id throws with the id as its
    // message. GoogleTest reports that as a failure and the rest of the test body is skipped.
    throw std::out_of_range(std::string(id));
}

// Each clip made here has the number 1 and differs just in text, kind and sensitivity. Tests that
// need clips that can be told apart, such as the selection of three, call testing::summary with
// numbers of their own.
ClipSummary clipOf(ContentKind kind, std::string text = "text", Sensitivity sensitivity = Sensitivity::none)
{
    ClipSummary clip = testing::summary(1, std::move(text));
    clip.kind = kind;
    clip.sensitivity = sensitivity;
    return clip;
}

// Fills in clips and locale and leaves the other fields at their defaults, so a test sets just the
// state it is about: a board, a destination, handlers. An empty list is a valid argument and
// serves the snippet tests.
Input inputFor(std::vector<ClipSummary> clips)
{
    Input input;
    input.clips = std::move(clips);
    input.locale = catalogueLocale;
    return input;
}

// The values go in by position, so they have to follow the order of Pinboard's fields. What makes
// the board smart is the presence of a rule; its name and the fixed id 9 play no part in that.
Pinboard board(std::string name, bool smart)
{
    Pinboard made{PinboardID(testing::numberedUUID(9)), std::move(name), std::nullopt, std::nullopt, 0, std::nullopt, PinboardSort::manual};
    if (smart)
        made.rule = SmartRule::kind(ContentKind::link);
    return made;
}

// These three lists stand for sections that recur unchanged in the expected layouts. A case whose
// section differs spells it out in full, as the cleaned link does with "pasteOriginalLink" between
// "pasteKeepOpen" and "copy".
const std::vector<std::string> pasteSection{"paste", "pastePlain", "pasteKeepOpen", "copy"};
const std::vector<std::string> lookSection{"preview", "edit", "rename", "note", "tags", "info"};
// Follows the pin section directly unless there is an open section, which then comes between the
// two. The open section test relies on this when it looks at index 4.
const std::vector<std::string> elsewhereSection{"origin", "copyLink", "assignShortcut"};

TEST(ActionCatalog, OneTextClipOffersSixSectionsWithTheirTitlesSymbolsAndKeys)
{
    const ActionCatalog::Sections sections = ActionCatalog::clipActions(inputFor({clipOf(ContentKind::text)}));
    // Compares the whole layout, so an item too many fails here; the rows below look up just the
    // ids they name and would not notice it. The parentheses around Ids{...} are needed because
    // the preprocessor would otherwise take the commas inside the braces as separators of macro
    // arguments.
    EXPECT_EQ(ids(sections),
              (Ids{pasteSection,
                   {"transform", "queue", "mergeWith"},
                   lookSection,
                   {"pin", "addToPinboard", "saveSnippet", "lock"},
                   elsewhereSection,
                   {"markSensitive", "delete"}}));
    // A std::nullopt is an expectation too: "pasteKeepOpen" must have no symbol and "lock" no
    // shortcut. The 22 rows match the 22 ids of the layout above, so a new item needs an entry in
    // both places.
    const struct {
        const char* id;
        const char* title;
        std::optional<std::string> symbol;
        std::optional<std::string> shortcut;
    } rows[] = {
        {"paste", "Paste", "doc.on.clipboard", "Enter"},
        {"pastePlain", "Paste as Plain Text", "doc.plaintext", "Shift+Enter"},
        {"pasteKeepOpen", "Paste and Keep Open", std::nullopt, "Alt+Enter"},
        {"copy", "Copy", "doc.on.doc", "Ctrl+C"},
        {"transform", "Transform", "wand.and.stars", "Ctrl+T"},
        {"queue", "Add to Queue", "text.line.last.and.arrowtriangle.forward", "Ctrl+U"},
        {"mergeWith", "Merge with\u2026", "arrow.triangle.merge", "Ctrl+Shift+M"},
        {"preview", "Preview", "eye", "Ctrl+Y"},
        {"edit", "Edit", "pencil", "Ctrl+E"},
        {"rename", "Rename\u2026", "character.cursor.ibeam", "Ctrl+R"},
        {"note", "Add Note\u2026", "note.text", "Ctrl+Alt+N"},
        {"tags", "Tags\u2026", "tag", "Ctrl+Shift+T"},
        {"info", "Info", "info.circle", "Ctrl+I"},
        {"pin", "Pin", "pin", "Ctrl+P"},
        {"addToPinboard", "Add to Pinboard\u2026", "rectangle.stack.badge.plus", "Ctrl+B"},
        {"saveSnippet", "Save as Snippet\u2026", "text.insert", "Ctrl+Shift+S"},
        {"lock", "Lock", "lock", std::nullopt},
        {"origin", "Go to Origin", "arrow.up.forward.app", std::nullopt},
        {"copyLink", "Copy Link", "link", std::nullopt},
        {"assignShortcut", "Assign Shortcut\u2026", "command", std::nullopt},
        {"markSensitive", "Mark as Sensitive", "eye.slash", std::nullopt},
        {"delete", "Delete", "trash", "Ctrl+Backspace"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const PanelActionItem& item = find(sections, row.id);
        EXPECT_EQ(item.title, row.title);
        EXPECT_EQ(item.symbol, row.symbol);
        EXPECT_EQ(item.shortcut, row.shortcut);
        // The string_view makes this a comparison of characters; two plain char pointers would be
        // compared by address. Of the 22 items "delete" alone is expected to be destructive.
        EXPECT_EQ(item.isDestructive, std::string_view(row.id) == "delete");
        EXPECT_FALSE(item.isTransform);
    }
    // What an item does is a comparable value, built from a PanelCommand for "pin" and from a
    // ClipActionRef for "pasteKeepOpen". The test can therefore check the effect without carrying
    // anything out.
    EXPECT_EQ(find(sections, "pin").run, PanelActionItem::Run(PanelCommand(PanelCommand::Case::pin)));
    EXPECT_EQ(find(sections, "pasteKeepOpen").run, PanelActionItem::Run(ClipActionRef::pasteKeepOpen));
}

TEST(ActionCatalog, SectionsFollowTheClipsStateAndWhereThePanelIs)
{
    // Three states fit in one case because each shows in a different item: "pin" becomes "unpin",
    // "lock" becomes "unlock", and the edit adds "revert" after "assignShortcut".
    ClipSummary pinnedLockedEdited = clipOf(ContentKind::text);
    pinnedLockedEdited.isPinned = true;
    pinnedLockedEdited.isLocked = true;
    pinnedLockedEdited.isEdited = true;
    // Two causes are combined here: the line break brings "splitQueue" and "splitClips", the
    // manual board brings "removeFrom" and "showInHistory". The smart input below has a single
    // line and so shows the effect of its board alone.
    Input manual = inputFor({clipOf(ContentKind::text, "one\ntwo")});
    manual.currentBoard = board("Work", false);
    Input smart = inputFor({clipOf(ContentKind::text)});
    smart.currentBoard = board("Links", true);
    Input cleaned = inputFor({clipOf(ContentKind::link)});
    // Against the layout of a plain text clip, "holdReveal" comes first, "transform", "edit" and
    // "saveSnippet" are gone, and "markNotSensitive" replaces "markSensitive". Two cases share
    // this list although one is a link with two lines: masking also takes away the "open" its kind
    // would bring and the split items its line break would bring.
    const Ids maskedSections{{"holdReveal", "paste", "pastePlain", "pasteKeepOpen", "copy"},
                             {"queue", "mergeWith"},
                             {"preview", "rename", "note", "tags", "info"},
                             {"pin", "addToPinboard", "lock"},
                             elsewhereSection,
                             {"markNotSensitive", "delete"}};
    // The flag accounts for "pasteOriginalLink"; the "open" section of this case comes from the
    // clip being a link, as the next test shows for a link without the flag.
    cleaned.isCleanedLink = true;
    // Each case states the complete layout, so it also proves what must stay away. A one-time code
    // has a sensitivity other than none and still gets the plain text layout; masking applies to
    // the concealed and the sensitive clip.
    const struct {
        const char* name;
        Input input;
        Ids expected;
    } cases[] = {
        {"a masked clip: the hint, nothing that shows its text, no open section",
         inputFor({clipOf(ContentKind::link, "secret\nline", Sensitivity::concealed)}), maskedSections},
        {"a sensitive clip alike", inputFor({clipOf(ContentKind::text, "x", Sensitivity::sensitive)}), maskedSections},
        {"a one-time code is an ordinary clip",
         inputFor({clipOf(ContentKind::text, "123456", Sensitivity::oneTimeCode)}),
         {pasteSection,
          {"transform", "queue", "mergeWith"},
          lookSection,
          {"pin", "addToPinboard", "saveSnippet", "lock"},
          elsewhereSection,
          {"markSensitive", "delete"}}},
        {"several lines split, in a manual pinboard",
         manual,
         {pasteSection,
          {"transform", "queue", "splitQueue", "splitClips", "mergeWith"},
          lookSection,
          {"pin", "addToPinboard", "removeFrom", "saveSnippet", "lock"},
          {"origin", "copyLink", "assignShortcut", "showInHistory"},
          {"markSensitive", "delete"}}},
        {"a smart pinboard shows history but removes nothing",
         smart,
         {pasteSection,
          {"transform", "queue", "mergeWith"},
          lookSection,
          {"pin", "addToPinboard", "saveSnippet", "lock"},
          {"origin", "copyLink", "assignShortcut", "showInHistory"},
          {"markSensitive", "delete"}}},
        {"pinned, locked and edited",
         inputFor({pinnedLockedEdited}),
         {pasteSection,
          {"transform", "queue", "mergeWith"},
          lookSection,
          {"unpin", "addToPinboard", "saveSnippet", "unlock"},
          {"origin", "copyLink", "assignShortcut", "revert"},
          {"markSensitive", "delete"}}},
        {"a cleaned link pastes its original",
         cleaned,
         {{"paste", "pastePlain", "pasteKeepOpen", "pasteOriginalLink", "copy"},
          {"transform", "queue", "mergeWith"},
          lookSection,
          {"pin", "addToPinboard", "saveSnippet", "lock"},
          {"open"},
          elsewhereSection,
          {"markSensitive", "delete"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(ids(ActionCatalog::clipActions(each.input)), each.expected);
    }
    const ActionCatalog::Sections inBoard = ActionCatalog::clipActions(manual);
    // The title is put together from the current board's name, here the "Work" given to board().
    // The id stays "removeFrom" whatever the board is called.
    EXPECT_EQ(find(inBoard, "removeFrom").title, "Remove from Work");
    EXPECT_EQ(find(inBoard, "removeFrom").shortcut, "Ctrl+Shift+B");
    EXPECT_EQ(find(inBoard, "splitQueue").run, PanelActionItem::Run(PanelActionItem::Split{true}));
    EXPECT_EQ(find(inBoard, "showInHistory").shortcut, "Ctrl+G");
    EXPECT_EQ(find(ActionCatalog::clipActions(cleaned), "pasteOriginalLink").shortcut, "Super+Enter");
    EXPECT_EQ(find(ActionCatalog::clipActions(cleaned), "pasteOriginalLink").symbol, "sparkles");
    // The hint is an item like the others in the list, but its run is a DisabledHint and not a
    // command.
    EXPECT_EQ(find(ActionCatalog::clipActions(inputFor({clipOf(ContentKind::text, "x", Sensitivity::sensitive)})), "holdReveal").run,
              PanelActionItem::Run(PanelActionItem::DisabledHint{}));
    // Without a destination the same item is titled plain "Paste", as in the first test. The
    // indices [0][0] rely on "paste" being the first item of the first section.
    Input withDestination = inputFor({clipOf(ContentKind::text)});
    withDestination.destination = "Text Editor";
    EXPECT_EQ(ActionCatalog::clipActions(withDestination)[0][0].title, "Paste into Text Editor");
}

TEST(ActionCatalog, TheOpenSectionOffersWhatTheDesktopCanOpen)
{
    // The second URL ends in a slash, yet the id expected for it is "openWith-notes.desktop". The
    // id has to come from the last named part of the path; taking what follows the last slash
    // would leave it empty.
    const std::vector<OpenWithApp> apps{{"Dialer", *URL::parse("file:///usr/share/applications/dialer.desktop")},
                                        {"Notes", *URL::parse("file:///usr/share/applications/notes.desktop/")}};
    // Fields not named keep their default, which is off: {.message = true} in the table offers
    // "message" without "call".
    const ActionCatalog::Handlers every{.call = true, .message = true, .maps = true};
    const ActionCatalog::Handlers none{};
    // A handler counts just for the kinds it serves: with all three present a link still gets
    // "open" alone and plain text gets nothing. An image and a file path need no handler for
    // "open" and "reveal", and the applications are listed between those two.
    const struct {
        const char* name;
        ContentKind kind;
        ActionCatalog::Handlers handlers;
        std::vector<OpenWithApp> apps;
        std::vector<std::string> expected;
    } cases[] = {
        {"a phone number with handlers and two apps",
         ContentKind::phone,
         every,
         apps,
         {"call", "message", "openWith-dialer.desktop", "openWith-notes.desktop"}},
        {"a phone number with only a messaging handler", ContentKind::phone, {.message = true}, {}, {"message"}},
        {"a phone number the desktop cannot call or message", ContentKind::phone, none, {}, {}},
        {"an address with a map handler", ContentKind::address, every, {}, {"openInMaps"}},
        {"an address without one", ContentKind::address, none, {}, {}},
        {"an image", ContentKind::image, none, {apps[1]}, {"open", "openWith-notes.desktop", "reveal"}},
        {"a link", ContentKind::link, every, {}, {"open"}},
        {"a file path", ContentKind::filePath, none, {}, {"open", "reveal"}},
        {"text with no app", ContentKind::text, every, {}, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Input input = inputFor({clipOf(each.kind)});
        input.handlers = each.handlers;
        input.openWithApps = each.apps;
        const Ids sections = ids(ActionCatalog::clipActions(input));
        // With nothing to open, the section must be left out and not returned empty. An empty one
        // would make seven sections and move the following section from index 4 to 5, failing both
        // checks.
        if (each.expected.empty()) {
            EXPECT_EQ(sections.size(), 6U);
            EXPECT_EQ(sections[4], elsewhereSection);
        } else {
            // A wrong count ends the whole test here, later cases included, since index 4 would
            // then no longer be sure to mean the open section.
            ASSERT_EQ(sections.size(), 7U);
            EXPECT_EQ(sections[4], each.expected);
        }
    }
    Input phone = inputFor({clipOf(ContentKind::phone)});
    phone.handlers = every;
    phone.openWithApps = apps;
    const ActionCatalog::Sections sections = ActionCatalog::clipActions(phone);
    EXPECT_EQ(find(sections, "call").title, "Call");
    EXPECT_EQ(find(sections, "call").symbol, "phone");
    EXPECT_EQ(find(sections, "message").symbol, "square.and.pencil");
    EXPECT_EQ(find(sections, "openWith-dialer.desktop").title, "Open With Dialer");
    // The item carries the application's full URL, while its id uses just the last part of the
    // path and its title the name.
    EXPECT_EQ(find(sections, "openWith-dialer.desktop").run, PanelActionItem::Run(PanelActionItem::OpenWith{apps[0].url}));
    Input address = inputFor({clipOf(ContentKind::address)});
    address.handlers = every;
    EXPECT_EQ(find(ActionCatalog::clipActions(address), "openInMaps").title, "Open in Maps");
    EXPECT_EQ(find(ActionCatalog::clipActions(address), "openInMaps").symbol, "map");
}

TEST(ActionCatalog, SnippetsAndSelections)
{
    Input snippet = inputFor({});
    snippet.isSnippet = true;
    const ActionCatalog::Sections fillIn = ActionCatalog::clipActions(snippet);
    EXPECT_EQ(ids(fillIn), (Ids{{"fillIn"}}));
    EXPECT_EQ(fillIn[0][0].title, "Fill In and Paste");
    EXPECT_EQ(fillIn[0][0].shortcut, "Enter");
    // A clip next to the snippet flag changes nothing: the snippet still decides and "fillIn"
    // stays the one item.
    snippet.clips = {clipOf(ContentKind::text)};
    EXPECT_EQ(ids(ActionCatalog::clipActions(snippet)), (Ids{{"fillIn"}}));
    // With neither a clip nor a snippet there are no sections at all, not a list of empty ones.
    EXPECT_TRUE(ActionCatalog::clipActions(inputFor({})).empty());

    std::vector<ClipSummary> three{testing::summary(1), testing::summary(2), testing::summary(3)};
    // The third clip stays unpinned on purpose of the expectation below: one unpinned clip is
    // enough for the selection to offer "pinAll" and not "unpin".
    three[0].isPinned = three[1].isPinned = true;
    Input selection = inputFor(three);
    // The flag that reduced one clip to "fillIn" is set here as well, and the selection's sections
    // are still expected. Several clips therefore have to be recognised before the snippet flag is
    // looked at.
    selection.isSnippet = true;
    selection.currentBoard = board("Work", false);
    const ActionCatalog::Sections some = ActionCatalog::clipActions(selection);
    EXPECT_EQ(ids(some),
              (Ids{{"pasteAll", "pasteAllPlain", "copyAll"},
                   {"queue", "merge", "transform"},
                   {"addToPinboard", "removeFrom", "pinAll", "tags", "exportSelected"},
                   {"delete"}}));
    EXPECT_EQ(find(some, "delete").title, "Delete 3 Clips");
    EXPECT_TRUE(find(some, "delete").isDestructive);
    EXPECT_EQ(find(some, "exportSelected").symbol, "square.and.arrow.up.on.square");
    // Two changes are checked by one list: with the last clip pinned, "pinAll" gives way to
    // "unpin", and with a smart board in place of the manual one "removeFrom" disappears.
    selection.clips[2].isPinned = true;
    selection.currentBoard = board("Links", true);
    EXPECT_EQ(ids(ActionCatalog::clipActions(selection))[2],
              (std::vector<std::string>{"addToPinboard", "unpin", "tags", "exportSelected"}));
    // Erases from the second clip on, which leaves one. The call goes to selectionActions
    // directly, because clipActions would answer a single clip with the snippet flag by "fillIn"
    // and never reach the singular title "Delete 1 Clip".
    selection.clips.erase(selection.clips.begin() + 1, selection.clips.end());
    EXPECT_EQ(find(ActionCatalog::selectionActions(selection), "delete").title, "Delete 1 Clip");
}

TEST(ActionCatalog, TransformAndChainItems)
{
    // Items come out in the order of the descriptors. The id is "transform-" followed by the
    // transform's own id, and run holds that TransformID itself.
    const std::vector<PanelActionItem> transforms =
        ActionCatalog::transformItems({{TransformID{"uppercase"}, "case", true}, {TransformID{"trim"}, "whitespace", false}});
    ASSERT_EQ(transforms.size(), 2U);
    EXPECT_EQ(transforms[0].id, "transform-uppercase");
    // Compared with AppModel's own title and not with a literal, so this checks that both places
    // agree on the wording and leaves the wording free to change.
    EXPECT_EQ(transforms[0].title, AppModel::transformTitle(TransformID{"uppercase"}));
    EXPECT_EQ(transforms[1].run, PanelActionItem::Run(TransformID{"trim"}));
    EXPECT_TRUE(transforms[1].isTransform);
    EXPECT_EQ(transforms[1].symbol, "wand.and.stars");
    EXPECT_TRUE(ActionCatalog::transformItems({}).empty());

    const TransformChainID chain(testing::numberedUUID(0xABCDEF));
    // Two chains go in and one item comes out: a chain without steps is dropped. The id is built
    // from the chain's UUID, not from its name.
    const std::vector<PanelActionItem> chains =
        ActionCatalog::chainItems({{TransformChainID(testing::numberedUUID(1)), "Empty", {}}, {chain, "Tidy", {TransformID{"trim"}}}});
    ASSERT_EQ(chains.size(), 1U);
    EXPECT_EQ(chains[0].id, "chain-" + chain.uuid().uuidString());
    EXPECT_EQ(chains[0].title, "Tidy");
    EXPECT_EQ(chains[0].run, PanelActionItem::Run(chain));
    EXPECT_TRUE(chains[0].isTransform);
}

// Id and title are the same string, so the lists of recent actions in the next test can name items
// by the words that also appear in the expected titles.
std::vector<PanelActionItem> titled(const std::vector<std::string>& titles)
{
    std::vector<PanelActionItem> items;
    for (const std::string& title : titles)
        items.push_back(PanelActionItem{title, title, std::nullopt, std::nullopt, PanelActionItem::DisabledHint{}});
    return items;
}

std::vector<std::string> titles(const std::vector<PanelActionItem>& items)
{
    std::vector<std::string> result;
    for (const PanelActionItem& item : items)
        result.push_back(item.title);
    return result;
}

TEST(ActionCatalog, FilterRanksByMatchClassThenUseThenOrder)
{
    // Traced for "paste pl": in "Paste as Plain Text" the letters of "paste", the space, then "p"
    // and "l" of "Plain" are found in this order. "Paste and Keep Open" has a "p" after the space
    // but no "l" behind it, so it drops out.
    const std::vector<PanelActionItem> items =
        titled({"Copy", "Paste", "Paste as Plain Text", "Paste and Keep Open", "Add to Queue", "Delete"});
    // The recent list may name an id several times. In the first case "Delete" occurs twice and
    // "Add to Queue" once, so they lead in that order, and the four unused items follow in
    // catalogue order.
    const struct {
        const char* name;
        std::string query;
        std::vector<std::string> recent;
        std::vector<std::string> expected;
    } cases[] = {
        {"spaces keep every item, most used first",
         " \t ",
         {"Delete", "Add to Queue", "Delete"},
         {"Delete", "Add to Queue", "Copy", "Paste", "Paste as Plain Text", "Paste and Keep Open"}},
        {"a prefix is class 0, in catalogue order", "pas", {}, {"Paste", "Paste as Plain Text", "Paste and Keep Open"}},
        {"use orders within the class", "PAS", {"Paste and Keep Open"}, {"Paste and Keep Open", "Paste", "Paste as Plain Text"}},
        {"a word's beginning is class 1", "plain", {}, {"Paste as Plain Text"}},
        {"class 0 before class 1 whatever the use", "q", {"Add to Queue", "Add to Queue"}, {"Add to Queue"}},
        {"letters in order are class 2", "paste pl", {}, {"Paste as Plain Text"}},
        {"nothing matches", "xyz", {}, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(titles(ActionCatalog::filtered(items, each.query, each.recent)), each.expected);
    }
    // One item for each class: "Open" begins with the query (0), "Keep Open" has a word that does
    // (1), "Reopen" merely contains the letters in order (2). "Open" is second in the input, so
    // the class has to outweigh the original order.
    const std::vector<PanelActionItem> mixed = titled({"Keep Open", "Open", "Reopen"});
    EXPECT_EQ(titles(ActionCatalog::filtered(mixed, "open", {})), (std::vector<std::string>{"Open", "Keep Open", "Reopen"}));
}

TEST(ActionCatalog, FuzzyTestIgnoresCaseAndAccents)
{
    // "atq" is found as the A of "Add", the t of "to" and the Q of "Queue"; "yc" fails because no
    // c follows the y of "Copy"; "merges" needs an s that "Merge" lacks. A blank query matches any
    // text. The spaces around "  paste pl " must be ignored, since nothing precedes the P in the
    // text.
    const struct {
        const char* text;
        const char* query;
        bool matches;
    } cases[] = {
        {"ÉTÉ À PARIS", "ete a paris", true},
        {"Add to Queue", "atq", true},
        {"Copy", "yc", false},
        {"Copy", "", true},
        {"Copy", " \t", true},
        {"Paste as Plain Text", "  paste pl ", true},
        {"Café", "CAFE", true},
        {"naïve", "naive", true},
        {"Merge", "merges", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ActionCatalog::matches(each.text, each.query), each.matches) << each.text << " / " << each.query;
}

} // namespace
} // namespace tavlo
