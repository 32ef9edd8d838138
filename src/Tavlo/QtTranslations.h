// Qt's own words in Tavlo's Qt windows follow the language of messages too: the labels and
// buttons of the file dialogs Settings and the shell open, and a text field's context menu, come
// from Qt's translations for that language as the system installs them (qt6-translations-l10n).
#pragma once

#include <QTranslator>

#include <memory>
#include <string_view>

namespace tavlo {

// Qt's translations for the language ("tr"), loaded and ready to install into the application;
// none for English, which Qt is written in, and where the system has none for the language (Qt's
// widgets then speak English).
std::unique_ptr<QTranslator> qtTranslations(std::string_view language);

} // namespace tavlo
