// The SOAP tests need an application object for Qt Network's event loop, and the SOAP settings
// of the tests: the registrations read them when the units load, before main, so the process
// runs itself again once with the settings file named in its environment.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
  if (!std::getenv("TAVRE_SOAP_SETTINGS")) {
    setenv("TAVRE_SOAP_SETTINGS", SOAP_TEST_SETTINGS, 1);
    execv("/proc/self/exe", argv);
    return 127;  // exec failed
  }
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
