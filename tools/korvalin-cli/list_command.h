#pragma once

#include <ostream>

#include "cli_options.h"
#include "songdata/catalogue.h"

namespace korvalin::cli {

// One line per list entry in file order: key, tab, display text.
void runList(const ListRequest& request, const Catalogue& catalogue, std::ostream& out);

// The songs the words find, one a line as the list by number shows them: the
// hymnal asked for, else the EG's and then the Gotteslob's. Without a hit the
// message goes to `err` (naming the other hymnal's hits when there are some)
// and the result is false.
bool runFind(const FindRequest& request, const Catalogue& catalogue, std::ostream& out, std::ostream& err);

}  // namespace korvalin::cli
