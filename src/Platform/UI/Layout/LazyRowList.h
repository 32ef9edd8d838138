// A scrolling list of rows whose lengths along its axis are known without building them (a list of
// fixed row heights, or a lane of fixed card widths): where each row lies is a prefix sum of the
// lengths, so the list builds, lays out, paints and offers to accessibility only the rows that meet
// the visible part or lie within one more visible length (or the layout's overscan) before or after
// it. A row that leaves that window is dropped with its state. Vertical lists scroll in a `ScrollView`, horizontal ones in a
// `HorizontalScrollView` (no indicator; offsets count from the leading edge).
// Scrolling inside the window evaluates nothing; moving the window evaluates only the list, which
// asks the source for the rows it had not built. Rows with a transition play it under an animated
// change only when they join or leave the list; coming into the window or falling out of it, even
// in an animated change, they show or go at once.
//
// The source is compared by identity: an owner that makes a new source (its rows changed) makes
// the list place them anew, and one that keeps it keeps every built row as it is. A row the window
// keeps is handed on as the very view it was built as, so it only moves: it is not asked of the
// source again, compared, evaluated or measured. A source that only appends rows to the one before
// says so (`extends`): the list then keeps the rows it built and the places it computed of that
// one, and places only the rows added, so a page's cost does not grow with what is listed.
//
//     LazyRowList(source, {.startInset = 6}, scroller)
//
// Everything runs on the main executor.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

// The scroll geometry of the list along its axis: how far the content is scrolled, how long the
// visible part and the whole content are, and (horizontal lists only) whether the user's wheel or
// touchpad made this change.
struct LazyRowListGeometry {
    double offset = 0;
    double visibleLength = 0;
    double contentLength = 0;
    bool byUser = false;

    bool operator==(const LazyRowListGeometry&) const = default;
};

struct LazyRowSource {
    std::size_t count = 0;
    // The row's length along the axis: its height in a vertical list, its width in a horizontal one.
    std::function<double(std::size_t index)> lengthOf;
    // The row's identity among the built rows and as a scroll target.
    std::function<std::string(std::size_t index)> idOf;
    std::function<View(std::size_t index)> rowAt;
    // How many of its list's items the row holds to a screen reader: one for a clip's row, none for
    // a day label. The rows not built then stand in the accessibility tree as that many unnamed
    // items, so that an item's place counts the whole list (UnbuiltListItems.h); without it they
    // are left out.
    std::function<std::size_t(std::size_t index)> listItemsIn;

    // Each time a row comes into the window (after the evaluation that built it).
    std::function<void(std::size_t index)> onRowBuilt;
    // The ids of the rows at least 98 % visible, in order, whenever that list changes.
    std::function<void(const std::vector<std::string>& ids)> onVisibleIDsChange;
    // The geometry whenever it changes; reported without evaluating any view.
    std::function<void(const LazyRowListGeometry&)> onGeometryChange;

    // The source this one only appended to: its rows [0, that source's count) are that source's
    // rows, in order, with their ids, lengths and views. Ignored unless it is the source the list
    // showed last.
    std::weak_ptr<const LazyRowSource> extends;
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
    // Empty room before the first row and after the last, inside the scrolled content.
    double startInset = 0;
    double endInset = 0;
    // The visible length assumed before the first layout tells the real one.
    double assumedVisibleLength = 800;
    Axis axis = Axis::vertical;
    // Space between neighbouring rows (part of no row's length).
    double spacing = 0;
    // How far before and after the visible part rows are built ahead; one visible length when
    // not given. A list whose rows are costly to build keeps it short: a jump (a new source, a
    // fast wheel) then builds little beyond what shows, and the rows a short scroll brings in
    // cost only themselves, since the rows that stay are handed on as they are.
    std::optional<double> overscan;

    bool operator==(const LazyRowListLayout&) const = default;
};

View LazyRowList(std::shared_ptr<const LazyRowSource> source, LazyRowListLayout layout, std::shared_ptr<LazyRowListScroller> scroller);

// A horizontal list of two rows: the source's items fill each column top then bottom, the columns
// being as wide as their wider item, `rowSpacing` apart inside a column (each row `rowHeight` tall).
// Item ids stay the items' own; a column is the list's row, identified by its first item.
std::shared_ptr<const LazyRowSource> twoRowColumns(std::shared_ptr<const LazyRowSource> items, double rowHeight, double rowSpacing);

// The rows meeting [top, bottom) of a list whose rows end at `ends` (prefix sums, row i spans
// [ends[i-1], ends[i]) with ends[-1] = 0): the half-open range of their indexes.
std::pair<std::size_t, std::size_t> rowsMeeting(const std::vector<double>& ends, double top, double bottom);

} // namespace tavlo::ui
