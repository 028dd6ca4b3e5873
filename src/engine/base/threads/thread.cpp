/*
 * Starts a thread with a stack of its own size, names it, runs the body and joins it on
 * destruction. The new thread reads the name and body from the object itself, so the object must
 * stay in place until the join.
 */
#include "engine/base/threads/thread.h"

#include "engine/base/log.h"

#include <system_error>

namespace qeld::engine {
namespace {

// Address space only: pages are committed as they are touched.
constexpr size_t STACK_BYTES = size_t{64} << 20;
// Linux allows 16 bytes with the terminator and refuses a longer name outright, so it is cut.
constexpr size_t MAX_NAME_LENGTH = 15;

} // namespace

Thread::Thread(std::string name, std::function<void()> body) : name(std::move(name)), body(std::move(body)) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, STACK_BYTES);
    const int error = pthread_create(&handle, &attributes, Enter, this);
    pthread_attr_destroy(&attributes);
    // A constructor that throws runs no destructor, so a thread that never started is not joined.
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "Cannot start the thread " + this->name);
}

Thread::~Thread() {
    pthread_join(handle, nullptr);
}

void* Thread::Enter(void* self) {
    const Thread& thread = *static_cast<Thread*>(self);
    pthread_setname_np(pthread_self(), thread.name.substr(0, MAX_NAME_LENGTH).c_str());
    CallLogged(thread.body);
    return nullptr;
}

} // namespace qeld::engine
