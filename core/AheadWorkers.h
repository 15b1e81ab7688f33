#pragma once
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Works out items 0 to count - 1 on worker threads, a bounded stretch ahead of one consumer that
// takes them in order: the consumer sees exactly the sequence a plain loop would, while the slow
// part (reading files) runs on several cores. `work` must touch nothing the consumer's thread
// changes meanwhile. The workers stop and are joined when this goes, taken or not.
template <class Result>
class AheadWorkers {
public:
    AheadWorkers(size_t count, std::function<Result(size_t)> work, size_t ahead = 1024)
        : m_work(std::move(work)), m_results(count), m_ready(count, 0), m_ahead(std::max<size_t>(1, ahead)) {
        const size_t threads = std::min<size_t>(count, threadCount());
        for (size_t t = 0; t < threads; ++t) m_threads.emplace_back([this] { serve(); });
    }
    ~AheadWorkers() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_more.notify_all();
        for (std::thread& t : m_threads) t.join();
    }
    AheadWorkers(const AheadWorkers&) = delete;
    AheadWorkers& operator=(const AheadWorkers&) = delete;

    // Item i's result, moved out, once it is ready; `waiting` runs every few milliseconds while
    // the consumer waits (a pass of the message loop). Items are taken in order, each once.
    Result take(size_t i, const std::function<void()>& waiting = {}) {
        std::unique_lock lock(m_mutex);
        while (!m_ready[i]) {
            m_awaited = i;
            m_done.wait_for(lock, std::chrono::milliseconds(10));
            m_awaited = kNone;
            if (!m_ready[i] && waiting) {
                lock.unlock();
                waiting();
                lock.lock();
            }
        }
        // Workers sleep only on a full stretch: taking an item opens one place, for one of them.
        const bool full = m_next < m_results.size() && m_next >= m_taken + m_ahead;
        m_taken = i + 1;
        Result r = std::move(m_results[i]);
        lock.unlock();
        if (full) m_more.notify_one();
        return r;
    }

    // Workers for a machine: its cores, at most 8 (more gains nothing on one disk).
    static size_t threadCount() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8); }

private:
    void serve() {
        for (;;) {
            size_t i;
            {
                std::unique_lock lock(m_mutex);
                m_more.wait(lock, [this] { return m_stopping || (m_next < m_results.size() && m_next < m_taken + m_ahead); });
                if (m_stopping) return;
                i = m_next++;
            }
            Result r = m_work(i);
            bool awaited;
            {
                std::lock_guard lock(m_mutex);
                m_results[i] = std::move(r);
                m_ready[i] = 1;
                awaited = m_awaited == i;
            }
            // Waking the consumer for every item costs more than small items take to work out.
            if (awaited) m_done.notify_one();
        }
    }

    std::function<Result(size_t)> m_work;
    std::vector<Result> m_results;
    std::vector<char> m_ready;
    size_t m_ahead;
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t m_next = 0;
    size_t m_taken = 0;
    size_t m_awaited = kNone;  // the item the consumer sleeps on
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_more;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
};
