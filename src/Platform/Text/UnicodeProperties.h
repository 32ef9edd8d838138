// Unicode character properties of single code points.
#pragma once

namespace tavlo {

// The White_Space property: blanks, tabs, line and paragraph separators and their kin.
bool isWhiteSpace(char32_t codePoint);
// A character that ends a line: U+000A to U+000D, U+0085, U+2028 and U+2029.
bool isNewline(char32_t codePoint);
// General category L (any letter).
bool isLetter(char32_t codePoint);
// General category Nd (a decimal digit of any script).
bool isDecimalDigit(char32_t codePoint);
// The Alphabetic property: letters of every script with their vowel signs and letter numbers.
bool isAlphabetic(char32_t codePoint);
// Any numeric type (decimal, digit or numeric): digits of every script, Roman numerals, fractions.
bool hasNumericType(char32_t codePoint);
// The Lowercase and Uppercase properties.
bool isLowercase(char32_t codePoint);
bool isUppercase(char32_t codePoint);
// The Cased property: letters that have case, or take part in case mapping.
bool isCased(char32_t codePoint);
// The Grapheme_Extend property: combining marks and the other code points that never start a
// character of their own.
bool isGraphemeExtend(char32_t codePoint);
// General category Cf: invisible characters that shape or mark text (U+200B, U+FEFF, U+200E).
bool isFormatCharacter(char32_t codePoint);
// False for control and format characters, surrogates, private-use and unassigned code points:
// those a keyboard key can produce without showing anything.
bool hasVisibleForm(char32_t codePoint);
// The emoji properties of Unicode Technical Standard 51: Emoji (may show as an emoji, digits and
// "#" included), Emoji_Presentation (shows as one by default) and Emoji_Modifier (a skin tone).
bool isEmoji(char32_t codePoint);
bool hasEmojiPresentation(char32_t codePoint);
bool isEmojiModifier(char32_t codePoint);

} // namespace tavlo
