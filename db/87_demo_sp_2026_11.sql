-- Demo: the legal basis of the history codes, and on the open November assessment of company 1
-- adjustment items with a refund row, additional information and a supporting document.

-- refund rows other demo files wrote keep their ids
SELECT setval('norva_fis.sq_ressarcimento', (SELECT coalesce(max(id_ressarcimento), 0) + 1 FROM norva_fis.ressarcimento)::bigint, false);
UPDATE norva_fis.historico_icms SET descricao_fundamentacao_legal = v.base
  FROM (VALUES (1, 'RICMS/SP art. 115, III'), (2, 'RICMS/SP art. 67, I'), (3, 'Decreto 45.490/2000, Anexo III, art. 8'),
               (4, 'RICMS/SP art. 4, II'), (5, 'Lei 6.374/89, art. 59'), (6, 'RICMS/SP art. 4, IV'),
               (7, 'RICMS/SP art. 115, II')) v(id, base)
 WHERE id_historico_icms = v.id;
INSERT INTO norva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, descricao_fundamentacao_legal, tipo, estorno,
                                      extra_apuracao, codigo_ajuste)
VALUES (8, 'Ressarcimento de ICMS retido por substituição tributária', '002.18', 'RICMS/SP art. 269', 'D', 0, 0, 'SP000218');

INSERT INTO norva_fis.modelo_documento_efd VALUES
  (1, '55', 'Nota Fiscal Eletrônica', 1), (2, '01', 'Nota Fiscal modelo 1/1A', 0), (3, '57', 'Conhecimento de Transporte Eletrônico', 1)
ON CONFLICT DO NOTHING;

DO $$
DECLARE
  v_apuracao numeric;
  v_item numeric;
  v_doc numeric;
BEGIN
  SELECT id_apuracao_icms INTO v_apuracao FROM norva_fis.apuracao_icms
   WHERE codigo_empresa = 1 AND data_inicial = DATE '2026-11-01'
     AND NOT EXISTS (SELECT 1 FROM norva_fis.relacionamento_apuracao_icms r WHERE r.id_apuracao_icms_parcial = id_apuracao_icms);
  IF v_apuracao IS NULL THEN RETURN; END IF;

  v_item := nextval('norva_fis.sq_apuracao_icms_item');
  INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, observacao,
                                           codigo_ajuste, origem)
  VALUES (v_item, v_apuracao, 8, 145.20, 'Ressarcimento das saídas interestaduais de queijo com ST', 'SP000218', 'M');
  INSERT INTO norva_fis.ressarcimento VALUES
    (nextval('norva_fis.sq_ressarcimento'), v_item, 'Q25', '110042490114', NULL, NULL, NULL, 145.20, NULL);

  v_item := nextval('norva_fis.sq_apuracao_icms_item');
  INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, observacao,
                                           codigo_ajuste, origem)
  VALUES (v_item, v_apuracao, 1, 320.50, 'Diferencial de alíquota de materiais de uso e consumo', 'SP000299', 'M');
  INSERT INTO norva_fis.historico_icms_inf_adicionais VALUES
    (nextval('norva_fis.sq_hist_icms_inf_adicional'), v_item, NULL, '1004578-32.2026.8.26.0053', 2,
     'Mandado de segurança sobre a base do diferencial de alíquota', NULL);
  v_doc := nextval('norva_fis.sq_hist_icms_docs');
  INSERT INTO norva_fis.historico_icms_doc VALUES
    (v_doc, v_item, 500, 45871, 'E', '1', NULL, TIMESTAMP '2026-11-12 00:00:00', NULL, 2);
  INSERT INTO norva_fis.historico_icms_doc_itens VALUES
    (nextval('norva_fis.sq_hist_icms_doc_itens'), v_doc, 100, 200.00),
    (nextval('norva_fis.sq_hist_icms_doc_itens'), v_doc, 101, 120.50);

  v_item := nextval('norva_fis.sq_apuracao_icms_item');
  INSERT INTO norva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, id_historico_icms, valor, observacao,
                                           codigo_ajuste, origem)
  VALUES (v_item, v_apuracao, 3, 210.00, 'Crédito outorgado sobre saídas de laticínios', 'SP020799', 'M');
END $$;
