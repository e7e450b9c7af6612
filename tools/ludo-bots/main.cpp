// ludo-bots: headless devices that play whole online games against a game server (load and soak).
#include <cstdio>
#include <filesystem>
#include <string>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include "tools/ludo-bots/BotsSettings.h"
#include "tools/ludo-bots/LoadRun.h"

int main(int argc, char** argv) {
  const bots::ParseOutcome parsed = bots::parse_command_line(argc, argv);
  if (!parsed.settings) {
    std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  // Standard output is for the summary; a thousand devices' log lines would bury it.
  if (parsed.settings->verbose) {
    spdlog::set_default_logger(spdlog::stderr_logger_mt("ludo-bots"));
  } else {
    spdlog::set_level(spdlog::level::off);
  }
  const auto folder = std::filesystem::temp_directory_path() / ("ludo-bots-" + std::to_string(::getpid()));
  bots::LoadReport report = bots::LoadRun(*parsed.settings, folder).run();
  std::filesystem::remove_all(folder);
  std::fputs(report.text().c_str(), stdout);
  return report.ok() ? 0 : 1;
}
