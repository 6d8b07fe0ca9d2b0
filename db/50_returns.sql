-- State returns GIA and Sintegra: the tables their record queries read and the load of the
-- documents' ICMS lines.

CREATE TABLE norva_fis.produto_sefaz_grf (
  codigo_material    numeric(10) PRIMARY KEY,
  codigo_produto_grf varchar(20)
);

CREATE TABLE norva_fis.configuracao_exercicio (
  codigo_empresa             numeric(6) NOT NULL,
  data_inicio                timestamp(0) NOT NULL,
  data_final                 timestamp(0) NOT NULL,
  contador_nome              varchar(60),
  contador_crc               varchar(20),
  PRIMARY KEY (codigo_empresa, data_inicio),
  -- The accountant and the accounting office of a fiscal year.
  contador_cpf               varchar(14),
  end_escritorio_contabil    varchar(60),
  bairro_escritorio_contabil varchar(40),
  num_escritorio_contabil    varchar(10),
  fone_escritorio_contabil   varchar(20),
  cep_escritorio_contabil    varchar(9),
  contador_email             varchar(100),
  contador_fone              varchar(20),
  contador_uf                varchar(2),
  -- The accountant's office as the fiscal-year configuration keeps it.
  cnpj_escritorio_contabil   varchar(20),
  compl_escritorio_contabil  varchar(60),
  fax_escritorio_contabil    varchar(20),
  email_escritorio_contabil  varchar(100)
);

-- Materials and their GIA stock classes (Mato Grosso).
CREATE TABLE norva_fis.classificacao_material_gia (
  id_classificacao numeric(10) PRIMARY KEY,
  codigo_empresa   numeric(6),
  codigo_familia   numeric(10) NOT NULL,
  tipo             varchar(2) NOT NULL
);

-- Documents given as the views show them, one row per item (the returns' demo and fixtures):
-- norva_fis.carrega_documentos_icms() moves the rows of the two load tables into the document
-- tables (the header from a document's first row, one item per row, the native note when
-- the row names one) and empties them.
CREATE TABLE norva_fis.carga_nota_saida_icms (
  codigo_empresa numeric(6), id_nota_fiscal numeric(10), sequencial_nota numeric(10),
  documento varchar(15), serie varchar(5), especie varchar(5), modelo varchar(2),
  data_emissao timestamp(0), data_saida_entrada timestamp(0), situacao_nfe varchar(1), cod_sit varchar(2),
  isenta_valor_contabil numeric(1), cfop numeric(5,1), uf varchar(2), uf_empresa varchar(2),
  cnpj_empresa varchar(18), inscricao_empresa varchar(20), tipo_pessoa_empresa varchar(1),
  cpf_cnpj varchar(18), rg_inscricao varchar(20), tipo_entidade varchar(1), id_entidade numeric(10),
  nome_municipio varchar(60), codigo_gia numeric(5), codigo_gia_dest numeric(5),
  codigo_domicilio_tributario numeric(5), origem varchar(2),
  valor_total numeric(15,2), valor_contabil numeric(15,2), base_calculo_icms numeric(15,2),
  valor_icms numeric(15,2), valor_icms_isentas numeric(15,2), valor_icms_outras numeric(15,2),
  base_calculo_icms_st numeric(15,2), valor_icms_st numeric(15,2), aliquota_icms numeric(5,2),
  base_calculo_ipi numeric(15,2), vlr_ipi_item numeric(15,2), valor_ipi_isentas numeric(15,2),
  valor_ipi_outras numeric(15,2), valor_icms_outras_gia numeric(15,2), valor_ipi_outras_gia numeric(15,2),
  valor_icms_st_substituido numeric(15,2), base_calculo_icms_diferencial numeric(15,2),
  valor_icms_diferencial numeric(15,2), aliquota_icms_diferencial numeric(5,2),
  codigo_material numeric(10), codigo_produto varchar(20), descricao varchar(120), unidade_medida varchar(6),
  quantidade numeric(15,3), valor_unitario numeric(15,3), total_item numeric(15,2), valor_desconto numeric(15,2),
  valor_frete numeric(15,2), despesas_acessorias numeric(15,2), cst_icms varchar(3), incide_ipi numeric(1),
  registro_50 numeric(1), registro_51 numeric(1), registro_53 numeric(1), registro_54 numeric(1),
  tipo_registro_54 varchar(1), registro_88_grf numeric(1) DEFAULT 0,
  registro_61 numeric(1), registro_70 numeric(1), registro_71 numeric(1), registro_75 numeric(1),
  registro_76 numeric(1), registro_77 numeric(1), registro_85 numeric(1), registro_86 numeric(1),
  registro_88 numeric(1), registro_88st numeric(1), numero_nota_fiscal_produtor varchar(10), tipo_registro_75 varchar(1), tipo_registro_76 numeric(1),
  tipo_registro_77 numeric(1), tipo_registro_88 varchar(1), operacao_categoria varchar(1),
  nota_complemento numeric(1), codigo_ncm varchar(10), aliquota_ipi numeric(5,2), reducao_base_icms numeric(5,2),
  chave_acesso varchar(44), ind_emit numeric(1), registro_efd varchar(4), ncm varchar(10), cst_ipi varchar(2),
  imprime_nota_devolucao numeric(1), base_calculo numeric(15,2), situacao varchar(1),
  operacao_st_dief numeric(1), tipo_natureza varchar(2), valor_icms_st_total numeric(15,2),
  -- the base a reduction leaves untaxed (C190 VL_RED_BC)
  valor_reducao_base_calculo numeric(15,2),
  -- interstate sales to non-contributors: the rates, DIFAL to the destination and to the sender, FCP
  aliquota_interna_uf_destino numeric(5,2), aliquota_interestadual numeric(5,2), valor_icms_inter_uf_destino numeric(15,2),
  valor_icms_inter_uf_rem numeric(15,2), valor_fcp_uf_destino numeric(15,2),
  -- a transport document's route (IBGE city codes)
  municipio_origem_frete numeric(7), municipio_destino_frete numeric(7),
  -- an electricity bill's connection type and voltage group (C500)
  codigo_tipo_ligacao numeric(1), codigo_grupo_tensao numeric(2),
  -- an entry's category (its rate difference's adjustment and history)
  codigo_categoria numeric(6),
  -- a coupon's equipment (an ECF or a SAT) and, for a CF-e, the point of sale's coupon
  sequencial_pdv numeric(10), id_cupom numeric(12)
);
CREATE TABLE norva_fis.carga_nota_entrada_icms (LIKE norva_fis.carga_nota_saida_icms);

CREATE FUNCTION norva_fis.carrega_documentos_icms() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_tipo int;
BEGIN
  FOREACH v_tipo IN ARRAY ARRAY[0, 1] LOOP
    CREATE TEMP TABLE carga ON COMMIT DROP AS
      SELECT c.*, row_number() OVER (PARTITION BY c.id_nota_fiscal ORDER BY c.ordem) AS numero_item,
             sum(c.valor_frete) OVER (PARTITION BY c.id_nota_fiscal) AS frete_nota
        FROM (SELECT x.*, row_number() OVER () AS ordem
                FROM (SELECT * FROM norva_fis.carga_nota_entrada_icms WHERE v_tipo = 0
                      UNION ALL SELECT * FROM norva_fis.carga_nota_saida_icms WHERE v_tipo = 1) x) c;

    INSERT INTO norva_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, tipo_documento, modelo, serie, documento,
           chave_acesso, data_emissao, data_saida_entrada, id_entidade, cfop, situacao_nfe, cod_sit, ind_emit,
           registro_efd, valor_total, valor_frete, especie, cpf_cnpj, rg_inscricao, tipo_entidade, uf_participante, nome_municipio,
           codigo_gia, codigo_gia_dest, codigo_domicilio_tributario, origem, isenta_valor_contabil, situacao,
           imprime_nota_devolucao, nota_complemento, numero_nota_fiscal_produtor, operacao_categoria, municipio_origem_frete,
           municipio_destino_frete, codigo_tipo_ligacao, codigo_grupo_tensao)
    SELECT DISTINCT ON (c.id_nota_fiscal) c.id_nota_fiscal, c.codigo_empresa, v_tipo,
           coalesce(c.modelo, CASE upper(c.especie) WHEN 'CTE' THEN '57' WHEN 'NF' THEN '01' ELSE '55' END),
           c.serie, coalesce(c.documento, c.id_nota_fiscal::text), c.chave_acesso,
           coalesce(c.data_emissao, c.data_saida_entrada), c.data_saida_entrada, c.id_entidade,
           trunc(c.cfop)::int::text, coalesce(c.situacao_nfe, 'A'),
           coalesce(c.cod_sit, CASE WHEN c.situacao_nfe IN ('C', 'G') THEN '02' ELSE '00' END),
           coalesce(c.ind_emit, 1 - v_tipo), coalesce(c.registro_efd, 'C100'), c.valor_total, c.frete_nota, c.especie, c.cpf_cnpj,
           c.rg_inscricao, c.tipo_entidade, c.uf, c.nome_municipio, c.codigo_gia, c.codigo_gia_dest,
           c.codigo_domicilio_tributario, c.origem, c.isenta_valor_contabil, c.situacao,
           coalesce(c.imprime_nota_devolucao, 0), c.nota_complemento, c.numero_nota_fiscal_produtor, c.operacao_categoria,
           c.municipio_origem_frete, c.municipio_destino_frete, c.codigo_tipo_ligacao, c.codigo_grupo_tensao
      FROM carga c
     ORDER BY c.id_nota_fiscal, c.numero_item;

    INSERT INTO norva_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_material, descricao, ncm, unidade,
           quantidade, valor_unitario, valor_item, valor_desconto, cfop, cst_icms, valor_contabil, base_calculo_icms,
           aliquota_icms, valor_icms, valor_icms_isentas, valor_icms_outras, base_calculo_icms_st, valor_icms_st,
           base_calculo_ipi, aliquota_ipi, vlr_ipi_item, diferencial_aliquota_icms, valor_icms_diferencial, codigo_produto,
           valor_frete, despesas_acessorias, valor_ipi_isentas, valor_ipi_outras, valor_icms_outras_gia,
           valor_ipi_outras_gia, valor_icms_st_substituido, base_calculo_icms_diferencial, base_calculo,
           reducao_base_icms, incide_ipi, registro_50, registro_51, registro_53, registro_54, registro_61, registro_70,
           registro_71, registro_75, registro_76, registro_77, registro_85, registro_86, registro_88, registro_88st,
           registro_88_grf, tipo_registro_54, tipo_registro_75, tipo_registro_76, tipo_registro_77, tipo_registro_88,
           operacao_st_dief, tipo_natureza, valor_icms_st_total, valor_reducao_base_calculo,
           aliquota_interna_uf_destino, aliquota_interestadual, valor_icms_inter_uf_destino, valor_icms_inter_uf_rem,
           valor_fcp_uf_destino)
    SELECT (SELECT coalesce(max(id_item_nota), 0) FROM norva_nfe.item_nota) + c.ordem, c.id_nota_fiscal, c.numero_item,
           c.codigo_material, c.descricao, coalesce(c.codigo_ncm, c.ncm), c.unidade_medida, c.quantidade,
           c.valor_unitario, c.total_item, c.valor_desconto, trunc(c.cfop)::int::text, c.cst_icms, c.valor_contabil,
           c.base_calculo_icms, c.aliquota_icms, c.valor_icms, c.valor_icms_isentas, c.valor_icms_outras,
           c.base_calculo_icms_st, c.valor_icms_st, c.base_calculo_ipi, c.aliquota_ipi, c.vlr_ipi_item,
           c.aliquota_icms_diferencial, c.valor_icms_diferencial, c.codigo_produto, c.valor_frete,
           c.despesas_acessorias, c.valor_ipi_isentas, c.valor_ipi_outras, c.valor_icms_outras_gia,
           c.valor_ipi_outras_gia, c.valor_icms_st_substituido, c.base_calculo_icms_diferencial, c.base_calculo,
           c.reducao_base_icms, c.incide_ipi, c.registro_50, c.registro_51, c.registro_53, c.registro_54, c.registro_61,
           c.registro_70, c.registro_71, c.registro_75, c.registro_76, c.registro_77, c.registro_85, c.registro_86,
           c.registro_88, c.registro_88st, coalesce(c.registro_88_grf, 0), c.tipo_registro_54, c.tipo_registro_75,
           c.tipo_registro_76, c.tipo_registro_77, c.tipo_registro_88, c.operacao_st_dief, c.tipo_natureza,
           c.valor_icms_st_total, c.valor_reducao_base_calculo, coalesce(c.aliquota_interna_uf_destino, 0),
           coalesce(c.aliquota_interestadual, 0), coalesce(c.valor_icms_inter_uf_destino, 0), coalesce(c.valor_icms_inter_uf_rem, 0),
           coalesce(c.valor_fcp_uf_destino, 0)
      FROM carga c;

    IF v_tipo = 1 THEN
      INSERT INTO norva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, nota_saida, serie_nota,
             id_entidade, data_emissao, data_saida, cfop, sequencial_pdv, id_cupom)
      SELECT DISTINCT ON (c.sequencial_nota) c.sequencial_nota, c.codigo_empresa, c.id_nota_fiscal,
             coalesce(c.documento, c.id_nota_fiscal::text), c.serie, c.id_entidade,
             coalesce(c.data_emissao, c.data_saida_entrada), c.data_saida_entrada, trunc(c.cfop)::int::text,
             c.sequencial_pdv, c.id_cupom
        FROM carga c WHERE coalesce(c.sequencial_nota, 0) <> 0
       ORDER BY c.sequencial_nota, c.ordem
      ON CONFLICT (sequencial_nota_saida) DO UPDATE SET id_nota_fiscal = EXCLUDED.id_nota_fiscal;
    ELSE
      INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal, nota_entrada,
             serie_nota, id_entidade, data_emissao, data_saida_entrada, cfop, codigo_categoria)
      SELECT DISTINCT ON (c.sequencial_nota) c.sequencial_nota, c.codigo_empresa, c.id_nota_fiscal,
             coalesce(c.documento, c.id_nota_fiscal::text), c.serie, c.id_entidade,
             coalesce(c.data_emissao, c.data_saida_entrada), coalesce(c.data_saida_entrada, c.data_emissao),
             trunc(c.cfop)::int::text, c.codigo_categoria
        FROM carga c WHERE coalesce(c.sequencial_nota, 0) <> 0
       ORDER BY c.sequencial_nota, c.ordem
      ON CONFLICT (sequencial_nota_entrada) DO UPDATE
         SET id_nota_fiscal = EXCLUDED.id_nota_fiscal, data_saida_entrada = EXCLUDED.data_saida_entrada;
    END IF;
    DROP TABLE carga;
  END LOOP;
  DELETE FROM norva_fis.carga_nota_saida_icms;
  DELETE FROM norva_fis.carga_nota_entrada_icms;
END $$;

-- Inventory of Sintegra record 74: products, their stock and the stock price table.
CREATE TABLE norva_fis.classificacao_fiscal (
  id_classificacao_fiscal numeric(10) PRIMARY KEY,
  codigo_ncm              varchar(10) NOT NULL
);

-- Stock of a material at a date for a company: its entries less its exits up to that day.
CREATE FUNCTION norva_mat.estoque_atual(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT sum(coalesce(quantidade, 0)) FROM norva_fis.v_nota_entrada_icms
                    WHERE codigo_material = p_material AND codigo_empresa = p_empresa AND data_saida_entrada <= p_data
                      AND coalesce(situacao_nfe, ' ') NOT IN ('C', 'G')), 0)
       - coalesce((SELECT sum(coalesce(quantidade, 0)) FROM norva_fis.v_nota_saida_icms
                    WHERE codigo_material = p_material AND codigo_empresa = p_empresa AND data_emissao <= p_data
                      AND coalesce(situacao_nfe, ' ') NOT IN ('C', 'G')), 0)
$$;

-- The company group of a return: the companies whose trimmed CNPJ and state registration equal
-- those of the company, the company itself always among them. A stable function, so that the
-- planner reads the codes before it plans a document query and takes the company's documents
-- by their index.
CREATE FUNCTION norva_fis.grupo_empresas(p_empresa numeric) RETURNS numeric[]
LANGUAGE sql STABLE AS $$
  SELECT ARRAY(SELECT g.codigo_empresa FROM norva_fis.empresa g, norva_fis.empresa ex
                WHERE ex.codigo_empresa = p_empresa
                  AND nullif(trim(g.cgc), '') = nullif(trim(ex.cgc), '')
                  AND nullif(trim(g.inscricao_estadual), '') = nullif(trim(ex.inscricao_estadual), '')
               UNION SELECT codigo_empresa FROM norva_fis.empresa WHERE codigo_empresa = p_empresa
               ORDER BY 1)
$$;
