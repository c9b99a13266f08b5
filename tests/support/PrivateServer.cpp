/*
 * Runs a disposable PostgreSQL cluster for the tests, from finding the installed programs to
 * deleting the data folder. The constructor makes the folder, runs initdb to completion, rewrites
 * the access rules, starts the server and polls until it accepts connections. Both programs go
 * through one fork-and-exec helper that changes the user when needed and ties the child to the
 * test process. A failure on the way and the normal end both lead to the same stop routine, which
 * relies on the stored process id and folder to know what is left to clean up.
 */
#include "support/PrivateServer.h"

#include <libpq-fe.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace test {

namespace {

namespace fs = std::filesystem;

constexpr auto kStartTimeout = std::chrono::seconds(60);
constexpr auto kStopTimeout = std::chrono::seconds(20);

// The newest server installed (Debian keeps each major version under /usr/lib/postgresql/N/bin).
fs::path serverPrograms() {
  std::vector<fs::path> found;
  std::error_code error;
  // With an error code passed in, a missing folder gives an empty loop and not an exception, so
  // the clearer message below is the one reported.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
    if (fs::exists(entry.path() / "bin" / "postgres")) found.push_back(entry.path() / "bin");
  }
  if (found.empty())
    throw std::runtime_error("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/postgres)");
  // Compares the version folder's name as a number: as text, "9.6" would sort after "16", while as
  // numbers 9 comes before 16.
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
  });
  return found.back();
}

// PostgreSQL refuses to run as root; then the server runs as nobody.
struct Account {
  bool switchUser = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

Account serverAccount() {
  Account account;
  // An ordinary user keeps the default account, and spawn() then leaves the child's identity
  // alone.
  if (geteuid() != 0) return account;
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) throw std::runtime_error("Running as root, but there is no user nobody to run the server as");
  account.switchUser = true;
  account.uid = nobody->pw_uid;
  account.gid = nobody->pw_gid;
  return account;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts a program as the server's account, its output appended to the log. Everything the child
// does between fork and exec is a plain system call.
pid_t spawn(const Account& account, const std::vector<std::string>& arguments, const fs::path& log) {
  // Built before the fork, since allocating memory in the child could deadlock if another thread
  // held the allocator's lock. The pointers lead into `arguments`, which lives until the call
  // returns.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Opened here, before the change of user, so the child can write through the descriptor even
  // where its new user could not open the file. Close-on-exec drops this descriptor in the new
  // program, but not the two copies dup2 makes.
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (out < 0) throw std::runtime_error("Cannot write " + log.string());
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    // The groups go first and the user last: once setuid has given up root, the process may no
    // longer change its groups.
    if (account.switchUser &&
        (setgroups(0, nullptr) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0)) {
      _exit(126);
    }
    // After the change of user, which clears it: the server stops at once when the test ends.
    prctl(PR_SET_PDEATHSIG, SIGQUIT);
    // If the test process died before prctl took effect, no signal would ever come. A changed
    // parent id reveals that case.
    if (getppid() != parent) _exit(125);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output that the
    // child inherited from the test process.
    _exit(127);
  }
  ::close(out);
  if (pid < 0) throw std::runtime_error("Cannot start " + arguments[0]);
  return pid;
}

// Returns the raw wait status, to be read with WIFEXITED and WEXITSTATUS. A wait interrupted by a
// signal is taken up again.
int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// PQconnectdb hands back an object even when the connection fails, and that one needs PQfinish
// too. Copying is barred because two owners would finish it twice.
struct Connection {
  explicit Connection(const std::string& url) : conn(PQconnectdb(url.c_str())) {}
  ~Connection() { PQfinish(conn); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  PGconn* conn;
};

}  // namespace

PrivateServer::PrivateServer() {
  const fs::path programs = serverPrograms();
  const Account account = serverAccount();
  std::string pattern = (fs::temp_directory_path() / "dm-pg-XXXXXX").string();
  // mkdtemp replaces the X's inside `pattern` itself. folder_ is set only once that has worked, so
  // stop() never removes a folder that was not made here.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder for the server");
  folder_ = pattern;
  const fs::path log = folder_ / "server.log";
  // A destructor does not run for an object whose constructor throws, so the handler below cleans
  // up before passing the error on.
  try {
    if (account.switchUser && chown(folder_.c_str(), account.uid, account.gid) != 0)
      throw std::runtime_error("Cannot hand " + folder_.string() + " to the server's user");
    const fs::path data = folder_ / "data";
    const int initdb = waitFor(spawn(account,
                                     {(programs / "initdb").string(), "-D", data.string(), "-U", "postgres",
                                      "-A", "trust", "-E", "UTF8", "--locale=C.UTF-8", "--no-sync"},
                                     log));
    if (!WIFEXITED(initdb) || WEXITSTATUS(initdb) != 0)
      throw std::runtime_error("initdb failed:\n" + readFile(log));
    // The superuser comes in on the socket alone; every other role gives its password.
    std::ofstream(data / "pg_hba.conf", std::ios::trunc) << "local all postgres trust\n"
                                                            "local all all scram-sha-256\n";
    // The access file is replaced before this start because the server reads it on starting, and
    // the first matching line decides. An empty listen_addresses turns TCP off. The last three
    // settings trade crash recovery for speed, which costs nothing with data thrown away at the
    // end.
    postmaster_ = spawn(account,
                        {(programs / "postgres").string(), "-D", data.string(), "-c",
                         "listen_addresses=", "-c", "unix_socket_directories=" + folder_.string(), "-c",
                         "fsync=off", "-c", "synchronous_commit=off", "-c", "full_page_writes=off"},
                        log);
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (PQping(url().c_str()) != PQPING_OK) {
      int status = 0;
      // A result equal to the process id means the server has exited and been reaped. The id is
      // cleared so that stop() cannot signal another process that has since been given the same
      // number.
      if (waitpid(postmaster_, &status, WNOHANG) == postmaster_) {
        postmaster_ = -1;
        throw std::runtime_error("The server did not start:\n" + readFile(log));
      }
      if (std::chrono::steady_clock::now() > deadline)
        throw std::runtime_error("The server did not answer within a minute:\n" + readFile(log));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  } catch (...) {
    stop();
    throw;
  }
}

PrivateServer::~PrivateServer() { stop(); }

// Leaves postmaster_ at -1 and the folder gone, so a second call finds nothing to end.
void PrivateServer::stop() {
  if (postmaster_ > 0) {
    kill(postmaster_, SIGINT);  // fast shutdown: ends every session
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    int status = 0;
    // Zero means the server is still running. After the time limit it is killed and then waited
    // for, so no zombie stays behind.
    while (waitpid(postmaster_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(postmaster_, SIGKILL);
        waitFor(postmaster_);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    postmaster_ = -1;
  }
  // Collects a removal error in place of an exception, which must not leave the destructor.
  std::error_code error;
  if (!folder_.empty()) fs::remove_all(folder_, error);
}

// The host part is left empty and the folder given as the `host` parameter; libpq takes a value
// starting with a slash as a socket directory.
std::string PrivateServer::url(const std::string& database) const {
  return "postgresql:///" + database + "?host=" + folder_.string() + "&user=postgres";
}

// The name goes into the SQL unquoted, so PostgreSQL folds it to lower case, while the URL keeps
// it as given. Pass a plain lower-case identifier. Extensions belong to one database, hence the
// second command runs inside the new one.
std::string PrivateServer::createDatabase(const std::string& name, bool withOrafce) {
  run("postgres", "CREATE DATABASE " + name);
  if (withOrafce) run(name, "CREATE EXTENSION orafce");
  return url(name);
}

void PrivateServer::run(const std::string& database, const std::string& sql) const {
  const Connection connection(url(database));
  if (PQstatus(connection.conn) != CONNECTION_OK)
    throw std::runtime_error(std::string("Cannot connect: ") + PQerrorMessage(connection.conn));
  // Several statements sent in one PQexec call run as a single transaction unless they contain
  // their own BEGIN or COMMIT, and the result is that of the last one run.
  PGresult* result = PQexec(connection.conn, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  // Copied before PQclear, which frees the text it points to.
  const std::string message = PQresultErrorMessage(result);
  PQclear(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error(message);
}

// Built on the first call and stopped at normal program exit; if starting fails, the next call
// tries again. Make the first call from a thread that lasts as long as the tests: Linux sends the
// parent-death signal set in spawn() when the thread that forked ends.
PrivateServer& PrivateServer::shared() {
  static PrivateServer server;
  return server;
}

}  // namespace test
