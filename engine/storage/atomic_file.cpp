#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now, reporting whether the close (which may flush) went well.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// `what` failed, with the system's reason.
Failure Failed(const std::string& what) {
  return {what + ": " + std::strerror(errno)};
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Writes `text` to `temporary` and flushes it to disk.
Result<void> WriteTemporary(const std::filesystem::path& temporary, std::string_view text) {
  Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (out.get() < 0) return Failed("cannot create " + temporary.string());
  if (!WriteAll(out.get(), text)) return Failed("cannot write " + temporary.string());
  if (::fsync(out.get()) != 0) return Failed("cannot flush " + temporary.string());
  if (!out.Close()) return Failed("cannot close " + temporary.string());
  return {};
}

}  // namespace

Result<void> WriteFileAtomically(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Failure{"cannot create " + folder.string() + ": " + ec.message()};
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  if (Result<void> written = WriteTemporary(temporary, text); !written) {
    // A partial copy (of a full disk, say) would only take room: the old file is still whole.
    std::filesystem::remove(temporary, ec);
    return written;
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0)
    return Failed("cannot replace " + file.string());
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0)
    return Failed("cannot flush the folder " + folder.string());
  return {};
}

}  // namespace engine
