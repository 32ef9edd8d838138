// Where a view tree's keyboard focus is, and the moves Focus.h describes: by Tab and section keys,
// by a click, by a `focused` binding, and away from a view that left; and where the reading focus
// is among the tree's regions. The tree owns one and brings it in line after every layout, since
// reading order is the order of laid-out frames.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo::ui {

class Element;
struct ElementReference;
struct FocusCandidate;

enum class FocusStep { next, previous, nextSection, previousSection };

class FocusManager {
public:
    FocusManager();
    ~FocusManager();
    FocusManager(const FocusManager&) = delete;
    FocusManager& operator=(const FocusManager&) = delete;

    // The focused view's element (that of its `focusable` modifier); null when none has the focus.
    Element* focused() const;

    // After a layout: moves the focus off a view that left or can no longer take it, and follows
    // the bindings whose values changed.
    void update(Element& root);
    // Moves the focus one step, or the reading focus for a section step while the tree has
    // regions; false when there is nothing to move it to.
    bool step(Element& root, FocusStep step);
    // A press on the views under the pointer (innermost first) focuses the innermost focusable one
    // that takes the focus by click.
    void pointerPressed(Element& root, const std::vector<Element*>& underPointer);
    // Focuses the focusable view at or above `element` (a hosted widget took Qt's focus).
    void focusAt(Element& root, Element& element);
    // Leaves no view focused.
    void clear(Element& root);

    // Evaluation made, dropped, moved or changed focusable views, `focused` bindings or focus
    // sections (Evaluator.h, EvaluatedChanges): they are gathered anew when next needed.
    void focusViewsChanged() { areViewsCurrent_ = false; }

    // The focusable views (FocusCandidates.h) in reading order: gathered again only when
    // evaluation changed them, sorted again only after a layout.
    const std::vector<FocusCandidate>& ordered(Element& root);

    // Hears the newly focused element (null for none) after every move.
    void setChangeHandler(std::function<void(Element*)> handler) { changeHandler_ = std::move(handler); }

    // The region the reading focus rests on apart from the keyboard focus: the one a screen
    // reader is to read as focused. Null while the reading focus is with the keyboard focus.
    Element* readingRegion() const;
    // Hears the region now read as focused (null: the keyboard focus is again) after a section key
    // or a binding moved the reading focus. A move of the keyboard focus, which takes the reading
    // focus with it, tells a screen reader of itself.
    void setReadingChangeHandler(std::function<void(Element*)> handler) { readingHandler_ = std::move(handler); }

private:
    // A modal section shown, and the view that had the focus as it came.
    struct Presentation {
        std::shared_ptr<ElementReference> section;
        std::shared_ptr<ElementReference> before;
    };
    struct PresentationChange {
        // The view a newly shown modal section gives the focus to.
        Element* entered = nullptr;
        // A modal section holding the focus went: whether to give it back, and to which view.
        bool restores = false;
        Element* restored = nullptr;
    };

    void focus(const std::vector<FocusCandidate>& candidates, Element* target);
    // The keyboard's part of `update`.
    void followKeyboard(Element& root);
    // The regions' part of `update`: follows their bindings and the region read as it moves.
    void followRegions();
    bool stepRegions(Element& root, bool forward);
    // Moves the reading focus to `region` (null: to the keyboard focus) and writes the regions'
    // bindings; leaves the bindings be when they moved it.
    void moveReading(Element* region, bool writes);
    // Marks the region read as focused, telling the handler when `tells`.
    void markReading(bool tells);
    // Writes whether the view has the focus to the bindings that bind it.
    static void writeFocused(const FocusCandidate& candidate, bool focused);
    // Follows the modal sections that came and went since the latest update; `before` is where
    // the focus stands apart from them.
    PresentationChange followPresentations(const std::vector<FocusCandidate>& candidates, Element* before);
    // The modal section that holds the steps; null when none is shown.
    Element* presentedSection() const;

    // Kept across layouts and evaluations that leave the focusable views as they are, so that
    // neither a layout nor a Tab walks the tree.
    std::vector<FocusCandidate> ordered_;
    bool areViewsCurrent_ = false;
    bool isOrderCurrent_ = false;

    std::shared_ptr<ElementReference> focused_;
    // Where the focused view was at the latest layout, to find its nearest neighbour once it leaves.
    Rect lastFrame_;
    // The view last focused outside every section.
    std::shared_ptr<ElementReference> outsideSections_;
    // The modal sections shown, in the order they came.
    std::vector<Presentation> presented_;
    std::function<void(Element*)> changeHandler_;

    // The regions in visiting order, gathered and sorted with the focusable views.
    std::vector<Element*> regions_;
    // The region the reading focus is on; null while it is with the keyboard focus.
    std::shared_ptr<ElementReference> reading_;
    // Where that region was at the latest layout and its order, to step on from once it leaves.
    Rect readingFrame_;
    int readingOrder_ = 0;
    // The region marked as read (FocusSectionMemory::isRead).
    std::shared_ptr<ElementReference> marked_;
    std::function<void(Element*)> readingHandler_;
};

} // namespace tavlo::ui
