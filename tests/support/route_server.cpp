/*
 * Accepts connections on one thread and answers each on another: reads the request, records its
 * head and body under the path, copies the route set for that path and sends it in the pieces the
 * route asks for. Test and server threads share routes, records, hold counts and flags under one
 * mutex, and a condition variable wakes whoever waits for a hold, a release or the stop.
 * Destruction stops the accepting thread first, then joins the connection threads.
 */
#include "tests/support/route_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace orvanta::test {

namespace {

bool SendAll(int fd, const char* data, size_t size)
{
    size_t sent = 0;
    // send() may take only part of the data. A size of 0 succeeds without a call, which suits the
    // empty rest of a body.
    while (sent < size) {
        // MSG_NOSIGNAL makes a write to a client that has gone fail here instead of raising
        // SIGPIPE.
        const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

size_t ContentLengthOf(const std::string& head)
{
    // The leading line break ties the match to the start of a line, so "X-Content-Length:" does
    // not count.
    for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
        const size_t at = head.find(name);
        if (at != std::string::npos)
            return static_cast<size_t>(std::strtoul(head.c_str() + at + std::string(name).size(), nullptr, 10));
    }
    return 0;
}

std::string PathOf(const std::string& head)
{
    const size_t first = head.find(' ');
    const size_t second = head.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return {};
    // "GET /a?x=1 HTTP/1.1" has its blanks at 3 and 10, so target is "/a?x=1" and the result "/a".
    std::string target = head.substr(first + 1, second - first - 1);
    return target.substr(0, target.find('?'));
}

}  // namespace

RouteServer::RouteServer()
{
    if (listener_.Port() > 0)
        thread_ = std::thread([this] { serve(); });
}

RouteServer::~RouteServer()
{
    {
        // Set under the mutex, so a held transfer cannot miss the notification between testing the
        // flag and falling asleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    listener_.Wake();
    if (thread_.joinable())
        thread_.join();
    // Only serve() adds to clients_, and it has ended by now. The mutex must stay free here, as
    // answer() may need it to finish.
    for (std::thread& client : clients_)
        client.join();
}

std::string RouteServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

void RouteServer::Set(const std::string& path, Route route)
{
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(route);
}

void RouteServer::Release()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

bool RouteServer::WaitForHold(const std::string& path, int timeoutMs, int count)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The result is the condition's own value, so a timeout gives false unless enough transfers
    // are held at that moment.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return held_[path] >= count; });
}

std::vector<std::string> RouteServer::Heads(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = heads_.find(path);
    return it == heads_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> RouteServer::Bodies(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = bodies_.find(path);
    return it == bodies_.end() ? std::vector<std::string>{} : it->second;
}

bool RouteServer::stopping() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

void RouteServer::serve()
{
    for (int client = listener_.Accept(); client >= 0; client = listener_.Accept()) {
        std::lock_guard<std::mutex> lock(mutex_);
        clients_.emplace_back([this, client] {
            answer(client);
            close(client);
        });
    }
}

void RouteServer::answer(int client)
{
    std::string data;
    char buffer[4096];
    while (data.find("\r\n\r\n") == std::string::npos) {
        pollfd fd{client, POLLIN, 0};
        // Wakes now and then to see whether the server is stopping.
        if (poll(&fd, 1, 200) == 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return;
            continue;
        }
        const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return;
        data.append(buffer, static_cast<size_t>(n));
    }
    const size_t headEnd = data.find("\r\n\r\n");
    const std::string head = data.substr(0, headEnd);
    std::string body = data.substr(headEnd + 4);
    const size_t wanted = ContentLengthOf(head + "\r\n");
    // Part of the body may have arrived with the head: of 10 bytes announced with 4 already here,
    // only 6 are awaited.
    while (body.size() < wanted) {
        const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        body.append(buffer, static_cast<size_t>(n));
    }
    const std::string path = PathOf(head);
    // A copy, so the slow sending runs without the mutex and a later Set() does not alter this
    // answer.
    Route route;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        heads_[path].push_back(head);
        bodies_[path].push_back(body);
        const auto it = routes_.find(path);
        if (it == routes_.end()) {
            route.status = "404 Not Found";
            route.contentType = "text/plain";
            route.body = "not here";
        } else {
            route = it->second;
        }
    }
    changed_.notify_all();
    const long long length = route.announcedLength >= 0 ? route.announcedLength : (long long)route.body.size();
    const std::string lengthLine =
        route.withoutLength ? std::string() : "Content-Length: " + std::to_string(length) + "\r\n";
    const std::string response = "HTTP/1.1 " + route.status + "\r\nContent-Type: " + route.contentType + "\r\n" +
                                 lengthLine + "Connection: close\r\n" + route.headers + "\r\n";
    if (!SendAll(client, response.data(), response.size()))
        return;
    // With a body of 10 bytes, holdAfter 4 sends 4 before the hold; holdAfter 20 sends all 10 and
    // still holds.
    size_t first = route.body.size();
    if (route.holdAfter >= 0 && static_cast<size_t>(route.holdAfter) < first)
        first = static_cast<size_t>(route.holdAfter);
    if (!SendAll(client, route.body.data(), first))
        return;
    if (first < route.body.size() || route.holdAfter >= 0) {
        if (route.dropAtHold)
            return;
        std::unique_lock<std::mutex> lock(mutex_);
        // Counted only after the first bytes were handed to the socket, so WaitForHold() returning
        // true means they are sent.
        ++held_[path];
        changed_.notify_all();
        // released_ is not reset, so after one Release() later holds pass straight through.
        changed_.wait(lock, [this] { return released_ || stopping_; });
        --held_[path];
        if (stopping_)
            return;
    }
    if (!SendAll(client, route.body.data() + first, route.body.size() - first))
        return;
    // An empty body would make this loop spin without sending, hence the check.
    while (route.endless && !route.body.empty() && !stopping()) {
        if (!SendAll(client, route.body.data(), route.body.size()))
            return;
    }
    shutdown(client, SHUT_WR);
}

}  // namespace orvanta::test
