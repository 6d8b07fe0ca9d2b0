-- The FUNDERSUL contribution per unit of a material sold by a company's assessment: the
-- material's own value where the company pays FUNDERSUL, zero elsewhere. The assessment and every
-- document register read it here, so both sides agree.
CREATE FUNCTION norva_fis.fundersul_unidade(p_empresa numeric, p_valor_unidade numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM norva_ven.parametros p
                            WHERE p.codigo_empresa = p_empresa AND coalesce(p.gerar_fundersul, 0) = 1)
              THEN coalesce(p_valor_unidade, 0) ELSE 0 END
$$;
