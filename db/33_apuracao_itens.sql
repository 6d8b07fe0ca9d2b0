-- Adjustment items: refund rows, additional information and supporting documents, the
-- document models, and the presumed-credit and CAT 66 procedures.

-- Refund rows of an adjustment item (GIA CR=25 to CR=28).
CREATE SEQUENCE norva_fis.sq_ressarcimento;
CREATE TABLE norva_fis.ressarcimento (
  id_ressarcimento      numeric(10) PRIMARY KEY,
  id_apuracao_icms_item numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms_item ON DELETE CASCADE,
  tipo_tabela           varchar(3) NOT NULL CHECK (tipo_tabela IN ('Q25', 'Q26', 'Q27', 'Q28')),
  ie                    varchar(20),
  nota_fiscal           varchar(6),
  data_inicial          timestamp(0),
  data_final            timestamp(0),
  valor                 numeric(15,2),
  codigo_autorizacao    varchar(30)
);

CREATE TABLE norva_fis.modelo_documento_efd (
  id_modelo_documento_efd numeric(10) PRIMARY KEY,
  codigo                  varchar(2) NOT NULL,
  descricao               varchar(200) NOT NULL,
  eletronico              numeric(1) NOT NULL DEFAULT 0
);

-- Supporting data of an adjustment item: additional information, documents and their materials.
CREATE SEQUENCE norva_fis.sq_hist_icms_inf_adicional;
CREATE TABLE norva_fis.historico_icms_inf_adicionais (
  id_hist_icms_adicionais numeric(10) PRIMARY KEY,
  id_apuracao_icms_item   numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms_item ON DELETE CASCADE,
  documento_arrecadacao   varchar(60),
  numero_processo         varchar(60),
  origem_processo         numeric(1) CHECK (origem_processo IN (0, 1, 2, 9)),
  descricao               varchar(4000),
  descricao_complementar  varchar(4000)
);
-- The documents behind an adjustment and the value of each of their items.
CREATE SEQUENCE norva_fis.sq_hist_icms_docs;
CREATE TABLE norva_fis.historico_icms_doc (
  id_historico_icms_doc numeric(10) PRIMARY KEY,
  id_apuracao_icms_item numeric(10) NOT NULL REFERENCES norva_fis.apuracao_icms_item ON DELETE CASCADE,
  id_entidade_emitente  numeric(10) REFERENCES norva_ven.entidade,
  numero_documento      numeric(10) CHECK (numero_documento > 0),
  tipo                  varchar(1) CHECK (tipo IN ('E', 'S')),
  serie                 varchar(4),
  subserie              varchar(3),
  emissao               timestamp(0),
  chave_acesso          varchar(44),
  modelo                numeric(10) REFERENCES norva_fis.modelo_documento_efd
);
CREATE SEQUENCE norva_fis.sq_hist_icms_doc_itens;
CREATE TABLE norva_fis.historico_icms_doc_itens (
  id_doc_item           numeric(10) PRIMARY KEY,
  id_historico_icms_doc numeric(10) NOT NULL REFERENCES norva_fis.historico_icms_doc ON DELETE CASCADE,
  codigo_material       numeric(10) NOT NULL REFERENCES norva_mat.material,
  valor_ajuste          numeric(15,2) CHECK (valor_ajuste > 0),
  UNIQUE (id_historico_icms_doc, codigo_material)
);

-- Deleting an assessment takes its ST and IPI totals with it, in the same statement.
CREATE FUNCTION norva_fis.apuracao_icms_exclui_ipi() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM norva_fis.apuracao_ipi_item WHERE id_apuracao_ipi = OLD.id_apuracao_icms;
  DELETE FROM norva_fis.apuracao_ipi WHERE id_apuracao_ipi = OLD.id_apuracao_icms;
  RETURN OLD;
END $$;

CREATE TRIGGER apuracao_icms_exclui_ipi AFTER DELETE ON norva_fis.apuracao_icms
  FOR EACH ROW EXECUTE FUNCTION norva_fis.apuracao_icms_exclui_ipi();

-- Changes the presumed/granted credit columns of the invoice items this session selected
-- (key 99 of the session's scratch list): codes and history on the native item tables, rate,
-- base and value on the document items. Empty codes and a history of 0 store NULL.
CREATE PROCEDURE norva_fis_pkg_apuracao_icms.altera_credpresumido_outorgado(
    p_atualiza_cod_ajuste_doc numeric, p_cod_ajuste_doc varchar,
    p_atualiza_cod_ajuste_apura numeric, p_cod_ajuste_apuracao varchar,
    p_atualiza_historico numeric, p_codigo_historico numeric,
    p_atualiza_aliquota numeric, p_aliquota numeric,
    p_atualiza_base_valor numeric, tipo varchar)
LANGUAGE plpgsql AS $$
DECLARE
  v_tabela text;
  v_doc varchar := NULLIF(trim(p_cod_ajuste_doc), '');
  v_apu varchar := NULLIF(trim(p_cod_ajuste_apuracao), '');
  v_hist numeric := NULLIF(p_codigo_historico, 0);
BEGIN
  FOREACH v_tabela IN ARRAY CASE WHEN tipo = 'E' THEN ARRAY['norva_mat.item_entrada']
                                 ELSE ARRAY['norva_ven.item_saida_produto', 'norva_mat.item_nota_servico'] END LOOP
    EXECUTE format(
      'UPDATE %s t SET cod_ajuste_credito_presumido = CASE WHEN $1 = 1 THEN $2 ELSE t.cod_ajuste_credito_presumido END,
                       cod_ajuste_presumido_apuracao = CASE WHEN $3 = 1 THEN $4 ELSE t.cod_ajuste_presumido_apuracao END,
                       id_historico_cred_presumido = CASE WHEN $5 = 1 THEN $6 ELSE t.id_historico_cred_presumido END
        WHERE t.id_item_nota IN (SELECT c.numero FROM norva.clausula_in c WHERE c.chave = 99)', v_tabela)
      USING p_atualiza_cod_ajuste_doc, v_doc, p_atualiza_cod_ajuste_apura, v_apu, p_atualiza_historico, v_hist;
  END LOOP;
  UPDATE norva_nfe.item_nota i
     SET aliquota_credito_presumido = CASE WHEN p_atualiza_aliquota = 1 THEN NULLIF(p_aliquota, 0) ELSE i.aliquota_credito_presumido END
   WHERE i.id_item_nota IN (SELECT c.numero FROM norva.clausula_in c WHERE c.chave = 99)
     AND EXISTS (SELECT 1 FROM norva_nfe.nota_fiscal n WHERE n.id_nota_fiscal = i.id_nota_fiscal
                  AND n.tipo_documento = CASE WHEN tipo = 'E' THEN 0 ELSE 1 END);
  IF p_atualiza_base_valor = 1 OR p_atualiza_aliquota = 1 THEN
    UPDATE norva_nfe.item_nota i
       SET base_credito_presumido = CASE WHEN i.aliquota_credito_presumido IS NULL THEN NULL ELSE i.valor_contabil END,
           valor_credito_presumido = round(i.valor_contabil * i.aliquota_credito_presumido / 100, 2)
     WHERE i.id_item_nota IN (SELECT c.numero FROM norva.clausula_in c WHERE c.chave = 99)
       AND EXISTS (SELECT 1 FROM norva_nfe.nota_fiscal n WHERE n.id_nota_fiscal = i.id_nota_fiscal
                    AND n.tipo_documento = CASE WHEN tipo = 'E' THEN 0 ELSE 1 END);
  END IF;
END $$;

-- Portaria CAT 66/2018: one "PC" adjustment per document, CST, CFOP and rate of the period's
-- rows of the GIA's CR=10 (norva_fis.gia_cr10_seleciona) of the kind asked ("S" outgoing, "E" incoming), with the C190/D190 grouping and
-- amounts: on outgoing documents single-phase items make a row of their own (their C190 line is
-- that of their key, the rows of a key add up to it), without base and with no tax but that of
-- CST 053 with a mixture index. Each row carries that base and tax and,
-- as other values, the accounting value outside the base plus the tax it does not debit. A new
-- call replaces the assessment's earlier rows of that kind.
CREATE PROCEDURE norva_fis_pkg_apuracao_icms.atualiza_portaria_cat66(
    p_codigo_empresa numeric, p_id_apuracao_icms numeric, p_data_inicial timestamp, p_data_final timestamp,
    p_consolidar_empresa_cnpj numeric, p_tipo_nota varchar)
LANGUAGE plpgsql AS $$
DECLARE
  v_tipo numeric := CASE WHEN p_tipo_nota = 'E' THEN 0 ELSE 1 END;
BEGIN
  DELETE FROM norva_nfe.nota_fiscal_ajuste a
   WHERE a.id_apuracao_icms = p_id_apuracao_icms AND a.tipo_ajuste = 'PC'
     AND EXISTS (SELECT 1 FROM norva_nfe.nota_fiscal n WHERE n.id_nota_fiscal = a.id_nota_fiscal AND n.tipo_documento = v_tipo);
  INSERT INTO norva_nfe.nota_fiscal_ajuste (id_apuracao_icms, id_nota_fiscal, cfop, cst, tipo_ajuste, cod_ajuste, decricao,
                                            aliquota_icms, base_calculo_icms, valor_icms, outros_valores)
  SELECT p_id_apuracao_icms, x.id_nota_fiscal, x.cfop, x.cst, 'PC',
         x.uf || CASE WHEN v_tipo = 1 THEN '90000001' ELSE '90000002' END,
         'Portaria CAT 66/2018 - ' || CASE WHEN v_tipo = 1 THEN 'saídas' ELSE 'entradas' END
           || CASE WHEN x.monofasica = 1 THEN ' (tributação monofásica)' ELSE '' END,
         x.aliquota, sum(x.base), sum(x.icms_debitado), sum(x.contabil - x.base + x.icms - x.icms_debitado)
    FROM (SELECT i.id_nota_fiscal, i.uf_empresa uf, lpad(trunc(i.cfop::numeric)::text, 4, '0') cfop,
                 lpad(coalesce(i.cst_icms, '000'), 3, '0') cst, coalesce(i.aliquota_icms, 0) aliquota,
                 CASE WHEN v_tipo = 1 THEN coalesce(i.tributacao_monofasica, 0) ELSE 0 END monofasica,
                 CASE WHEN coalesce(i.tributacao_monofasica, 0) = 0 THEN coalesce(i.base_calculo_icms, 0) ELSE 0 END base, coalesce(i.valor_icms, 0) icms, coalesce(i.valor_contabil, 0) contabil,
                 CASE WHEN v_tipo = 0 OR coalesce(i.tributacao_monofasica, 0) = 0 THEN coalesce(i.valor_icms, 0)
                      WHEN i.cst_icms = '053' AND coalesce(i.indice_mistura, 0) > 0 THEN coalesce(i.valor_icms, 0)
                      ELSE 0 END icms_debitado
            FROM (SELECT v.id_nota_fiscal, v.uf_empresa, v.uf, v.cfop, v.cst_icms, v.aliquota_icms, v.tributacao_monofasica,
                         v.indice_mistura, v.base_calculo_icms, v.valor_icms, v.valor_contabil, v.codigo_empresa,
                         v.data_emissao data_documento, v.situacao_nfe, v.cod_sit, v.especie, v.modelo,
                         v.isenta_valor_contabil,
                         coalesce(v.valor_contabil, 0) + coalesce(v.base_calculo_icms, 0) + coalesce(v.valor_icms, 0)
                           + coalesce(v.valor_icms_isentas, 0) + coalesce(v.valor_icms_outras, 0) + coalesce(v.valor_icms_st, 0) valores
                    FROM norva_fis.v_nota_saida_icms v WHERE v_tipo = 1
                  UNION ALL
                  SELECT v.id_nota_fiscal, v.uf_empresa, v.uf, v.cfop, v.cst_icms, v.aliquota_icms, v.tributacao_monofasica,
                         v.indice_mistura, v.base_calculo_icms, v.valor_icms, v.valor_contabil, v.codigo_empresa,
                         v.data_saida_entrada, v.situacao_nfe, v.cod_sit, v.especie, v.modelo, v.isenta_valor_contabil,
                         coalesce(v.valor_contabil, 0) + coalesce(v.base_calculo_icms, 0) + coalesce(v.valor_icms, 0)
                           + coalesce(v.valor_icms_isentas, 0) + coalesce(v.valor_icms_outras_gia, 0)
                           - coalesce(v.valor_ipi_outras_gia, 0)
                    FROM norva_fis.v_nota_entrada_icms v WHERE v_tipo = 0) i
            LEFT JOIN norva_mat.estado es ON es.uf = i.uf
           WHERE i.codigo_empresa IN (SELECT norva_fis.empresas_grupo(p_codigo_empresa, p_consolidar_empresa_cnpj))
             AND trunc(i.data_documento) BETWEEN trunc(p_data_inicial) AND trunc(p_data_final)
             -- the rows of the GIA's CR=10 (layout 0210)
             AND norva_fis.gia_cr10_seleciona(v_tipo, i.situacao_nfe, i.cod_sit, i.cfop, i.uf_empresa, es.codigo_uf_gia,
                                              i.especie, i.modelo, i.isenta_valor_contabil, i.valores, true)) x
   GROUP BY x.id_nota_fiscal, x.cfop, x.cst, x.aliquota, x.monofasica, x.uf
   ORDER BY x.id_nota_fiscal, x.cfop, x.cst, x.aliquota, x.monofasica;
END $$;
