#include "forms/RunningQueries.h"

#include "data/Database.h"
#include "forms/SilentAbort.h"

#include <QEventLoop>
#include <QLabel>
#include <QThread>
#include <QToolButton>

#include <exception>
#include <thread>

namespace forms {

namespace {

// How often the status line is brought up to date, and a cancelled statement interrupted again: an
// interruption that comes between two statements reaches neither, the next one must be stopped too.
constexpr int kTickMs = 100;

}  // namespace

RunningQueries::RunningQueries(QWidget& inputs, QLabel& status, QToolButton& cancel)
    : inputs_(inputs), status_(status), cancel_(cancel) {
  inputs_.setEnabled(false);
  cancel_.show();
  status_.show();
  elapsed_.start();
  showSeconds();
  ticks_.setInterval(kTickMs);
  QObject::connect(&ticks_, &QTimer::timeout, [this] {
    showSeconds();
    if (cancelled_ && database_ != nullptr) database_->interrupt();
  });
  ticks_.start();
}

RunningQueries::~RunningQueries() {
  cancel_.hide();
  if (cancelled_) {
    status_.setText(QStringLiteral("Consulta cancelada"));
  } else {
    status_.clear();
    status_.hide();
  }
  inputs_.setEnabled(true);
}

void RunningQueries::showSeconds() {
  if (cancelled_) return;
  status_.setText(QStringLiteral("Executando as consultas: %1 s").arg(elapsed_.elapsed() / 1000));
}

void RunningQueries::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  status_.setText(QStringLiteral("Cancelando a consulta..."));
  if (database_ != nullptr) database_->interrupt();
}

void RunningQueries::run(data::Database& database, const std::function<void()>& step) {
  std::exception_ptr failure;
  QEventLoop loop;
  database_ = &database;
  std::thread worker([&] {
    try {
      const data::Database::Lease lease(database);
      step();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  database_ = nullptr;
  // After Cancela the step's end is the interruption asked for, not news.
  if (cancelled_) throw SilentAbort();
  if (failure) std::rethrow_exception(failure);
}

void onThreadOf(QObject& context, const std::function<void()>& call) {
  if (QThread::currentThread() == context.thread()) {
    call();
    return;
  }
  std::exception_ptr failure;
  QMetaObject::invokeMethod(
      &context,
      [&] {
        try {
          call();
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace forms
