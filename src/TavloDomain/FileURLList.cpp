#include "TavloDomain/FileURLList.h"

#include <algorithm>
#include <string>

namespace tavlo {

FileURLList::FileURLList(const std::vector<URL>& urls)
{
    texts_.reserve(urls.size());
    for (const URL& url : urls)
        append(url);
}

void FileURLList::append(const URL& url)
{
    texts_.emplace_back(url.text().begin(), url.text().end());
}

URL FileURLList::operator[](std::size_t position) const
{
    const SharedBytes& text = texts_.at(position);
    return URL::parse(std::string(text.begin(), text.end())).value();
}

std::vector<URL> FileURLList::first(std::size_t count) const
{
    std::vector<URL> urls;
    urls.reserve(std::min(count, texts_.size()));
    for (std::size_t position = 0; position < texts_.size() && position < count; ++position)
        urls.push_back((*this)[position]);
    return urls;
}

} // namespace tavlo
