-- EFD block D: the freight records of transport documents (vehicle, cities, amounts).

-- A freight record's sender or recipient as D160 writes it: document number, state registration
-- (legal entities only, blank when exempt) and the IBGE code of its postal code's city, joined by "|".
CREATE FUNCTION norva_fis.efd_parte_frete(p_id_entidade numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(substr(translate(coalesce(e.cnpj, e.cpf), '.-/ ', ''), 1, 14), '') || '|'
         || CASE WHEN e.tipo_pessoa = 'J' AND upper(trim(coalesce(e.rg_inscricao, e.inscricao_estadual))) <> 'ISENTO'
                 THEN coalesce(translate(coalesce(e.rg_inscricao, e.inscricao_estadual), '.-/ ', ''), '') ELSE '' END || '|'
         || coalesce(to_char(c.codigo_municipio_ibge, 'FM0000000'), '')
    FROM norva_ven.entidade e
    LEFT JOIN norva_fin.cep ce ON ce.cep = e.cep
    LEFT JOIN norva_fin.cidade c ON c.id_cidade = ce.codigo_cidade
   WHERE e.id_entidade = p_id_entidade);
END
$$;

-- The freight records of the transport documents issued in the period by the company group, of the
-- given models, with the key of their D100 line; documents cancelled or denied at the tax office
-- are left out. Reads the session's EFD work table.
CREATE FUNCTION norva_fis.efd_fretes_documento(p_codigo_empresa numeric, p_data_inicial timestamp,
                                                          p_data_final timestamp, p_modelos text[])
RETURNS TABLE (chave_pai text, id_frete_ctrc numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT rpad(substr(d.documento, 1, 9), 9) || d.chave_nota, f.id_frete_ctrc
    FROM (SELECT DISTINCT i.id_nota_fiscal, i.documento, i.chave_nota
            FROM efd_item i
           WHERE i.registro_efd = 'D100' AND i.tipo_documento = 1 AND trim(i.modelo) = ANY (p_modelos)
             AND i.codigo_empresa IN (SELECT norva_fis.grupo_empresa(p_codigo_empresa))
             AND i.data_periodo_maior BETWEEN p_data_inicial AND p_data_final
             AND coalesce(i.situacao_nfe, 'A') NOT IN ('C', 'G')) d
    JOIN norva_mat.nota_saida s ON s.id_nota_fiscal = d.id_nota_fiscal
    JOIN norva_pec.frete_ctrc f ON f.sequencial_nota_saida_frete = s.sequencial_nota_saida;
END
$$;
