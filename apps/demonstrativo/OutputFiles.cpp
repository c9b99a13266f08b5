/*
 * Replaces output files whole: OutputFile checks its target, creates a temporary file in the
 * target's folder and renames it over the target. The calls go check, beginWriting, the content
 * (through write or by another writer on the returned path), then commit. A table of pending paths
 * is shared with a signal handler, which unlinks them when the program is stopped before the
 * destructors run. Commits are made file by file, so commitAll can stop halfway, and
 * whatWasWritten then tells the two groups apart.
 */
#include "OutputFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// The temporary files in progress, as the signal handler sees them: plain bytes, a flag set once a
// path is complete.
struct PendingFile {
  // Room for the terminating zero included, so a path of at most 4095 bytes fits.
  std::array<char, 4096> path{};
  volatile std::sig_atomic_t active = 0;
};
std::array<PendingFile, 4> pending;

// Calls only functions allowed inside a signal handler. Raising the signal again under its default
// action ends the program as killed by that signal, which is what its parent process then sees.
void removePendingAndStop(int signal) {
  for (PendingFile& file : pending)
    if (file.active) unlink(file.path.data());
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

int remember(const QByteArray& path) {
  // The handlers are installed once, at the first remembered file. That has to happen before an
  // Interruption is constructed: it saves the handlers it finds, and a later installation would
  // replace its own.
  static const bool installed = [] {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, removePendingAndStop);
    return true;
  }();
  (void)installed;
  for (int slot = 0; slot < static_cast<int>(pending.size()); ++slot) {
    PendingFile& file = pending[static_cast<size_t>(slot)];
    if (file.active || path.size() >= static_cast<qsizetype>(file.path.size())) continue;
    std::memcpy(file.path.data(), path.constData(), static_cast<size_t>(path.size()) + 1);
    file.active = 1;
    return slot;
  }
  return -1;  // not cleared on a signal; still removed on every ordinary way out
}

void forget(int slot) {
  if (slot >= 0) pending[static_cast<size_t>(slot)].active = 0;
}

// The path as it will be opened: folder resolved through links, so two spellings compare equal.
QString resolved(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return info.canonicalFilePath();
  // A file yet to be created has no canonical path, so only its folder is resolved: with /link
  // pointing to /data, /link/a.pdf becomes /data/a.pdf.
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

bool sameFile(const QString& a, const QString& b) {
  struct stat first {};
  struct stat second {};
  // Device and inode also match hard links, whose paths differ. If either file is missing, the
  // resolved paths are compared instead.
  if (stat(QFile::encodeName(a).constData(), &first) == 0 &&
      stat(QFile::encodeName(b).constData(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  return resolved(a) == resolved(b);
}

// Why `path` may not be replaced, or an empty text.
QString refusal(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat target {};
  if (stat(name.constData(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) return QStringLiteral("is a folder");
    if (!S_ISREG(target.st_mode)) return QStringLiteral("is not a regular file (a device, pipe or socket)");
    // No write permission at all counts even for root, who may write anything.
    if ((target.st_mode & 0222) == 0 || access(name.constData(), W_OK) != 0)
      return QStringLiteral("is read-only");
  }
  const QString folder = QFileInfo(path).absolutePath();
  if (!QFileInfo(folder).isDir()) return QStringLiteral("its folder %1 does not exist").arg(folder);
  // Needed even when the target exists and is writable, since the temporary file is created in
  // this folder and the rename changes its entries.
  if (access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
    return QStringLiteral("its folder %1 cannot be written").arg(folder);
  return {};
}

mode_t newFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(QString option, QString path) : option_(std::move(option)), path_(std::move(path)) {}

OutputFile::~OutputFile() {
  // Empty when writing never began or commit has already moved the file.
  if (temporary_.isEmpty()) return;
  forget(slot_);
  QFile::remove(temporary_);
}

void OutputFile::check(const std::vector<std::pair<QString, QString>>& others) const {
  const QString why = refusal(path_);
  if (!why.isEmpty())
    throw std::invalid_argument(QStringLiteral("%1 %2 %3").arg(option_, path_, why).toStdString());
  for (const auto& [option, other] : others) {
    // An empty path stands for an option that was not given.
    if (!other.isEmpty() && sameFile(path_, other)) {
      throw std::invalid_argument(
          QStringLiteral("%1 %2 is the same file as %3").arg(option_, path_, option).toStdString());
    }
  }
}

const QString& OutputFile::beginWriting() {
  const QFileInfo info(path_);
  QByteArray pattern =
      QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
  // mkstemp fills in the X's in place, so pattern then holds the real name. Being in the same
  // folder keeps the later rename within one file system.
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) {
    throw std::runtime_error(QStringLiteral("%1 %2: cannot create a file beside it: %3")
                                 .arg(option_, path_, QString::fromLocal8Bit(std::strerror(errno)))
                                 .toStdString());
  }
  // An existing file keeps its permissions; a new one gets the usual ones, not mkstemp's private 0600.
  struct stat target {};
  fchmod(descriptor,
         stat(QFile::encodeName(path_).constData(), &target) == 0 ? target.st_mode & 07777 : newFileMode());
  close(descriptor);
  temporary_ = QFile::decodeName(pattern);
  slot_ = remember(pattern);
  return temporary_;
}

void OutputFile::write(const QByteArray& bytes) {
  QFile file(temporary_);
  // Unbuffered and synced, so a full disk or a failing device is told here, not after the commit.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
      file.write(bytes) != bytes.size() || fsync(file.handle()) != 0) {
    // QFile knows nothing of a failed fsync, whose cause is only in errno.
    const QString cause = file.error() != QFileDevice::NoError ? file.errorString()
                                                               : QString::fromLocal8Bit(std::strerror(errno));
    throw std::runtime_error(
        QStringLiteral("%1 %2: cannot be written: %3").arg(option_, path_, cause).toStdString());
  }
}

void OutputFile::commit() {
  // On failure temporary_ stays set, so the destructor still removes the file.
  if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0) {
    throw std::runtime_error(QStringLiteral("%1 %2: cannot be replaced: %3")
                                 .arg(option_, path_, QString::fromLocal8Bit(std::strerror(errno)))
                                 .toStdString());
  }
  forget(slot_);
  temporary_.clear();
  committed_ = true;
}

void commitAll(const std::vector<OutputFile*>& files) {
  for (OutputFile* file : files) file->commit();
}

QString whatWasWritten(const std::vector<OutputFile*>& files) {
  QStringList written, kept;
  // With a.pdf committed and b.csv not, the text is "a.pdf written, b.csv left as before".
  for (const OutputFile* file : files) (file->committed() ? written : kept) << file->path();
  const QString left = QStringLiteral("%1 left as before").arg(kept.join(QStringLiteral(", ")));
  if (written.isEmpty()) return QStringLiteral("nothing was written; ") + left;
  return QStringLiteral("%1 written, %2").arg(written.join(QStringLiteral(", ")), left);
}
