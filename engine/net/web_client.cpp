/*
 * Runs HTTP transfers on a worker thread and hands their results back on the main thread. Send
 * registers an operation and queues a transfer under the mutex; the worker takes it, drives it
 * through a curl multi handle and queues the outcome, and Deliver completes the operation in the
 * world's Input phase. Cancel travels the same way, as an id in a queue. Operations stay on the
 * main thread and curl handles on the worker, so only the queues and the stop flag need the lock.
 */
#include "engine/net/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

// Upper bound of one idle wait; Wake ends it early, so new work does not wait for it.
constexpr int kIdlePollMs = 1000;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  // Returning fewer bytes than were passed would make libcurl abort the transfer.
  return size * count;
}

// libcurl sends "Name;" for a header with an empty value ("Name:" would remove the header).
std::string HeaderLine(const std::string& name, const std::string& value) {
  return value.empty() ? name + ";" : name + ": " + value;
}

}  // namespace

// A transfer as the worker owns it: the easy handle and everything it points at.
struct WebClient::Transfer {
  uint64_t id = 0;
  WebRequest request;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string received;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle refers to the header list, so it is cleaned up first. Freeing a null list
    // does nothing.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }

  bool Prepare(const WebClientSettings& settings) {
    easy = curl_easy_init();
    if (!easy) return false;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    // Rounded up because 0 ms would mean no timeout to libcurl: 0.0004 s becomes 1 ms. Zero or
    // negative seconds leave the timeout unset.
    if (request.timeoutSeconds > 0)
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                       static_cast<long>(std::ceil(request.timeoutSeconds * 1000.0)));
    // libcurl keeps these raw pointers, so the transfer must stay at one address while the handle
    // is in use; moving its unique_ptr does not change that address.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);

    const bool sendsBody = request.method != "GET" && !request.body.empty();
    if (request.method == "GET") {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (sendsBody || request.method == "POST") {
      // libcurl does not copy the body; it is read from `request` during the transfer. This option
      // alone would select POST, but a custom method set above keeps its name, so a PUT with a
      // body is sent as PUT. An empty POST sends length 0.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      // Without a type of its own, libcurl would label the body as form data.
      if (!request.headers.Has("Content-Type"))
        request.headers.Set("Content-Type", "application/octet-stream");
    }
    for (const auto& [name, value] : request.headers.entries())
      headerList = curl_slist_append(headerList, HeaderLine(name, value).c_str());
    // No "Expect: 100-continue" round trip before larger bodies.
    if (!request.headers.Has("Expect")) headerList = curl_slist_append(headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    return true;
  }

  WebResponse Result(CURLcode code) {
    WebResponse response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Taken before the code is checked, so a failed transfer still returns the bytes that arrived.
    response.body = std::move(received);
    if (code == CURLE_OK) {
      char* location = nullptr;
      // Redirects are reported, not followed: a 302 counts as Success with its target in
      // redirectUrl, whereas a 404 becomes ProtocolError with "HTTP 404" and keeps its body.
      if (response.status >= 300 && response.status < 400 &&
          curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        response.redirectUrl = location;
      response.result = response.status >= 400 ? WebResult::ProtocolError : WebResult::Success;
      if (response.result == WebResult::ProtocolError)
        response.error = "HTTP " + std::to_string(response.status);
      return response;
    }
    response.result =
        code == CURLE_OPERATION_TIMEDOUT ? WebResult::Timeout : WebResult::ConnectionError;
    response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    return response;
  }
};

void WebOperation::Cancel() {
  // Only asks the worker to stop; the operation becomes done when a later Deliver brings its
  // result. It has no effect once the operation is done or the client is gone.
  if (!done_ && client_) client_->Cancel(id_);
}

WebClient::WebClient(World& world, WebClientSettings settings)
    : world_(world), settings_(std::move(settings)) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  hook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Deliver(); });
  world_.RegisterService<WebClient>(this);
  // Started last, since the worker uses multi_ and the queues at once.
  worker_ = std::thread([this] { RunWorker(); });
}

WebClient::~WebClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  // The worker must have ended before the multi handle it uses is cleaned up.
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  world_.UnregisterService<WebClient>(this);
  world_.RemovePhaseHook(hook_);
  // Callers may still hold operations; clearing the pointer turns a later Cancel into a no-op.
  for (auto& [id, operation] : operations_) operation->client_ = nullptr;
}

std::shared_ptr<WebOperation> WebClient::Send(WebRequest request,
                                              WebOperation::Completion completion) {
  const uint64_t id = nextId_++;
  std::shared_ptr<WebOperation> operation(new WebOperation(id, this, std::move(completion)));
  operations_.emplace(id, operation);
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->request = std::move(request);
  {
    std::lock_guard lock(mutex_);
    submitted_.push_back(std::move(transfer));
  }
  Wake();
  return operation;
}

void WebClient::Cancel(uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
  }
  Wake();
}

bool WebClient::WaitForFinished(double maxSeconds) const {
  std::unique_lock lock(mutex_);
  // The predicate is tested before waiting, so a result that is already queued returns at once.
  return finishedSignal_.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                                  [this] { return !finished_.empty(); });
}

void WebClient::Wake() {
  // curl_multi_wakeup may be called from another thread. A wakeup sent while the worker is not
  // polling makes its next poll return immediately, so none is lost.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebClient::Deliver() {
  {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return;
    // Swapping lets completions run without the lock, so they can call Send or Cancel.
    delivering_.swap(finished_);
  }
  for (Finished& finished : delivering_) {
    const auto found = operations_.find(finished.id);
    if (found == operations_.end()) continue;
    // The local reference keeps the operation alive through its completion, and the map entry is
    // erased first, so inFlight no longer counts it there.
    const std::shared_ptr<WebOperation> operation = std::move(found->second);
    operations_.erase(found);
    operation->client_ = nullptr;
    operation->response_ = std::move(finished.response);
    operation->done_ = true;
    if (!operation->completion_) continue;
    try {
      operation->completion_(operation->response_);
    } catch (const std::exception& failure) {
      LogError(std::string("web request completion threw: ") + failure.what());
    }
  }
  delivering_.clear();
}

void WebClient::RunWorker() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> active;
  std::vector<std::unique_ptr<Transfer>> submitted;
  std::vector<uint64_t> cancelled;
  std::vector<Finished> finished;

  const auto finish = [&](Transfer& transfer, WebResponse response) {
    // The handle has to leave the multi handle before erasing the transfer cleans it up.
    // `transfer` is gone after this call.
    curl_multi_remove_handle(multi, transfer.easy);
    finished.push_back({transfer.id, std::move(response)});
    active.erase(transfer.id);
  };

  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      // Both queues are taken under one lock and submissions are started first, so a Cancel right
      // after Send finds its transfer active.
      submitted.swap(submitted_);
      cancelled.swap(cancelled_);
    }
    for (std::unique_ptr<Transfer>& transfer : submitted) {
      const uint64_t id = transfer->id;
      if (!transfer->Prepare(settings_) ||
          curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        finished.push_back(
            {id, {WebResult::ConnectionError, 0, {}, "cannot start the transfer", {}}});
        continue;
      }
      active.emplace(id, std::move(transfer));
    }
    submitted.clear();
    for (const uint64_t id : cancelled) {
      const auto found = active.find(id);
      // An id that is no longer active has already finished, and its real result is delivered
      // instead.
      if (found != active.end())
        finish(*found->second, {WebResult::Cancelled, 0, {}, "cancelled", {}});
    }
    cancelled.clear();

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      // Copied out because removing the handle in `finish` invalidates the message.
      const CURLcode code = message->data.result;
      finish(*transfer, transfer->Result(code));
    }
    if (!finished.empty()) {
      {
        std::lock_guard lock(mutex_);
        for (Finished& done : finished) finished_.push_back(std::move(done));
      }
      finished.clear();
      finishedSignal_.notify_all();
    }
    curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
  }
  // Transfers still running at shutdown are detached here, before `active` destroys their easy
  // handles; no result is queued for them.
  for (auto& [id, transfer] : active) curl_multi_remove_handle(multi, transfer->easy);
}

}  // namespace engine
