// The applications offered for each file the panel was asked about, by the file's URL text. It is
// never emptied while the controller lives: an application installed later shows up only for files
// not asked about before, and a lookup asked again makes no system call.
#pragma once

#include "TavloPanelUI/OpenWithApp.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class OpenWithCache {
public:
    std::unordered_map<std::string, std::vector<OpenWithApp>> value;
};

} // namespace tavlo
