// GIA files of the fixture's company group: golden files, counters, the 0210 selections, the
// frame of the run (atomic file, messages) and the type of occurrences.
#include "RetornosFixture.h"
#include "U_ExportacaoNovaGIA.h"

#include <QXmlStreamReader>

namespace {
int Conta(const QStringList& l, const QString& cr) {
  int n = 0;
  for (const QString& s : l) n += s.startsWith(cr);
  return n;
}
}  // namespace

TEST_F(RetornosTest, GiaSaoPauloMatchesItsGoldenFile) {
  const QByteArray sp = gera(QStringLiteral("GIA"), 901, QStringLiteral("gia_sp.txt"));
  golden::Expect(QStringLiteral("returns"), QStringLiteral("gia_sp.txt"), sp);
  EXPECT_EQ(Dialogs().ShownTexts(), QStringList{QStringLiteral("Processamento Concluído!")});
  const QByteArray g0210 = gera(QStringLiteral("GIA0210"), 901, QStringLiteral("gia_0210.txt"));
  golden::Expect(QStringLiteral("returns"), QStringLiteral("gia_0210.txt"), g0210);
}

TEST_F(RetornosTest, GiaCountersAgreeWithTheLines) {
  for (const QString& tipo : {QStringLiteral("GIA"), QStringLiteral("GIA0210")}) {
    const QStringList l = linhas(gera(tipo, 901, tipo + QStringLiteral(".txt")));
    ASSERT_GE(l.size(), 2) << tipo.toStdString();
    const QString cr05 = l.at(1);
    ASSERT_TRUE(cr05.startsWith(QStringLiteral("05")));
    EXPECT_EQ(cr05.mid(149, 4).toInt(), Conta(l, QStringLiteral("10"))) << "Q10 " << tipo.toStdString();
    EXPECT_EQ(cr05.mid(153, 4).toInt(), Conta(l, QStringLiteral("20"))) << "Q20 " << tipo.toStdString();
    EXPECT_EQ(cr05.mid(157, 4).toInt(), Conta(l, QStringLiteral("30"))) << "Q30 " << tipo.toStdString();
    EXPECT_EQ(cr05.mid(161, 4).toInt(), Conta(l, QStringLiteral("31"))) << "Q31 " << tipo.toStdString();
    EXPECT_GT(Conta(l, QStringLiteral("10")), 0);
    // each CR=10 counts the CR=14 lines under it, each CR=14 the CR=18 lines under it
    for (int i = 0; i < l.size(); ++i) {
      const QString& s = l.at(i);
      const bool cr10 = s.startsWith(QStringLiteral("10")), cr14 = s.startsWith(QStringLiteral("14"));
      if (!cr10 && !cr14) continue;
      const QString filho = cr10 ? QStringLiteral("14") : QStringLiteral("18");
      int n = 0;
      for (int j = i + 1; j < l.size(); ++j) {
        if (l.at(j).startsWith(filho)) ++n;
        else if (!(cr10 && l.at(j).startsWith(QStringLiteral("18")))) break;
      }
      EXPECT_EQ(s.right(4).toInt(), n) << s.toStdString();
    }
  }
}

TEST_F(RetornosTest, GiaLayout0210TakesTheGroupAndTheGiaCodes) {
  const QStringList geral = linhas(gera(QStringLiteral("GIA"), 901, QStringLiteral("geral.txt")));
  const QStringList g0210 = linhas(gera(QStringLiteral("GIA0210"), 901, QStringLiteral("g0210.txt")));
  // 5927 inside the state counts for 0210 only; the group's exit (company 902) adds to 5102
  EXPECT_EQ(Conta(geral, QStringLiteral("10592700")), 0);
  EXPECT_EQ(Conta(g0210, QStringLiteral("10592700")), 1);
  const auto linha5102 = [](const QStringList& l) {
    for (const QString& s : l)
      if (s.startsWith(QStringLiteral("10510200"))) return s.mid(8, 15);
    return QString();
  };
  EXPECT_EQ(linha5102(geral), QStringLiteral("000000000100000"));
  EXPECT_EQ(linha5102(g0210), QStringLiteral("000000000110000"));
  // the code marked for the DIEF is left out; two items of 00218 make one line with their refunds
  EXPECT_EQ(Conta(geral, QStringLiteral("2000705")), 1);
  EXPECT_EQ(Conta(g0210, QStringLiteral("2000705")), 0);
  EXPECT_EQ(Conta(geral, QStringLiteral("2000218")), 2);
  EXPECT_EQ(Conta(g0210, QStringLiteral("2000218")), 1);
  EXPECT_EQ(Conta(g0210, QStringLiteral("25")), 3);
  // the credit balance of the period's assessments, cut to cents
  EXPECT_EQ(g0210.at(1).mid(53, 15), QStringLiteral("000000000123457"));
  EXPECT_EQ(geral.at(1).mid(53, 15), QStringLiteral("000000000000000"));
}

TEST_F(RetornosTest, GiaOccurrencesAreOwnOperationsForMainAndPartialAssessments) {
  const QStringList l = linhas(gera(QStringLiteral("GIA"), 901, QStringLiteral("gia.txt")));
  int vistos = 0;
  for (const QString& s : l)
    if (s.startsWith(QStringLiteral("20"))) {
      EXPECT_EQ(s.mid(22, 1), QStringLiteral("0")) << s.left(30).toStdString();
      ++vistos;
    }
  EXPECT_EQ(vistos, 5);  // four items of the main assessment with value, one of the partial
  // the generation date and time of the master record, and a negative amount keeps its sign
  EXPECT_EQ(l.at(0), QStringLiteral("010120261110093015004102000001"));
  bool negativo = false;
  for (const QString& s : l) negativo = negativo || (s.startsWith(QStringLiteral("10210200")) && s.mid(68, 15) == QStringLiteral("-00000000001234"));
  EXPECT_TRUE(negativo);
}

TEST_F(RetornosTest, GiaFailedRunKeepsTheOldFileAndShowsNoSuccess) {
  const QString caminho = QDir(golden::ArtifactDir()).filePath(QStringLiteral("gia.txt"));
  golden::WriteBytes(caminho, "arquivo anterior\r\n");
  fresh->exec("UPDATE norva_nfe.nota_fiscal SET codigo_gia = NULL, codigo_gia_dest = NULL WHERE tipo_documento = 0 AND documento = '502'");
  exportadores::Pedido p;
  p.codigoEmpresa = 901;
  p.dataInicial = QDate(2026, 10, 1);
  p.dataFinal = QDate(2026, 10, 31);
  p.caminhoArquivo = caminho;
  // a DIPAM-B city without its GIA code stops the run with the generation error
  fresh->exec("UPDATE norva_nfe.nota_fiscal SET codigo_gia = 100 WHERE tipo_documento = 0 AND documento = '502'");
  try {
    (*exportadores::Busca(QStringLiteral("GIA")))(p);
    ADD_FAILURE() << "the run did not fail";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro na geração do arquivo!!!\r\r"))) << e.what();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Código GIA não cadastrado para a cidade (Campinas)."))) << e.what();
  }
  EXPECT_EQ(golden::ReadBytes(caminho), QByteArray("arquivo anterior\r\n"));
  EXPECT_FALSE(Dialogs().ShownTexts().contains(QStringLiteral("Processamento Concluído!")));
}

TEST_F(RetornosTest, GiaMatoGrossoDoSulFromItsScreen) {
  struct Caso {
    const char* nome;
    int tipo;  // index of "Tipo": 0 normal, 1 substitute
  };
  for (const Caso& c : {Caso{"gia_ms.txt", 0}, Caso{"gia_ms_retificadora.txt", 1}}) {
    Application().QueueModalAction([&](TForm* form) {
      auto* f = dynamic_cast<TF_ExportacaoNovaGIA*>(form);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->ComboBox_tipo->count(), 2);
      EXPECT_EQ(f->ComboBox_tipo->itemText(1), QStringLiteral("3 - Retificadora"));
      EXPECT_FALSE(f->Panel6->isVisibleTo(f));
      f->ComboBox_tipo->setCurrentIndex(c.tipo);
      EXPECT_EQ(f->Panel4->isVisibleTo(f), c.tipo == 1);
      f->edtAnoSubstituida->setText(QStringLiteral("26"));
      f->edtAnoSubstituidaExit(f->edtAnoSubstituida);
      f->cxSEAnoMudanca->setText(QStringLiteral("2025"));
      f->cxSEMesISubstituida->setValue(9);
      f->cxSEMesFSubstituida->setValue(9);
      f->cxSEMesMudanca->setValue(3);
      f->CB_Justif_Codigo->setCurrentIndex(2);
      f->B_Imprime->Click();
      f->B_Sair->Click();
    });
    const QByteArray ms = gera(QStringLiteral("GIA"), 903, QString::fromLatin1(c.nome), 9031);
    golden::Expect(QStringLiteral("returns"), QString::fromLatin1(c.nome), ms);
  }
  EXPECT_EQ(Application().ModalFormsShown().size(), 2);
}

TEST_F(RetornosTest, GiaMatoGrossoDoSulRefusesAnInitialMonthAfterTheFinalOne) {
  Application().QueueModalAction([&](TForm* form) {
    auto* f = static_cast<TF_ExportacaoNovaGIA*>(form);
    f->cxSEMesISubstituida->setValue(10);
    f->cxSEMesFSubstituida->setValue(9);
    f->B_Imprime->click();  // as the user clicks: the guard ends the silent stop
    EXPECT_EQ(f->ActiveControl(), f->cxSEMesISubstituida);
    f->B_Sair->Click();
  });
  exportadores::Pedido p;
  p.codigoEmpresa = 903;
  p.dataInicial = QDate(2026, 10, 1);
  p.dataFinal = QDate(2026, 10, 31);
  p.caminhoArquivo = QDir(golden::ArtifactDir()).filePath(QStringLiteral("gia.txt"));
  QFile::remove(p.caminhoArquivo);
  // no complete file: the exporter ends silently, so the caller stamps nothing
  EXPECT_THROW((*exportadores::Busca(QStringLiteral("GIA")))(p), EAbort);
  EXPECT_FALSE(QFile::exists(p.caminhoArquivo));
  EXPECT_EQ(Dialogs().ShownTexts(), QStringList{QStringLiteral("O mês inicial da GIA substituída não pode ser maior que o mês final.")});
}

TEST_F(RetornosTest, GiaMatoGrossoIsWellFormedXmlThatKeepsItsValues) {
  struct Caso {
    const char* nome;
    bool exercicio;  // "Movimentação Exercício"
  };
  for (const Caso& c : {Caso{"gia_mt.xml", true}, Caso{"gia_mt_sem_anexos.xml", false}}) {
    Application().QueueModalAction([&](TForm* form) {
      auto* f = static_cast<TF_ExportacaoNovaGIA*>(form);
      EXPECT_EQ(f->ComboBox_tipo->itemText(1), QStringLiteral("2 - Substitutiva"));
      EXPECT_TRUE(f->Panel1->isVisibleTo(f));
      f->CurrencyEdit_CaixaInicio->setText(QStringLiteral("1.234,50"));
      f->CurrencyEdit_FuncionariosFinal->setText(QStringLiteral("12"));
      (c.exercicio ? f->RadioButton3 : f->RadioButton4)->setChecked(true);
      f->B_Imprime->Click();
      f->B_Sair->Click();
    });
    const QByteArray xml = gera(QStringLiteral("GIA"), 904, QString::fromLatin1(c.nome), 9041);
    golden::Expect(QStringLiteral("returns"), QString::fromLatin1(c.nome), xml);
    QXmlStreamReader r(xml);
    QString razao, caixa, codificacao;
    bool anexo = false;
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartDocument()) codificacao = r.documentEncoding().toString();
      if (!r.isStartElement()) continue;
      if (r.name() == QLatin1String("razaosocial")) razao = r.readElementText();
      else if (r.name() == QLatin1String("caixaInicio")) caixa = r.readElementText();
      else if (r.name() == QLatin1String("ANEXOIII")) anexo = true;
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString() << " at line " << r.lineNumber();
    EXPECT_EQ(codificacao, QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(razao, QStringLiteral("Agropecuária Cerrado & Cia <Ltda>"));
    EXPECT_EQ(caixa, QStringLiteral("1234.50"));
    EXPECT_EQ(anexo, c.exercicio);
  }
  EXPECT_EQ(Dialogs().ShownTexts().count(QStringLiteral("Processamento Concluído!")), 2);
}

// CR=31: the export registrations of the period's exit notes, by the container products of the
// note's order (the product's number, else its container's), or by the containers of the order
// whose invoice's sales order has a known currency and billing company.
TEST_F(RetornosTest, GiaExportRegistrationsFollowContainersAndTheirCurrency) {
  fresh->exec(QStringLiteral(
      "INSERT INTO norva_ven.invoice (id_invoice, numero_re, id_ordem_venda) VALUES (902, '26/999-9', 901), (903, '26/333-3', 902);\n"
      "INSERT INTO norva_ven.ordem_venda (id_ordem_venda, codigo_indice, codigo_empresa_faturamento) VALUES (902, 99, 901);\n"
      "INSERT INTO norva_ven.container (id_container, id_invoice, sequencial_pedido, numero_re, situacao) VALUES\n"
      "  (902, 902, 71, '26/222-2', 'A'), (903, 903, 72, NULL, 'A'), (904, 901, 73, '26/444-4', 'C');\n"
      "INSERT INTO norva_ven.container_produto (id_container_produto, id_container, sequencial_pedido, numero_re) VALUES\n"
      "  (901, 902, 71, '26/111-1'), (902, 902, 71, NULL);\n"
      "INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao, data_emissao)\n"
      "  VALUES (5101, 901, '1101', 71, 'A', '2026-10-15'), (5102, 901, '1102', 72, 'A', '2026-10-16'),\n"
      "         (5103, 901, '1103', 73, 'A', '2026-10-17'), (5104, 901, '1104', 71, 'C', '2026-10-18');"));
  const QStringList l = linhas(gera(QStringLiteral("GIA"), 901, QStringLiteral("cr31.txt")));
  const struct {
    const char* linha;
    bool presente;
  } casos[] = {
      {"31000123456789001", true},   // the invoice's number, digits before its letters
      {"31000000000261111", true},   // the container product's own number
      {"31000000000262222", true},   // a product without one takes its container's
      {"31000000000269999", false},  // the container has products of the order: not by its invoice
      {"31000000000263333", false},  // the sales order's currency is unknown
      {"31000000000264444", false},  // a cancelled container
  };
  for (const auto& c : casos) EXPECT_EQ(l.contains(QString::fromLatin1(c.linha)), c.presente) << c.linha;
  EXPECT_EQ(l.at(1).mid(161, 4).toInt(), Conta(l, QStringLiteral("31")));
}

// Annex I of Mato Grosso: a freight bill of an exit, by the city where the load was taken, when
// that city's state is in the region of services taken outside the state.
TEST_F(RetornosTest, GiaMatoGrossoAnnexITakesFreightBills) {
  fresh->exec(QStringLiteral(
      "UPDATE norva_mat.estado SET codigo_regiao_uf = 'DE' WHERE uf = 'SP';\n"
      "INSERT INTO norva_fin.cidade (id_cidade, descricao, uf, codigo_gia) VALUES (5107909, 'Sinop', 'MT', 9001);\n"
      "UPDATE norva_nfe.nota_fiscal SET valor_total = 2500.00 WHERE id_nota_fiscal = 44;\n"
      "INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, data_emissao)\n"
      "  VALUES (4401, 904, 44, '5001', '2026-10-20');\n"
      "INSERT INTO norva_pec.frete_ctrc (id_frete_ctrc, data_emissao, sequencial_nota_saida_frete, id_cidade_coleta, valor_total)\n"
      "  VALUES (9041, '2026-10-21', 4401, 3552205, 180.00), (9042, '2026-10-22', 4401, 5107909, 90.00),\n"
      "         (9043, '2026-11-02', 4401, 3552205, 75.00);"));
  Application().QueueModalAction([](TForm* form) {
    auto* f = static_cast<TF_ExportacaoNovaGIA*>(form);
    f->B_Imprime->Click();
    f->B_Sair->Click();
  });
  const QByteArray xml = gera(QStringLiteral("GIA"), 904, QStringLiteral("gia_mt_anexo_i.xml"), 9041);
  QXmlStreamReader r(xml);
  QStringList anexos;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QLatin1String("codgMunicipio")) anexos << r.readElementText();
    if (r.isStartElement() && r.name() == QLatin1String("valrContabil") && anexos.size() > 0 && anexos.last().indexOf('=') < 0)
      anexos.last() += QLatin1Char('=') + r.readElementText();
  }
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  EXPECT_EQ(anexos, QStringList{QStringLiteral("300=2500.00")});
}
