-- Installs the module's own database objects on the enterprise database: the functions and views
-- its register queries call (norva_fis.efd_*, v_efd_*, the company group of a file, the NF-e
-- contingency documents, the FUNDERSUL value per unit) and the EFD inventory table it owns, with
-- norva_user's rights on them. Once, as the owner of the enterprise schemas, from any folder:
--     psql -d DATABASE -f db/modulo/install.sql
-- It runs in one transaction: when a statement fails nothing is left of the install.
--
-- What it needs of the enterprise database (db/ stands in for it; db/load.sql loads the stand-in
-- and then this script): the extension orafce, its schema oracle on the sessions' search path;
-- the role norva_user; the schemas norva, norva_fis, norva_nfe, norva_mat, norva_ven, norva_fin,
-- norva_pcp, norva_pec, norva_pdv and those of the packages below; and these tables, views and
-- functions, by schema (tests/db/modulo_instala.sh installs the module on a database holding
-- only these and checks that the list names everything the module's files name):
--   norva: clausula_in confere_direito_usuario config_norva empresas_permitidas retira_espacos
--     so_numero
--   norva_fin: adiantamento_fornecedor cep cidade especie_titulo pdv relacionamento_titulo_receber
--     titulo_pagar titulo_receber
--   norva_fis: apuracao_difal apuracao_difal_item apuracao_icms apuracao_icms_item apuracao_icms_st
--     apuracao_icms_st_item apuracao_ipi bem bem_agregado classificacao_fiscal
--     conta_corrente_ciap empresa genero_item historico_icms observacao_livro reducao_z
--     tipo_item_efd tributacao_saida v_nota_entrada_icms v_nota_saida_icms
--   norva_fis_pkg_cte: ppl_inutilizacao_cte
--   norva_mat: almoxarifado categoria_nota_entrada conta_corrente_estoque custo_medio estoque
--     estoque_atual_almoxarifado f_valor_ultima_entrada familia item_entrada
--     item_entrada_composto material natureza_operacao nota_entrada
--     nota_entrada_documentos nota_saida tributacao_entrada vencimentos_nota
--   norva_mat_pkg_inutilizacao_nfe: ppl_inutilizacao_nfe
--   norva_nfe: item_nota nota_fiscal nota_fiscal_ajuste nota_fiscal_devolucao
--     temp_inscricao_estadual_0015
--   norva_pcp: familia ficha_tecnica ficha_tecnica_item ficha_tecnica_item_sub grupo
--     grupo_materia_prima item_tabela_pcp linha_producao lote_entrada parametro_lote
--     pesagem_produto quarteio tabela_pcp tabela_pcp_ret_beneficiamento
--   norva_pcp_pkg_custo_produto: custo_produto
--   norva_pdv: cupom
--   norva_pdv_pkg_inutilizacao_nfce: ppl_inutilizacao_nfce
--   norva_pec: acerto acerto_nota_fiscal carcaca_pesagem especie_gado frete_ctrc lote_abate
--     nota_fiscal_produtor ordem_compra_gado parametros pesagem_desossa propriedade_rural
--   norva_ven: categoria_pedido conta_corrente_produto container entidade item_pedido_lote
--     item_saida_produto parametros parametros_nfe_contingencia pedido produto
--   norva_ven_pkg_ajuste_preco_item: preco_calculado_data

\set ON_ERROR_STOP 1
BEGIN;
SET LOCAL search_path TO public, oracle, pg_catalog;
-- what there is before the install: 90_permissoes grants on the rest
CREATE TEMP TABLE modulo_objetos_antes ON COMMIT DROP AS
  SELECT 'pg_proc'::regclass AS catalogo, oid FROM pg_proc UNION ALL SELECT 'pg_class'::regclass, oid FROM pg_class;
\ir 31_fundersul_unidade.sql
\ir 32_efd_debitos_especiais.sql
\ir 40_efd.sql
\ir 41_efd_codigos.sql
\ir 42_efd_blocos.sql
\ir 43_efd_inutilizacoes.sql
\ir 44_efd_bloco_c.sql
\ir 45_efd_transporte.sql
\ir 46_efd_blocos_por_leiaute.sql
\ir 47_efd_bloco_k.sql
\ir 55_efd_registros_categoria.sql
\ir 56_efd_primeiros_leiautes.sql
\ir 57_efd_primeiros_leiautes_blocos.sql
\ir 58_efd_resumo_itens.sql
\ir 59_efd_itens_0200.sql
\ir 90_permissoes.sql
COMMIT;
