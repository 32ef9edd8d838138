// Unicode general categories that parsers of markup test characters against.
#pragma once

namespace tavlo {

// Categories Pc, Pd, Ps, Pe, Pi, Pf and Po.
bool isPunctuation(char32_t codePoint);
// Categories Sm, Sc, Sk and So ("$", "+", "<", "=", ">", "^", "`", "|", "~" among ASCII).
bool isSymbol(char32_t codePoint);

} // namespace tavlo
