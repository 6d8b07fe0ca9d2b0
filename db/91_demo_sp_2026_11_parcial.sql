-- Demo: a partial assessment of company 1 for the first half of November 2026 under the open
-- November assessment, with an adjustment item of its own and its copy in the main one, and the
-- Portaria CAT 66 adjustments of November's documents.
DO $$
DECLARE
  v_principal numeric;
  v_parcial numeric;
  v_item numeric;
BEGIN
  SELECT a.id_apuracao_icms INTO v_principal FROM norva_fis.apuracao_icms a
   WHERE a.codigo_empresa = 1 AND a.data_inicial = DATE '2026-11-01'
     AND NOT EXISTS (SELECT 1 FROM norva_fis.relacionamento_apuracao_icms r WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms);
  IF v_principal IS NULL THEN RETURN; END IF;

  v_parcial := nextval('norva_fis.sq_apuracao_icms');
  INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final,
    valor_saida, valor_entrada, estorno_credito, estorno_debito, saldo_credor_periodo_anterior, deducao, total_debito,
    total_credito, saldo_devedor, imposto_recolher, saldo_credor_transportar, valor_saida_subst, valor_entrada_subst,
    tipo_escrituracao, atividade_preponderante, nome_contador, cpf_contador, crc_contador, gera_bloco_1400, gera_bloco_k,
    utiliza_data_averbacao_1100)
  SELECT v_parcial, a.codigo_empresa, 'P', 2026, 11, DATE '2026-11-01', DATE '2026-11-15',
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, a.atividade_preponderante, a.nome_contador, a.cpf_contador, a.crc_contador,
         a.gera_bloco_1400, a.gera_bloco_k, a.utiliza_data_averbacao_1100
    FROM norva_fis.apuracao_icms a WHERE a.id_apuracao_icms = v_principal;
  INSERT INTO norva_fis.relacionamento_apuracao_icms
  VALUES (nextval('norva_fis.sq_relaciona_apuracao_icms'), v_parcial, v_principal);

  v_item := nextval('norva_fis.sq_apuracao_icms_item');
  INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, observacao,
                                           codigo_ajuste, origem)
  VALUES (v_item, v_parcial, 1, 85.40, 'Diferencial de alíquota das compras de uso e consumo da primeira quinzena',
          'SP000299', 'I');
  INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, observacao,
                                           codigo_ajuste, origem, id_apuracao_icms_item_parcial)
  VALUES (nextval('norva_fis.sq_apuracao_icms_item'), v_principal, 1, 85.40,
          'Diferencial de alíquota das compras de uso e consumo da primeira quinzena', 'SP000299', 'I', v_item);

  CALL norva_fis_pkg_apuracao_icms.atualiza_portaria_cat66(1, v_principal, DATE '2026-11-01', DATE '2026-11-30', 1, 'S');
  CALL norva_fis_pkg_apuracao_icms.atualiza_portaria_cat66(1, v_principal, DATE '2026-11-01', DATE '2026-11-30', 1, 'E');
END $$;
