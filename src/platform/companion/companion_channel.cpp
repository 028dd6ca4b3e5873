/*
 * Each server thread runs Serve in a loop: it listens on its own socket, accepts one client,
 * passes it taps from the shared PendingTap, and starts again once that client is gone. The
 * threads share the tap, the running flag and an eventfd that is in every poll set, so one write
 * to it ends any wait. The constructor starts threads only after the folder check and the eventfd
 * succeed; otherwise the channel stays without servers.
 */
#include "platform/companion/companion_channel.h"

#include "engine/base/log.h"
#include "platform/companion/stream_string.h"

#include <fmt/core.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace qeld {
namespace {

using engine::Path;

constexpr int POLL_MILLISECONDS = 20;
constexpr int RETRY_MILLISECONDS = 1000;
constexpr std::u16string_view TAP_MESSAGE = u"1";

// Refuses a folder that another user owns or may open, since a socket there could be anybody's.
bool MakePrivateFolder(const Path& folder) {
    ::mkdir(folder.c_str(), S_IRWXU);
    struct stat status{};
    // lstat does not follow a symbolic link, so a link to a folder is refused too. The result of
    // mkdir is ignored because the folder may exist already; its mode decides, so 0700 passes and
    // 0750 does not.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        engine::LogWarning(
            "The companion channel stays off: {} is not a folder that only this user can open.",
            folder.string());
        return false;
    }
    return true;
}

int Listen(const Path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero: with the 108 bytes Linux gives sun_path, 107
    // characters fit and 108 do not.
    if (path.string().size() >= sizeof(address.sun_path))
        return -1;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0)
        return -1;
    ::unlink(path.c_str());
    // bind fails on a path that exists, hence the unlink of a leftover socket just before.
    if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(server, 1) != 0) {
        ::close(server);
        return -1;
    }
    return server;
}

// Whether the client is still there after a look at what it sent, which is dropped.
bool StillConnected(int client, short events) {
    // A hang-up counts as gone even when unread bytes are still waiting.
    if (events & (POLLHUP | POLLERR | POLLNVAL))
        return false;
    if (!(events & POLLIN))
        return true;
    char dropped[256];
    // recv answers 0 once the peer has closed, so only a positive count means it is still there.
    // Bytes beyond 256 wait for the next look.
    return ::recv(client, dropped, sizeof(dropped), MSG_DONTWAIT) > 0;
}

bool SendAll(int client, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the loop goes on with the rest.
        const ssize_t sent = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

} // namespace

CompanionChannel::CompanionChannel(Path folder, std::vector<std::string> names,
                                   std::shared_ptr<PendingTap> tap)
    : folder(std::move(folder)), names(std::move(names)), tap(std::move(tap)) {
    if (!MakePrivateFolder(this->folder))
        return;
    wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0)
        return;
    for (const Path& path : SocketPaths())
        servers.emplace_back([this, path] { Serve(path); });
}

CompanionChannel::~CompanionChannel() {
    running = false;
    if (wakeFd >= 0) {
        // Nobody reads the eventfd, so after this write it stays readable and wakes every thread,
        // also in polls that begin later.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof(one));
    }
    for (std::thread& server : servers)
        server.join();
    for (const Path& path : SocketPaths())
        ::unlink(path.c_str());
    if (wakeFd >= 0)
        ::close(wakeFd);
}

std::vector<Path> CompanionChannel::SocketPaths() const {
    std::vector<Path> paths;
    for (const std::string& name : names)
        paths.push_back(folder / name);
    return paths;
}

bool CompanionChannel::Sleep(int milliseconds) const {
    pollfd wake{wakeFd, POLLIN, 0};
    return ::poll(&wake, 1, milliseconds) == 0 && running;
}

void CompanionChannel::Serve(const Path& socketPath) {
    while (running) {
        const int server = Listen(socketPath);
        int client = -1;
        if (server >= 0) {
            pollfd waiting[] = {{server, POLLIN, 0}, {wakeFd, POLLIN, 0}};
            // Waits without a time limit for a client or the end; when both come together, the end
            // wins.
            if (::poll(waiting, 2, -1) > 0 && !(waiting[1].revents & POLLIN) && (waiting[0].revents & POLLIN))
                client = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
            // One companion at a time: a second one finds nobody listening.
            ::close(server);
            ::unlink(socketPath.c_str());
        }
        for (bool connected = client >= 0; connected && running;) {
            // Take clears the flag in one atomic exchange, so two connected companions cannot both
            // send the same tap.
            if (tap->Take())
                connected = SendAll(client, FrameOfText(TAP_MESSAGE));
            pollfd watched[] = {{client, POLLIN, 0}, {wakeFd, POLLIN, 0}};
            // This poll is also the pause of the loop: a raised tap waits at most about 20
            // milliseconds for the next look.
            if (::poll(watched, 2, POLL_MILLISECONDS) > 0)
                connected =
                    connected && StillConnected(client, watched[0].revents) && !(watched[1].revents & POLLIN);
        }
        if (client >= 0)
            ::close(client);
        if (running)
            Sleep(RETRY_MILLISECONDS);
    }
}

} // namespace qeld
