// Line breaks through ICU's line break iterator, run directly over the UTF-8 bytes so that
// opportunities come back as byte offsets.
#include "Platform/Text/LineBreaks.h"

#include "Platform/Text/IcuString.h"
#include "Platform/Text/TextError.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubrk.h>

#include <cassert>
#include <string>

namespace tavlo {

namespace {

// ICU builds a break iterator from its rule data each time it is asked for one, which costs far
// more than breaking a short text; a copy of one built once per thread costs little.
std::unique_ptr<icu::BreakIterator> makeLineBreaker(UErrorCode& status)
{
    thread_local std::unique_ptr<icu::BreakIterator> prototype;
    if (!prototype) {
        prototype.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            prototype.reset();
            return nullptr;
        }
    }
    return std::unique_ptr<icu::BreakIterator>(prototype->clone());
}

} // namespace

struct LineBreakIterator::State {
    icuText::UTextHandle utext;
    std::unique_ptr<icu::BreakIterator> breaks;
};

LineBreakIterator::LineBreakIterator(std::string_view text) : state_(std::make_unique<State>())
{
    assert(text.size() <= INT32_MAX);
    UErrorCode status = U_ZERO_ERROR;
    state_->utext.reset(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    if (U_SUCCESS(status))
        state_->breaks = makeLineBreaker(status);
    if (U_SUCCESS(status) && !state_->breaks)
        status = U_MEMORY_ALLOCATION_ERROR;
    if (U_SUCCESS(status))
        state_->breaks->setText(state_->utext.get(), status);
    if (U_FAILURE(status))
        throw TextError(std::string("Could not find the line breaks of a text: ") + u_errorName(status));
    state_->breaks->first();
}

LineBreakIterator::~LineBreakIterator() = default;
LineBreakIterator::LineBreakIterator(LineBreakIterator&&) noexcept = default;
LineBreakIterator& LineBreakIterator::operator=(LineBreakIterator&&) noexcept = default;

std::optional<LineBreakIterator::Break> LineBreakIterator::next()
{
    int32_t offset = state_->breaks->next();
    if (offset == icu::BreakIterator::DONE)
        return std::nullopt;
    int32_t status = state_->breaks->getRuleStatus();
    return Break{static_cast<std::size_t>(offset), status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT};
}

} // namespace tavlo
