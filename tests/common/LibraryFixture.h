#pragma once
// A fresh database handed to the library through DBSync, as the host does.

#include "Tavrelib.h"
#include "TestDatabase.h"
#include "U_Datamodule_Library.h"

#include <libpq-fe.h>

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fresh = std::make_unique<testdb::FreshDatabase>(contents);
    IniciaBiblioteca();
  }
  void TearDown() override {
    LibExit();
    fresh.reset();
  }
  void sync() { DBSync(nullptr, fresh->conn(), nullptr); }
  std::unique_ptr<testdb::FreshDatabase> fresh;
  testdb::Contents contents = testdb::Contents::Bare;  // a test loads its own fixture
};
