/*
 * Turns pointer positions into picked codes and selected words, held as indices into the current
 * text. A press picks a code or sets both ends of the selection on one word, a drag moves only the
 * focus, and a release reports the picked code. Anchor and focus may stand in either order and are
 * sorted when the selection is read. Since the indices mean nothing for another text, replacing
 * the text drops them all.
 */
#include "Platform/UI/Drawing/ImageTextOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavlo::ui {
namespace {

double distanceTo(const Rect& box, Point point)
{
    // Each axis counts only the part outside the box: for a box from 10 to 20, a point at 23 gives
    // 3 and one at 15 gives 0.
    const double dx = std::max({box.minX() - point.x, 0.0, point.x - box.maxX()});
    const double dy = std::max({box.minY() - point.y, 0.0, point.y - box.maxY()});
    return std::hypot(dx, dy);
}

} // namespace

void ImageTextOverlay::setText(ImageText text)
{
    // Setting an equal text again keeps the selection and a press under way.
    if (text == text_)
        return;
    text_ = std::move(text);
    clearSelection();
    pickedCode_.reset();
}

bool ImageTextOverlay::press(Point point)
{
    clearSelection();
    pickedCode_ = codeAt(point);
    if (pickedCode_)
        return true;
    anchor_ = wordAt(point);
    focus_ = anchor_;
    return anchor_.has_value();
}

void ImageTextOverlay::drag(Point point)
{
    // An anchor exists only if a word was hit, so the list is not empty here and the nearest index
    // is valid.
    if (anchor_)
        focus_ = nearestWord(point);
}

std::optional<std::string> ImageTextOverlay::release(Point point)
{
    // The pick is taken out whatever the outcome, so a second release gives nothing.
    const std::optional<std::size_t> picked = std::exchange(pickedCode_, std::nullopt);
    if (!picked || codeAt(point) != picked)
        return std::nullopt;
    return text_.codes[*picked].payload;
}

void ImageTextOverlay::clearSelection()
{
    anchor_.reset();
    focus_.reset();
}

std::optional<ImageTextOverlay::Selection> ImageTextOverlay::selection() const
{
    if (!anchor_ || !focus_)
        return std::nullopt;
    return Selection{std::min(*anchor_, *focus_), std::max(*anchor_, *focus_)};
}

std::string ImageTextOverlay::selectedText() const
{
    const std::optional<Selection> range = selection();
    if (!range)
        return "";
    std::string joined;
    // The last index is included: an anchor at 4 and a focus at 2 join words 2, 3 and 4.
    for (std::size_t index = range->first; index <= range->last; ++index) {
        if (index > range->first)
            joined += text_.words[index].line == text_.words[index - 1].line ? " " : "\n";
        joined += text_.words[index].text;
    }
    return joined;
}

std::optional<std::size_t> ImageTextOverlay::codeAt(Point point) const
{
    for (std::size_t index = 0; index < text_.codes.size(); ++index)
        if (text_.codes[index].box.contains(point))
            return index;
    return std::nullopt;
}

std::optional<std::size_t> ImageTextOverlay::wordAt(Point point) const
{
    for (std::size_t index = 0; index < text_.words.size(); ++index)
        if (text_.words[index].box.contains(point))
            return index;
    return std::nullopt;
}

std::size_t ImageTextOverlay::nearestWord(Point point) const
{
    std::size_t nearest = 0;
    double shortest = std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < text_.words.size(); ++index) {
        // Only a strictly shorter distance replaces the find, so the earlier word wins a tie.
        if (const double distance = distanceTo(text_.words[index].box, point); distance < shortest) {
            shortest = distance;
            nearest = index;
        }
    }
    return nearest;
}

} // namespace tavlo::ui
