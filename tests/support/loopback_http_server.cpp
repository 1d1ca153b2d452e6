/*
 * Answers connections on one background thread, which loops in serve() and hands each socket to
 * answer(). The test's thread changes the response, the hold flag and the stop flag under mutex_,
 * and changed_ signals both new requests to the test and a release or stop to the server thread.
 * The destructor has to end two different waits before it can join.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace orvanta::test {

namespace {

void WriteAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone away into an error return instead of a SIGPIPE that would end the test program.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    if (!Listening())
        return;
    // Set before the thread starts, so even the first request finds a complete response.
    SetBody("");
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // The thread may be waiting in answer() for a release or in Accept() for a connection;
    // notify_all ends the first wait and Wake() the second.
    changed_.notify_all();
    listener_.Wake();
    if (thread_.joinable())
        thread_.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(Port()) + "/" + path;
}

void LoopbackHttpServer::SetResponse(std::string response)
{
    std::lock_guard<std::mutex> lock(mutex_);
    response_ = std::move(response);
}

void LoopbackHttpServer::SetBody(const std::string& body, bool withLength)
{
    std::string response = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
    if (withLength)
        response += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    SetResponse(response + "\r\n" + body);
}

void LoopbackHttpServer::Hold()
{
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = true;
}

void LoopbackHttpServer::Release()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = false;
    }
    changed_.notify_all();
}

bool LoopbackHttpServer::WaitForRequests(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // requests_ counts from construction and is not reset, so a second wait needs a count of 2,
    // not 1.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this, count] { return requests_ >= count; });
}

int LoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::string LoopbackHttpServer::LastRequest() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastRequest_;
}

int LoopbackHttpServer::DeadPort()
{
    return LoopbackListener::DeadPort();
}

void LoopbackHttpServer::serve()
{
    // One connection is served at a time: while a request is held, the next stays in the socket's
    // queue and is not counted yet.
    for (int client = listener_.Accept(); client >= 0; client = listener_.Accept()) {
        answer(client);
        close(client);
    }
}

void LoopbackHttpServer::answer(int client)
{
    std::string head;
    char buffer[1024];
    // The head may arrive in pieces, so reading goes on until the blank line. A client that closes
    // earlier is neither counted nor answered.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return;
        head.append(buffer, static_cast<size_t>(n));
    }
    std::unique_lock<std::mutex> lock(mutex_);
    lastRequest_ = head.substr(0, head.find("\r\n\r\n"));
    ++requests_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !holding_ || stopping_; });
    if (stopping_)
        return;
    // Copied after the hold, so a response set while the request waited is the one sent; the lock
    // is dropped first so that a slow client cannot block the test's calls.
    const std::string response = response_;
    lock.unlock();
    WriteAll(client, response);
    shutdown(client, SHUT_WR);
}

}  // namespace orvanta::test
