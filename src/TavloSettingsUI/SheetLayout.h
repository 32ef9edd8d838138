// The frame the data sheets share: a fixed 440-point column with a 20-point margin, a bold title,
// notes made of a symbol and wrapping text, and the closing row of buttons (Escape on the closing
// one, Return on the primary one).
#pragma once

#include "Platform/Text/Locale.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

namespace tavlo {
struct TavloColorToken;
}

namespace tavlo::settingsui {

QVBoxLayout* sheetColumn(QDialog& sheet);
QLabel* sheetTitle(const std::string& key, const Locale& locale, QWidget* parent);
// The symbol in `color` before the text of `key`; the note's object name is the key.
QWidget* sheetNote(std::string_view symbol, const TavloColorToken& color, const std::string& key, const Locale& locale, QWidget* parent);
// A non-native, window-modal folder chooser titled `title`; archives are folders, so it also lists
// files. Answers through `chosen` only when the user picks one.
void openFolderChooser(QWidget& parent, const QString& title, std::function<void(std::filesystem::path)> chosen);

// A flexible space, the closing button, then the primary (default) button.
std::tuple<QHBoxLayout*, QPushButton*, QPushButton*> sheetButtons(const std::string& closeKey, const std::string& primaryKey,
                                                                  const Locale& locale, QWidget* parent);

} // namespace tavlo::settingsui
