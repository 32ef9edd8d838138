// The URLs of a copy's files, held as their texts and parsed when read: a copy of a folder of
// 200,000 files would otherwise hold 200,000 parsed URLs, each with a text of its own, beside the
// list it arrived as. Capture keeps each text as a part of the item it was read from, so the list's
// bytes are held once.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/SharedBytes.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tavlo {

class FileURLList {
public:
    FileURLList() = default;
    FileURLList(const std::vector<URL>& urls);
    FileURLList(std::initializer_list<URL> urls) : FileURLList(std::vector<URL>(urls)) { }

    // Adds a URL by its text, which must parse as one (the text of a URL, or a part of an item
    // that holds it).
    void append(SharedBytes text) { texts_.push_back(std::move(text)); }
    void append(const URL& url);
    void reserve(std::size_t count) { texts_.reserve(count); }

    std::size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }
    // The URL at `position`, parsed anew at each call.
    URL operator[](std::size_t position) const;
    // The first `count` URLs (all of them when there are fewer).
    std::vector<URL> first(std::size_t count) const;
    std::vector<URL> toVector() const { return first(size()); }

    bool operator==(const FileURLList&) const = default;

private:
    std::vector<SharedBytes> texts_;
};

} // namespace tavlo
