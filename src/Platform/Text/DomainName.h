// Domain names in the one ASCII form of the DNS, whichever way they were written.
//
// A host reaches the program as people write it ("shop.bücher.de", "BÜCHER.de") or in the form
// the DNS carries ("shop.xn--bcher-kva.de"). Mapping both by IDNA (UTS #46, through ICU's uidna)
// to that ASCII form, lower-cased, makes the spellings of one name compare equal. The processing
// is the one browsers apply to addresses: nontransitional ("ß" keeps its own name rather than
// becoming "ss"), with the checks of right-to-left and joining characters, and without the checks
// of hyphens and of label lengths.
#pragma once

#include <string>
#include <string_view>

namespace tavlo {

// The ASCII form of a domain name. ASCII names only lose their capitals (IDNA maps nothing else
// in ASCII); a name that IDNA refuses, or that is not UTF-8, keeps its own characters, lower-cased,
// so every text still has one form to compare.
std::string asciiDomainName(std::string_view name);

} // namespace tavlo
