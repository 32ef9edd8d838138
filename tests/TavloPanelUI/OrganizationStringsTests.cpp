// The organization texts: a walk over the three families' rows (keys, accessor names, table), the
// English results of every accessor with arguments and of the case accessors, byte for byte, the
// texts adapted to this desktop, and no cache between calls.
#include "TavloPanelUI/Strings/OrganizationStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// A locale whose language no table of the panel's bundle has.
const Locale swahili("sw_KE");

// The key without "organization.", its dot-separated words joined in lowerCamelCase.
std::string accessorNameOf(std::string_view key)
{
    std::string name;
    bool upper = false;
    for (const char character : key.substr(std::string_view("organization.").size())) {
        if (character == '.') {
            upper = true;
            continue;
        }
        // toupper takes an int that must be representable as unsigned char, so a plain char that
        // may be negative is cast first.
        name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(character))) : character);
        upper = false;
    }
    return name;
}

// What one family's table must look like. A row is counted under keyAccessors when its accessor is
// named after its key, and under caseKeys when its accessor is listed in caseAccessors, where many
// rows share one accessor that chooses among them by an enum value. The span only points at the
// family's rows and does not own them.
struct FamilyShape {
    std::span<const PanelString> rows;
    std::size_t keyAccessors;
    std::size_t caseKeys;
    std::set<std::string_view> caseAccessors;
};

TEST(OrganizationStrings, EveryKeyHasItsAccessorNamedByTheRuleInTheOrganizationTable)
{
    // Adding a text means changing these numbers. One more plain row among the rules turns 59 into
    // 60, and then the totals further down, 282 to 283 and 204 to 205, the latter also in the next
    // test. A new case of an enum raises the family's caseKeys and the 282, but not the 204.
    const std::vector<FamilyShape> families{
        {PanelStringTables::organizationPinboards(), 82, 5, {"sortName"}},
        {PanelStringTables::organizationRules(), 59, 40, {"kindName", "facetName"}},
        // "organization.fillIn.problem" is the key accessor's row; problemText reaches it for `other`.
        {PanelStringTables::organizationSnippets(), 63, 33, {"problemText", "systemShortcutName"}},
    };
    // The three sets live outside the loop over the families, so a key or a key accessor repeated
    // in another family is caught as well as one repeated within its own.
    std::set<std::string_view> keys;
    std::set<std::string_view> keyAccessors;
    std::set<std::string_view> caseAccessors;
    for (const FamilyShape& family : families) {
        std::size_t keyRows = 0;
        std::size_t caseRows = 0;
        for (const PanelString& string : family.rows) {
            SCOPED_TRACE(string.key);
            EXPECT_TRUE(string.key.starts_with("organization."));
            EXPECT_TRUE(keys.insert(string.key).second) << "key twice";
            EXPECT_EQ(string.table, "Organization");
            EXPECT_FALSE(string.comment.empty());
            // Format text that varies with a count must still print the number in it, so a form
            // that spells out "one clip" without %lld fails here.
            if (string.choosesByCount()) {
                EXPECT_NE(string.format.find("%lld"), std::string_view::npos) << "a counted text shows its count";
            }
            // Rows of a case accessor skip the naming rule and the uniqueness check, because their
            // keys name the single cases while the accessor is the same for all of them: the 5
            // sort rows all carry sortName.
            if (family.caseAccessors.contains(string.accessor)) {
                ++caseRows;
                caseAccessors.insert(string.accessor);
            } else {
                ++keyRows;
                EXPECT_EQ(string.accessor, accessorNameOf(string.key));
                EXPECT_TRUE(keyAccessors.insert(string.accessor).second) << "accessor twice";
            }
        }
        // Counted per family, so that a row moved from one family to another is noticed even
        // though the totals below stay the same.
        EXPECT_EQ(keyRows, family.keyAccessors);
        EXPECT_EQ(caseRows, family.caseKeys);
    }
    // 82 + 59 + 63 key rows and 5 + 40 + 33 case rows make 282 keys. The 204 is the first sum
    // alone, and the 5 is one case accessor for pinboards and two each for rules and snippets.
    EXPECT_EQ(keys.size(), 282U);
    EXPECT_EQ(keyAccessors.size(), 204U);
    EXPECT_EQ(caseAccessors.size(), 5U);
}

// Asks in a language without a table, so the accessor has to fall back to the English default,
// which is the row's own format. This ties each accessor to its row: one that looked up another
// row's key would return that row's text.
TEST(OrganizationStrings, AccessorsWithoutArgumentsGiveTheirEnglishDefaultAnewOnEveryCall)
{
    std::size_t plain = 0;
    for (const auto family :
         {PanelStringTables::organizationPinboards(), PanelStringTables::organizationRules(), PanelStringTables::organizationSnippets()}) {
        for (const PanelString& string : family) {
            // Rows without a plain accessor are those whose text needs more than a locale, among
            // them the case rows. They are covered by the tables of calls further down.
            if (string.plainAccessor == nullptr)
                continue;
            SCOPED_TRACE(string.key);
            ++plain;
            // The counter keeps running across tests, so the difference is compared and not its
            // value. Two calls must add two lookups; a remembered result would add one or none.
            const std::uint64_t before = PanelStringLookup::resolutionCount();
            EXPECT_EQ(string.plainAccessor(swahili), string.format);
            EXPECT_EQ(string.plainAccessor(swahili), string.format);
            EXPECT_EQ(PanelStringLookup::resolutionCount() - before, 2U) << "served from a cache";
        }
    }
    // The 28 are the key accessors that take arguments besides the locale: 17 for pinboards, 2 for
    // rules and 9 for snippets, each called in the tests below. This total also keeps the loop
    // from passing when rows have lost their plain accessor.
    EXPECT_EQ(plain, 204U - 28U);
}

// One row of a table of texts. The call is stored unexecuted, so it runs inside expectTexts under
// the trace with its name, while the expected text is already built when the table is.
struct Call {
    const char* name;
    std::function<std::string()> call;
    std::string expected;
};

void expectTexts(const std::vector<Call>& calls)
{
    // A mismatch is an EXPECT, so the rest of the table is still checked and one run shows each
    // wrong text by name.
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        EXPECT_EQ(call.call(), call.expected);
    }
}

// The tests below call the texts unqualified; the directive stays in this namespace so that it
// reaches no other test sharing the file's unity batch.
namespace unqualified {
using namespace OrganizationStrings;
// A name at namespace scope, which the lambdas in the tables can use without capturing it. Since
// Swahili has no table, the texts come out in English.
const Locale& l = swahili;

TEST(OrganizationStrings, PinboardTextsWithArguments)
{
    // Two ways of counting meet here. scopeClipCount chooses a form by its number, "1 clip" but "0
    // clips", whereas eraseMessage, unpinAllTitle and menuForgetMinutes have a single form and
    // give "1 clips" and "1 Minutes". The substr lengths cut right after the part that matters: 8
    // characters are "0 clips ", 9 are "-1 clips ". Arguments are inserted as they are, so an
    // empty name leaves an empty pair of quotation marks and "100%" keeps its sign.
    expectTexts({
        {"deleteTitle", [] { return deleteTitle("Work", l); }, "Delete \u201CWork\u201D?"},
        {"deleteTitle of an empty name", [] { return deleteTitle("", l); }, "Delete \u201C\u201D?"},
        {"deleteMessageCount", [] { return deleteMessageCount(1, l); },
         "Its 1 clip stays in History and on any other pinboards. Clips kept only by this pinboard will follow your history settings from "
         "today."},
        {"undoDeleted", [] { return undoDeleted("Work", l); }, "Deleted \u201CWork\u201D"},
        // The count goes in after the lookup, as printf writes it: no grouping, one form.
        {"eraseMessage", [] { return eraseMessage(1234, l); },
         "1234 clips will be erased. Pinned clips, clips on pinboards, locked clips and snippets are kept."},
        {"eraseMessage of 0", [] { return eraseMessage(0, l).substr(0, 8); }, "0 clips "},
        {"eraseMessage of 1", [] { return eraseMessage(1, l).substr(0, 17); }, "1 clips will be e"},
        {"eraseMessage of -1", [] { return eraseMessage(-1, l).substr(0, 9); }, "-1 clips "},
        {"eraseTypeWord", [] { return eraseTypeWord(eraseWord(l), l); }, "Type ERASE to confirm."},
        {"eraseTypeWord keeps a percent sign", [] { return eraseTypeWord("100%", l); }, "Type 100% to confirm."},
        {"unpinAllTitle", [] { return unpinAllTitle(3, l); }, "Unpin all 3 clips?"},
        {"unpinAllTitle of 1", [] { return unpinAllTitle(1, l); }, "Unpin all 1 clips?"},
        {"unpinAllTitle of 1234", [] { return unpinAllTitle(1234, l); }, "Unpin all 1234 clips?"},
        {"overlayCreateTag", [] { return overlayCreateTag("draft", l); }, "Create tag \u201C#draft\u201D"},
        {"overlayCreatePinboard", [] { return overlayCreatePinboard("Recipes", l); }, "Create pinboard \u201CRecipes\u201D"},
        {"scopePinboardLabel", [] { return scopePinboardLabel("Work", l); }, "Work, pinboard"},
        {"scopeSmartLabel", [] { return scopeSmartLabel("Links", l); }, "Links, smart pinboard"},
        {"scopePosition", [] { return scopePosition(4, 7, l); }, "4 of 7"},
        {"scopeShortcutHint", [] { return scopeShortcutHint("Super+Alt+1", l); }, "Opens with Super+Alt+1"},
        {"scopeClipCount of 1", [] { return scopeClipCount(1, l); }, "1 clip"},
        {"scopeClipCount of 0", [] { return scopeClipCount(0, l); }, "0 clips"},
        {"menuSmartName", [] { return menuSmartName("Work", l); }, "Work (Smart)"},
        {"menuDuplicateName", [] { return menuDuplicateName("Work", l); }, "Work Copy"},
        {"menuForgetMinutes", [] { return menuForgetMinutes(15, l); }, "Forget Last 15 Minutes"},
        {"menuForgetMinutes of 1", [] { return menuForgetMinutes(1, l); }, "Forget Last 1 Minutes"},
        {"editorColorChoice", [] { return editorColorChoice("Teal", l); }, "Teal color"},
        {"historyEraseAll ends in an ellipsis", [] { return historyEraseAll(l); }, "Erase All History\u2026"},
        {"overlayTagNoSpaces has its apostrophe", [] { return overlayTagNoSpaces(l); }, "Tag names can\u2019t contain spaces."},
        {"scopeReorderHint", [] { return scopeReorderHint(l); }, "Alt+Left Arrow or Alt+Right Arrow moves this pinboard."},
        {"overlayHint", [] { return overlayHint(l); }, "Enter toggles and closes \u00B7 Alt+Enter keeps open"},
        {"sortName manual", [] { return sortName(PinboardSort::manual, l); }, "Manual"},
        {"sortName dateAdded", [] { return sortName(PinboardSort::dateAdded, l); }, "Date Added"},
        {"sortName mostPasted", [] { return sortName(PinboardSort::mostPasted, l); }, "Most Pasted"},
    });
}

TEST(OrganizationStrings, RuleTextsKindsAndDetails)
{
    // rulesMatchCount changes both noun and verb with the count, "1 clip matches" but "2 clips
    // match", and groups its digits, so 10000 reads "10,000", unlike the 1234 of eraseMessage. The
    // kinds and facets are samples that include the last case of each enum, where a name shifted
    // by one row would show.
    expectTexts({
        {"rulesRow", [] { return rulesRow(2, l); }, "Rule 2"},
        {"rulesMatchCount of 0", [] { return rulesMatchCount(0, l); }, "Preview: 0 clips match"},
        {"rulesMatchCount of 1", [] { return rulesMatchCount(1, l); }, "Preview: 1 clip matches"},
        {"rulesMatchCount of 2", [] { return rulesMatchCount(2, l); }, "Preview: 2 clips match"},
        {"rulesMatchCount of 10000", [] { return rulesMatchCount(10'000, l); }, "Preview: 10,000 clips match"},
        {"rulesOriginPlaceholder", [] { return rulesOriginPlaceholder(l); }, "Domain, e.g. example.com"},
        {"rulesRegexPlaceholder keeps its backslash", [] { return rulesRegexPlaceholder(l); }, "Regular expression, e.g. ^INV-\\d+"},
        {"rulesTextPlaceholder", [] { return rulesTextPlaceholder(l); }, "Text"},
        {"rulesFieldText", [] { return rulesFieldText(l); }, "Text"},
        {"kindName pdf", [] { return OrganizationStrings::kindName(ContentKind::pdf, l); }, "PDF"},
        {"kindName email", [] { return OrganizationStrings::kindName(ContentKind::email, l); }, "Email Address"},
        {"kindName emoji, the last case", [] { return OrganizationStrings::kindName(ContentKind::emoji, l); }, "Emoji"},
        {"facetName codeLanguage", [] { return facetName(FacetKind::codeLanguage, l); }, "code"},
        {"facetName ipAddress", [] { return facetName(FacetKind::ipAddress, l); }, "an IP address"},
        {"facetName csv", [] { return facetName(FacetKind::csv, l); }, "a table (CSV)"},
        {"facetName trackingNumber", [] { return facetName(FacetKind::trackingNumber, l); }, "a tracking number"},
        {"facetName shellCommand", [] { return facetName(FacetKind::shellCommand, l); }, "a shell command"},
        {"facetName secret, the last case", [] { return facetName(FacetKind::secret, l); }, "a secret"},
    });
}

// The text may be left out for a case that quotes none, as with P::other.
SnippetPreview::Problem problem(SnippetPreview::Problem::Case problemCase, std::string text = {})
{
    return SnippetPreview::Problem{problemCase, std::move(text)};
}

TEST(OrganizationStrings, SnippetFillInAndShortcutTexts)
{
    using P = SnippetPreview::Problem::Case;
    // Some rows feed one text into another, as the callers of a conflict line must: the name
    // "tiling or maximising the window" has to read well inside "Used by the system for ...". In
    // problemText the quoted text is data and is not scanned for placeholders, so "%@ %lld" comes
    // out unchanged; unclosedPlaceholder drops it altogether. The row for `other` compares with
    // fillInProblem itself, so rewording that text does not touch this table.
    expectTexts({
        {"snippetKeywordUsed takes the keyword first", [] { return snippetKeywordUsed(";sig", "Signature", l); },
         ";sig is used by Signature"},
        {"snippetFields", [] { return snippetFields(3, l); }, "Asks for 3 fields when used"},
        {"snippetFields of 1", [] { return snippetFields(1, l); }, "Asks for 1 field when used"},
        {"placeholderClipNumber", [] { return placeholderClipNumber(2, l); }, "Clip 2"},
        {"placeholderAccessibility", [] { return placeholderAccessibility("Date", l); }, "Date placeholder"},
        {"placeholderOptions", [] { return placeholderOptions(l); }, "Options, separated by |"},
        {"fillInTitle", [] { return fillInTitle("Greeting", l); }, "Fill In: Greeting"},
        {"fillInInto", [] { return fillInInto("Text Editor", l); }, "into Text Editor"},
        {"fillInHint", [] { return fillInHint(l); }, "Tab next field \u00B7 Shift+Tab previous"},
        {"snippetKeywordNote stays", [] { return snippetKeywordNote(l); },
         "Keyword works in Tavlo\u2019s search. Typing it in other apps comes in a later version."},
        {"shortcutNeedsModifier", [] { return shortcutNeedsModifier(l); }, "Use Ctrl, Alt or Super with a key."},
        {"shortcutUsedBy", [] { return shortcutUsedBy(shortcutOtherCommand(l), l); }, "Used by Tavlo for another command"},
        {"shortcutUsedByMacOS", [] { return shortcutUsedByMacOS(systemShortcutName(SystemShortcut::tileWindow, l), l); },
         "Used by the system for tiling or maximising the window"},
        {"shortcutReservedByMacOS", [] { return shortcutReservedByMacOS(systemShortcutName(SystemShortcut::windowSwitcher, l), l); },
         "The system always uses this for switching windows."},
        {"problem unknownPlaceholder", [] { return problemText(problem(P::unknownPlaceholder, "dat"), l); },
         "\u201Cdat\u201D is not a placeholder. Type {{ for a brace."},
        {"problem invalidDateOffset", [] { return problemText(problem(P::invalidDateOffset, "+3x"), l); },
         "\u201C+3x\u201D is not a date offset, e.g. +3d or -1w."},
        {"problem invalidArgument", [] { return problemText(problem(P::invalidArgument, "input"), l); },
         "\u201Cinput\u201D is missing a name or options."},
        {"problem unknownSnippet", [] { return problemText(problem(P::unknownSnippet, "Sig"), l); },
         "No snippet is named \u201CSig\u201D."},
        {"problem snippetCycle", [] { return problemText(problem(P::snippetCycle, "Sig"), l); }, "\u201CSig\u201D would include itself."},
        {"problem nestingTooDeep", [] { return problemText(problem(P::nestingTooDeep, "Sig"), l); },
         "\u201CSig\u201D nests snippets more than 3 levels deep."},
        {"problem invalidSnippet", [] { return problemText(problem(P::invalidSnippet, "Sig"), l); },
         "The snippet \u201CSig\u201D has a placeholder Tavlo can\u2019t read."},
        {"problem unclosedPlaceholder takes no text", [] { return problemText(problem(P::unclosedPlaceholder, "ignored"), l); },
         "A placeholder is not closed with }."},
        {"problem other is the fill-in problem", [] { return problemText(problem(P::other), l); }, fillInProblem(l)},
        {"problem with a text of percent signs", [] { return problemText(problem(P::unknownSnippet, "%@ %lld"), l); },
         "No snippet is named \u201C%@ %lld\u201D."},
    });
}

TEST(OrganizationStrings, EverySystemShortcutHasANameOfItsOwn)
{
    std::set<std::string> names;
    // Runs over every case of the enum, so a newly added shortcut is checked without editing this
    // test.
    for (const SystemShortcut shortcut : allCases<SystemShortcut>()) {
        const std::string name = systemShortcutName(shortcut, l);
        // A result beginning with "organization." would be the key itself in place of a name.
        EXPECT_FALSE(name.empty() || name.starts_with("organization.")) << rawValue(shortcut);
        // insert reports false when an earlier shortcut already took the name, and two shortcuts
        // with one name could not be told apart in a conflict message.
        EXPECT_TRUE(names.insert(name).second) << rawValue(shortcut) << " shares the name " << name;
        // Turkish too, or the conflict line would read half English.
        EXPECT_NE(systemShortcutName(shortcut, Locale("tr")), name) << rawValue(shortcut);
    }
    // The locale is passed twice, once for the name and once for the sentence around it. With `l`
    // in either place, half of the line would be English.
    EXPECT_EQ(shortcutUsedByMacOS(systemShortcutName(SystemShortcut::lockScreen, Locale("tr")), Locale("tr")),
              "Sistem bunu kullanıyor: ekranı kilitleme");
}

} // namespace unqualified
} // namespace
} // namespace tavlo
