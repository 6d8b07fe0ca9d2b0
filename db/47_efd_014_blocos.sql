-- EFD ICMS/IPI blocks E to 1 of layouts 3.0.3 and 3.0.1 (and the older layouts that build on
-- them): what their register queries share.

-- The E111 lines of an assessment of these layouts, each with the key under which its E112 and
-- E113 lines follow it (the history first, so that the lines come by history). From 3.0.3 on:
-- the typed adjustments of histories that go to the file ("C", "D", "E"), not of the funds, and
-- the FEEF debits outside the states of the additional-information table. Before: every item
-- with an origin other than FUNDERSUL, whatever its history.
CREATE OR REPLACE FUNCTION norva_fis.efd_ajustes_e111_303(p_apuracao numeric, p_versao text)
RETURNS TABLE (chave text, id_apuracao_icms_item numeric, codigo_ajuste text, descricao text, valor numeric)
LANGUAGE sql STABLE AS $$
  SELECT lpad(h.id_historico_icms::text, 10, '0') || lpad(i.id_apuracao_icms_item::text, 12, '0'), i.id_apuracao_icms_item,
         i.codigo_ajuste, CASE WHEN coalesce(i.origem, 'M') = 'F' THEN trim(i.observacao) ELSE trim(h.descricao) END, i.valor
    FROM norva_fis.apuracao_icms a
    JOIN norva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
    JOIN norva_fis.apuracao_icms_item i ON i.id_apuracao_icms = a.id_apuracao_icms
    JOIN norva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE a.id_apuracao_icms = p_apuracao AND a.tipo = 'P'
     AND CASE WHEN p_versao >= '014' THEN
           h.efd_gia = 1
           AND ((h.tipo IN ('C', 'D', 'E') AND coalesce(i.origem, 'M') NOT IN ('F', 'U'))
             OR (h.tipo = 'D' AND h.estorno = 0 AND i.origem = 'F' AND NOT norva_fis.efd_uf_informacao_adicional(e.uf)))
         ELSE i.origem IS NOT NULL AND i.origem <> 'U' END
$$;
