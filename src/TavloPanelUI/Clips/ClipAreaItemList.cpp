/*
 * Steps through, indexes and grows a list kept as shared, unchanging pages. `ends_` runs parallel
 * to `pages_` with cumulative counts, so the two must be extended together.
 */
#include "TavloPanelUI/Clips/ClipAreaItemList.h"

#include <algorithm>

namespace tavlo {

ClipAreaItemList::Iterator& ClipAreaItemList::Iterator::operator++()
{
    // Leaving a page's last item lands on offset 0 of the next page, which after the last page is
    // exactly what `end()` returns.
    if (++offset_ == list_->pages_[page_]->size()) {
        ++page_;
        offset_ = 0;
    }
    return *this;
}

ClipAreaItemList::Iterator& ClipAreaItemList::Iterator::operator--()
{
    if (offset_ == 0) {
        --page_;
        offset_ = list_->pages_[page_]->size();
    }
    --offset_;
    return *this;
}

ClipAreaItemList::ClipAreaItemList(std::vector<ClipAreaItem> items)
{
    // No page is empty, so that the end is the first place past the last page.
    if (items.empty())
        return;
    ends_.push_back(items.size());
    pages_.push_back(std::make_shared<const std::vector<ClipAreaItem>>(std::move(items)));
}

const ClipAreaItem& ClipAreaItemList::operator[](std::size_t index) const
{
    // `upper_bound` finds the first page ending beyond the index. With ends 3 and 5, index 3 gives
    // page 1, start 3 and offset 0. The index must be below `size()`.
    const auto page = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), index) - ends_.begin());
    const std::size_t start = page == 0 ? 0 : ends_[page - 1];
    return (*pages_[page])[index - start];
}

ClipAreaItemList ClipAreaItemList::appending(std::vector<ClipAreaItem> page) const
{
    ClipAreaItemList grown = *this;
    if (page.empty())
        return grown;
    grown.ends_.push_back(size() + page.size());
    grown.pages_.push_back(std::make_shared<const std::vector<ClipAreaItem>>(std::move(page)));
    return grown;
}

bool ClipAreaItemList::grewFrom(const ClipAreaItemList& earlier) const
{
    // This compares page pointers, so equal items held in separate pages do not count. Every list
    // grew from an empty one.
    return earlier.pages_.size() <= pages_.size() && std::equal(earlier.pages_.begin(), earlier.pages_.end(), pages_.begin());
}

} // namespace tavlo
