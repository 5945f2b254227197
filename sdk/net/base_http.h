#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/web_request.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "sdk/core/voq_log.h"
#include "sdk/net/http_records.h"

namespace VOQ {

// (success, answer msg, answer code, JSON text of the answer's data).
using OnRequestComlete =
    std::function<void(bool success, const std::string& msg, int code, const std::string& data)>;
using OnNetComplete = std::function<void(bool success, const std::string& msg)>;

// What a request that must tell a refusal from silence heard back: `answered` is true when the
// backend's answer arrived and carried an integer business code, false for every way of hearing
// nothing usable (no network, transport error, time-out, unreadable answer).
struct BusinessAnswer {
  bool answered = false;
  int code = -1;
  std::string msg;
};
using OnBusinessAnswer = std::function<void(const BusinessAnswer&)>;
template <class U>
using RequestComplete = std::function<void(bool success, const U& response)>;

// The contract of a backend service.
class iHttp {
 public:
  virtual ~iHttp() = default;
  // Sets the base URL and the fixed headers.
  virtual void Init() = 0;
  virtual std::string Encrypt(std::string_view text) const = 0;
  virtual std::string Decrypt(std::string_view text) const = 0;
};

// The request pipeline shared by the backend services. A request becomes one HTTP exchange:
// POST bodies are the JSON text encrypted under the service's domain key (standard Base64);
// GET queries are name=value& texts encrypted the same way and sent URL-safe without padding.
// Every request carries the fixed headers, the media source, app version, platform, a nonce and
// the MD5 digest of the plain text, and the login token unless its api is one that needs none.
// The exchange runs as a routine on the service's object and never blocks a frame; the answer
// is decrypted and parsed, and success is business code 0 alone: an answer without a "code"
// member fails. The callback is called exactly
// once per request, with failure for every way a request can fail (no network, no web client,
// transport error, time-out, empty or unreadable answer), unless the service is destroyed
// first, which cancels its requests unreported. Main thread.
class HttpService : public engine::Component, public iHttp {
 public:
  static constexpr double kTimeoutSeconds = 10;

  // Generic calls: `body` (a JSON object, or null for none) gets the random number, the marker
  // and, for POST, the operation name `api`. A GET member whose text holds the query's pair
  // separator or entry terminator is refused (failure, code -1) without a request.
  void Post(const nlohmann::ordered_json& body, std::string api, OnRequestComlete done);
  void Get(const nlohmann::ordered_json& body, std::string api, OnRequestComlete done);

  std::string Encrypt(std::string_view text) const override;
  std::string Decrypt(std::string_view text) const override;

  const std::string& baseUrl() const { return baseUrl_; }
  const engine::WebHeaders& headers() const { return headers_; }
  // Every request's time-out; tests shorten it.
  double timeoutSeconds() const { return timeoutSeconds_; }
  void SetTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }

 protected:
  enum class BodyKind { Record, Object };

  // Sets the base URL and the fixed, authorisation and (when `withAppVersion`) app-version
  // headers, in that order.
  void SetUp(std::string baseUrl, bool withAppVersion);
  engine::WebHeaders& mutableHeaders() { return headers_; }

  // A request record as the JSON its body is made from, members in declaration order.
  template <class Record>
  static nlohmann::ordered_json Serialised(const Record& record) {
    nlohmann::ordered_json json;
    to_json(json, record);
    return json;
  }

  // Sends `data` (a serialised record or a JSON object) to `api` and answers with U parsed
  // from the plain answer (null members ignored).
  template <class U>
  void StartRequest(nlohmann::ordered_json data, BodyKind kind, std::string api,
                    RequestComplete<U> done, std::string method) {
    Send(std::move(data), kind, std::move(api), std::move(method),
         [done = std::move(done)](const Answer& answer) {
           U response;
           response.code = answer.code;
           response.msg = answer.msg;
           bool parsed = false;
           if (answer.parsed) {
             try {
               response = answer.parsed->get<U>();
               parsed = true;
             } catch (const nlohmann::json::exception& failure) {
               VOQLog::LogError(std::string("unreadable answer: ") + failure.what());
               response = U{};
               response.code = -1;
               response.msg = "unreadable answer";
             }
           }
           // An answer without a code reads as code 0 in the record; it is still a failure.
           if (parsed && !answer.accepted && response.code == 0) response.code = -1;
           if (done) done(parsed && answer.accepted, response);
         });
  }

  // POSTs the record `data` to `api` with `nonce` as the request's nonce header, so that the
  // same request sent again under the same nonce is recognised by the backend as a repeat.
  void StartIdentifiedRequest(nlohmann::ordered_json data, std::string api, std::string nonce,
                              OnBusinessAnswer done);

 private:
  // What came back: the parsed plain answer (nulls removed), or the failure's code and text.
  // `accepted`: the answer holds the business code 0 itself.
  struct Answer {
    std::optional<nlohmann::json> parsed;
    bool accepted = false;
    int code = -1;
    std::string msg;
  };
  using AnswerDone = std::function<void(const Answer&)>;

  // `nonce` empty: a fresh one for this request.
  void Send(nlohmann::ordered_json data, BodyKind kind, std::string api, std::string method,
            AnswerDone done, std::string nonce = {});
  engine::Routine Exchange(engine::WebRequest request, std::string api, AnswerDone done);
  Answer Interpret(const std::string& api, const engine::WebResponse& response) const;
  void AddCommonHeaders(engine::WebHeaders& headers, BodyKind kind, std::string_view api,
                        std::string_view digest, std::string_view nonce) const;

  engine::WebHeaders headers_;
  std::string baseUrl_;
  std::string platformTag_{"android"};
  double timeoutSeconds_ = kTimeoutSeconds;
};

// A service of type T: a per-type instance on the SDK's persistent object.
template <class T>
class BaseHttp : public HttpService {
 public:
  // The live service, or null (logged) before it exists.
  static T* Instance() {
    if (!instance_) VOQLog::LogError(engine::SimpleTypeName(typeid(T).name()) + ": no instance");
    return instance_;
  }

 protected:
  void Awake() override { instance_ = static_cast<T*>(this); }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace VOQ
