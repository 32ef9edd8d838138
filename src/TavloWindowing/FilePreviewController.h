// The data source of the file preview window: the files a bridge asked it to show.
#pragma once

#include <QUrl>

#include <optional>
#include <vector>

namespace tavlo {

class FilePreviewController {
public:
    std::vector<QUrl> items;

    int numberOfPreviewItems() const { return static_cast<int>(items.size()); }
    // No item for an index outside the list.
    std::optional<QUrl> previewItem(int index) const
    {
        if (index < 0 || index >= numberOfPreviewItems())
            return std::nullopt;
        return items[static_cast<std::size_t>(index)];
    }
};

} // namespace tavlo
