/*
 * Keeps one line on stderr up to date while a render runs, and tells the render whether to go on.
 * The page callbacks go through show, which limits how often the line changes, while
 * queriesRunning calls write directly and so appears at once. Their return value depends on the
 * interruption alone, even when nothing is shown.
 */
#include "ConsoleProgress.h"

#include "Interruption.h"

#include "report/Report.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr qint64 quietMilliseconds = 1000;
constexpr qint64 refreshMilliseconds = 100;  // a terminal need not be rewritten for every page

}  // namespace

ConsoleProgress::ConsoleProgress() : terminal_(isatty(STDERR_FILENO) == 1) { clock_.start(); }

ConsoleProgress::~ConsoleProgress() {
  if (shown_) std::fputs("\r\033[K", stderr);
}

void ConsoleProgress::queriesRunning() {
  if (terminal_) write("running the queries");
}

bool ConsoleProgress::pageDone(const report::Report& report) {
  const std::string page = std::to_string(report.pageNumber());
  if (report.twoPass && report.pass() == 1)
    show("counting pages: " + page);
  else if (report.pageCount() > 0)
    show("page " + page + " of " + std::to_string(report.pageCount()));
  else
    show("page " + page);
  return !Interruption::requested();
}

bool ConsoleProgress::pageWritten(int page, int pageCount) {
  show("writing the PDF: page " + std::to_string(page) + " of " + std::to_string(pageCount));
  return !Interruption::requested();
}

void ConsoleProgress::show(const std::string& text) {
  const qint64 now = clock_.elapsed();
  // After a line at 1450 ms, a call at 1500 ms is dropped and one at 1550 ms is written. The
  // interval applies only once something has been shown.
  if (!terminal_ || now < quietMilliseconds || (shown_ && now - lastShown_ < refreshMilliseconds)) return;
  lastShown_ = now;
  write(text);
}

void ConsoleProgress::write(const std::string& text) {
  std::fprintf(stderr, "\r\033[Kdemonstrativo render: %s", text.c_str());
  std::fflush(stderr);
  shown_ = true;
}
