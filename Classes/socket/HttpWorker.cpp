/*
 * Sends each HTTP request on a thread of its own and hands the parsed reply to the callback on
 * that same thread. startHttpWorker gives a Worker to the shared pool; its coroutine connects,
 * writes the request, reads the reply and calls back, after which the pool retires it.
 * stopHttpWorkers abandons the running workers and waits until they are gone. Requests and replies
 * are logged with their secret values masked.
 */
#include "socket/HttpWorker.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include "engine/Log.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "socket/NetworkActivity.h"

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr unsigned kHttpOk = 200;
constexpr unsigned kHttpNotFound = 404;
constexpr unsigned kHttpServerError = 500;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderEnd = "\r\n\r\n";

// Names are compared exactly and with case, so a new secret parameter or reply member must be
// added here to stay out of the log.
constexpr std::array<std::string_view, 5> kSecretNames = {"sk", "cSk", "pWord", "pwd", "oldPwd"};
constexpr char kMask[] = "xxxx";

bool isSecret(std::string_view name) {
    return std::ranges::find(kSecretNames, name) != kSecretNames.end();
}

// Takes the request by value, so that masking changes the logged copy and not the one to be sent.
void logRequest(HttpRequest request) {
    for (auto& [name, value] : request.params) {
        if (isSecret(name)) value = kMask;
    }
    engine::log(formatText("request_text:[%s]", request.text()));
}

// Goes down through nested objects and arrays. Array elements have an empty name and are searched
// too; a plain value has no members, which ends the descent.
void maskSecrets(Json::Value& value) {
    for (auto member = value.begin(); member != value.end(); ++member) {
        if (isSecret(member.name())) {
            *member = kMask;
        } else {
            maskSecrets(*member);
        }
    }
}

/// Logs what was parsed, never the raw text: in a broken reply there is no telling where the secrets are.
HttpPostJsonObject logged(HttpPostJsonObject reply) {
    Json::Value shown = reply.get_root();
    maskSecrets(shown);
    engine::log(formatText("[HttpPost]response_text->[%s]", json::write(shown)));
    return reply;
}

// "HTTP/1.0 200 OK" gives 200; a line without a number after the version, or without the "HTTP/"
// start, gives nothing.
std::optional<unsigned> parseStatusLine(const std::string& line) {
    std::istringstream words(line);
    std::string version;
    unsigned code = 0;
    if (words >> version >> code && version.starts_with("HTTP/")) return code;
    return std::nullopt;
}

int errorOfHttpStatus(unsigned code) {
    if (code == kHttpNotFound) return status::kHttpNotFound;
    return code == kHttpServerError ? status::kHttpServerError : status::kHttpOtherStatus;
}

asio::awaitable<HttpPostJsonObject> readReply(tcp::socket& socket) {
    error_code error;
    // Puts a failure into error instead of throwing it, so error must be checked after each wait.
    auto done = asio::redirect_error(asio::use_awaitable, error);
    std::string text;
    // The read may take in more than the first line. The surplus stays in text, and the second
    // read appends to it.
    const std::size_t lineSize = co_await asio::async_read_until(socket, asio::dynamic_buffer(text), kLineEnd, done);
    const std::optional<unsigned> code = parseStatusLine(text.substr(0, lineSize));
    if (error || !code) co_return HttpPostJsonObject::failure(status::kNoNetwork);
    // Another status needs no body.
    if (*code != kHttpOk) co_return logged(parseHttpReply(text));

    co_await asio::async_read(socket, asio::dynamic_buffer(text), done);
    // End of stream is the expected outcome here, because the server closes the connection after
    // the body; another error means that the reply broke off.
    if (error != asio::error::eof) co_return HttpPostJsonObject::failure(status::kNoNetwork);
    co_return logged(parseHttpReply(text));
}

}  // namespace

// A missing status line or header end counts as no network, and a status other than 200 becomes
// its error code before the headers are looked at. A body that is not JSON still gives a reply,
// with a null root.
HttpPostJsonObject parseHttpReply(std::string_view text) {
    const std::size_t lineEnd = text.find(kLineEnd);
    const std::optional<unsigned> code =
        lineEnd == std::string_view::npos ? std::nullopt : parseStatusLine(std::string(text.substr(0, lineEnd)));
    if (!code) return HttpPostJsonObject::failure(status::kNoNetwork);
    if (*code != kHttpOk) return HttpPostJsonObject::failure(errorOfHttpStatus(*code));
    const std::size_t headerEnd = text.find(kHeaderEnd);
    if (headerEnd == std::string_view::npos) return HttpPostJsonObject::failure(status::kNoNetwork);
    HttpPostJsonObject reply;
    reply.parse(text.substr(headerEnd + kHeaderEnd.size()));
    return reply;
}

namespace {

/// Throws when the host cannot be resolved.
asio::awaitable<HttpPostJsonObject> exchange(asio::io_context& io, const HttpRequest& request) {
    error_code error;
    auto done = asio::redirect_error(asio::use_awaitable, error);
    const auto endpoints = tcp::resolver(io).resolve(request.host, request.port, tcp::resolver::numeric_service);

    tcp::socket socket(io);
    engine::log(formatText("[HttpPost]连接----->[%s:%s]", request.host, request.port));
    // Tries the resolved addresses in turn until one accepts; error is set only if none does.
    co_await asio::async_connect(socket, endpoints, done);
    engine::log(formatText("[HttpPost]连接返回----->[%s:%s]", request.host, request.port));
    if (error) {
        engine::log(formatText("[HttpPost]连接错误----->[%s:%s], 错误ID----->[%d], 错误信息----->[%s]", request.host,
                               request.port, error.value(), error.message()));
        co_return HttpPostJsonObject::failure(status::kNoNetwork);
    }
    engine::log(formatText("[HttpPost]localIp----->[%s]", socket.local_endpoint().address().to_string()));

    logRequest(request);
    // The write buffer only refers to this string, so it must live until the write has finished.
    const std::string text = request.text();
    co_await asio::async_write(socket, asio::buffer(text), done);
    if (error) co_return HttpPostJsonObject::failure(status::kNoNetwork);
    co_return co_await readReply(socket);
}

/// One request on its own thread. Its operations are asynchronous only so that they can be abandoned.
class Worker {
public:
    Worker(HttpRequest request, HttpCallback callback) : request_(std::move(request)), callback_(std::move(callback)) {}

    void run() {
        asio::co_spawn(io_, deliver(), asio::detached);
        // Returns when the coroutine has ended or abandon() has stopped the context. A stop that
        // comes before this call also holds, and then nothing runs.
        io_.run();
    }
    void abandon() { io_.stop(); }

private:
    /// An exception ends the request silently; the requester's time-out reports it.
    asio::awaitable<void> deliver() {
        const HttpPostJsonObject reply = co_await exchange(io_, request_);
        if (callback_) callback_(reply);
    }

    NetworkActivity::Transfer transfer_;
    HttpRequest request_;
    HttpCallback callback_;
    // Declared last so that it is destroyed first: an abandoned coroutine is destroyed with it and
    // still refers to request_.
    asio::io_context io_;
};

class WorkerPool {
public:
    ~WorkerPool() { stop(); }

    void start(std::unique_ptr<Worker> worker) {
        // The lock is held until the worker is in running_. Otherwise a quick worker could retire
        // before its insertion, and stop() would wait forever for an entry that nobody removes.
        const std::lock_guard lock(mutex_);
        Worker* const started = worker.get();
        std::thread([this, worker = std::move(worker)]() mutable {
            worker->run();
            retire(std::move(worker));
        }).detach();
        running_.insert(started);
    }

    // Waiting releases the mutex, so that the workers can retire. It must not be called from a
    // reply callback, as that worker cannot retire before its callback returns.
    void stop() {
        std::unique_lock lock(mutex_);
        for (Worker* worker : running_) worker->abandon();
        idle_.wait(lock, [this] { return running_.empty(); });
    }

private:
    void retire(std::unique_ptr<Worker> worker) {
        const std::lock_guard lock(mutex_);
        running_.erase(worker.get());
        // The worker is destroyed under the lock, before the notification, so that stop() returns
        // only after the callbacks and what they hold are gone.
        worker.reset();
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::set<Worker*> running_;
};

WorkerPool& workers() {
    // Created at the first request or stop; its destructor at program exit stops the workers still
    // running.
    static WorkerPool pool;
    return pool;
}

}  // namespace

void startHttpWorker(HttpRequest request, HttpCallback callback) {
    workers().start(std::make_unique<Worker>(std::move(request), std::move(callback)));
}

void stopHttpWorkers() {
    workers().stop();
}
