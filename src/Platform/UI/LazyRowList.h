// A vertical scrolling list of rows whose heights are known without building them (a list of fixed
// row heights): where each row lies is a prefix sum of the heights, so the list builds, lays out,
// paints and offers to accessibility only the rows that meet the visible part or lie within one
// more visible height above or below it. A row that leaves that window is dropped with its state.
// Scrolling inside the window evaluates nothing; moving the window evaluates only the list, which
// asks the source for the rows it had not built.
//
// The source is compared by identity: an owner that makes a new source (its rows changed) makes
// the list place them anew, and one that keeps it keeps every built row as it is.
//
//     LazyRowList(source, {.topInset = 6}, scroller)
//
// Everything runs on the main executor.
#pragma once

#include "Platform/UI/View.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

// The scroll geometry of the list: how far the content is scrolled and how high the visible part is.
struct LazyRowListGeometry {
    double offset = 0;
    double visibleHeight = 0;

    bool operator==(const LazyRowListGeometry&) const = default;
};

struct LazyRowSource {
    std::size_t count = 0;
    std::function<double(std::size_t index)> heightOf;
    // The row's identity among the built rows and as a scroll target.
    std::function<std::string(std::size_t index)> idOf;
    std::function<View(std::size_t index)> rowAt;

    // Each time a row comes into the window (after the evaluation that built it).
    std::function<void(std::size_t index)> onRowBuilt;
    // The ids of the rows at least 98 % visible, in order, whenever that list changes.
    std::function<void(const std::vector<std::string>& ids)> onVisibleIDsChange;
    // The geometry whenever it changes; reported without evaluating any view.
    std::function<void(const LazyRowListGeometry&)> onGeometryChange;
};

// The list's scroll position, kept by its owner for the list's life: scroll to a row by id (the
// least scrolling that shows it whole, none when it already shows) or to an offset. A request
// made before the list first appeared is served when it does.
class LazyRowListScroller {
public:
    void scrollTo(const std::string& id);
    void setOffset(double offset);

    // The geometry last laid out; none before the list appeared.
    std::optional<LazyRowListGeometry> geometry() const { return geometry_; }

    // For the list itself.
    struct Attachment {
        std::function<std::optional<double>(const std::string& id)> offsetShowing;
        std::function<void(double offset)> request;
    };
    void attach(Attachment attachment);
    void layoutDidChange(const LazyRowListGeometry& geometry);

private:
    Attachment attachment_;
    std::optional<std::string> pendingID_;
    std::optional<double> pendingOffset_;
    std::optional<LazyRowListGeometry> geometry_;
};

struct LazyRowListLayout {
    // Empty room above the first row, inside the scrolled content.
    double topInset = 0;
    // The visible height assumed before the first layout tells the real one.
    double assumedVisibleHeight = 800;
};

View LazyRowList(std::shared_ptr<const LazyRowSource> source, LazyRowListLayout layout, std::shared_ptr<LazyRowListScroller> scroller);

// The rows meeting [top, bottom) of a list whose rows end at `ends` (prefix sums, row i spans
// [ends[i-1], ends[i]) with ends[-1] = 0): the half-open range of their indexes.
std::pair<std::size_t, std::size_t> rowsMeeting(const std::vector<double>& ends, double top, double bottom);

} // namespace tavlo::ui
