#pragma once

#include "report/BandSink.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace report {

// Hands the bands a generation prints to `target` on a thread of its own, through a bounded queue,
// so a second output is made while the pages are, on a second core. The bands are copied (their
// texts and values are shared); the target may read the elements they point to, which band
// handlers do not change but for visibility.
class BandSinkThread final : public BandSink {
 public:
  // `afterLastBand` runs on the thread once close() was called and every band was handed on.
  BandSinkThread(BandSink& target, std::function<void()> afterLastBand);
  // Without close(), the bands still queued are dropped and `afterLastBand` does not run.
  ~BandSinkThread() override;
  BandSinkThread(const BandSinkThread&) = delete;
  BandSinkThread& operator=(const BandSinkThread&) = delete;

  // Queues the band, waiting while the queue is full; rethrows what failed on the thread.
  void bandPrinted(const PrintedBand& band) override;
  // No more bands.
  void close();
  // Waits until the thread is done; rethrows what failed on it.
  void wait();

 private:
  void run();
  void send(bool last);
  void rethrowFailure();

  BandSink& target_;
  std::function<void()> afterLastBand_;
  std::vector<PrintedBand> batch_;  // filled by the generating thread, queued whole
  std::mutex mutex_;
  std::condition_variable queued_, taken_;
  std::deque<std::vector<PrintedBand>> queue_;
  bool closed_ = false, stopped_ = false, done_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace report
