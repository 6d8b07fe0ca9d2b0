-- The states of the assessment's rate-difference rows, or the company's own state without any;
-- no line for the states of the substitute registrations alone. One line per state even where the
-- state has a DIFAL and a FCP row: the Guia takes one E300 per state and period.
SELECT /*PRG# EFDE300*/ 'E300' reg, u.uf, to_char(a.data_inicial, 'DDMMYYYY') dt_ini, to_char(a.data_final, 'DDMMYYYY') dt_fin,
       u.uf chave
  FROM (SELECT DISTINCT d.uf::text uf FROM norva_fis.apuracao_difal d WHERE d.id_apuracao_icms = :id_apuracao_icms
        UNION
        SELECT e.uf::text FROM norva_fis.apuracao_icms x JOIN norva_fis.empresa e ON e.codigo_empresa = x.codigo_empresa
         WHERE x.id_apuracao_icms = :id_apuracao_icms
           AND NOT EXISTS (SELECT 1 FROM norva_fis.apuracao_difal d WHERE d.id_apuracao_icms = :id_apuracao_icms)) u
  JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms
 ORDER BY u.uf COLLATE "C"
