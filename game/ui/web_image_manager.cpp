/*
 * Fetches pictures and GIF bytes for callers through two independent queues, each with one load in
 * progress at a time. A request joins its queue, and the pump starts the front one, either as a
 * download or as a file read that Update carries out. Both ways end in OnImage or OnGif, which
 * frees the queue, answers all waiting tasks with that URL and pumps again. A load that ended
 * without reaching them would leave its busy flag set and stall the queue.
 */
#include "game/ui/web_image_manager.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/net/web_client.h"
#include "engine/render/render_system.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_directory.h"
#include "sdk/core/md5.h"

namespace game {
namespace {

constexpr std::string_view kFileScheme = "file://";

// An unopenable file gives nullopt, while an empty one gives an empty vector.
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

template <class Task, class Answer>
void AnswerTasks(std::vector<Task>& tasks, const std::string& url, const Answer& answer) {
  // Taken out first: an answer may queue further requests.
  std::vector<Task> answered;
  // Going backwards keeps the unvisited indexes valid across erase. It also means the newest
  // request is answered first: from A1, B, A2, a result for A answers A2, then A1.
  for (size_t i = tasks.size(); i-- > 0;) {
    if (tasks[i].url != url) continue;
    answered.push_back(std::move(tasks[i]));
    tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (Task& task : answered) answer(task);
}

}  // namespace

void WebImageManager::OnSingletonInit() {
  cacheDirectory_ = engine::DataDirectory() / kCacheFolder;
}

std::string WebImageManager::UrlKey(std::string_view url) {
  return VOQ::Md5Hex(url);
}

std::filesystem::path WebImageManager::PictureFile(std::string_view url) const {
  return cacheDirectory_ / (UrlKey(url) + ".png");
}

std::filesystem::path WebImageManager::GifFile(std::string_view url) {
  return engine::DataDirectory() / (UrlKey(url) + ".bat");
}

void WebImageManager::LoadImage(const std::string& url, SpriteCallback callback,
                                const engine::GameObject* context) {
  if (url.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  std::error_code failed;
  const bool cached =
      spriteCache_.contains(url) || std::filesystem::exists(PictureFile(url), failed);
  imageTasks_.push_back({cached ? std::string(kFileScheme) + PictureFile(url).string() : url,
                         std::move(callback), context ? context->id() : 0});
  PumpImages();
}

// The task keeps the plain URL here; whether the bytes come from disk is decided when its turn
// comes in PumpGifs.
void WebImageManager::LoadGif(const std::string& url, BytesCallback callback,
                              const engine::GameObject* context) {
  gifTasks_.push_back({url, std::move(callback), context ? context->id() : 0});
  PumpGifs();
}

void WebImageManager::PumpImages() {
  if (imageBusy_ || imageTasks_.empty()) return;
  imageBusy_ = true;
  // A copy, because answering erases the task this string belongs to while still comparing against
  // it.
  const std::string url = imageTasks_.front().url;
  if (url.starts_with(kFileScheme)) {
    fileReads_.push_back({false, url, url.substr(kFileScheme.size())});
    return;
  }
  engine::WebClient* client = world().Service<engine::WebClient>();
  if (!client) {
    // An empty image stands for failure: the waiting tasks are dropped and the queue moves on.
    OnImage(url, {});
    return;
  }
  engine::WebRequest request;
  request.url = url;
  request.timeoutSeconds = kDownloadTimeoutSeconds;
  client->Send(std::move(request), [this, url, alive = lifetime_.watch()](
                                       const engine::WebResponse& response) {
    if (!alive) return;
    engine::Image image;
    if (response.result == engine::WebResult::Success) {
      std::string error;
      image = engine::DecodeImage(
          {reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size()}, &error);
      if (image.empty()) engine::LogWarning("web image: " + url + ": " + error);
    } else {
      engine::LogWarning("web image: " + url + " did not download: " + response.error);
    }
    // Runs after a failed download or decode too, since only OnImage clears the busy flag.
    OnImage(url, image);
  });
}

// Mirrors PumpImages, but looks for the cache file only now, so a GIF saved since the request was
// made is read from disk.
void WebImageManager::PumpGifs() {
  if (gifBusy_ || gifTasks_.empty()) return;
  gifBusy_ = true;
  const std::string url = gifTasks_.front().url;
  std::error_code failed;
  if (std::filesystem::exists(GifFile(url), failed)) {
    fileReads_.push_back({true, url, GifFile(url)});
    return;
  }
  engine::WebClient* client = world().Service<engine::WebClient>();
  if (!client) {
    OnGif(url, std::nullopt);
    return;
  }
  engine::WebRequest request;
  request.url = url;
  request.timeoutSeconds = kDownloadTimeoutSeconds;
  client->Send(std::move(request),
               [this, url, alive = lifetime_.watch()](const engine::WebResponse& response) {
                 if (!alive) return;
                 if (response.result != engine::WebResult::Success) {
                   engine::LogWarning("web image: " + url + " did not download: " + response.error);
                   OnGif(url, std::nullopt);
                   return;
                 }
                 // A failed write costs only the cache entry; the requesters still get the bytes
                 // from memory.
                 if (const engine::Result<void> written =
                         engine::WriteFileAtomically(GifFile(url), response.body);
                     !written)
                   engine::LogWarning("web image: cannot cache " + url + ": " + written.error());
                 OnGif(url, std::vector<uint8_t>(response.body.begin(), response.body.end()));
               });
}

void WebImageManager::Update() {
  std::vector<FileRead> reads;
  // Answering pumps the queues, which can add new file reads. Swapping the list out keeps this
  // loop's iterators valid and leaves those reads for the next Update.
  reads.swap(fileReads_);
  for (const FileRead& read : reads) {
    const std::optional<std::vector<uint8_t>> bytes = ReadBytes(read.path);
    if (read.gif) {
      OnGif(read.url, bytes);
    } else {
      OnImage(read.url, bytes ? engine::DecodeImage(*bytes) : engine::Image());
    }
  }
}

void WebImageManager::OnImage(const std::string& url, const engine::Image& image) {
  // Cleared before the callbacks run, so a request made inside one can start loading at once; the
  // pump at the end then finds the queue busy and returns.
  imageBusy_ = false;
  const auto found = spriteCache_.find(url);
  // A sprite already stored under this string wins, which avoids a second texture for it. The
  // pointer handed out refers to a map element, so it survives further inserts and stays valid
  // until OnDestroy empties the map.
  const engine::Sprite* sprite = found != spriteCache_.end() ? &found->second
                                 : image.empty()             ? nullptr
                                                             : MakeSprite(url, image);
  AnswerTasks(imageTasks_, url, [&](Task<SpriteCallback>& task) {
    if (sprite && task.callback && ContextAlive(task.contextId)) task.callback(sprite);
  });
  PumpImages();
}

// Returns null without a render system, which the caller treats like a failed load. Failing to
// save the PNG is only logged, and the sprite is still delivered.
const engine::Sprite* WebImageManager::MakeSprite(const std::string& url,
                                                  const engine::Image& image) {
  auto* render = world().Service<engine::RenderSystem>();
  if (!render) return nullptr;
  const engine::TextureId texture = render->renderer().CreateTexture(image);
  // Recorded because the manager owns the texture and destroys it in OnDestroy.
  textures_.push_back(texture);
  const engine::Sprite& sprite =
      spriteCache_[url] = {texture, {0, 0, image.width, image.height}, {0.5f, 0.5f}, 100.0f};
  // A picture read from the cache is on disk already.
  if (!url.starts_with(kFileScheme)) {
    std::error_code failed;
    std::filesystem::create_directories(cacheDirectory_, failed);
    std::string error;
    if (!engine::SavePng(image, PictureFile(url), &error))
      engine::LogWarning("web image: cannot cache " + url + ": " + error);
  }
  return &sprite;
}

// The bytes are lent to each callback for the length of the call and not kept here, so a requester
// that needs them longer must copy them.
void WebImageManager::OnGif(const std::string& url,
                            const std::optional<std::vector<uint8_t>>& bytes) {
  gifBusy_ = false;
  AnswerTasks(gifTasks_, url, [&](Task<BytesCallback>& task) {
    if (bytes && task.callback && ContextAlive(task.contextId)) task.callback(*bytes);
  });
  PumpGifs();
}

// Ids are looked up instead of keeping pointers, since the object may be destroyed while its
// request waits.
bool WebImageManager::ContextAlive(uint64_t contextId) const {
  return contextId == 0 || world().FindById(contextId) != nullptr;
}

void WebImageManager::OnDestroy() {
  if (auto* render = world().Service<engine::RenderSystem>())
    for (const engine::TextureId texture : textures_) render->renderer().DestroyTexture(texture);
  textures_.clear();
  spriteCache_.clear();
  // From here on, download callbacks return before touching the queues.
  lifetime_.End();
  BehaviourSingleton::OnDestroy();
}

}  // namespace game
