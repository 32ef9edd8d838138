#include "Tavlo/QtTranslations.h"

#include <QLibraryInfo>

namespace tavlo {

std::unique_ptr<QTranslator> qtTranslations(std::string_view language)
{
    if (language == "en")
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the words of the widgets Tavlo's windows use (dialogs, menus, text fields).
    const QString file = QStringLiteral("qtbase_") + QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size()));
    if (!translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

} // namespace tavlo
