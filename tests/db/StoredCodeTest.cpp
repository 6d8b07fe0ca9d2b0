// The stand-in stored code the module calls.
#include "TestDatabase.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

using testdb::FreshDatabase;

TEST(StoredCode, LayoutCodeOfADate) {
  FreshDatabase d;
  struct Case {
    const char* date;
    const char* code;
  } cases[] = {
      {"2009-01-01", "002"}, {"2009-12-31 23:59:59", "002"}, {"2010-06-15", "003"},
      {"2012-06-30", "005"}, {"2012-07-01", "006"},          {"2019-03-01", "013"},
      {"2023-12-31", "017"}, {"2024-01-01", "018"},          {"2026-12-01", "018"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(d.value(QString("select substr(norva_fis_pkg_apuracao_icms.buscaversaoefdfiscal('%1'), 1, 3) from dual")
                          .arg(c.date)),
              c.code)
        << c.date;
  EXPECT_EQ(d.value("select coalesce(norva_fis_pkg_apuracao_icms.buscaversaoefdfiscal('2008-12-31'), 'null')"), "null");
}

TEST(StoredCode, TextFunctions) {
  FreshDatabase d;
  EXPECT_EQ(d.value("select norva.retira_espacos(E'  Rua \\t das   Flores\\r\\n ')"), "Rua das Flores");
  EXPECT_EQ(d.value("select norva.tira_acento('Ação Índio Çaçapava Ünico')"), "Acao Indio Cacapava Unico");
  EXPECT_EQ(d.value("select norva.sem_acento('pão')"), "pao");
  EXPECT_EQ(d.value("select norva.so_numero('11.222.333/0001-81')"), "11222333000181");
  EXPECT_EQ(d.value("select coalesce(norva.so_numero('abc'), 'null')"), "null");
}

TEST(StoredCode, ErrorTextsAndRights) {
  FreshDatabase d;
  d.exec(
      "insert into norva.permissao_usuario (usuario, no_insert, no_update, no_delete) values "
      "('FISCAL', null, null, null), ('CONSULTA', 1, 1, 1)");
  EXPECT_EQ(
      d.value("select norva_pkg_erro.mensagem_erro('duplicate key value violates unique constraint \"empresa_pkey\"')"),
      "Registro já cadastrado!");
  EXPECT_EQ(d.value("select norva_pkg_erro.mensagem_erro('algo inesperado')"), "algo inesperado");
  // rights follow the session's user
  PGconn* consulta = d.connect("CONSULTA");
  EXPECT_EQ(
      d.value(
          "select concat(nvl(norva_pkg_norva.get_no_update(), 0), nvl(norva_pkg_norva.get_no_insert(), 0)) from dual",
          consulta),
      "11");
  PGconn* fiscal = d.connect("FISCAL");
  EXPECT_EQ(d.value("select nvl(norva_pkg_norva.get_no_update(), 0) from dual", fiscal), "0");
  d.exec("update norva.permissao_usuario set no_delete = 1 where usuario = 'FISCAL'");
  EXPECT_EQ(d.value("select norva_pkg_norva.get_no_delete() from dual", fiscal), "1");
  // the company of a session is its own
  d.exec("call norva_pkg_norva.set_empresa(2)", fiscal);
  EXPECT_EQ(d.value("select norva_pkg_norva.get_empresa() from dual", fiscal), "2");
  EXPECT_EQ(d.value("select coalesce(norva_pkg_norva.get_empresa()::text, 'null') from dual", consulta), "null");
  // users never read the role password's digest
  PGresult* r = PQexec(fiscal, "select * from norva.senha_role");
  EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
  PQclear(r);
}

// Functions that run with the owner's rights resolve their names on a path of their own, never on
// the one the caller's session has set.
TEST(StoredCode, DefinerFunctionsPinTheirPath) {
  FreshDatabase d;
  EXPECT_EQ(d.value("select coalesce(string_agg(p.oid::regprocedure::text, ' ' order by 1), '') from pg_proc p "
                    "join pg_namespace n on n.oid = p.pronamespace "
                    "where n.nspname like 'norva%' and p.prosecdef "
                    "and not exists (select 1 from unnest(p.proconfig) c where c like 'search_path=%')"),
            "");
  EXPECT_EQ(
      d.value("select array_to_string(proconfig, ',') from pg_proc where oid = 'norva.confere_senha_role'::regproc"),
      "search_path=pg_catalog");
}
