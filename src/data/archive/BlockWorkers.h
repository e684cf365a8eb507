#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Threads that code archive blocks while the caller reads and writes them in
// order. The caller keeps at most Window() jobs in flight, so memory stays
// the same whatever the size of the files. With one thread there are no
// workers: each job runs on the caller's thread when it is submitted, which
// gives the same bytes as the parallel run.
class TBlockWorkers
{
public:
    using TResult = std::optional<QByteArray>;
    using TJob = std::function<TResult()>;

    // A job codes this many blocks: one block is too little work to be
    // worth handing to another thread.
    static constexpr int BlocksPerJob = 16;

    explicit TBlockWorkers(int threads);
    ~TBlockWorkers();
    TBlockWorkers(const TBlockWorkers&) = delete;
    TBlockWorkers& operator=(const TBlockWorkers&) = delete;

    std::future<TResult> Submit(TJob job);
    // How many jobs a caller keeps submitted before it waits for the oldest.
    int Window() const { return window_; }

private:
    void Work();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<TResult()>> jobs_;
    bool stopping_ = false;
    int window_ = 1;
};
