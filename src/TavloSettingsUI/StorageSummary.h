// How much room the library takes: the total and the clip count, a thin bar shared among text,
// images, files and other content in proportion to their sizes (each group that has any content
// at least 2 points wide), and a legend with each group's size. The header's total is the
// library's files, the legend the clips' recorded sizes: the two are shown as they are, neither
// adjusted to the other.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloSettingsUI/SettingsChoices.h"

#include <QWidget>

#include <vector>

namespace tavlo::settingsui {

class StorageSummary final : public QWidget {
public:
    struct Segment {
        StorageBreakdown::Group group;
        double x = 0;
        double width = 0;
        bool operator==(const Segment&) const = default;
    };

    static constexpr double barHeight = 8;

    StorageSummary(StorageBreakdown breakdown, Locale locale, QWidget* parent = nullptr);

    // The bar's segments for a bar `width` wide, from the leading edge, 1 point apart; groups with
    // nothing get none.
    static std::vector<Segment> segments(const StorageBreakdown& breakdown, double width);
    QString headerTotal() const;
    QString headerClips() const;

private:
    StorageBreakdown breakdown_;
    Locale locale_;
};

} // namespace tavlo::settingsui
