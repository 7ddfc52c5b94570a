/*
 * Starts and joins POSIX threads and tells callers which one they are on: `enter` notes its object
 * in a thread-local pointer, runs it and then sets the atomic state that the stepped `join`
 * watches.
 */
#include "socket/Thread.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::chrono::microseconds kJoinStep(100);

thread_local const Thread* currentThread = nullptr;

}  // namespace

Thread::Thread(Runnable* target) : target_(target) {
    pthread_attr_init(&attributes_);
}

Thread::~Thread() {
    join();
    pthread_attr_destroy(&attributes_);
}

void Thread::run() {
    if (target_) target_->run();
}

bool Thread::start() {
    pthread_t handle;
    if (handle_ || pthread_create(&handle, &attributes_, enter, this) != 0) return false;
    handle_ = handle;
    return true;
}

void* Thread::enter(void* thread) {
    Thread& self = *static_cast<Thread*>(thread);
    currentThread = &self;
    self.state_ = State::Running;
    self.run();
    self.state_ = State::Ended;
    return nullptr;
}

void Thread::join() {
    // A thread cannot wait for its own end, so a call from inside returns and keeps the handle for
    // a later join from elsewhere.
    if (is_equals() || !handle_) return;
    pthread_join(*handle_, nullptr);
    handle_.reset();
}

// Only watches the state and keeps the handle, so `start` still refuses until a plain `join`. With
// 10 steps it sleeps at most 11 times, about 1.1 ms.
void Thread::join(unsigned long steps) {
    if (steps == 0) return join();
    for (unsigned long step = 0; step <= steps && state_ != State::Ended; ++step)
        std::this_thread::sleep_for(kJoinStep);
}

bool Thread::is_equals() const {
    return currentThread == this;
}

void Thread::set_thread_scope(bool isSystem) {
    pthread_attr_setscope(&attributes_, isSystem ? PTHREAD_SCOPE_SYSTEM : PTHREAD_SCOPE_PROCESS);
}

void Thread::set_thread_priority(int priority) {
    const sched_param parameters{.sched_priority = priority};
    pthread_attr_setschedparam(&attributes_, &parameters);
}

int Thread::get_thread_priority() const {
    sched_param parameters{};
    pthread_attr_getschedparam(&attributes_, &parameters);
    return parameters.sched_priority;
}
