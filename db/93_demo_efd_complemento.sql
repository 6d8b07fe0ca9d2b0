-- Demo: the electricity bill's item has its material and service classification (C510).
INSERT INTO norva_fis.classificacao_item_nfe VALUES
  (601, '0601', 'Energia elétrica - consumo'), (101, '0101', 'Assinatura de serviços de telefonia') ON CONFLICT DO NOTHING;
INSERT INTO norva_mat.material (codigo_material, descricao, unidade, ncm, id_classificacao_item_nfe) VALUES
  (20, 'Energia elétrica', 'KWH', '27160000', 601) ON CONFLICT DO NOTHING;
UPDATE norva_nfe.item_nota SET codigo_material = 20, quantidade = 1850, unidade = 'KWH' WHERE id_item_nota = 62103;
