#pragma once
// A small company of its own with a main assessment, one partial and a few history codes.
#include "DetalheApuracaoTest.h"
#include "U_NORVA.h"

class ItensTest : public DetalheApuracaoTest {
 protected:
  void SetUp() override {
    DetalheApuracaoTest::SetUp();
    fresh->exec(R"(
      insert into norva.config_norva (ativa_log_auditoria, permite_alt_periodo_apuracao, validar_inscricao_estadual)
        select 0, 'N', 1 where not exists (select 1 from norva.config_norva);
      insert into norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf)
        values (77, 'Laticínios Serra Azul Ltda', '45.723.174/0001-10', '110.042.490.114', 'SP');
      insert into norva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal,
                                           tipo, estorno, extra_apuracao, efd_gia)
        values (7701, 'Outros débitos diversos', '002.22', 'Art. 1 RICMS', 'D', 0, 0, 1),
               (7702, 'Ressarcimento ST', '2.18', 'Art. 269 RICMS', 'D', 0, 0, 1),
               (7703, 'Estorno de crédito de ativo', '5.05', 'Art. 67 RICMS', 'C', 1, 0, 1),
               (7704, 'Dedução de incentivo', '14.01', 'Lei 6.374/89', 'E', 0, 0, 1);
      insert into norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, data_final)
        values (77001, 77, 'P', date '2026-03-01', date '2026-03-31'),
               (77002, 77, 'P', date '2026-03-01', date '2026-03-15');
      insert into norva_fis.relacionamento_apuracao_icms values (77001, 77002, 77001);
      insert into norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor,
                                               codigo_ajuste, origem, id_apuracao_icms_item_parcial)
        values (770001, 77002, 7701, 150.00, 'SP020001', 'I', null),
               (770002, 77001, 7701, 150.00, 'SP020001', 'I', 770001),
               (770003, 77001, 7701, 40.00, 'SP020002', 'M', null);
      insert into norva_mat.material (codigo_material, descricao, situacao)
        values (9101, 'Queijo minas frescal kg', 'A'), (9102, 'Manteiga 200 g', 'A'), (9103, 'Creme de leite', 'B');
      insert into norva_fis.modelo_documento_efd values (771, '55', 'Nota Fiscal Eletrônica', 1), (772, '01', 'Nota Fiscal', 0);
      insert into norva_ven.entidade (id_entidade, nome, uf) values (9201, 'Cooperativa Leiteira do Vale', 'SP');
    )");
  }
  // Opens the main assessment 77001 in the detail form (through "Altera" of a list that reads its
  // rows again) and runs fn on it; the accountant's CPF keeps its leading zero.
  void comDetalhe(const std::function<void(TF_ApuracaoIcmsIPIDetalhe*)>& fn) {
    fresh->exec(
        "update norva_fis.apuracao_icms set nome_contador = 'Ana Paula Souza', cpf_contador = '01234567890', "
        "crc_contador = 'SP123456', atividade_preponderante = 1 where id_apuracao_icms = 77001");
    fechaLista();
    DetalheApuracaoTest::comDetalhe(77001, fn, 77);
  }
};
