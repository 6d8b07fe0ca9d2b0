-- One line per rate-difference row of the assessment (two rows of one state, two lines), or one
-- for the company's own state when there is none; the key is the row (empty for the company's state).
SELECT /*PRG# EFDE300*/ 'E300' reg, u.uf, to_char(a.data_inicial, 'DDMMYYYY') dt_ini, to_char(a.data_final, 'DDMMYYYY') dt_fin,
       u.chave
  FROM (SELECT d.uf::text uf, lpad(d.id_apuracao_difal::text, 12, '0') chave
          FROM norva_fis.apuracao_difal d WHERE d.id_apuracao_icms = :id_apuracao_icms
        UNION ALL
        SELECT e.uf::text, lpad('0', 12, '0')
          FROM norva_fis.apuracao_icms x JOIN norva_fis.empresa e ON e.codigo_empresa = x.codigo_empresa
         WHERE x.id_apuracao_icms = :id_apuracao_icms
           AND NOT EXISTS (SELECT 1 FROM norva_fis.apuracao_difal d WHERE d.id_apuracao_icms = :id_apuracao_icms)) u
  JOIN norva_fis.apuracao_icms a ON a.id_apuracao_icms = :id_apuracao_icms
 ORDER BY u.chave COLLATE "C"
