// The clip area's items held as the pages they were listed in. A list grown by a page of results
// shares every page before it with the list it grew from: a page costs the items it adds however
// many are listed, and whether one list only grew from another is told by its pages, not by
// comparing every item. An item stays where it is for the life of the list and of every list
// grown from it.
#pragma once

#include "TavloPanelUI/Clips/ClipAreaItem.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace tavlo {

class ClipAreaItemList {
public:
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = ClipAreaItem;
        using difference_type = std::ptrdiff_t;
        using pointer = const ClipAreaItem*;
        using reference = const ClipAreaItem&;

        Iterator() = default;
        reference operator*() const { return (*list_->pages_[page_])[offset_]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++();
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator& operator--();
        Iterator operator--(int)
        {
            Iterator before = *this;
            --*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return page_ == other.page_ && offset_ == other.offset_; }

    private:
        friend class ClipAreaItemList;
        Iterator(const ClipAreaItemList* list, std::size_t page, std::size_t offset) : list_(list), page_(page), offset_(offset) { }

        const ClipAreaItemList* list_ = nullptr;
        std::size_t page_ = 0;
        std::size_t offset_ = 0;
    };

    ClipAreaItemList() = default;
    // One page of `items`.
    ClipAreaItemList(std::vector<ClipAreaItem> items); // NOLINT(google-explicit-constructor): a list is its items

    std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
    bool empty() const { return size() == 0; }
    const ClipAreaItem& operator[](std::size_t index) const;
    const ClipAreaItem& back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0, 0}; }
    Iterator end() const { return {this, pages_.size(), 0}; }

    // This list followed by `page`; the pages before it are shared, not copied.
    ClipAreaItemList appending(std::vector<ClipAreaItem> page) const;
    // Whether this list is `earlier` with nothing or more items after it: its first pages are
    // `earlier`'s very pages.
    bool grewFrom(const ClipAreaItemList& earlier) const;

private:
    std::vector<std::shared_ptr<const std::vector<ClipAreaItem>>> pages_;
    // Where each page ends among the items.
    std::vector<std::size_t> ends_;
};

} // namespace tavlo
