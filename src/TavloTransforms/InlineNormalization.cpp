// Normalising walks the list once, keeping only its last element open for merging.
//
// Merging by rebuilding would cost the length of everything merged so far at each merge, which is
// quadratic on thousands of adjacent texts or adjacent bold elements (clipboard HTML that wraps
// every word in its own <b>). Both sides of a merge are already normalised, so only their boundary
// can merge again: the open element gathers texts in one buffer and children in a builder of
// its own, and becomes a value once something that cannot merge with it arrives.
#include "TavloTransforms/InlineNormalization.h"

#include "Platform/Text/CanonicalEquivalence.h"

#include <cassert>
#include <memory>
#include <optional>

namespace tavlo {

namespace {

bool canMerge(const RichInline& last, const RichInline& candidate)
{
    if (last.kind() != candidate.kind())
        return false;
    switch (last.kind()) {
    case RichInline::Kind::text:
    case RichInline::Kind::strong:
    case RichInline::Kind::emphasis:
    case RichInline::Kind::strike:
        return true;
    case RichInline::Kind::link:
        return canonicallyEqual(last.url(), candidate.url());
    default:
        return false;
    }
}

// Builds a normalised list from elements that are each normalised themselves.
class NormalizedListBuilder {
public:
    void append(RichInline candidate)
    {
        if (!last_) {
            last_ = std::move(candidate);
            return;
        }
        if (!canMerge(*last_, candidate)) {
            closeLast();
            last_ = std::move(candidate);
            return;
        }
        if (candidate.kind() == RichInline::Kind::text) {
            if (!openText_) {
                openText_ = last_->string();
            }
            *openText_ += candidate.string();
            return;
        }
        if (!openChildren_) {
            openChildren_ = std::make_unique<NormalizedListBuilder>();
            for (const RichInline& child : last_->children())
                openChildren_->append(child);
        }
        for (const RichInline& child : candidate.children())
            openChildren_->append(child);
    }

    std::vector<RichInline> finish()
    {
        closeLast();
        return std::move(finished_);
    }

private:
    // Turns the last element, with whatever merged into it, into a finished value.
    void closeLast()
    {
        if (!last_)
            return;
        if (openText_)
            finished_.push_back(RichInline::text(std::move(*openText_)));
        else if (openChildren_)
            finished_.push_back(last_->withChildren(openChildren_->finish()));
        else
            finished_.push_back(std::move(*last_));
        last_.reset();
        openText_.reset();
        openChildren_.reset();
    }

    std::vector<RichInline> finished_;
    // The last element as it arrived: the kind and url of what merges into it.
    std::optional<RichInline> last_;
    // Once something merged into the last element: its text, or its children.
    std::optional<std::string> openText_;
    std::unique_ptr<NormalizedListBuilder> openChildren_;
};

// The element normalised by itself, or none when it is dropped.
std::optional<RichInline> normalizedElement(const RichInline& element)
{
    switch (element.kind()) {
    case RichInline::Kind::text:
    case RichInline::Kind::code:
        if (element.string().empty())
            return std::nullopt;
        return element;
    case RichInline::Kind::strong:
    case RichInline::Kind::emphasis:
    case RichInline::Kind::strike:
    case RichInline::Kind::link: {
        // Children that are normalised already keep their node, and so does the element.
        if (!element.children().empty() && isNormalized(element.children()))
            return element;
        std::vector<RichInline> children = normalizeInlines(element.children());
        if (children.empty())
            return std::nullopt;
        return element.withChildren(std::move(children));
    }
    case RichInline::Kind::image:
    case RichInline::Kind::lineBreak:
        return element;
    }
    assert(false);
    return std::nullopt;
}

} // namespace

bool mayFollow(const RichInline* previous, const RichInline& element)
{
    switch (element.kind()) {
    case RichInline::Kind::text:
    case RichInline::Kind::code:
        if (element.string().empty())
            return false;
        break;
    case RichInline::Kind::strong:
    case RichInline::Kind::emphasis:
    case RichInline::Kind::strike:
    case RichInline::Kind::link:
        if (element.children().empty())
            return false;
        break;
    case RichInline::Kind::image:
    case RichInline::Kind::lineBreak:
        break;
    }
    return !previous || !canMerge(*previous, element);
}

bool isNormalized(const std::vector<RichInline>& inlines)
{
    for (std::size_t index = 0; index < inlines.size(); ++index) {
        const RichInline& element = inlines[index];
        if (!mayFollow(index > 0 ? &inlines[index - 1] : nullptr, element))
            return false;
        if (element.hasChildren() && !isNormalized(element.children()))
            return false;
    }
    return true;
}

std::vector<RichInline> normalizeInlines(std::vector<RichInline> inlines)
{
    if (isNormalized(inlines))
        return inlines;
    NormalizedListBuilder builder;
    for (const RichInline& element : inlines) {
        if (std::optional<RichInline> candidate = normalizedElement(element))
            builder.append(std::move(*candidate));
    }
    return builder.finish();
}

} // namespace tavlo
