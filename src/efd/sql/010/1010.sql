-- The indicators come from the run: "S" when the register has lines.
SELECT /*PRG# EFD1010*/ '1010' reg, CAST(:ind_exp AS text) ind_exp, 'N' ind_ccrf, 'N' ind_comb, 'N' ind_usina,
       CAST(:ind_va AS text) ind_va, 'N' ind_ee, CAST(:ind_cart AS text) ind_cart, CAST(:ind_form AS text) ind_form,
       'N' ind_aer, 'N' ind_giaf1, 'N' ind_giaf3, 'N' ind_giaf4, 'N' ind_rest_ressarc
