#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// A file a command writes. It is checked before any work starts, written beside its target under a
// temporary name and moved over the target only when the whole run has succeeded, so a failed or
// interrupted run leaves whatever was there before.
class OutputFile {
 public:
  // `option` names the file in messages ("--out").
  OutputFile(QString option, QString path);
  ~OutputFile();  // removes the temporary file unless it was committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const QString& option() const { return option_; }
  const QString& path() const { return path_; }

  // Throws std::invalid_argument naming the file and why when it may not be written: a folder, a
  // device or anything else that is not a regular file, a read-only file, a folder that is missing
  // or read-only, or the same file as one of `others` (option, path: the database, another output).
  void check(const std::vector<std::pair<QString, QString>>& others) const;

  // Creates the temporary file beside the target (empty, removed should the program be interrupted
  // by SIGINT, SIGTERM or SIGHUP) and returns its path: write this instead of the target.
  const QString& beginWriting();
  // Writes `bytes` as the whole content of the temporary file, through to the disk. Throws
  // std::runtime_error naming the file and the cause ("No space left on device").
  void write(const QByteArray& bytes);
  // Moves the temporary file over the target. Throws std::runtime_error naming the file.
  void commit();
  bool committed() const { return committed_; }

 private:
  QString option_;
  QString path_;
  QString temporary_;
  int slot_ = -1;  // in the table the signal handler clears
  bool committed_ = false;
};

// Commits each file in turn; stops at the first that fails (see whatWasWritten).
void commitAll(const std::vector<OutputFile*>& files);

// After a run that stopped: which of `files` were replaced and which were left as before, e.g.
// "nothing was written; a.pdf, b.csv left as before".
QString whatWasWritten(const std::vector<OutputFile*>& files);
