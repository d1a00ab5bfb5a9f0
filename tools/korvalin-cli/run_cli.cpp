#include <variant>

#include "cli.h"
#include "cli_options.h"
#include "data_commands.h"
#include "export_command.h"
#include "list_command.h"
#include "send_command.h"
#include "session/messages.h"
#include "songdata/catalogue.h"
#include "usage.h"

namespace korvalin::cli {

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const CliEnvironment& env) {
  if (const auto status = runDataCommand(args, out, err, env)) return *status;
  ParseResult parsed = parseCommandLine(args);
  if (!parsed.request) {
    err << "korvalin-cli: " << parsed.error << "\n\n" << usageText();
    return static_cast<int>(ExitCode::BadUsage);
  }
  const CliRequest& request = *parsed.request;
  if (std::holds_alternative<HelpRequest>(request.command)) {
    out << usageText();
    return static_cast<int>(ExitCode::Ok);
  }

  std::filesystem::path dataFile = request.dataFile ? env.currentDir / *request.dataFile : env.defaultDataFile;
  auto catalogue = readCatalogue(dataFile);
  if (!catalogue) {
    err << texts::kDataFileUnusable << "\nDatendatei: " << dataFile.string() << '\n';
    return static_cast<int>(ExitCode::DataFile);
  }

  if (const auto* find = std::get_if<FindRequest>(&request.command)) {
    const bool found = runFind(*find, *catalogue, out, err);
    out.flush();
    if (!out) return static_cast<int>(ExitCode::Failure);
    return static_cast<int>(found ? ExitCode::Ok : ExitCode::NoSuchSong);
  }
  if (const auto* list = std::get_if<ListRequest>(&request.command)) {
    runList(*list, *catalogue, out);
    out.flush();
    return static_cast<int>(out ? ExitCode::Ok : ExitCode::Failure);
  }
  if (const auto* send = std::get_if<SendRequest>(&request.command))
    return static_cast<int>(runSend(*send, *catalogue, dataFile, env, out, err));
  return static_cast<int>(runExport(std::get<ExportRequest>(request.command), *catalogue, dataFile, env, err));
}

}  // namespace korvalin::cli
