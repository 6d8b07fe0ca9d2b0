-- Installs the module's own database objects.
\set ON_ERROR_STOP 1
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
