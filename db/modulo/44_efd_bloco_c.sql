-- EFD block C: the document complements, the payable titles of entry notes (C140/C141) and the
-- settlements of cattle purchases with their producer and complement notes (C113).

-- The IBGE code of a CEP's city.
CREATE FUNCTION norva_fis.efd_municipio_cep(p_cep text) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT c.codigo_municipio_ibge FROM norva_fin.cep e JOIN norva_fin.cidade c ON c.id_cidade = e.codigo_cidade WHERE e.cep = p_cep
$$;

-- The installments of the titles of the period's model 01 notes (C140 takes each note's first
-- title, C141 that title's installments): receivable titles of exits (source 1), payable titles
-- of entries that no advance uses (2) and those an advance uses, valued by the due date (3).
-- NUM_PARC is the position among the note's installments of its source. Reads the run's work
-- table (made after this function: its body is checked when it runs).
SET check_function_bodies = off;
CREATE FUNCTION norva_fis.efd_titulos_nota(p_empresa numeric, p_inicio timestamp, p_fim timestamp,
                                                      p_adiantamentos boolean DEFAULT true)
RETURNS TABLE (chave_nota text, fonte integer, chave text, ind_emit text, codigo_especie text, descricao text,
               numero_titulo text, valor_titulo numeric, num_parc bigint, data_vencimento timestamp, valor_parcela numeric)
LANGUAGE sql STABLE AS $$
  WITH n AS (
    -- the notes with items, from the session's work table (its index finds the model 01 ones)
    SELECT DISTINCT n.chave_nota, n.id_nota_fiscal, n.tipo_documento, n.ind_emit, n.data_emissao
      FROM efd_item n
     WHERE n.registro_efd = 'C100' AND n.cod_mod = '01' AND n.id_item_nota IS NOT NULL
       AND n.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
       AND n.data_periodo BETWEEN p_inicio AND p_fim AND n.cod_sit NOT IN ('02', '03')),
  t AS (
    SELECT n.chave_nota, 1 fonte, 'R' || lpad(t.sequencial_titulo_receber::text, 10, '0') titulo, n.ind_emit,
           t.id_especie_titulo, t.numero_titulo, t.valor valor_titulo, t.data_vencimento, t.valor valor_parcela,
           t.sequencial_titulo_receber::numeric ordem
      FROM n
      JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal
      JOIN norva_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = s.sequencial_nota_saida
      JOIN norva_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
     WHERE n.tipo_documento = 1
    UNION ALL
    SELECT n.chave_nota, CASE WHEN a.adiantado THEN 3 ELSE 2 END, 'P' || lpad(t.sequencial_titulo_pagar::text, 10, '0'), n.ind_emit,
           t.id_especie_titulo, t.numero_titulo, CASE WHEN a.adiantado THEN v.valor ELSE t.valor END,
           CASE WHEN a.adiantado THEN greatest(t.data_vencimento, n.data_emissao) ELSE t.data_vencimento END,
           CASE WHEN a.adiantado THEN v.valor ELSE t.valor END, v.sequencial_vencimento
      FROM n
      JOIN norva_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal
      JOIN norva_mat.vencimentos_nota v ON v.sequencial_nota_entrada = e.sequencial_nota_entrada
      JOIN norva_fin.titulo_pagar t ON t.sequencial_titulo_pagar = v.sequencial_titulo_pagar
      CROSS JOIN LATERAL (SELECT p_adiantamentos AND EXISTS (SELECT 1 FROM norva_fin.adiantamento_fornecedor d
                                          WHERE d.sequencial_titulo_pagar = t.sequencial_titulo_pagar) adiantado) a
     WHERE n.tipo_documento = 0)
  SELECT t.chave_nota, t.fonte, t.chave_nota || t.titulo, coalesce(t.ind_emit::text, '0'), e.codigo_especie, e.descricao,
         t.numero_titulo, t.valor_titulo, row_number() OVER (PARTITION BY t.chave_nota, t.fonte ORDER BY t.ordem),
         t.data_vencimento, t.valor_parcela
    FROM t LEFT JOIN norva_fin.especie_titulo e ON e.id_especie_titulo = t.id_especie_titulo
$$;
RESET check_function_bodies;

-- The documents of a settlement that a note of the period refers to (C113): the producer's notes
-- of the settlement whose entry note it is, and for a complement the settlement's purchase notes.
-- A layout that names the producer as participant (p_produtor) takes the producer's notes of model
-- 7 too, and names the entity, followed by "-" and the producer's registration when the property has
-- no tax number of its own; one without the complement kind (p_sem_complemento) lists no complement.
CREATE FUNCTION norva_fis.efd_documentos_acerto(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_produtor boolean,
                                                p_sem_complemento boolean)
RETURNS TABLE (chave_nota text, tipo_documento numeric, ind_emit numeric, cod_part text, modelo text, serie text,
               documento text, data_emissao timestamp, chave_acesso text, tipo text)
LANGUAGE sql STABLE AS $$
  WITH n AS (
    SELECT v.chave_nota, v.id_nota_fiscal, f.id_entidade, e.sequencial_nota_entrada
      FROM norva_mat.nota_entrada e
      JOIN norva_fis.v_efd_nota v ON v.id_nota_fiscal = e.id_nota_fiscal
      JOIN norva_nfe.nota_fiscal f ON f.id_nota_fiscal = e.id_nota_fiscal
     WHERE e.sequencial_nota_entrada IN (SELECT a.sequencial_nota_entrada FROM norva_pec.acerto a
                                          UNION SELECT c.sequencial_nota_entrada FROM norva_pec.acerto_nota_fiscal c WHERE c.tipo_nota = 'C')
       AND v.registro_efd = 'C100' AND v.tipo_documento = 0 AND v.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
       AND v.data_periodo BETWEEN p_inicio AND p_fim AND v.cod_sit NOT IN ('02', '03')
       AND nullif(trim(f.observacoes), '') IS NOT NULL)
  SELECT DISTINCT n.chave_nota, CASE WHEN nat.operacao = 'E' THEN 0 ELSE 1 END::numeric,
         CASE WHEN norva.so_numero(coalesce(ent.cnpj, ent.cpf)) = norva.so_numero(emp.cgc) THEN 0 ELSE 1 END::numeric,
         CASE WHEN NOT p_produtor THEN n.id_entidade::text
              WHEN nullif(trim(r.cnpj_propriedade), '') IS NULL THEN concat(r.id_entidade, '-', r.inscricao_produtor)
              ELSE r.id_entidade::text END,
         CASE WHEN p.modelo_documento_fiscal = 5 THEN '55' WHEN p.modelo_documento_fiscal IS NULL THEN '04'
              ELSE lpad(p.modelo_documento_fiscal::text, 2, '0') END,
         p.serie, p.numero_nota_fiscal_produtor, p.data_emissao,
         CASE WHEN p.modelo_documento_fiscal = 5 THEN p.chave_acesso END, 'PRODUTOR'
    FROM n
    JOIN norva_pec.acerto a ON a.sequencial_nota_entrada = n.sequencial_nota_entrada
    JOIN norva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado
    JOIN norva_fis.empresa emp ON emp.codigo_empresa = o.codigo_empresa
    JOIN norva_pec.nota_fiscal_produtor p ON p.id_ordem_compra_gado = o.id_ordem_compra_gado
    JOIN norva_pec.propriedade_rural r ON r.id_propriedade_rural = p.id_propriedade_rural
    LEFT JOIN norva_ven.entidade ent ON ent.id_entidade = r.id_entidade
    LEFT JOIN norva_mat.natureza_operacao nat ON nat.cfop = p.cfop
   WHERE coalesce(p.modelo_documento_fiscal, 0) <> 7 OR p_produtor
  UNION
  SELECT DISTINCT n.chave_nota, v.tipo_documento, v.ind_emit, v.id_entidade::text, coalesce(trim(v.modelo), '55'), v.serie, v.documento,
         v.data_emissao, CASE WHEN coalesce(trim(v.modelo), '55') = '55' THEN v.chave_acesso END, 'COMPLEMENTO'
    FROM n
    JOIN norva_pec.acerto_nota_fiscal c ON c.sequencial_nota_entrada = n.sequencial_nota_entrada AND c.tipo_nota = 'C'
                                        AND c.categoria_complemento IS NOT NULL
    JOIN norva_pec.acerto_nota_fiscal j ON j.id_acerto = c.id_acerto AND j.tipo_nota = 'J'
    JOIN norva_mat.nota_entrada e ON e.sequencial_nota_entrada = j.sequencial_nota_entrada
    -- each purchase note's rows by its key (OFFSET 0: not a join of the whole view)
    CROSS JOIN LATERAL (SELECT v.tipo_documento, v.ind_emit, v.id_entidade, v.modelo, v.serie, v.documento, v.data_emissao, v.chave_acesso
                          FROM norva_fis.v_nota_entrada_icms v WHERE v.id_nota_fiscal = e.id_nota_fiscal OFFSET 0) v
   WHERE NOT p_sem_complemento
$$;
-- The newer layouts' form: the current note's participant, both kinds.
CREATE FUNCTION norva_fis.efd_documentos_acerto(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (chave_nota text, tipo_documento numeric, ind_emit numeric, id_entidade numeric, modelo text, serie text,
               documento text, data_emissao timestamp, chave_acesso text, tipo text)
LANGUAGE sql STABLE AS $$
  SELECT a.chave_nota, a.tipo_documento, a.ind_emit, a.cod_part::numeric, a.modelo, a.serie, a.documento, a.data_emissao,
         a.chave_acesso, a.tipo
    FROM norva_fis.efd_documentos_acerto(p_empresa, p_inicio, p_fim, false, false) a
$$;

-- The producers that C113 names by their entity and their property's registration (p_produtor):
-- their 0150 lines, with that registration as IE.
CREATE FUNCTION norva_fis.efd_produtores_0150(p_empresa numeric, p_inicio timestamp, p_fim timestamp, p_produtor boolean,
                                              p_sem_complemento boolean)
RETURNS TABLE (reg text, cod_part text, nome text, cod_pais text, cnpj text, cpf text, ie text, cod_mun text, suframa text,
               endereco text, num text, compl text, bairro text)
LANGUAGE sql STABLE AS $$
  SELECT '0150', p.cod_part, substr(trim(e.nome), 1, 100), '01058',
         coalesce(CASE WHEN e.tipo_pessoa = 'J' THEN nullif(norva.so_numero(e.cnpj), '') END, ' '),
         coalesce(CASE WHEN e.tipo_pessoa = 'F' THEN nullif(norva.so_numero(e.cpf), '') END, ' '),
         coalesce(nullif(norva.so_numero(split_part(p.cod_part, '-', 2)), ''), ' '),
         coalesce(to_char(e.codigo_municipio, 'FM0000000'), ' '), ' ', coalesce(substr(trim(e.endereco), 1, 60), ' '),
         coalesce(substr(trim(e.numero), 1, 10), ' '), ' ', coalesce(substr(trim(e.bairro), 1, 60), ' ')
    FROM (SELECT DISTINCT a.cod_part
            FROM norva_fis.efd_documentos_acerto(p_empresa, p_inicio, p_fim, p_produtor, p_sem_complemento) a
           WHERE a.tipo = 'PRODUTOR' AND a.cod_part LIKE '%-%') p
    JOIN norva_ven.entidade e ON e.id_entidade::text = split_part(p.cod_part, '-', 1)
$$;

-- The rows C400 to C490 and C800 to C895 share, read by several registers of a run: in PL/pgSQL,
-- whose plans the session keeps, so that the document views are planned once per run, not once
-- per register. The coupons of the period with their equipment and reduction:
CREATE FUNCTION norva_fis.efd_cupons_periodo(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS TABLE (id_nota_fiscal numeric, sequencial_pdv numeric, id_reducao_z numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS $$
BEGIN
  RETURN QUERY SELECT c.id_nota_fiscal, c.sequencial_pdv, c.id_reducao_z
                 FROM norva_fis.efd_cupons_reducao(p_empresa, p_inicio, p_fim) c;
END $$;

-- the CF-e items of the period (its last day whole) of the company group:
CREATE FUNCTION norva_fis.efd_itens_c800(p_empresa numeric, p_inicio timestamp, p_fim timestamp)
RETURNS SETOF norva_fis.v_efd_item_c800
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS $$
BEGIN
  RETURN QUERY SELECT * FROM norva_fis.v_efd_item_c800 i
                WHERE i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_empresa))
                  AND i.data_emissao >= p_inicio AND i.data_emissao < p_fim + interval '1 day';
END $$;
