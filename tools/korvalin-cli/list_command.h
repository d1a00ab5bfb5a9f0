#pragma once

#include <ostream>

#include "cli_options.h"
#include "songdata/catalogue.h"

namespace korvalin::cli {

// One line per list entry in file order: key, tab, display text.
void runList(const ListRequest& request, const Catalogue& catalogue, std::ostream& out);

}  // namespace korvalin::cli
