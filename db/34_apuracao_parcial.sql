-- Partial assessments and the presumed-credit work of the detail screen.

-- The service items keep the document store in step like the other native item tables.
DROP TRIGGER IF EXISTS item_nota_servico_ajuste ON norva_mat.item_nota_servico;
CREATE TRIGGER item_nota_servico_ajuste AFTER UPDATE OF cod_ajuste_credito_presumido, id_historico_cred_presumido,
  cod_ajuste_presumido_apuracao, cod_ajuste_icms_desonerado ON norva_mat.item_nota_servico
  FOR EACH ROW EXECUTE FUNCTION norva_nfe.sincroniza_ajuste_item();
