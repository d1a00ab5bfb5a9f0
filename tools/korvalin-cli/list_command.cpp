#include "list_command.h"

namespace korvalin::cli {

void runList(const ListRequest& request, const Catalogue& catalogue, std::ostream& out) {
  const SongList& list = catalogue.list(request.hymnal, request.order);
  for (std::size_t i = 0; i < list.size(); ++i) out << list.keys[i] << '\t' << list.texts[i] << '\n';
}

}  // namespace korvalin::cli
