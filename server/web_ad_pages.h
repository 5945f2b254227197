#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// The sample web-ad pages and pictures, read once at start from <content>/webads/ (files ending
// in .html, .png or .gif) and served as they are, without the wire format: "/webads/<name>" is
// the file, "/webads/jump/<name>" a redirect to it (a page that moves before it loads). Any
// other path, a name with a folder in it included, is not served. Read-only once loaded.
class WebAdPages {
 public:
  static constexpr std::string_view kPrefix = "/webads/";
  static constexpr std::string_view kJumpPrefix = "/webads/jump/";

  struct File {
    std::string contentType;
    std::string bytes;
  };
  struct Answer {
    const File* file = nullptr;  // set for a file
    std::string redirect;        // set for a jump
  };

  // nullopt with `error` set when the folder exists but a file cannot be read; a missing folder
  // serves nothing.
  static std::optional<WebAdPages> Load(const std::filesystem::path& contentDir,
                                        std::string* error);

  // nullopt for a path this does not serve.
  std::optional<Answer> Find(std::string_view path) const;

 private:
  std::map<std::string, File, std::less<>> files_;
};

}  // namespace backend
