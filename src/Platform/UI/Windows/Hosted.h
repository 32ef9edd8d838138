// A real Qt widget in the view tree, for what Qt already does well (editing text with input
// methods). The widget is made once per identity of its view, as a child of the widget that shows
// the tree (ViewWidget writes itself as the environment's widget host), placed at the view's frame
// after every layout, cut to the clips and scroll views above it (hidden while they hide all of
// it), and brought in line with the view's latest value; it is destroyed when the view leaves. A tree without a widget host (off-screen
// images, layout tests) measures hosted views and makes no widgets.
//
// The widget takes its own pointer and keyboard events; for the views around it, it is an opaque
// rectangle that takes every point of its frame, save where a view marked as floating over hosted
// widgets (env::floatsOverHostedWidgets) is drawn above it: that part is cut out of the widget, so
// the view shows and takes the pointer there.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/NodeRoles.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string_view>

class QWidget;

namespace tavlo::ui {

class TextMeasurer;

// What one kind of hosted widget does; its value is the view's (a text field's binding, its
// placeholder), so a new value reaches the same widget at the next layout.
class HostedWidgetKind {
public:
    virtual ~HostedWidgetKind() = default;

    // The name the layout dump shows.
    virtual std::string_view kind() const = 0;
    virtual Size measure(Proposal proposal, const EnvironmentValues& environment, const TextMeasurer& measurer) const = 0;
    // Makes the widget as a child of `host`.
    virtual QWidget* make(QWidget& host) const = 0;
    // Brings a widget this kind made in line with this value and the environment.
    virtual void update(QWidget& widget, const EnvironmentValues& environment) const = 0;
    // Adds what the widget shows to the layout dump.
    virtual void describe(const QWidget& widget, LayoutDump::Node& node) const = 0;
};

View Hosted(std::shared_ptr<const HostedWidgetKind> kind);

class Element;
// The widget a hosted view's element made; null for any other element, or before its first layout.
QWidget* hostedWidgetOf(const Element& element);

// The Qt property a hosted widget sets to true while an input method composes text in it: the
// window's key handlers then leave every key to it.
inline constexpr char composingProperty[] = "tavloComposing";
// The Qt property a hosted widget sets to true while it holds a selection of its own that it
// copies (words in a picture): the window's key handlers then leave Ctrl+C to it.
inline constexpr char copiesSelectionProperty[] = "tavloCopiesSelection";

namespace env {
// The widget that hosted widgets are made in; none where nothing is shown on screen.
inline const EnvironmentKey<QWidget*> widgetHost{"widgetHost", nullptr};
// Set on a view drawn over a hosted widget (a bar floating over a picture).
inline const EnvironmentKey<bool> floatsOverHostedWidgets{"floatsOverHostedWidgets", false, NodeRoles::floatsOverHostedWidgets};
} // namespace env

// After a layout: cuts each floating view's frame out of the hosted widgets drawn before it.
void cutFloatingViewsOutOfHostedWidgets(Element& root);

} // namespace tavlo::ui
