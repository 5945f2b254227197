/*
 * Decides where durable data lives and makes sure the folder exists. A directory set by the
 * program wins over the environment, which wins over the home folder; an empty path stands for
 * "not given" at each of these steps.
 */
#include "engine/storage/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

std::filesystem::path& ChosenDirectory() {
  static std::filesystem::path chosen;
  return chosen;
}

// An unset variable and one set to nothing both give an empty path, so callers need a single test.
std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
  std::filesystem::path home = FromEnvironment("HOME");
  if (!home.empty()) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

std::filesystem::path DefaultDirectory() {
  if (std::filesystem::path dir = FromEnvironment("MATCHVAULT_DATA_DIR"); !dir.empty()) return dir;
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  if (std::filesystem::path xdg = FromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) {
    return xdg / "matchvault";
  }
  return HomeDirectory() / ".local" / "share" / "matchvault";
}

}  // namespace

std::filesystem::path DataDirectory() {
  // Nothing is cached, so a later SetDataDirectory or a changed environment takes effect on the
  // next call.
  std::filesystem::path dir = ChosenDirectory().empty() ? DefaultDirectory() : ChosenDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A failure is only logged and the path is returned anyway, so callers meet the error when they
  // use the folder.
  if (ec) LogError("storage: cannot create the data folder " + dir.string() + ": " + ec.message());
  return dir;
}

void SetDataDirectory(std::filesystem::path dir) {
  ChosenDirectory() = std::move(dir);
}

}  // namespace engine
