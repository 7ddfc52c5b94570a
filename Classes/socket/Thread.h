#pragma once

#include <pthread.h>

#include <atomic>
#include <optional>

class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};

/// A numbered POSIX thread that runs a target, or its own `run`. A subclass must join in its own destructor.
class Thread : public Runnable {
public:
    enum class State { Created, Running, Ended };

    explicit Thread(Runnable* target = nullptr);
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void run() override;
    /// False when the thread cannot be created, or was started before and not joined.
    bool start();
    void join();
    /// Waits for the end in at most `steps` + 1 steps of 100 microseconds; 0 joins.
    void join(unsigned long steps);
    State state() const { return state_; }

    bool operator==(const Thread& other) const { return number_ == other.number_; }
    /// Whether the caller runs on this thread.
    bool is_equals() const;

    // These take effect at the next `start`.
    void set_thread_scope(bool isSystem);
    void set_thread_priority(int priority);
    int get_thread_priority() const;

private:
    static void* enter(void* thread);

    static inline std::atomic<int> thread_init_number = 0;

    const int number_ = ++thread_init_number;
    Runnable* target_;
    std::optional<pthread_t> handle_;
    pthread_attr_t attributes_;
    std::atomic<State> state_ = State::Created;
};
