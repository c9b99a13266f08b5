/*
 * Passes printed bands from the generating thread to a target on a second thread. bandPrinted()
 * fills a batch without locking, send() queues it under the mutex, and run() takes batches in
 * order and calls the target outside the lock. A failure on the thread is stored and rethrown to
 * the generating side.
 */
#include "report/BandSinkThread.h"

namespace report {

namespace {

// Bands go over in batches, so the threads meet once per batch rather than once per band; the
// queue's bound keeps the memory of a fast generation waiting for a slow target small.
constexpr size_t kBatch = 256;
// With 256 bands a batch, at most 4096 bands wait in the queue.
constexpr size_t kQueuedBatches = 16;

}  // namespace

// thread_ is the last member declared, so the mutex and queue exist before run() starts.
BandSinkThread::BandSinkThread(BandSink& target, std::function<void()> afterLastBand)
    : target_(target), afterLastBand_(std::move(afterLastBand)), thread_([this] { run(); }) {
  batch_.reserve(kBatch);
}

BandSinkThread::~BandSinkThread() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = !closed_;
  }
  queued_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BandSinkThread::bandPrinted(const PrintedBand& band) {
  batch_.push_back(band);
  if (batch_.size() == kBatch) send(false);
}

void BandSinkThread::close() { send(true); }

void BandSinkThread::wait() {
  if (thread_.joinable()) thread_.join();
  rethrowFailure();
}

void BandSinkThread::send(bool last) {
  {
    std::unique_lock lock(mutex_);
    // A finished or failed thread also ends the wait, as nobody would make room any more; the
    // batch is then dropped.
    taken_.wait(lock, [this] { return queue_.size() < kQueuedBatches || failure_ || done_; });
    if (!failure_ && !done_) {
      queue_.push_back(std::move(batch_));
      closed_ = last;
    } else {
      closed_ = closed_ || last;
    }
  }
  queued_.notify_one();
  batch_ = {};
  batch_.reserve(kBatch);
  rethrowFailure();
}

void BandSinkThread::rethrowFailure() {
  std::lock_guard lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
}

void BandSinkThread::run() {
  try {
    for (;;) {
      std::vector<PrintedBand> batch;
      {
        std::unique_lock lock(mutex_);
        queued_.wait(lock, [this] { return !queue_.empty() || closed_ || stopped_; });
        if (stopped_) break;
        if (queue_.empty()) {
          // Releases the mutex so the callback does not run under it.
          lock.unlock();
          afterLastBand_();
          break;
        }
        batch = std::move(queue_.front());
        queue_.pop_front();
      }
      taken_.notify_one();
      for (const PrintedBand& band : batch) target_.bandPrinted(band);
    }
  } catch (...) {
    std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
  }
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  taken_.notify_all();
}

}  // namespace report
