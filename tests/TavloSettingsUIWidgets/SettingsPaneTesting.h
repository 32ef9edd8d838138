// Reaching the rows of a settings page by their search anchors, as a user's search does.
#pragma once

#include "TavloSettingsUI/SettingsSearchAnchor.h"

#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace tavlo::settingsui {

// The control of the row anchored under `key`.
template <typename Control> Control* controlOf(QWidget& page, const std::string& key)
{
    SettingsSearchAnchor* anchor = findSettingsAnchor(page, key);
    if (!anchor) {
        ADD_FAILURE() << "no row anchored under " << key;
        return nullptr;
    }
    auto* control = anchor->findChild<Control*>();
    if (!control)
        ADD_FAILURE() << "the row " << key << " has no such control";
    return control;
}

// The page's confirmation now on screen, or none.
inline QMessageBox* shownConfirmation(QWidget& page)
{
    for (QMessageBox* box : page.findChildren<QMessageBox*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace tavlo::settingsui
