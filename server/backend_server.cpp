#include "server/backend_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log/log.h"
#include "server/account_routes.h"
#include "server/answer_hold.h"
#include "server/call_members.h"
#include "server/config_routes.h"
#include "server/connection_workers.h"
#include "server/payout_routes.h"
#include "server/route_table.h"
#include "server/served_content.h"
#include "server/service_context.h"
#include "server/stat_routes.h"
#include "server/store.h"
#include "server/tls_certificate.h"
#include "server/web_ad_pages.h"
#include "server/wire_format.h"

namespace backend {

// The HTTPS server, able to raise its listen backlog once bound (the library listens with a
// small fixed one; listening again on the bound socket only changes the backlog).
class BackendHttps : public httplib::SSLServer {
 public:
  using httplib::SSLServer::SSLServer;
  bool SetListenBacklog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
};

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kAnswerType = "text/plain";

RequestHeaders HeadersOf(const httplib::Request& request) {
  RequestHeaders headers;
  headers.authorization = request.get_header_value(std::string(wire::kAuthorizationHeader));
  headers.digest = request.get_header_value(std::string(wire::kDigestHeader));
  headers.nonce = request.get_header_value(std::string(wire::kNonceHeader));
  headers.token = request.get_header_value(std::string(wire::kTokenHeader));
  return headers;
}

Answer Dispatch(const RouteHandler* handler, const Call& call) {
  if (handler == nullptr) return Answer::Error(wire::kUnknownMethod, "unknown method");
  try {
    return (*handler)(call);
  } catch (const MalformedMember& malformed) {
    return Answer::Error(wire::kBadParameters, malformed.what());
  } catch (const std::exception& failure) {
    engine::LogError(std::string("backend: ") + call.method + " failed: " + failure.what());
    return Answer::Error(wire::kServerError, "server error");
  }
}

// The request body, kept up to `limit` bytes whether it comes with a length or in chunks. The
// rest of a body over the limit is read and dropped (as the library does with an announced
// length), so the client, still sending, gets the answer; `tooLarge` is then set.
std::optional<std::string> ReadBody(const httplib::ContentReader& readContent, size_t limit,
                                    bool* tooLarge) {
  std::string body;
  *tooLarge = false;
  const bool read = readContent([&](const char* data, size_t length) {
    if (!*tooLarge && body.size() + length <= limit) {
      body.append(data, length);
    } else if (!*tooLarge) {
      *tooLarge = true;
      std::string().swap(body);
    }
    return true;
  });
  if (!read) return std::nullopt;
  return body;
}

}  // namespace

BackendServer::BackendServer(BackendOptions options) : options_(std::move(options)) {}

BackendServer::~BackendServer() {
  Stop();
}

std::string BackendServer::url() const {
  return std::string("https://") + kHost + ":" + std::to_string(port_);
}

std::filesystem::path BackendServer::certificatePath() const {
  return options_.dataDir / "backend-cert.pem";
}

bool BackendServer::Start(std::string* error) {
  std::error_code made;
  std::filesystem::create_directories(options_.dataDir, made);
  if (made) {
    if (error) *error = "cannot create " + options_.dataDir.string() + ": " + made.message();
    return false;
  }
  const std::optional<CertificateFiles> certificate = EnsureCertificate(options_.dataDir, error);
  if (!certificate) return false;
  std::optional<ServedContent> content = ServedContent::Load(options_.contentDir, error);
  if (!content) return false;
  std::optional<WebAdPages> pages = WebAdPages::Load(options_.contentDir, error);
  if (!pages) return false;
  webAdPages_ = std::make_unique<WebAdPages>(std::move(*pages));
  engine::Result<std::unique_ptr<Store>> store = Store::Open(options_.dataDir / "backend.sqlite");
  if (!store) {
    if (error) *error = store.error();
    return false;
  }
  store_ = std::move(store).value();
  content_ = std::make_unique<ServedContent>(std::move(*content));
  payoutHold_ = std::make_unique<AnswerHold>(options_.payoutStall);
  context_ = std::make_unique<ServiceContext>(
      ServiceContext{*store_, *content_, options_.clock, options_.payoutMode, *payoutHold_});
  routes_ = std::make_unique<RouteTable>();
  AddAccountRoutes(*routes_, *context_);
  AddConfigRoutes(*routes_, *context_);
  AddStatRoutes(*routes_, *context_);
  AddPayoutRoutes(*routes_, *context_);

  http_ = std::make_unique<BackendHttps>(certificate->certificate.c_str(),
                                         certificate->privateKey.c_str());
  if (!http_->is_valid()) {
    if (error) *error = "cannot load the TLS certificate";
    return false;
  }
  http_->new_task_queue = [] { return new ConnectionWorkers(kMaxWorkers); };
  const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(
      std::max(options_.connectionTimeout, std::chrono::milliseconds(1)));
  http_->set_read_timeout(timeout);
  http_->set_write_timeout(timeout);
  http_->set_keep_alive_timeout(std::max<time_t>(
      1, std::chrono::ceil<std::chrono::seconds>(options_.connectionTimeout).count()));
  http_->set_payload_max_length(kMaxBodyBytes);
  // Answers go out whole at once; without this, small answers wait on delayed acknowledgements.
  http_->set_tcp_nodelay(true);
  // The library's default also sets SO_REUSEPORT, which would let a second service share a port
  // that is in use; address reuse alone only lets a restart rebind at once.
  http_->set_socket_options([](socket_t listening) {
    const int yes = 1;
    setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  port_ = options_.port == 0 ? http_->bind_to_any_port(kHost)
                             : (http_->bind_to_port(kHost, options_.port) ? options_.port : -1);
  if (port_ <= 0 || !http_->SetListenBacklog(kListenBacklog)) {
    if (error)
      *error = "cannot listen on " + std::string(kHost) + ":" + std::to_string(options_.port);
    return false;
  }
  // The cipher and the web-ad pages' addresses are the address clients are given, known once
  // the port is.
  codec_ = std::make_unique<WireCodec>(url(), options_.credentials);
  content_->UseOwnAddress(url());

  // The library refuses a body over the limit on other routes with a bare 413; clients read
  // business codes.
  http_->set_error_handler(httplib::Server::HandlerWithResponse(
      [this](const httplib::Request&, httplib::Response& response) {
        if (response.status != 413) return httplib::Server::HandlerResponse::Unhandled;
        AnswerTooLarge(response);
        return httplib::Server::HandlerResponse::Handled;
      }));
  // The body is read here rather than by the library, which sets no limit on chunked bodies.
  http_->Post("/", [this](const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& readContent) {
    bool tooLarge = false;
    const std::optional<std::string> body = ReadBody(readContent, kMaxBodyBytes, &tooLarge);
    if (tooLarge || response.status == 413) return AnswerTooLarge(response);
    if (!body) {
      response.set_header("Connection", "close");
      response.set_content(
          codec_->EncodeAnswer(Answer::Error(wire::kUnreadableBody, "body cannot be read")),
          kAnswerType);
      return;
    }
    const std::variant<Call, Answer> decoded = codec_->DecodePost(HeadersOf(request), *body);
    const Call* call = std::get_if<Call>(&decoded);
    const Answer answer =
        call ? Dispatch(routes_->FindPost(call->method), *call) : std::get<Answer>(decoded);
    response.set_content(codec_->EncodeAnswer(answer), kAnswerType);
  });
  http_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    if (const std::optional<WebAdPages::Answer> page = webAdPages_->Find(request.path)) {
      if (page->file) {
        response.set_content(page->file->bytes, page->file->contentType);
      } else {
        response.set_redirect(page->redirect);
      }
      return;
    }
    const RouteHandler* handler = routes_->FindGet(request.path);
    if (handler == nullptr) {
      response.status = 404;
      response.set_content(
          codec_->EncodeAnswer(Answer::Error(wire::kUnknownMethod, "unknown path")), kAnswerType);
      return;
    }
    const std::variant<Call, Answer> decoded =
        codec_->DecodeGet(HeadersOf(request), request.path,
                          request.get_param_value(std::string(wire::kQueryParameter).c_str()));
    const Call* call = std::get_if<Call>(&decoded);
    const Answer answer = call ? Dispatch(handler, *call) : std::get<Answer>(decoded);
    response.set_content(codec_->EncodeAnswer(answer), kAnswerType);
  });

  listenEnded_ = false;
  listener_ = std::thread([this] {
    http_->listen_after_bind();
    listenEnded_ = true;
  });
  // Stop only takes effect on a running listener, so Start returns once it runs.
  while (!http_->is_running() && !listenEnded_) std::this_thread::yield();
  if (listenEnded_) {
    listener_.join();
    if (error) *error = "the listener did not start";
    return false;
  }
  return true;
}

void BackendServer::AnswerTooLarge(httplib::Response& response) const {
  response.status = 200;
  response.set_header("Connection", "close");
  response.set_content(
      codec_->EncodeAnswer(Answer::Error(wire::kBodyTooLarge, "request body too large")),
      kAnswerType);
}

void BackendServer::Stop() {
  // Held answers go out at once, so the calls in flight finish.
  if (payoutHold_) payoutHold_->Release();
  if (http_) http_->stop();
  if (listener_.joinable()) listener_.join();
  http_.reset();
  codec_.reset();
  routes_.reset();
  context_.reset();
  payoutHold_.reset();
  content_.reset();
  store_.reset();
}

}  // namespace backend
