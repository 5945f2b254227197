#include "sdk/net/base_http.h"

#include <algorithm>
#include <exception>

#include "engine/net/network_reachability.h"
#include "engine/net/web_client.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/game_object.h"
#include "sdk/core/base64.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/string_category.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/net/attribution_facts.h"
#include "sdk/net/config_records.h"
#include "sdk/net/http_wire.h"
#include "sdk/net/http_ynd.h"
#include "sdk/net/log_abridging.h"
#include "sdk/net/log_masking.h"
#include "sdk/net/query_text.h"

namespace VOQ {
namespace {

// Cancels the transfer when the routine waiting for it goes away unfinished.
class CancelOnExit {
 public:
  explicit CancelOnExit(std::shared_ptr<engine::WebOperation> operation)
      : operation_(std::move(operation)) {}
  ~CancelOnExit() { operation_->Cancel(); }
  CancelOnExit(const CancelOnExit&) = delete;
  CancelOnExit& operator=(const CancelOnExit&) = delete;

 private:
  std::shared_ptr<engine::WebOperation> operation_;
};

void RemoveNulls(nlohmann::json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end();) {
      if (it->is_null()) {
        it = value.erase(it);
      } else {
        RemoveNulls(*it);
        ++it;
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) RemoveNulls(element);
  }
}

nlohmann::ordered_json AsObject(const nlohmann::ordered_json& body) {
  return body.is_object() ? body : nlohmann::ordered_json::object();
}

void RemoveEmptyMarked(nlohmann::ordered_json& members) {
  const auto it = members.find(wire::kRemovableMember);
  if (it != members.end() && JsonText(*it).empty()) members.erase(it);
}

// The adapter of the generic calls.
RequestComplete<BaseJsonResponseBean> Adapt(OnRequestComlete done) {
  return [done = std::move(done)](bool success, const BaseJsonResponseBean& response) {
    if (done) done(success, response.msg, response.code, response.data.dump());
  };
}

}  // namespace

void HttpService::SetUp(std::string baseUrl, bool withAppVersion) {
  baseUrl_ = std::move(baseUrl);
  headers_ = {};
  headers_.Set(wire::kFixedHeader, wire::kFixedHeaderValue);
  headers_.Set(wire::kAuthorizationHeader,
               std::string(wire::kAuthorizationPrefix) +
                   Base64Encode(VOQConfig::AppKey() + wire::kAuthorizationSeparator +
                                VOQConfig::AppSecret()));
  if (withAppVersion) headers_.Set(wire::kAppVersionHeader, VOQDeviceMgr::Instance().VersionName());
}

std::string HttpService::Encrypt(std::string_view text) const {
  return EncryUtil::EncryData(text, baseUrl_, EntryType::AES).value_or("");
}

std::string HttpService::Decrypt(std::string_view text) const {
  return EncryUtil::DecrypData(text, baseUrl_, EntryType::AES).value_or("");
}

void HttpService::Post(const nlohmann::ordered_json& body, std::string api, OnRequestComlete done) {
  nlohmann::ordered_json members = AsObject(body);
  members[wire::kRandomMember] = NewRandomNumberText();
  members[wire::kMarkerMember] = wire::kMarkerValue;
  members[wire::kMethodMember] = api;
  StartRequest<BaseJsonResponseBean>(std::move(members), BodyKind::Object, std::move(api),
                                     Adapt(std::move(done)), "POST");
}

void HttpService::Get(const nlohmann::ordered_json& body, std::string api, OnRequestComlete done) {
  nlohmann::ordered_json members = AsObject(body);
  if (!members.contains(wire::kRandomMember)) members[wire::kRandomMember] = NewRandomNumberText();
  RemoveEmptyMarked(members);
  if (const std::optional<std::string> refused = FindQueryBreakingMember(members)) {
    VOQLog::LogError("GET " + api + " refused: the member \"" + *refused +
                     "\" holds a query separator");
    if (done) done(false, "refused: \"" + *refused + "\" holds a query separator", -1, "");
    return;
  }
  std::string query = QueryText(members);
  if (!query.empty()) query.pop_back();
  members[wire::kQueryMember] = api + std::string(wire::kQueryStart) + query;
  RemoveEmptyMarked(members);
  members[wire::kMarkerMember] = wire::kMarkerValue;
  StartRequest<BaseJsonResponseBean>(std::move(members), BodyKind::Object, std::move(api),
                                     Adapt(std::move(done)), "GET");
}

void HttpService::StartIdentifiedRequest(nlohmann::ordered_json data, std::string api,
                                         std::string nonce, OnBusinessAnswer done) {
  Send(
      std::move(data), BodyKind::Record, std::move(api), "POST",
      [done = std::move(done)](const Answer& answer) {
        BusinessAnswer business;
        business.msg = answer.msg;
        if (answer.parsed) {
          const auto code = answer.parsed->find("code");
          const auto msg = answer.parsed->find("msg");
          if (code != answer.parsed->end() && code->is_number_integer()) {
            business.answered = true;
            business.code = code->get<int>();
          }
          business.msg = msg != answer.parsed->end() && msg->is_string() ? msg->get<std::string>()
                                                                         : std::string();
        }
        if (done) done(business);
      },
      std::move(nonce));
}

void HttpService::AddCommonHeaders(engine::WebHeaders& headers, BodyKind kind, std::string_view api,
                                   std::string_view digest, std::string_view nonce) const {
  for (const auto& [name, value] : headers_.entries()) headers.Set(name, value);
  if (!headers.Has(wire::kTokenHeader)) headers.Set(wire::kTokenHeader, "");
  iDeviceInfo& device = VOQDeviceMgr::Instance();
  headers.Set(wire::kMediaSourceHeader, AttributionFacts::Current().channel);
  headers.Set(wire::kAppVersionHeader, device.VersionName());
  headers.Set(wire::kPlatformHeader, platformTag_);
  headers.Set(wire::kNonceHeader, nonce.empty()
                                      ? Utils::MD5String(device.androidId() + NewRandomNumberText())
                                      : std::string(nonce));
  headers.Set(wire::kDigestHeader, digest);
  const auto excluded = [api](std::string_view name) {
    return api.find(name) != std::string_view::npos;
  };
  const bool tokenless = kind == BodyKind::Record
                             ? std::any_of(wire::kTokenlessRecordApis.begin(),
                                           wire::kTokenlessRecordApis.end(), excluded)
                             : excluded(wire::kTokenlessObjectApi);
  if (!tokenless) headers.Set(wire::kTokenHeader, HttpYnd::Token);
}

void HttpService::Send(nlohmann::ordered_json data, BodyKind kind, std::string api,
                       std::string method, AnswerDone done, std::string nonce) {
  const auto fail = [&done](int code, std::string msg) {
    Answer answer;
    answer.code = code;
    answer.msg = std::move(msg);
    done(answer);
  };
  if (!engine::IsNetworkReachable()) return fail(-1, std::string(wire::kNoNetworkMessage));
  if (!world().Service<engine::WebClient>() || !world().Service<engine::RoutineRunner>()) {
    VOQLog::LogError(api + ": no web client or routine runner in this world");
    return fail(-1, "no web client");
  }

  engine::WebRequest request;
  request.method = method;
  request.timeoutSeconds = timeoutSeconds_;
  std::string digest;
  try {
    if (data.is_null()) {
      request.url = baseUrl_ + api;
    } else if (method == "GET") {
      const std::string query = QueryText(data);
      digest = StringCategory::MD5(query);
      request.url = baseUrl_ + api + std::string(wire::kQueryPrefix) +
                    StringCategory::URLSafe(Encrypt(query));
      // The query is left out: anyone can decrypt it, its key comes from the domain.
      VOQLog::Log("GET " + baseUrl_ + api);
    } else {
      const std::string json = data.dump();
      digest = StringCategory::MD5(json);
      request.url = baseUrl_;
      request.body = Encrypt(json);
      VOQLog::Log(method + " " + api + " " + MaskedForLog(data));
    }
  } catch (const std::exception& failure) {
    VOQLog::LogError(api + ": cannot encrypt the request: " + failure.what());
    return fail(-1, "cannot encrypt the request");
  }
  AddCommonHeaders(request.headers, kind, api, digest, nonce);
  const engine::RoutineHandle started =
      engine::StartRoutine(*this, Exchange(std::move(request), api, done));
  // The exchange always waits at least a frame, so an empty handle means it never started.
  if (!started) fail(-1, "service inactive");
}

engine::Routine HttpService::Exchange(engine::WebRequest request, std::string api,
                                      AnswerDone done) {
  std::shared_ptr<engine::WebOperation> operation =
      world().Service<engine::WebClient>()->Send(std::move(request));
  const CancelOnExit cancelOnExit(operation);
  co_await engine::WaitForWebRequest(operation);
  done(Interpret(api, operation->response()));
}

HttpService::Answer HttpService::Interpret(const std::string& api,
                                           const engine::WebResponse& response) const {
  Answer answer;
  if (response.result != engine::WebResult::Success) {
    std::string text = response.body;
    if (!text.empty() && StringCategory::IsBase64String(text)) text = Decrypt(text);
    VOQLog::LogError(api + " failed: " + response.error + " " + MaskedTextForLog(text));
    answer.code = response.status != 0 ? static_cast<int>(response.status) : -1;
    answer.msg = text.empty() ? response.error : text;
    return answer;
  }
  const std::string plain = Decrypt(response.body);
  if (plain.empty()) {
    VOQLog::LogError(api + ": empty answer");
    answer.msg = "empty answer";
    return answer;
  }
  nlohmann::json parsed = nlohmann::json::parse(plain, nullptr, false);
  if (!parsed.is_object()) {
    VOQLog::LogError(api + ": unreadable answer " + MaskedTextForLog(plain));
    answer.msg = "unreadable answer";
    return answer;
  }
  RemoveNulls(parsed);
  const auto code = parsed.find("code");
  answer.accepted = code != parsed.end() && code->is_number_integer() && code->get<int>() == 0;
  if (answer.accepted) {
    VOQLog::Log(api + " " + AbridgedForLog(MaskedTextForLog(plain)));
  } else {
    VOQLog::LogError(api + " refused: " + AbridgedForLog(MaskedTextForLog(plain)));
  }
  answer.parsed = std::move(parsed);
  return answer;
}

}  // namespace VOQ
