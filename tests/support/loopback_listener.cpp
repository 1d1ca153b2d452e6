/*
 * Opens the socket and the wake pipe in the constructor, and lets Accept() sleep on both at once.
 * port_ doubles as the success flag: it stays 0 unless every step worked, and Accept() then
 * returns -1 immediately.
 */
#include "tests/support/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <initializer_list>

namespace orvanta::test {

namespace {

int BoundLoopbackSocket(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

LoopbackListener::LoopbackListener()
{
    int port = 0;
    socket_ = BoundLoopbackSocket(port);
    if (socket_ >= 0 && listen(socket_, 32) == 0 && pipe(wakePipe_) == 0)
        port_ = port;
}

LoopbackListener::~LoopbackListener()
{
    for (int fd : {socket_, wakePipe_[0], wakePipe_[1]})
        if (fd >= 0)
            close(fd);
}

int LoopbackListener::Accept()
{
    while (port_ > 0) {
        pollfd fds[2] = {{socket_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // The wake pipe is checked before the connection, so stopping wins over a waiting client.
        // The byte is never read, which makes every later Accept() return -1 too.
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0)
            return -1;
        const int client = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            return client;
    }
    return -1;
}

void LoopbackListener::Wake()
{
    if (wakePipe_[1] >= 0) {
        const char wake = 'w';
        (void)!write(wakePipe_[1], &wake, 1);
    }
}

int LoopbackListener::DeadPort()
{
    int port = 0;
    const int fd = BoundLoopbackSocket(port);
    // The socket was bound but never listened, so connections to this port are refused once it is
    // closed, as long as nobody else takes it.
    if (fd >= 0)
        close(fd);
    return port;
}

}  // namespace orvanta::test
