#pragma once
// The library started on a fresh database with its dialogs and the error handler in place,
// as the host road leaves it after DBSync.

#include "Dialogs.h"
#include "LibraryFixture.h"
#include "U_Erro.h"

#include <QApplication>
#include <QTest>

class DialogsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    fresh->load("fixtures/empresas.sql");
    Dialogs().SetScripted(true);
    Dialogs().Clear();
    Application().ClearModalActions();
    Application().ClearModalRecord();
    CriaDialogosBiblioteca();
    sync();
    InstalaTratadorExcecoes();
  }
  void TearDown() override {
    EXPECT_EQ(Application().PendingModalActions(), 0) << "modal actions left unused";
    EXPECT_TRUE(Application().UnexpectedModalForms().isEmpty())
        << Application().UnexpectedModalForms().join(",").toStdString();
    Application().ClearModalActions();
    LiberaDialogosBiblioteca();
    LibraryTest::TearDown();
  }
  // Types a key into a control of a shown dialog, as the user does.
  static void tecla(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }
  // Makes a shown form the active window (its shortcuts then work).
  static void ativa(QWidget* w) {
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  }
};
