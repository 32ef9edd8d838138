// The sheet that erases the whole history: every unprotected clip, or with the box ticked every
// clip, which then needs the confirmation word typed (in any letter case, with or without accents,
// in full-width letters, with the Turkish i either way, spaces and tabs around it allowed). Once
// the erase starts its button stays disabled; the sheet closes when the erase returns, failed or
// not (the capture status model records a failure itself).
#pragma once

#include "Platform/Text/Locale.h"

#include <functional>
#include <string_view>

class QDialog;
class QWidget;

namespace tavlo::settingsui {

// Whether `typed` confirms `word`: only spaces and tabs around `typed` are dropped.
bool erasesWithWord(std::string_view typed, std::string_view word);

// `erase(includeProtected, done)` starts the erase and calls `done` when it has returned.
QDialog* makeEraseHistorySheet(QWidget* parent, const Locale& locale,
                               std::function<void(bool includeProtected, std::function<void()> done)> erase);

} // namespace tavlo::settingsui
