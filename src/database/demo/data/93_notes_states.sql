-- The states of the demo's outbound notes written directly by the earlier
-- scripts, as the billing run writes them: the issuing company's state and
-- the client's (trip monitoring tells intrastate from interstate trips by
-- them and sends no trip whose notes lack them).
UPDATE VELTA_MAT.NOTA_SAIDA SET UF = (SELECT E.UF FROM VELTA_FIS.EMPRESA E
  WHERE E.CODIGO_EMPRESA = VELTA_MAT.NOTA_SAIDA.CODIGO_EMPRESA)
WHERE UF IS NULL;
UPDATE VELTA_MAT.NOTA_SAIDA SET UF_DEST = (SELECT C.UF FROM VELTA_FIN.CLIENTE C
  WHERE C.CODIGO_CLIENTE = VELTA_MAT.NOTA_SAIDA.CODIGO_CLIENTE)
WHERE UF_DEST IS NULL;
