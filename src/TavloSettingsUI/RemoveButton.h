// The borderless minus-circle button that removes or deletes one row of a settings list, named
// "remove" and spoken with the row's own label ("Remove Slack", "Delete #work").
#pragma once

class QString;
class QToolButton;
class QWidget;

namespace tavlo::settingsui {

QToolButton* makeRemoveButton(const QString& accessibleName, QWidget* parent);

} // namespace tavlo::settingsui
