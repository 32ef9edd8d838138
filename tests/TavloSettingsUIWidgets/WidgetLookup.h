// Finding the settings widgets that are plain C++ subclasses (no meta-object, so `findChild<T*>`
// cannot tell them apart): by object name, then by their C++ type.
#pragma once

#include <QWidget>

#include <vector>

namespace tavlo::settingsui {

template <typename T> T* childNamed(QWidget& root, const char* name)
{
    return dynamic_cast<T*>(root.findChild<QWidget*>(name));
}

template <typename T> std::vector<T*> childrenOfType(QWidget& root)
{
    std::vector<T*> found;
    for (QWidget* child : root.findChildren<QWidget*>())
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    return found;
}

} // namespace tavlo::settingsui
