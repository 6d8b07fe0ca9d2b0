-- Loads the stand-in enterprise database: run with psql from this folder.
\set ON_ERROR_STOP 1
\i 00_base.sql
\i 01_relogio.sql
\i 10_norva.sql
\i 11_norva_fis.sql
\i 12_norva_fis_apuracao.sql
\i 13_framework_dialogs.sql
\i 20_pkg_norva.sql
\i 21_pkg_apuracao_icms.sql
\i 30_documentos.sql
\i 31_apuracao_detalhe.sql
\i 32_pkg_apuracao.sql
\i 40_efd.sql
\i 44_efd_complemento.sql
\i 80_grants.sql
\i 90_demo.sql
\i 91_demo_documentos.sql
\i 92_demo_efd.sql
\i 93_demo_efd_complemento.sql
