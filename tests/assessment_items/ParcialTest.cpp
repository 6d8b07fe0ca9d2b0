// Partial assessments: the period rules and the delete with everything hanging off a partial.
#include "ApuracaoParcial.h"
#include "ItensFixture.h"

TEST_F(ItensTest, PartialPeriodRules) {
  fresh->exec(R"(
    insert into norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final)
      values (77010, 77, 'P', date '2026-03-20', date '2026-04-30'), (77011, 77, 'P', date '2026-03-25', date '2026-03-28');
    insert into norva_fis.relacionamento_apuracao_icms values (77011, 77011, 77010);
  )");
  const QString fora = QString::fromUtf8(
      "Não é permitido informar um período que não esteja dentro do período da Apuração Principal! Por favor, verifique!");
  const QString igual = QString::fromUtf8(
      "Não é permitido informar um período parcial que seja igual ao da Apuração Principal! Por favor, verifique!");
  const QString invertido = QString::fromUtf8("Período Inválido! Data Inicial maior que a Data Final! Por favor, verifique!");
  const QString sobrepoe = QString::fromUtf8("Já existe Apuração Parcial para o Período Informado! Por favor, verifique!");
  const struct {
    int id;
    QDate inicio, fim;
    QString mensagem;
  } casos[] = {
      {0, {2026, 3, 16}, {2026, 3, 24}, {}},
      {0, {2026, 3, 29}, {2026, 3, 31}, {}},            // up to the main's last day
      {0, {2026, 2, 28}, {2026, 3, 10}, fora},
      {0, {2026, 3, 29}, {2026, 4, 1}, fora},
      {0, {2026, 3, 1}, {2026, 3, 31}, igual},
      {0, {2026, 3, 22}, {2026, 3, 18}, invertido},
      {0, {2026, 3, 15}, {2026, 3, 20}, sobrepoe},      // shares its first day with the last of 77002
      {0, {2026, 3, 16}, {2026, 3, 25}, sobrepoe},      // a partial of another main assessment
      {0, {2026, 3, 26}, {2026, 3, 27}, sobrepoe},      // inside another partial
      {0, {2026, 3, 10}, {2026, 3, 30}, sobrepoe},      // around two partials
      {77002, {2026, 3, 1}, {2026, 3, 14}, {}},         // a partial does not overlap itself
  };
  for (const auto& c : casos)
    EXPECT_EQ(MensagemPeriodoParcial(77, c.id, {2026, 3, 1}, {2026, 3, 31}, c.inicio, c.fim), c.mensagem)
        << c.inicio.toString(Qt::ISODate).toStdString() << " " << c.fim.toString(Qt::ISODate).toStdString();
}

TEST_F(ItensTest, DeletingAPartialIsAllOrNothing) {
  fresh->exec(R"(
    insert into norva_fin.titulo_pagar values (880001, 77, 77002, date '2026-04-10', 150.00);
    insert into norva_fin.custo_titulo_pagar values (880001, 10, 150.00);
    insert into norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) values (77002, 77);
    insert into norva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) values (7790, 'Outros débitos IPI', 'D', 0);
    insert into norva_fis.apuracao_ipi_item values (779001, 77002, 7790, 12.00, null);
    insert into norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf) values (779101, 77002, 'MG');
    insert into norva_fis.apuracao_icms_st_item (id_apuracao_icms_st_item, id_apuracao_icms_st, id_apuracao_icms, id_historico_icms, valor)
      values (779102, 779101, 77002, 7701, 5.00);
  )");
  const QString contagem = QStringLiteral(
      "select concat((select count(*) from norva_fin.titulo_pagar where codigo_empresa = 77),"
      " (select count(*) from norva_fin.custo_titulo_pagar where sequencial_titulo_pagar = 880001),"
      " (select count(*) from norva_fis.apuracao_icms_item where id_apuracao_icms in (77001, 77002)),"
      " (select count(*) from norva_fis.apuracao_ipi where codigo_empresa = 77),"
      " (select count(*) from norva_fis.apuracao_ipi_item where id_apuracao_ipi in (77001, 77002)),"
      " (select count(*) from norva_fis.apuracao_icms_st where id_apuracao_icms in (77001, 77002)),"
      " (select count(*) from norva_fis.apuracao_icms_st_item where id_apuracao_icms in (77001, 77002)),"
      " (select count(*) from norva_fis.relacionamento_apuracao_icms where id_apuracao_icms_principal = 77001),"
      " (select count(*) from norva_fis.apuracao_icms where codigo_empresa = 77))");
  EXPECT_EQ(banco(contagem), "113111112");
  EXPECT_THROW(ExcluiApuracaoParcial(77002, 77001, [] { throw std::runtime_error("falha no meio"); }), std::runtime_error);
  EXPECT_EQ(banco(contagem), "113111112");
  ExcluiApuracaoParcial(77002, 77001);
  EXPECT_EQ(banco(contagem), "001000001");  // the main assessment keeps its own item 770003
  EXPECT_EQ(banco("select id_apuracao_icms_item from norva_fis.apuracao_icms_item where id_apuracao_icms = 77001"), "770003");
}

TEST_F(ItensTest, DeletingAMainAssessmentLeavesNoOrphans) {
  fresh->exec(R"(
    insert into norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa) values (77001, 77);
    insert into norva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf) values (779201, 77001, 'RJ');
    insert into norva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem) values (779301, 77001, 'BA', 'D');
    delete from norva_fis.apuracao_icms where id_apuracao_icms = 77001;
  )");
  EXPECT_EQ(banco("select concat((select count(*) from norva_fis.apuracao_icms_item where id_apuracao_icms = 77001),"
                  " (select count(*) from norva_fis.apuracao_ipi where id_apuracao_ipi = 77001),"
                  " (select count(*) from norva_fis.apuracao_icms_st where id_apuracao_icms = 77001),"
                  " (select count(*) from norva_fis.apuracao_difal where id_apuracao_icms = 77001),"
                  " (select count(*) from norva_fis.relacionamento_apuracao_icms where id_apuracao_icms_principal = 77001))"),
            "00000");
}
