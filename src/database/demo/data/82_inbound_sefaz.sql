-- The access-key check of inbound NF-e typed by hand: the electronic
-- document models, the check switched on for the demo company and its
-- account at the received-documents store (the document server's account;
-- scripts/run writes the address and the password of the run).
UPDATE VELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 1 WHERE CODIGO_MODELO IN ('55', '57', '65');
INSERT INTO VELTA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA)
SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = 1);
UPDATE VELTA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 1 WHERE CODIGO_EMPRESA = 1;
UPDATE VELTA_NFE.PARAMETROS SET XML_GRUPO = 'DEMO', XML_USUARIO = 'velta' WHERE CODIGO_EMPRESA = 1;
