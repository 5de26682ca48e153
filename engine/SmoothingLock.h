#pragma once

#include <atomic>
#include <thread>

// Guards the smoothed parameter values, which the audio thread steps while parameter changes
// retarget them from other threads. Both sides hold it only across a few plain float updates, so
// the audio thread spins without ever entering the kernel, while other threads yield if they wait.
class SmoothingLock
{
public:
    void lockOnAudioThread() noexcept
    {
        while (locked.exchange(true, std::memory_order_acquire))
            while (locked.load(std::memory_order_relaxed))
            {
            }
    }

    void lock() noexcept
    {
        while (locked.exchange(true, std::memory_order_acquire))
            while (locked.load(std::memory_order_relaxed))
                std::this_thread::yield();
    }

    void unlock() noexcept { locked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> locked{false};
};
