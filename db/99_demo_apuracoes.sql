-- Demo, last step: the documents of every demo file made to hold together as the documents of
-- one company group, then every assessment of companies 1 (with its depot), 3 and 4 (in Bahia,
-- with its outlet 5) assessed from them and the closed ones closed, as the screen's "&Apurar"
-- and closing do.

-- natures of every operation the documents carry
INSERT INTO norva_mat.natureza_operacao (cfop, descricao) VALUES
  ('1556', 'Compra de material para uso ou consumo'),
  ('1949', 'Outra entrada de mercadoria ou prestação de serviço não especificada'),
  ('2551', 'Compra de bem para o ativo imobilizado'),
  ('5405', 'Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de substituição tributária, na condição de contribuinte substituído'),
  ('5949', 'Outra saída de mercadoria ou prestação de serviço não especificada'),
  ('6109', 'Venda de mercadoria adquirida ou recebida de terceiros, destinada à Zona Franca de Manaus ou Áreas de Livre Comércio')
ON CONFLICT (cfop) DO NOTHING;

-- a participant's kind follows its number
UPDATE norva_ven.entidade SET tipo_pessoa = 'J' WHERE nullif(trim(cnpj), '') IS NOT NULL AND coalesce(tipo_pessoa, ' ') <> 'J';
UPDATE norva_ven.entidade SET tipo_pessoa = 'F'
 WHERE nullif(trim(cnpj), '') IS NULL AND nullif(trim(cpf), '') IS NOT NULL AND coalesce(tipo_pessoa, ' ') <> 'F';

-- the register of each model: transport and communication documents are not C100
UPDATE norva_nfe.nota_fiscal SET registro_efd = CASE modelo WHEN '22' THEN 'D500' WHEN '21' THEN 'D500' ELSE 'D100' END
 WHERE registro_efd = 'C100' AND modelo IN ('07', '08', '8B', '09', '10', '11', '26', '27', '57', '67', '21', '22');

-- an item's CST fits its taxes: a sale withholding ICMS-ST is CST 010; the resale of goods whose
-- ST was withheld before (5405, 6404) is taxed as typed and keeps no ST values of its own
UPDATE norva_nfe.item_nota SET base_calculo_icms_st = 0, aliquota_icms_st = 0, valor_icms_st = 0
 WHERE cfop IN ('5405', '6404') AND right(coalesce(cst_icms, ''), 2) IN ('00', '20')
   AND (coalesce(valor_icms_st, 0) <> 0 OR coalesce(base_calculo_icms_st, 0) <> 0);
UPDATE norva_nfe.item_nota SET cst_icms = left(coalesce(cst_icms, '0'), 1) || '10'
 WHERE right(coalesce(cst_icms, ''), 2) IN ('00', '20')
   AND (coalesce(valor_icms_st, 0) <> 0 OR coalesce(base_calculo_icms_st, 0) <> 0);

-- block K: from the company's DATA_VIGENCIA_BLOCO_K on the screen ticks GERA_BLOCO_K and keeps it
-- ticked, so the stored flag of those months says the same
UPDATE norva_fis.apuracao_icms a SET gera_bloco_k = 1
  FROM norva_fis.empresa e
 WHERE e.codigo_empresa = a.codigo_empresa AND e.data_vigencia_bloco_k <= a.data_inicial AND coalesce(a.gera_bloco_k, 0) <> 1;

-- Sintegra: each item carries the record flags of its document's kind, and those only: notes
-- (01, 04, 06, 28, 29, 55) record 50, with 51 when they carry IPI, 53 with an ST base and 54 for
-- their items; consumer notes and cash-register documents (02, 2D) record 61; transport (07 to 11, 26, 27, 57, 67)
-- record 70 (71 where typed); communication (21, 22) records 76 and 77; NFC-e and CF-e SAT none
UPDATE norva_nfe.item_nota i
   SET registro_50 = k.nota, registro_51 = CASE WHEN k.nota = 1 AND coalesce(i.vlr_ipi_item, 0) <> 0 THEN 1 ELSE 0 END,
       incide_ipi = CASE WHEN k.nota = 1 AND coalesce(i.vlr_ipi_item, 0) <> 0 THEN 1 ELSE i.incide_ipi END,
       registro_53 = CASE WHEN k.nota = 1 AND coalesce(i.base_calculo_icms_st, 0) > 0 THEN 1 ELSE 0 END,
       registro_54 = k.nota, tipo_registro_54 = CASE WHEN k.nota = 1 THEN coalesce(i.tipo_registro_54, 'I') END,
       registro_61 = k.caixa, registro_70 = k.transporte, registro_71 = CASE WHEN k.transporte = 1 THEN i.registro_71 ELSE 0 END,
       registro_76 = k.comunicacao, registro_77 = k.comunicacao,
       tipo_registro_76 = CASE WHEN k.comunicacao = 1 THEN coalesce(i.tipo_registro_76, 1) END,
       tipo_registro_77 = CASE WHEN k.comunicacao = 1 THEN coalesce(i.tipo_registro_77, 1) END
  FROM norva_nfe.nota_fiscal n,
       LATERAL (SELECT CASE WHEN trim(n.modelo) IN ('01', '1B', '04', '06', '28', '29', '55') THEN 1 ELSE 0 END nota,
                       CASE WHEN trim(n.modelo) IN ('02', '2D') THEN 1 ELSE 0 END caixa,
                       CASE WHEN trim(n.modelo) IN ('07', '08', '8B', '09', '10', '11', '26', '27', '57', '67') THEN 1 ELSE 0 END transporte,
                       CASE WHEN trim(n.modelo) IN ('21', '22') THEN 1 ELSE 0 END comunicacao) k
 WHERE n.id_nota_fiscal = i.id_nota_fiscal;
-- a note cancelled by its code (02) is cancelled in its situation too, which the returns read
UPDATE norva_nfe.nota_fiscal SET situacao_nfe = 'C' WHERE cod_sit = '02' AND situacao_nfe = 'A';
UPDATE norva_nfe.nota_fiscal SET operacao_categoria = 'V' WHERE trim(modelo) IN ('02', '2D') AND coalesce(operacao_categoria, ' ') NOT IN ('B', 'V');

-- the route of a CT-e taken (D100's cities): from the carrier's city to the company's
UPDATE norva_nfe.nota_fiscal n
   SET municipio_origem_frete = coalesce(n.municipio_origem_frete, p.codigo_municipio),
       municipio_destino_frete = coalesce(n.municipio_destino_frete, c.codigo_municipio_ibge)
  FROM norva_ven.entidade p, norva_fis.empresa e, norva_fin.cep ce, norva_fin.cidade c
 WHERE n.modelo = '57' AND n.tipo_documento = 0 AND p.id_entidade = n.id_entidade AND e.codigo_empresa = n.codigo_empresa
   AND ce.cep = e.cep AND c.id_cidade = ce.codigo_cidade
   AND (n.municipio_origem_frete IS NULL OR n.municipio_destino_frete IS NULL);

-- an adjustment item takes its history's code when typed without one
UPDATE norva_fis.apuracao_icms_item i SET codigo_ajuste = h.codigo_ajuste
  FROM norva_fis.historico_icms h
 WHERE h.id_historico_icms = i.id_historico_icms AND nullif(trim(i.codigo_ajuste), '') IS NULL
   AND nullif(trim(h.codigo_ajuste), '') IS NOT NULL;

-- the depot shares the head office's CNPJ: its own notes are of its own series 2
CREATE TEMP TABLE serie_deposito AS
SELECT id_nota_fiscal FROM norva_nfe.nota_fiscal WHERE codigo_empresa = 2 AND ind_emit = 0 AND modelo IN ('55', '65') AND serie = '1';
UPDATE norva_nfe.nota_fiscal SET serie = '2' WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM serie_deposito);
UPDATE norva_mat.nota_saida SET serie_nota = '2' WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM serie_deposito);
UPDATE norva_mat.nota_entrada SET serie_nota = '2' WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM serie_deposito);
UPDATE norva_fis.carga_nota_saida_icms SET serie = '2' WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM serie_deposito);
UPDATE norva_fis.carga_nota_entrada_icms SET serie = '2' WHERE id_nota_fiscal IN (SELECT id_nota_fiscal FROM serie_deposito);
DROP TABLE serie_deposito;

-- access keys of NF-e, CT-e and NFC-e: issuer's state, month, CNPJ or CPF, model, series and
-- number of the document itself, with the check digit; a reference to an old key follows it
CREATE TEMP TABLE chave_nova AS
WITH uf(sigla, codigo) AS (VALUES ('RO', '11'), ('AC', '12'), ('AM', '13'), ('RR', '14'), ('PA', '15'), ('AP', '16'), ('TO', '17'),
  ('MA', '21'), ('PI', '22'), ('CE', '23'), ('RN', '24'), ('PB', '25'), ('PE', '26'), ('AL', '27'), ('SE', '28'), ('BA', '29'),
  ('MG', '31'), ('ES', '32'), ('RJ', '33'), ('SP', '35'), ('PR', '41'), ('SC', '42'), ('RS', '43'), ('MS', '50'), ('MT', '51'),
  ('GO', '52'), ('DF', '53')),
d AS (
  SELECT n.id_nota_fiscal, n.chave_acesso antiga,
         norva_nfe.chave_acesso(u.codigo, n.data_emissao,
                                CASE WHEN n.ind_emit = 1 THEN coalesce(nullif(norva.so_numero(en.cnpj), ''), norva.so_numero(en.cpf))
                                     ELSE norva.so_numero(e.cgc) END,
                                n.modelo, coalesce(nullif(norva.so_numero(n.serie), ''), '0')::numeric, n.documento::numeric,
                                CASE WHEN length(n.chave_acesso) = 44 THEN substr(n.chave_acesso, 36, 8)::numeric
                                     ELSE 10000000 + n.id_nota_fiscal * 7 END,
                                CASE WHEN coalesce(n.codigo_forma_emissao, 1) BETWEEN 1 AND 9 THEN n.codigo_forma_emissao ELSE 1 END) nova
    FROM norva_nfe.nota_fiscal n
    JOIN norva_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
    LEFT JOIN norva_ven.entidade en ON en.id_entidade = n.id_entidade
    JOIN uf u ON u.sigla = CASE WHEN n.ind_emit = 1 THEN en.uf ELSE e.uf END
   WHERE n.modelo IN ('55', '57', '65') AND n.documento ~ '^[0-9]+$'
     AND (n.ind_emit = 0 OR coalesce(nullif(norva.so_numero(en.cnpj), ''), norva.so_numero(en.cpf)) IS NOT NULL))
SELECT * FROM d WHERE antiga IS DISTINCT FROM nova;
UPDATE norva_nfe.nota_fiscal n SET chave_acesso = c.nova FROM chave_nova c WHERE c.id_nota_fiscal = n.id_nota_fiscal;
UPDATE norva_fis.cte t SET chave_acesso = c.nova FROM chave_nova c WHERE c.id_nota_fiscal = t.id_nota_fiscal;
UPDATE norva_fis.carga_nota_saida_icms t SET chave_acesso = c.nova FROM chave_nova c WHERE c.id_nota_fiscal = t.id_nota_fiscal;
UPDATE norva_fis.carga_nota_entrada_icms t SET chave_acesso = c.nova FROM chave_nova c WHERE c.id_nota_fiscal = t.id_nota_fiscal;
UPDATE norva_fis.historico_icms_doc t SET chave_acesso = c.nova FROM chave_nova c WHERE c.antiga = t.chave_acesso;
UPDATE norva_pec.nota_fiscal_produtor t SET chave_acesso = c.nova FROM chave_nova c WHERE c.antiga = t.chave_acesso;
DROP TABLE chave_nova;

-- Assess every assessment of companies 1, 3 and 4 in order, as the screen does: the packages, then,
-- for the closed ones, the totals of the summaries frozen in the row and in the IPI, ST and DIFAL
-- tables. Documents count when neither cancelled nor denied.
DO $$
DECLARE
  a record;
  t record;
  v_anterior numeric;
BEGIN
  FOR a IN SELECT * FROM norva_fis.apuracao_icms x
            WHERE x.codigo_empresa IN (1, 3, 4) AND x.tipo = 'P'
              AND NOT EXISTS (SELECT 1 FROM norva_fis.relacionamento_apuracao_icms r WHERE r.id_apuracao_icms_parcial = x.id_apuracao_icms)
            ORDER BY x.codigo_empresa, x.data_inicial LOOP
    CALL norva_fis_pkg_apuracao_icms.apurar_feef(a.codigo_empresa, a.data_inicial, a.data_final, a.id_apuracao_icms, 0, 1);
    CALL norva_fis_pkg_apuracao_icms.apurar_fundersul(a.codigo_empresa, a.data_inicial, a.data_final, a.id_apuracao_icms, 0, 1);
    CALL norva_fis_pkg_apuracao_icms.apurar_fundeinfra(a.codigo_empresa, a.data_inicial, a.data_final, a.id_apuracao_icms, 0, NULL);
    CALL norva_fis_pkg_apuracao_icms_st.apurar_icms_st(a.id_apuracao_icms);
    CALL norva_fis_pkg_apuracao_difal.apurar_difal(a.id_apuracao_icms);
    CALL norva_fis_pkg_apuracao_icms.gerar_apuracao_icms(a.codigo_empresa, a.data_inicial, a.data_final, a.id_apuracao_icms, 0, 1);
    IF a.data_fechamento IS NULL THEN
      UPDATE norva_fis.apuracao_icms SET data_apuracao = NULL, usuario_apuracao = NULL WHERE id_apuracao_icms = a.id_apuracao_icms;
      CONTINUE;
    END IF;
    v_anterior := norva_fis.apuracao_anterior(a.codigo_empresa, a.data_inicial);
    SELECT x.*,
           x.debito + x.outros_debitos + x.estornos_credito total_debito,
           x.credito + x.outros_creditos + x.estornos_debito + x.saldo_anterior total_credito,
           x.debito_ipi + x.outros_debitos_ipi + x.estornos_credito_ipi total_debito_ipi,
           x.credito_ipi + x.outros_creditos_ipi + x.estornos_debito_ipi + x.saldo_anterior_ipi total_credito_ipi
      INTO t
      FROM (SELECT
              sai.debito, sai.debito_ipi, ent.credito, ent.credito_ipi,
              it.outros_debitos, it.estornos_credito, it.outros_creditos, it.estornos_debito, it.deducao,
              ipi.outros_debitos_ipi, ipi.estornos_credito_ipi, ipi.outros_creditos_ipi, ipi.estornos_debito_ipi,
              coalesce((SELECT p.saldo_credor_transportar FROM norva_fis.apuracao_icms p WHERE p.id_apuracao_icms = v_anterior), 0)
                saldo_anterior,
              coalesce((SELECT p.saldo_credor_transportar FROM norva_fis.apuracao_ipi p WHERE p.id_apuracao_ipi = v_anterior), 0)
                saldo_anterior_ipi
              FROM (SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0 AND h.extra_apuracao = 0), 0) outros_debitos,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) estornos_credito,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) outros_creditos,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) estornos_debito,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'E'), 0) deducao
                      FROM norva_fis.apuracao_icms_item i JOIN norva_fis.historico_icms h USING (id_historico_icms)
                     WHERE i.id_apuracao_icms = a.id_apuracao_icms) it,
                   (SELECT coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) outros_debitos_ipi,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) estornos_credito_ipi,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) outros_creditos_ipi,
                           coalesce(sum(i.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) estornos_debito_ipi
                      FROM norva_fis.apuracao_ipi_item i JOIN norva_fis.historico_ipi h USING (id_historico_ipi)
                     WHERE i.id_apuracao_ipi = a.id_apuracao_icms) ipi,
                   (SELECT coalesce(sum(v.valor_icms), 0) debito, coalesce(sum(v.vlr_ipi_item), 0) debito_ipi
                      FROM norva_fis.v_nota_saida_icms v
                     WHERE v.codigo_empresa IN (SELECT norva_fis.empresas_grupo(a.codigo_empresa))
                       AND trunc(v.data_emissao) BETWEEN a.data_inicial AND a.data_final
                       AND norva_fis.documento_valido(v.situacao_nfe, v.cod_sit)) sai,
                   (SELECT coalesce(sum(v.valor_icms), 0) credito, coalesce(sum(v.vlr_ipi_item), 0) credito_ipi
                      FROM norva_fis.v_nota_entrada_icms v
                     WHERE v.codigo_empresa IN (SELECT norva_fis.empresas_grupo(a.codigo_empresa))
                       AND trunc(v.data_saida_entrada) BETWEEN a.data_inicial AND a.data_final
                       AND norva_fis.documento_valido(v.situacao_nfe, v.cod_sit)) ent) x;
    UPDATE norva_fis.apuracao_icms
       SET valor_saida = t.debito, valor_entrada = t.credito, estorno_credito = t.estornos_credito,
           estorno_debito = t.estornos_debito, saldo_credor_periodo_anterior = t.saldo_anterior,
           deducao = least(t.deducao, greatest(t.total_debito - t.total_credito, 0)),
           total_debito = t.total_debito, total_credito = t.total_credito,
           saldo_devedor = greatest(t.total_debito - t.total_credito, 0),
           imposto_recolher = greatest(t.total_debito - t.total_credito - t.deducao, 0),
           saldo_credor_transportar = greatest(t.total_credito - t.total_debito, 0),
           data_apuracao = a.data_fechamento - interval '3 hours'
     WHERE id_apuracao_icms = a.id_apuracao_icms;
    INSERT INTO norva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, ano, mes, data_inicial, data_final, tipo_escrituracao,
      atividade_preponderante, nome_contador, cpf_contador, crc_contador, id_entidade_escritorio, estorno_credito,
      estorno_debito, saldo_credor_periodo_anterior, deducao, valor_saida, valor_entrada, total_debito, total_credito,
      saldo_devedor, imposto_recolher, saldo_credor_transportar, usuario_apuracao, data_apuracao, usuario_fechamento,
      data_fechamento)
    VALUES (a.id_apuracao_icms, a.codigo_empresa, a.ano, a.mes, a.data_inicial, a.data_final, a.tipo_escrituracao,
      a.atividade_preponderante, a.nome_contador, a.cpf_contador, a.crc_contador, a.id_entidade_escritorio,
      t.estornos_credito_ipi, t.estornos_debito_ipi, t.saldo_anterior_ipi, 0, t.debito_ipi,
      t.credito_ipi, t.total_debito_ipi, t.total_credito_ipi, greatest(t.total_debito_ipi - t.total_credito_ipi, 0),
      greatest(t.total_debito_ipi - t.total_credito_ipi, 0), greatest(t.total_credito_ipi - t.total_debito_ipi, 0),
      a.usuario_apuracao, a.data_fechamento - interval '3 hours', a.usuario_fechamento, a.data_fechamento)
    ON CONFLICT (id_apuracao_ipi) DO UPDATE
       SET codigo_empresa = EXCLUDED.codigo_empresa, ano = EXCLUDED.ano, mes = EXCLUDED.mes, data_inicial = EXCLUDED.data_inicial,
           data_final = EXCLUDED.data_final, estorno_credito = EXCLUDED.estorno_credito, estorno_debito = EXCLUDED.estorno_debito,
           saldo_credor_periodo_anterior = EXCLUDED.saldo_credor_periodo_anterior, deducao = 0,
           valor_saida = EXCLUDED.valor_saida, valor_entrada = EXCLUDED.valor_entrada, total_debito = EXCLUDED.total_debito,
           total_credito = EXCLUDED.total_credito, saldo_devedor = EXCLUDED.saldo_devedor,
           imposto_recolher = EXCLUDED.imposto_recolher, saldo_credor_transportar = EXCLUDED.saldo_credor_transportar,
           usuario_apuracao = EXCLUDED.usuario_apuracao, data_apuracao = EXCLUDED.data_apuracao,
           usuario_fechamento = EXCLUDED.usuario_fechamento, data_fechamento = EXCLUDED.data_fechamento;
    -- ST and DIFAL/FCP per state: the documents' sums with the state's adjustment items
    UPDATE norva_fis.apuracao_icms_st s
       SET outro_debito = r.outros_debitos, estorno_credito = r.estornos_credito, outro_credito = r.outros_creditos,
           estorno_debito = r.estornos_debito, deducao = least(r.deducao, greatest(r.debito - r.credito, 0)),
           total_debito = r.debito, total_credito = r.credito,
           saldo_devedor = greatest(r.debito - r.credito, 0),
           imposto_recolher = greatest(r.debito - r.credito - r.deducao, 0),
           saldo_credor_transportar = greatest(r.credito - r.debito, 0),
           id_tabela_obrigacao_icms = coalesce(s.id_tabela_obrigacao_icms, 3),
           codigo_receita_efd = coalesce(s.codigo_receita_efd, '063-2'),
           data_vencimento_recolher = coalesce(s.data_vencimento_recolher, a.data_final + 9)
      FROM (SELECT s2.id_apuracao_icms_st, i.*,
                   coalesce(s2.valor_saida, 0) + i.outros_debitos + i.estornos_credito debito,
                   coalesce(s2.valor_entrada, 0) + coalesce(s2.saldo_credor_periodo_anterior, 0) + coalesce(s2.valor_devolucao_icms_st, 0)
                     + i.outros_creditos + i.estornos_debito credito
              FROM norva_fis.apuracao_icms_st s2
             CROSS JOIN LATERAL (
                   SELECT coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0), 0) outros_debitos,
                          coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 1), 0) estornos_credito,
                          coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0), 0) outros_creditos,
                          coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 1), 0) estornos_debito,
                          coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'E'), 0) deducao
                     FROM norva_fis.apuracao_icms_st_item it JOIN norva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
                    WHERE it.id_apuracao_icms_st = s2.id_apuracao_icms_st) i
             WHERE s2.id_apuracao_icms = a.id_apuracao_icms) r
     WHERE s.id_apuracao_icms_st = r.id_apuracao_icms_st;
    UPDATE norva_fis.apuracao_difal d
       SET total_debito = coalesce(d.valor_saida_difal, 0) + coalesce(d.valor_saida_fcp, 0) + r.debitos,
           total_credito = coalesce(d.valor_entrada_difal, 0) + coalesce(d.valor_entrada_fcp, 0)
                           + coalesce(d.saldo_credor_periodo_anterior, 0) + r.creditos,
           outro_debito = 0, outro_credito = 0, estorno_credito = 0, estorno_debito = 0, deducao = r.deducao,
           saldo_credor_transportar = CASE WHEN d.imposto_recolher < 0 THEN -d.imposto_recolher ELSE 0 END,
           imposto_recolher = greatest(d.imposto_recolher, 0),
           id_tabela_obrigacao_icms = coalesce(d.id_tabela_obrigacao_icms, 4),
           codigo_receita_efd = coalesce(d.codigo_receita_efd, CASE d.origem WHEN 'F' THEN '100129' ELSE '100102' END),
           data_vencimento_recolher = coalesce(d.data_vencimento_recolher, a.data_final + 9)
      FROM (SELECT d2.id_apuracao_difal,
                   coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'D' AND h.estorno = 0 OR h.tipo = 'C' AND h.estorno = 1), 0) debitos,
                   coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'C' AND h.estorno = 0 OR h.tipo = 'D' AND h.estorno = 1), 0) creditos,
                   coalesce(sum(it.valor) FILTER (WHERE h.tipo = 'E'), 0) deducao
              FROM norva_fis.apuracao_difal d2
              LEFT JOIN norva_fis.apuracao_difal_item it ON it.id_apuracao_difal = d2.id_apuracao_difal
              LEFT JOIN norva_fis.historico_icms h ON h.id_historico_icms = it.id_historico_icms
             WHERE d2.id_apuracao_icms = a.id_apuracao_icms
             GROUP BY d2.id_apuracao_difal) r
     WHERE d.id_apuracao_difal = r.id_apuracao_difal;
  END LOOP;
END $$;

-- The demo month of each EFD layout, inside the layout's edition (what bench/efd/export.sh writes).
CREATE TABLE norva_fis.efd_mes_demo (codigo varchar(3) PRIMARY KEY, data_inicial timestamp(0) NOT NULL);
INSERT INTO norva_fis.efd_mes_demo VALUES
  ('002', '2009-05-01'), ('003', '2010-05-01'), ('004', '2011-05-01'), ('005', '2012-03-01'), ('006', '2012-09-01'),
  ('007', '2013-06-01'), ('008', '2014-06-01'), ('009', '2015-06-01'), ('010', '2016-06-01'), ('011', '2017-06-01'),
  ('012', '2018-06-01'), ('013', '2019-06-01'), ('014', '2020-06-01'), ('015', '2021-06-01'), ('016', '2022-06-01'),
  ('017', '2023-06-01'), ('018', '2024-06-01');
GRANT SELECT ON norva_fis.efd_mes_demo TO PUBLIC;
