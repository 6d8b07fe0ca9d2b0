-- One company the assessment list can show, with one open assessment.
INSERT INTO norva.config_norva (ativa_log_auditoria, permite_alt_periodo_apuracao, validar_inscricao_estadual)
VALUES (0, 'N', 1);
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf)
VALUES (1, 'Distribuidora Teste Ltda', '11.222.333/0001-81', '110.042.490.114', 'SP');
INSERT INTO norva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, ano, mes, data_inicial, data_final)
VALUES (1, 1, 'P', 2026, 11, DATE '2026-11-01', DATE '2026-11-30');
