// Dates in a locale's formats through ICU's SimpleDateFormat. ICU formats change state while they
// parse, so each reading borrows a set of formats of its own from a pool and gives it back; a
// reading that finds the pool empty clones the prototype set.
//
// A failed parse still costs ICU a microsecond or two, which over every word of a text adds up;
// so a format is tried only where its first field can begin: a format that begins with a number
// only at a digit, one that begins with a month or weekday name only at one of the locale's
// month or weekday names (in any letter case, without an abbreviation's full stop).
#include "Platform/Text/LocaleDateFormats.h"

#include "Platform/Concurrency/Locked.h"
#include "Platform/Text/IcuLocale.h"
#include "Platform/Text/IcuTimeZone.h"
#include "Platform/Text/TextError.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cassert>
#include <climits>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace tavlo {

namespace {

// What the first field of a pattern needs at the start of the text.
enum class FirstField { number, name, anything };

FirstField firstFieldOf(const icu::UnicodeString& pattern)
{
    for (int32_t index = 0; index < pattern.length(); ++index) {
        const char16_t letter = pattern[index];
        if (!((letter >= u'a' && letter <= u'z') || (letter >= u'A' && letter <= u'Z')))
            return FirstField::anything; // a literal comes first
        int32_t count = 1;
        while (index + count < pattern.length() && pattern[index + count] == letter)
            ++count;
        switch (letter) {
        case u'y':
        case u'Y':
        case u'u':
        case u'd':
            return FirstField::number;
        case u'M':
        case u'L':
            return count >= 3 ? FirstField::name : FirstField::number;
        case u'E':
            return FirstField::name;
        case u'c':
        case u'e':
            return count >= 3 ? FirstField::name : FirstField::number;
        default:
            return FirstField::anything;
        }
    }
    return FirstField::anything;
}

icu::UnicodeString foldedName(icu::UnicodeString name)
{
    name.foldCase();
    while (name.endsWith(u'.'))
        name.truncate(name.length() - 1);
    return name;
}

struct UnicodeStringHash {
    std::size_t operator()(const icu::UnicodeString& text) const { return static_cast<std::size_t>(text.hashCode()); }
};

using NameSet = std::unordered_set<icu::UnicodeString, UnicodeStringHash>;

// Every month and weekday name of the locale, wide and abbreviated, in running text and alone.
NameSet namesOf(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status))
        throw TextError(std::string("Could not read the month and weekday names of a locale: ") + u_errorName(status));
    NameSet names;
    for (auto context : {icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::STANDALONE}) {
        for (auto width : {icu::DateFormatSymbols::WIDE, icu::DateFormatSymbols::ABBREVIATED}) {
            int32_t count = 0;
            const icu::UnicodeString* months = symbols.getMonths(count, context, width);
            for (int32_t index = 0; index < count; ++index)
                names.insert(foldedName(months[index]));
            const icu::UnicodeString* weekdays = symbols.getWeekdays(count, context, width);
            for (int32_t index = 0; index < count; ++index) {
                if (!weekdays[index].isEmpty())
                    names.insert(foldedName(weekdays[index]));
            }
        }
    }
    return names;
}

struct Format {
    std::unique_ptr<icu::DateFormat> format;
    bool hasTime;
    FirstField firstField;
};

// One set of formats, and the calendar they parse into, for one reading at a time.
struct FormatSet {
    std::vector<Format> formats;
    std::unique_ptr<icu::Calendar> calendar;

    std::unique_ptr<FormatSet> clone() const
    {
        auto copy = std::make_unique<FormatSet>();
        for (const Format& format : formats)
            copy->formats.push_back(Format{std::unique_ptr<icu::DateFormat>(format.format->clone()), format.hasTime, format.firstField});
        copy->calendar.reset(calendar->clone());
        return copy;
    }
};

Format strictFormat(icu::DateFormat* created, bool hasTime, const icu::TimeZone& zone)
{
    if (created == nullptr)
        throw TextError("ICU has no date formats for the locale");
    std::unique_ptr<icu::DateFormat> format(created);
    format->setTimeZone(zone);
    format->setLenient(false);
    // Strictness is about the fields, not the spaces: where the locale writes a no-break space
    // ("2:30\u202FPM"), any white space counts, as people type a plain one.
    UErrorCode status = U_ZERO_ERROR;
    format->setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, true, status);
    FirstField firstField = FirstField::anything;
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) {
        icu::UnicodeString pattern;
        simple->toPattern(pattern);
        pattern.findAndReplace(icu::UnicodeString(char16_t(0x202F)), icu::UnicodeString(u' '));
        pattern.findAndReplace(icu::UnicodeString(char16_t(0x00A0)), icu::UnicodeString(u' '));
        simple->applyPattern(pattern);
        firstField = firstFieldOf(pattern);
    }
    return Format{std::move(format), hasTime, firstField};
}

} // namespace

// Making the formats loads the locale's calendar data and compiles eight patterns, milliseconds
// that a launch would spend before its first answer: they are made by the first reading.
struct LocaleDateFormats::Implementation {
    icu::Locale locale;
    std::unique_ptr<const icu::TimeZone> zone;
    std::once_flag made;
    // Null once making them failed: such a locale reads no dates in its formats.
    std::unique_ptr<const FormatSet> prototype;
    NameSet names;
    Locked<std::vector<std::unique_ptr<FormatSet>>> idle;

    void makeFormats()
    {
        auto set = std::make_unique<FormatSet>();
        for (auto style : {icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong, icu::DateFormat::kFull}) {
            set->formats.push_back(strictFormat(icu::DateFormat::createDateInstance(style, locale), false, *zone));
            set->formats.push_back(strictFormat(icu::DateFormat::createDateTimeInstance(style, style, locale), true, *zone));
        }
        set->calendar.reset(set->formats.front().format->getCalendar()->clone());
        set->calendar->setTimeZone(*zone);
        names = namesOf(locale);
        prototype = std::move(set);
    }

    // Whether the formats exist, making them on the first call.
    bool ensureFormats()
    {
        std::call_once(made, [this] {
            try {
                makeFormats();
            } catch (const TextError&) {
                names.clear();
            }
        });
        return prototype != nullptr;
    }

    std::unique_ptr<FormatSet> borrow()
    {
        std::unique_ptr<FormatSet> set = idle.withLock([](auto& sets) {
            std::unique_ptr<FormatSet> taken;
            if (!sets.empty()) {
                taken = std::move(sets.back());
                sets.pop_back();
            }
            return taken;
        });
        return set ? std::move(set) : prototype->clone();
    }

    void giveBack(std::unique_ptr<FormatSet> set)
    {
        idle.withLock([&set](auto& sets) { sets.push_back(std::move(set)); });
    }
};

LocaleDateFormats::LocaleDateFormats(std::string_view timeZoneIdentifier, std::string_view localeIdentifier)
    : implementation_(std::make_unique<Implementation>())
{
    implementation_->locale = icuText::localeNamed(localeIdentifier);
    implementation_->zone = icuText::openTimeZone(timeZoneIdentifier);
}

LocaleDateFormats::~LocaleDateFormats() = default;

std::optional<LocaleDateFormats::Reading> LocaleDateFormats::longestAt(std::u16string_view text, std::size_t offset) const
{
    if (offset >= text.size() || text.size() > INT32_MAX || !implementation_->ensureFormats())
        return std::nullopt;
    const auto length = static_cast<int32_t>(text.size());
    const auto start = static_cast<int32_t>(offset);
    UChar32 first;
    U16_GET(text.data(), 0, start, length, first);
    const bool atDigit = u_isdigit(first);
    bool atName = false;
    if (!atDigit && u_isalpha(first)) {
        int32_t end = start;
        while (end < length) {
            UChar32 letter;
            int32_t next = end;
            U16_NEXT(text.data(), next, length, letter);
            if (!u_isalpha(letter))
                break;
            end = next;
        }
        atName = implementation_->names.contains(foldedName(icu::UnicodeString(text.data() + start, end - start)));
    }
    if (!atDigit && !atName)
        return std::nullopt;

    // A read-only alias of the caller's text: ICU copies nothing.
    const icu::UnicodeString alias(false, text.data(), length);
    std::unique_ptr<FormatSet> set = implementation_->borrow();
    std::optional<Reading> longest;
    for (const Format& format : set->formats) {
        if ((format.firstField == FirstField::number && !atDigit) || (format.firstField == FirstField::name && !atName))
            continue;
        set->calendar->clear();
        icu::ParsePosition position(start);
        format.format->parse(alias, *set->calendar, position);
        if (position.getErrorIndex() >= 0 || position.getIndex() <= start)
            continue;
        UErrorCode status = U_ZERO_ERROR;
        const UDate instant = set->calendar->getTime(status);
        const auto end = static_cast<std::size_t>(position.getIndex());
        if (U_SUCCESS(status) && (!longest || end > longest->end))
            longest = Reading{static_cast<std::int64_t>(instant), format.hasTime, end};
    }
    implementation_->giveBack(std::move(set));
    return longest;
}

} // namespace tavlo
