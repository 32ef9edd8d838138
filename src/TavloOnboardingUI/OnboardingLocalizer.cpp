#include "TavloOnboardingUI/OnboardingLocalizer.h"

#include "Platform/Log/Logger.h"
#include "Platform/Text/LocalizedInteger.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tavlo {

namespace {

constexpr std::string_view bundleName = "TavloKit_TavloOnboardingUI.bundle";
constexpr std::string_view tableName = "Localizable";

std::vector<std::string> localizationsOf(const ResourceBundle& bundle)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(bundle.folder(), error))
        if (entry.is_directory(error) && entry.path().filename() != "Base")
            names.push_back(entry.path().filename().string());
    return names;
}

std::optional<std::string> match(const std::vector<std::string>& localizations, const std::string& preference)
{
    for (const std::string& name : localizations)
        if (name == preference)
            return name;
    const std::string language = Locale(preference).language();
    for (const std::string& name : localizations)
        if (name == language)
            return name;
    return std::nullopt;
}

// The length of a position prefix ("2$") at the start of `text`; 0 when there is none.
std::size_t positionPrefixLength(std::string_view text)
{
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    return digits > 0 && digits < text.size() && text[digits] == '$' ? digits + 1 : 0;
}

// Fills "%@", "%lld", their positional forms and "%%"; a specifier without its argument stays as
// written, so a faulty translation shows what is wrong instead of stopping.
std::string filled(std::string_view format, const std::vector<OnboardingTextArgument>& arguments, const Locale* groupingLocale)
{
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            result += format[i];
            continue;
        }
        std::string_view rest = format.substr(i + 1);
        if (rest.front() == '%') {
            result += '%';
            ++i;
            continue;
        }
        const std::size_t prefix = positionPrefixLength(rest);
        std::size_t index = next;
        if (prefix > 0)
            index = static_cast<std::size_t>(std::atoi(std::string(rest.substr(0, prefix - 1)).c_str())) - 1;
        rest.remove_prefix(prefix);
        const std::size_t length = rest.starts_with("@") ? 1 : rest.starts_with("lld") ? 3 : 0;
        if (length == 0 || index >= arguments.size()) {
            result += format[i];
            continue;
        }
        if (const auto* text = std::get_if<std::string>(&arguments[index]))
            result += *text;
        else if (groupingLocale)
            result += localizedInteger(std::get<std::int64_t>(arguments[index]), *groupingLocale);
        else
            result += std::to_string(std::get<std::int64_t>(arguments[index]));
        if (prefix == 0)
            ++next;
        i += prefix + length;
    }
    return result;
}

} // namespace

const ResourceBundle* OnboardingLocalizer::moduleBundle()
{
    static const ResourceBundle* const bundle = usable(ResourceBundle::named(bundleName));
    return bundle;
}

const ResourceBundle* OnboardingLocalizer::usable(const ResourceBundle& bundle)
{
    std::error_code error;
    if (std::filesystem::is_directory(bundle.folder(), error))
        return &bundle;
    Logger("com.pemtar.Tavlo", "ui")
        .error("The onboarding's texts are not installed at {}; its windows show text keys. Reinstall Tavlo to get them back.",
               publicValue(bundle.folder().string()));
    return nullptr;
}

OnboardingLocalizer OnboardingLocalizer::standard(Locale locale)
{
    return {std::move(locale), moduleBundle()};
}

std::string OnboardingLocalizer::localization() const
{
    if (!bundle)
        return {};
    const std::vector<std::string> localizations = localizationsOf(*bundle);
    for (const std::string& preference : {locale.identifier(), locale.language()})
        if (!preference.empty())
            if (std::optional<std::string> found = match(localizations, preference))
                return *found;
    return "en";
}

std::string OnboardingLocalizer::text(std::string_view key) const
{
    if (!bundle)
        return std::string(key);
    const std::optional<ResourceBundle::Entry> entry = bundle->entry(key, tableName, Locale(localization()));
    return entry ? entry->translation.text() : std::string(key);
}

std::string OnboardingLocalizer::plural(std::string_view key, std::int64_t count,
                                        const std::vector<OnboardingTextArgument>& arguments) const
{
    if (!bundle)
        return std::string(key);
    const std::optional<ResourceBundle::Entry> entry = bundle->entry(key, tableName, Locale(localization()));
    if (!entry)
        return std::string(key);
    return format(entry->translation.text(count == 1 ? "one" : "other"), arguments);
}

std::string OnboardingLocalizer::format(std::string_view text, const std::vector<OnboardingTextArgument>& arguments) const
{
    return filled(text, arguments, &locale);
}

std::string OnboardingCopy::format(std::string_view key, const std::vector<OnboardingTextArgument>& arguments) const
{
    return filled(localizer.text(key), arguments, nullptr);
}

std::string OnboardingUIStrings::selftestSample()
{
    return OnboardingLocalizer::standard(MessageLanguage::locale()).text("onboardingui.selftest.sample");
}

} // namespace tavlo
