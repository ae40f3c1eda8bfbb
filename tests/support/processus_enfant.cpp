/*
 * Starts the current test executable again as a child that runs one gtest filter, with one extra
 * environment variable and its standard output sent back through a pipe. The constructor spawns
 * the child, and lire reads chunks from the pipe until the pipe closes. tuer kills the child if it
 * is still running and records the exit code. The destructor kills and reaps any child that tuer
 * left. The Windows and POSIX builds each define their own Systeme handles behind the same
 * members.
 */
#include "tests/support/processus_enfant.hpp"

#include <stdexcept>
#include <vector>

#include "core/common/chemin_utf8.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>

extern char** environ;
#endif

namespace velorin::tests {

namespace {

// The test name becomes a gtest filter, so the child runs that test alone.
std::string argumentFiltre(std::string_view test) { return "--gtest_filter=" + std::string(test); }
constexpr const char* ARGUMENT_DESACTIVES = "--gtest_also_run_disabled_tests";

}  // namespace

#ifdef _WIN32

namespace {

// UTF-8 to the UTF-16 of every W function, by the same conversion as the program's paths.
std::wstring large(std::string_view texte) { return cheminUtf8(texte).wstring(); }

}  // namespace

// The child's process handle and the parent's read end of the pipe.
struct ProcessusEnfant::Systeme {
  HANDLE processus = nullptr;
  HANDLE sortie = nullptr;
};

ProcessusEnfant::ProcessusEnfant(std::string_view test, std::string_view variable, std::string_view valeur)
    : systeme_(std::make_unique<Systeme>()) {
  wchar_t programme[MAX_PATH];
  GetModuleFileNameW(nullptr, programme, MAX_PATH);
  // Both pipe handles are created inheritable so that the write end can pass to the child.
  SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE ecriture = nullptr;
  if (!CreatePipe(&systeme_->sortie, &ecriture, &heritable, 0)) throw std::runtime_error("CreatePipe");
  // The read end is then made non-inheritable, so the child holds only the write end.
  SetHandleInformation(systeme_->sortie, HANDLE_FLAG_INHERIT, 0);
  // The child inherits the environment: the variable is set here, for it alone to read.
  SetEnvironmentVariableW(large(variable).c_str(), large(valeur).c_str());
  std::wstring ligne = L"\"" + std::wstring(programme) + L"\" " + large(argumentFiltre(test)) + L" " +
                       large(ARGUMENT_DESACTIVES);
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  demarrage.dwFlags = STARTF_USESTDHANDLES;
  demarrage.hStdOutput = ecriture;
  demarrage.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  demarrage.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION infos{};
  const bool lance = CreateProcessW(programme, ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                    &demarrage, &infos);
  // Removed again once the child exists, so this process goes on without the variable.
  SetEnvironmentVariableW(large(variable).c_str(), nullptr);
  // The parent closes its copy of the write end, so reads see end of file once the child's copy
  // closes.
  CloseHandle(ecriture);
  if (!lance) throw std::runtime_error("CreateProcessW");
  CloseHandle(infos.hThread);
  systeme_->processus = infos.hProcess;
}

ProcessusEnfant::~ProcessusEnfant() {
  if (systeme_->processus) {
    // A child that tuer did not reap is killed with exit code 1 and waited for before its handle
    // is closed.
    TerminateProcess(systeme_->processus, 1);
    WaitForSingleObject(systeme_->processus, INFINITE);
    CloseHandle(systeme_->processus);
  }
  CloseHandle(systeme_->sortie);
}

std::optional<std::string> ProcessusEnfant::lire() {
  char tampon[4096];
  DWORD lus = 0;
  // A failed read or a read of zero bytes, as when the pipe has closed, ends the output.
  if (!ReadFile(systeme_->sortie, tampon, sizeof tampon, &lus, nullptr) || lus == 0) return std::nullopt;
  return std::string(tampon, lus);
}

bool ProcessusEnfant::tuer() {
  // A zero-timeout wait tells whether the process is still running.
  const bool vivant = WaitForSingleObject(systeme_->processus, 0) == WAIT_TIMEOUT;
  if (vivant) TerminateProcess(systeme_->processus, 1);
  WaitForSingleObject(systeme_->processus, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(systeme_->processus, &code);
  codeSortie_ = static_cast<int>(code);
  CloseHandle(systeme_->processus);
  systeme_->processus = nullptr;
  return vivant;
}

#else

// The value -1 marks no child and no pipe.
struct ProcessusEnfant::Systeme {
  pid_t processus = -1;
  int sortie = -1;
};

ProcessusEnfant::ProcessusEnfant(std::string_view test, std::string_view variable, std::string_view valeur)
    : systeme_(std::make_unique<Systeme>()) {
  char programme[PATH_MAX] = {};
  // The buffer was zeroed and one byte is kept back, so the path read from /proc/self/exe stays
  // terminated.
  if (readlink("/proc/self/exe", programme, sizeof programme - 1) < 0) throw std::runtime_error("readlink");
  int tube[2];
  if (pipe(tube) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, stdout becomes the pipe's write end and the read end is closed.
  posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, tube[0]);
  std::string filtre = argumentFiltre(test);
  std::string desactives = ARGUMENT_DESACTIVES;
  char* arguments[] = {programme, filtre.data(), desactives.data(), nullptr};
  std::vector<std::string> environnement;
  // The child gets a copy of this environment plus the one extra variable, so this process's own
  // environment is left as it was.
  for (char** e = environ; *e; ++e) environnement.emplace_back(*e);
  environnement.push_back(std::string(variable) + "=" + std::string(valeur));
  std::vector<char*> pointeurs;
  for (auto& e : environnement) pointeurs.push_back(e.data());
  pointeurs.push_back(nullptr);
  const int erreur =
      posix_spawn(&systeme_->processus, programme, &actions, nullptr, arguments, pointeurs.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end is closed even when the spawn fails, so reads see end of file once the
  // child's copy closes.
  close(tube[1]);
  systeme_->sortie = tube[0];
  if (erreur != 0) throw std::runtime_error(std::strerror(erreur));
}

ProcessusEnfant::~ProcessusEnfant() {
  // Only a child that has not yet been reaped, with a positive pid, is killed and waited for.
  if (systeme_->processus > 0) {
    kill(systeme_->processus, SIGKILL);
    waitpid(systeme_->processus, nullptr, 0);
  }
  close(systeme_->sortie);
}

std::optional<std::string> ProcessusEnfant::lire() {
  char tampon[4096];
  const ssize_t lus = read(systeme_->sortie, tampon, sizeof tampon);
  // Zero means end of file and a negative value an error; both end the output.
  if (lus <= 0) return std::nullopt;
  return std::string(tampon, static_cast<std::size_t>(lus));
}

bool ProcessusEnfant::tuer() {
  int statut = 0;
  // WNOHANG returns 0 while the child still runs; otherwise this call has already reaped the child
  // and filled statut.
  const bool vivant = waitpid(systeme_->processus, &statut, WNOHANG) == 0;
  if (vivant) {
    kill(systeme_->processus, SIGKILL);
    waitpid(systeme_->processus, &statut, 0);
  }
  // A child ended by a signal, as after SIGKILL, has no exit status, so -1 is recorded.
  codeSortie_ = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  systeme_->processus = -1;
  return vivant;
}

#endif

}  // namespace velorin::tests
