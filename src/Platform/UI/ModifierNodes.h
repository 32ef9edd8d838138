// The nodes behind View's modifiers, one file each; View.cpp makes them through these functions.
#pragma once

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Drawing/AffineTransform.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Drawing/ShapeOutline.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::ui {

class Element;

enum class DecorationLayer { background, overlay };

std::shared_ptr<const ViewNode> makeFixedFrameNode(View child, FixedFrame frame);
std::shared_ptr<const ViewNode> makeFlexibleFrameNode(View child, FrameLimits limits);
std::shared_ptr<const ViewNode> makeFixedSizeNode(View child, bool horizontal, bool vertical);
std::shared_ptr<const ViewNode> makePaddingNode(View child, EdgeInsets insets);
std::shared_ptr<const ViewNode> makeLayoutPriorityNode(View child, double priority);
std::shared_ptr<const ViewNode> makeOffsetNode(View child, double x, double y);
std::shared_ptr<const ViewNode> makeDecorationNode(View content, View decoration, Alignment alignment, DecorationLayer layer);
std::shared_ptr<const ViewNode> makeIdentityNode(View child, ViewID id);
// The identity `View::id` gave the node; none for any other node.
const ViewID* explicitIdentityOf(const ViewNode& node);
std::shared_ptr<const ViewNode> makeTestTagNode(View child, std::string tag);
std::shared_ptr<const ViewNode> makeEnvironmentNode(View child, const EnvironmentKeyBase& key, std::shared_ptr<const void> value);
std::shared_ptr<const ViewNode> makeComponentNode(std::shared_ptr<const AnyComponent> component);
// The component a node shows, when it is a component's node.
const AnyComponent* componentOf(const ViewNode& node);
std::shared_ptr<const ViewNode> makeClipNode(View child, ShapeOutline outline);
std::shared_ptr<const ViewNode> makeMaskNode(View content, View mask, Alignment alignment);
// A layer at an opacity or with a shadow (LayerItem, never masked).
std::shared_ptr<const ViewNode> makeLayerNode(View child, LayerItem layer);
std::shared_ptr<const ViewNode> makeTransformNode(View child, AffineTransform transform, UnitPoint anchor);
std::shared_ptr<const ViewNode> makeContentShapeNode(View child, ShapeOutline outline);
std::shared_ptr<const ViewNode> makeHitTestingNode(View child, bool allows);
std::shared_ptr<const ViewNode> makeDisabledNode(View child, bool disabled);
std::shared_ptr<const ViewNode> makeCoordinateSpaceNode(View child, std::string name);
// Where the first laid-out view (depth first) that names the space lies in root coordinates; none
// when no view names it.
std::optional<Point> namedSpaceOrigin(const Element& root, std::string_view name);
std::shared_ptr<const ViewNode> makeGeometryReaderNode(View child, std::string space, std::function<void(Rect)> action);
std::shared_ptr<const ViewNode> makeAppearanceNode(View child, std::function<void()> onAppear, std::function<void()> onDisappear);
std::shared_ptr<const ViewNode> makeTaskNode(View child, ViewID id, std::function<Task<void>()> start);
std::shared_ptr<const ViewNode> makeChangeNode(View child, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*),
                                               std::function<void(const void*, const void*)> action, bool initial);
std::shared_ptr<const ViewNode> makeAnimationNode(View child, Animation animation, std::shared_ptr<const void> value,
                                                  bool (*equal)(const void*, const void*));
std::shared_ptr<const ViewNode> makeTransitionNode(View child, Point offset);
// Entering from `insertion`, leaving towards `removal`; an entry under an animated change runs
// `insertionAnimation` when one is given.
std::shared_ptr<const ViewNode> makeTransitionNode(View child, Point insertion, Point removal,
                                                   std::optional<Animation> insertionAnimation = std::nullopt);
// Entering grown from `scale` and leaving shrunk to it, about `anchor` (a unit point of its frame).
std::shared_ptr<const ViewNode> makeScaleTransitionNode(View child, double scale, UnitPoint anchor);
std::shared_ptr<const ViewNode> makeAccessibilityNode(View child, AccessibilityAttributes attributes);
std::shared_ptr<const ViewNode> emptyNode();

} // namespace tavlo::ui
