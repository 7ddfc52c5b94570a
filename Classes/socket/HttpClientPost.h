#pragma once

#include <string>
#include <utility>

#include "socket/HttpWorker.h"
#include "socket/LiveTarget.h"

/// Requests whose reply goes to a member function of T, on the worker's thread. T offers `liveTarget()`.
/// The login pair, where the server needs it, is also added to the caller's own parameters.
template <class T>
class HttpPost {
public:
    using Callback = void (T::*)(const HttpPostJsonObject&);

    static void do_http_get(std::string path, HttpParams& params, T* target, Callback callback) {
        start(HttpServer::Config, std::move(path), params, target, callback);
    }
    static void do_http_post_passport(std::string path, HttpParams& params, T* target, Callback callback) {
        start(HttpServer::Passport, std::move(path), params, target, callback);
    }
    static void do_http_post(std::string path, HttpParams& params, T* target, Callback callback) {
        start(HttpServer::Hall, std::move(path), params, target, callback);
    }
    static void do_http_chat_post(std::string path, HttpParams& params, T* target, Callback callback) {
        start(HttpServer::Chat, std::move(path), params, target, callback);
    }
    static void do_http_post_zlogin(std::string path, HttpParams& params, T* target, Callback callback) {
        start(HttpServer::Battle, std::move(path), params, target, callback);
    }

private:
    static void start(HttpServer server, std::string path, HttpParams& params, T* target, Callback callback) {
        HttpRequest request = HttpRequest::to(server, std::move(path), params);
        params = request.params;
        startHttpWorker(std::move(request),
                        target && callback ? target->liveTarget().guard(std::bind_front(callback, target)) : nullptr);
    }
};
