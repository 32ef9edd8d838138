// Three-letter language codes and scripts of locale identifiers, explicit or most likely.
#include "Platform/Text/LanguageCode.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(LanguageCode, GivesTheThreeLetterCodeAndTheScript)
{
    // Without a script the likely one is expected: "sr" gives Cyrl, and the region turns "zh-TW"
    // to Hant. A script in the identifier wins, as in "sr-Latn-RS". The codes are the
    // terminological ones, "deu" and "zho", not "ger" and "chi".
    const struct {
        const char* identifier;
        const char* threeLetter;
        const char* script;
    } cases[] = {
        {"de-DE", "deu", "Latn"}, {"de_AT", "deu", "Latn"}, {"tr-TR", "tur", "Latn"},
        {"en", "eng", "Latn"},    {"sr", "srp", "Cyrl"},    {"sr-Latn-RS", "srp", "Latn"},
        {"zh", "zho", "Hans"},    {"zh-TW", "zho", "Hant"}, {"zh_Hant", "zho", "Hant"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.identifier);
        const LanguageCode code = languageCode(each.identifier);
        EXPECT_EQ(code.threeLetter, each.threeLetter);
        EXPECT_EQ(code.script, each.script);
    }
}

} // namespace
} // namespace tavlo
