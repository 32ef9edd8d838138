/*
 * Turns the panel's values into the short texts it shows, in the locale the caller passes. Most
 * functions map a case to one PanelUIStrings accessor in a switch without a default label, with a
 * fallback after it for a value that matches no case. Names and separators that come with the
 * data, such as a pinboard's name or a custom separator, are returned as they are and not looked
 * up. statusText builds on the others: it visits the status variant, takes kind and shape names
 * from kindName and shapeName, and hands failures to issueText. Nothing is kept between calls.
 */
#include "TavloPanelUI/Strings/PanelLabels.h"

#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/UI/Overloaded.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloAppCore/PanelStatus.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/SplitRule.h"
#include "TavloSupport/Timestamp.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPreviews/PresentationTexts.h"

#include <cstdio>
#include <variant>

namespace tavlo {
namespace {

// A copy this recent reads "now" rather than "0 sec. ago".
constexpr std::int64_t nowMilliseconds = 45'000;

// Gives the status line for a failure; statusText calls it for Failed. Some codes borrow a text
// that is also used elsewhere: accessibilityMissing reads the same as the
// CopiedInsteadPermissionLost status, and secureInput the same as CopiedSecureInput, so a change
// to either catalogue text shows in both places.
std::string issueText(const UserFacingIssue& issue, const Locale& locale)
{
    using Code = UserFacingIssue::Code;
    switch (issue.code) {
    case Code::accessibilityMissing:
        return PanelUIStrings::statusTextPermissionLost(locale);
    case Code::pasteboardAccessDenied:
        return PanelUIStrings::bannerBlocked(locale);
    case Code::secureInput:
        return PanelUIStrings::statusTextSecureInput(locale);
    case Code::clipUnavailable:
        return PanelUIStrings::issueClipUnavailable(locale);
    case Code::fileMissing:
        return PanelUIStrings::issueFileMissing(locale);
    case Code::storageFull:
        return PanelUIStrings::issueStorageFull(locale);
    case Code::databaseDamaged:
        return PanelUIStrings::bannerDatabase(locale);
    case Code::transformFailed:
        return PanelUIStrings::issueTransformFailed(locale);
    case Code::unknown:
        return PanelUIStrings::statusTextFailed(locale);
    case Code::authenticationFailed:
        return PanelUIStrings::issueAuthenticationFailed(locale);
    case Code::sealedContentUnavailable:
        return PanelUIStrings::issueSealedContentUnavailable(locale);
    case Code::awaitingUserAct:
        // Only the exact detail "keysOnly" selects the key text; any other detail, an empty one
        // included, gets the general one. The detail is only compared, so its own wording never
        // reaches the status line.
        return issue.detail == "keysOnly" ? PanelUIStrings::issueAwaitingUserKey(locale) : PanelUIStrings::issueAwaitingUserAct(locale);
    }
    // A value outside the listed codes reads like Code::unknown. The return is needed because
    // running off the end of a function that returns a string is undefined behaviour.
    return PanelUIStrings::statusTextFailed(locale);
}

} // namespace

// Reads `pinboard` only for the pinboard case, so it may be null for the other scopes. It is not
// compared with the scope: the caller has to pass the board the scope stands for, or the title
// names another one.
std::string scopeTitle(const PanelScope& scope, const Pinboard* pinboard, const Locale& locale)
{
    switch (scope.scopeCase()) {
    case PanelScope::Case::history:
        return PanelUIStrings::scopeHistory(locale);
    case PanelScope::Case::pinned:
        return PanelUIStrings::scopePinned(locale);
    case PanelScope::Case::snippets:
        return PanelUIStrings::scopeSnippets(locale);
    case PanelScope::Case::pinboard:
        break;
    }
    // The result is a string of its own, so it stays valid after the pinboard is gone. A null
    // board gets the default name.
    return pinboard != nullptr ? pinboard->name : PanelUIStrings::boardsDefaultName(locale);
}

// Returns the name as the catalogue writes it, capitals included; statusText lowercases it for its
// own sentence.
std::string kindName(ContentKind kind, const Locale& locale)
{
    switch (kind) {
    case ContentKind::text:
        return PanelUIStrings::kindText(locale);
    case ContentKind::richText:
        return PanelUIStrings::kindRichText(locale);
    case ContentKind::link:
        return PanelUIStrings::kindLink(locale);
    case ContentKind::email:
        return PanelUIStrings::kindEmail(locale);
    case ContentKind::phone:
        return PanelUIStrings::kindPhone(locale);
    case ContentKind::address:
        return PanelUIStrings::kindAddress(locale);
    case ContentKind::date:
        return PanelUIStrings::kindDate(locale);
    case ContentKind::color:
        return PanelUIStrings::kindColor(locale);
    case ContentKind::code:
        return PanelUIStrings::kindCode(locale);
    case ContentKind::json:
        return PanelUIStrings::kindJson(locale);
    case ContentKind::filePath:
        return PanelUIStrings::kindPath(locale);
    case ContentKind::image:
        return PanelUIStrings::kindImage(locale);
    case ContentKind::file:
        return PanelUIStrings::kindFile(locale);
    case ContentKind::pdf:
        return PanelUIStrings::kindPdf(locale);
    case ContentKind::other:
        return PanelUIStrings::kindOther(locale);
    case ContentKind::emoji:
        return PanelUIStrings::kindEmoji(locale);
    }
    // A kind that matches no case is named like ContentKind::other, so the caller still gets a
    // text to show.
    return PanelUIStrings::kindOther(locale);
}

std::string shapeName(PasteShape shape, const Locale& locale)
{
    switch (shape) {
    case PasteShape::original:
        return PanelUIStrings::shapeOriginal(locale);
    case PasteShape::plainText:
        return PanelUIStrings::shapePlainText(locale);
    case PasteShape::markdown:
        return PanelUIStrings::shapeMarkdown(locale);
    case PasteShape::html:
        return PanelUIStrings::shapeHtml(locale);
    case PasteShape::codeBlock:
        return PanelUIStrings::shapeCodeBlock(locale);
    case PasteShape::quote:
        return PanelUIStrings::shapeQuote(locale);
    case PasteShape::titledLink:
        return PanelUIStrings::shapeTitledLink(locale);
    case PasteShape::file:
        return PanelUIStrings::shapeFile(locale);
    }
    // A shape that matches no case is named like PasteShape::original.
    return PanelUIStrings::shapeOriginal(locale);
}

std::string relativeTimeLabel(Timestamp date, Timestamp now, const Locale& locale)
{
    // Compared as a difference that cannot overflow: a date far in the future is "now" too.
    if (date.milliseconds > now.milliseconds || now.milliseconds - date.milliseconds < nowMilliseconds)
        return PanelUIStrings::timeNow(locale);
    // Reached only when the copy is at least 45,000 ms old. With now at 100,000, a date of 55,001
    // is 44,999 ms old and reads "now", while 55,000 is exactly 45,000 ms old and comes here.
    return relativeShortNumericDateText(date, now, locale);
}

std::string separatorName(const MergeOptions::Separator& separator, const Locale& locale)
{
    using Case = MergeOptions::Separator::Case;
    switch (separator.separatorCase()) {
    case Case::newline:
        return PanelUIStrings::sepNewLine(locale);
    case Case::blankLine:
        return PanelUIStrings::sepBlankLine(locale);
    case Case::comma:
        return PanelUIStrings::sepComma(locale);
    case Case::space:
        return PanelUIStrings::sepSpace(locale);
    case Case::tab:
        return PanelUIStrings::sepTab(locale);
    case Case::bulletList:
        return PanelUIStrings::sepBullets(locale);
    case Case::numberedList:
        return PanelUIStrings::sepNumbers(locale);
    case Case::markdownTableRow:
        return PanelUIStrings::sepTableRow(locale);
    case Case::jsonArray:
        return PanelUIStrings::sepJsonArray(locale);
    case Case::custom:
        break;
    }
    // Returned without any naming: a custom separator "," reads "," here, whereas separatorLabel
    // turns the same text into the name for a comma. The fixed cases have all returned above, so
    // customText is not asked for them.
    return separator.customText();
}

// Uses the same sep texts as separatorName, so a separator is called the same in the Merge and
// Split Lifts.
std::string separatorLabel(const SplitRule& rule, const Locale& locale)
{
    switch (rule.ruleCase()) {
    // Both line rules share one name; the label does not tell whether empty lines are kept.
    case SplitRule::Case::lines:
    case SplitRule::Case::nonEmptyLines:
        return PanelUIStrings::sepNewLine(locale);
    case SplitRule::Case::csvColumns:
        return PanelUIStrings::sepComma(locale);
    case SplitRule::Case::separator:
        break;
    }
    // The fixed rules have returned by now, so the text is asked only of a rule that carries a
    // separator.
    const std::string& text = rule.separatorText();
    // These tests compare the whole text. A comma followed by a space, for example, matches none
    // of them and is returned as it is.
    if (text == ",")
        return PanelUIStrings::sepComma(locale);
    if (text == "\t")
        return PanelUIStrings::sepTab(locale);
    if (text == "\n\n")
        return PanelUIStrings::sepBlankLine(locale);
    return text;
}

// Takes no locale: the result is digits and colons alone, the same in every language.
std::string durationLabel(std::int64_t seconds)
{
    // Clamped before the divisions, because the remainder of a negative number is negative in C++
    // and would put minus signs inside the text. With the clamp, -5 gives "0:00".
    const std::int64_t total = seconds < 0 ? 0 : seconds;
    // For 3725 seconds: 3725 / 3600 is 1 hour, the remaining 125 / 60 is 2 minutes, and 3725 % 60
    // is 5 seconds, giving "1:02:05". The variables are long long to match %lld, since
    // std::int64_t may be a different type on some platforms.
    const long long hours = total / 3600;
    const long long minutes = total % 3600 / 60;
    const long long rest = total % 60;
    // Large enough for any input: the greatest 64-bit count has 16 digits of hours, which with
    // ":mm:ss" and the terminator takes 23 bytes.
    char text[48];
    // The leading part is not padded, the parts after it are: 65 gives "1:05", 3599 gives "59:59"
    // and 3600 gives "1:00:00".
    if (hours == 0)
        std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
    return text;
}

// Composes the line for whichever alternative the status holds. `pinboards` is searched only for
// AddedToPinboard, so an empty span does no harm to the other statuses.
std::string statusText(const PanelStatus& status, std::span<const Pinboard> pinboards, const Locale& locale)
{
    using S = PanelStatus;
    // std::visit needs a handler for every alternative and the same return type from all of them,
    // so a new alternative without a lambda here fails to compile. The lambdas capture by
    // reference, which holds because visit runs them before it returns.
    return std::visit(ui::Overloaded{
                          [&](const S::Copied& copied) {
                              // Tested before the destination is read below. Without one there is
                              // no app to name, and the paste key is left out as well.
                              if (!copied.destination)
                                  return PanelUIStrings::statusTextCopiedNoApp(locale);
                              // The key travels with the status, so the line shows the one given
                              // for this copy and not a fixed shortcut.
                              const std::string key = KeyComboText::string(copied.pasteKey);
                              return PanelUIStrings::statusTextCopied(copied.destination->displayName, key, locale);
                          },
                          [&](const S::CopiedSecureInput&) { return PanelUIStrings::statusTextSecureInput(locale); },
                          [&](const S::Deleted& deleted) { return PanelUIStrings::statusTextDeleted(deleted.count, locale); },
                          [&](const S::ShapeRemembered& remembered) {
                              // Lowercased by the rules of the text's own locale, as these differ:
                              // Turkish lowercases "I" to a dotless letter. In English "Rich Text"
                              // becomes "rich text". The shape name below keeps its capitals.
                              const std::string kind = LocaleCaseMapper(locale.identifier()).lowercased(kindName(remembered.kind, locale));
                              return PanelUIStrings::statusTextRemembered(kind, remembered.app.displayName,
                                                                          shapeName(remembered.shape, locale), locale);
                          },
                          [&](const S::AddedToQueue& queued) { return PanelUIStrings::statusTextQueued(queued.count, locale); },
                          [&](const S::AddedToPinboard& added) {
                              // The status carries only the board's id, so the name is looked up
                              // at the time of the call and a renamed board shows the name it has
                              // in `pinboards`.
                              for (const Pinboard& pinboard : pinboards)
                                  if (pinboard.id == added.board)
                                      return PanelUIStrings::statusTextAddedTo(pinboard.name, locale);
                              // No board in the span has this id; the line falls back to the same
                              // default name that scopeTitle uses.
                              return PanelUIStrings::statusTextAddedTo(PanelUIStrings::boardsDefaultName(locale), locale);
                          },
                          [&](const S::SavedClips& saved) { return PanelUIStrings::statusTextSaved(saved.count, locale); },
                          [&](const S::Exported& exported) { return PanelUIStrings::statusTextExported(exported.count, locale); },
                          [&](const S::Failed& failed) { return issueText(failed.issue, locale); },
                          [&](const S::CopiedInsteadPermissionLost&) { return PanelUIStrings::statusTextPermissionLost(locale); },
                          [&](const S::KeepsRunning&) { return PanelUIStrings::statusTextKeepsRunning(locale); },
                      },
                      status.status);
}

} // namespace tavlo
