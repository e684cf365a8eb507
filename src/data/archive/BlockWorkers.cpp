#include "BlockWorkers.h"

TBlockWorkers::TBlockWorkers(int threads)
{
    if (threads <= 1)
        return;
    // Enough blocks ahead that no worker waits for the reader, few enough
    // that memory stays small.
    window_ = 4 * threads;
    threads_.reserve(size_t(threads));
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

TBlockWorkers::~TBlockWorkers()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

std::future<TBlockWorkers::TResult> TBlockWorkers::Submit(TJob job)
{
    std::packaged_task<TResult()> task(std::move(job));
    std::future<TResult> result = task.get_future();
    if (threads_.empty()) {
        task();
        return result;
    }
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result;
}

void TBlockWorkers::Work()
{
    for (;;) {
        std::packaged_task<TResult()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Jobs left at the stop are still run: nobody waits for them, but
            // their futures must not be broken promises.
            if (jobs_.empty())
                return;
            task = std::move(jobs_.front());
            jobs_.pop_front();
        }
        task();
    }
}
