#pragma once

#include <pthread.h>

#include <functional>
#include <string>

namespace qeld::engine {

// A named thread that is joined when it is destroyed. A failure that escapes its body is logged.
// Its stack is large enough for the script parser at its depth limit, also under the sanitizers.
class Thread {
public:
    Thread(std::string name, std::function<void()> body);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    ~Thread();

private:
    static void* Enter(void* self);

    std::string name;
    std::function<void()> body;
    pthread_t handle{};
};

} // namespace qeld::engine
