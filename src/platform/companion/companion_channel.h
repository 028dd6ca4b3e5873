#pragma once

#include "engine/base/files/file_system.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qeld {

// A tap that waits to be sent. Any thread may raise it; several taps before a companion takes it send one.
class PendingTap {
public:
    void Raise() { waiting = true; }
    bool Take() { return waiting.exchange(false); }

private:
    std::atomic<bool> waiting = false;
};

// Sends each tap of a running program to a companion app on the desktop: one server per companion, each a
// Unix stream socket in a folder that only this user can open, and each serving one client at a time. A
// tap goes once, as the text "1", to whichever connected companion takes it first.
//
// The servers run on two threads of their own. Nothing a companion sends is read as a request; a companion
// that leaves is noticed at the next write, which never raises a signal, and served again after a second.
// Destruction wakes both threads and joins them.
class CompanionChannel {
public:
    // The folder is made with access for this user only; one that others may open is refused.
    CompanionChannel(engine::Path folder, std::vector<std::string> names, std::shared_ptr<PendingTap> tap);
    ~CompanionChannel();
    CompanionChannel(const CompanionChannel&) = delete;
    CompanionChannel& operator=(const CompanionChannel&) = delete;

    // Where each companion connects.
    std::vector<engine::Path> SocketPaths() const;
    bool IsServing() const { return !servers.empty(); }

private:
    void Serve(const engine::Path& socketPath);
    // False when woken for the end.
    bool Sleep(int milliseconds) const;

    engine::Path folder;
    std::vector<std::string> names;
    std::shared_ptr<PendingTap> tap;
    std::atomic<bool> running = true;
    int wakeFd = -1;
    std::vector<std::thread> servers;
};

} // namespace qeld
