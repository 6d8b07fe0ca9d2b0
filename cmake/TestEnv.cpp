// Linked into every test: fixes the environment the tests rely on (offscreen forms, time zone,
// locale) and tells them where the build keeps its artifacts and the test cluster's socket.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "America/Sao_Paulo", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("XDG_RUNTIME_DIR", TAVRE_BINARY_DIR "/runtime", 0);
    setenv("TAVRE_ARTIFACTS", TAVRE_BINARY_DIR "/artifacts", 0);
    setenv("TAVRE_SOURCE", TAVRE_SOURCE_DIR, 0);
    setenv("TAVRE_PGHOST", TAVRE_PGDIR "/sock", 0);
  }
} environment;
}  // namespace
