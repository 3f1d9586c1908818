-- Inbound NF-e: the access-key check at SEFAZ and the NF-e text parts of
-- the inbound tables (ids from 13500).
--
-- The access-key check of inbound NF-e typed by hand: the electronic
-- document models, the check switched on for the demo company and its
-- account at the received-documents store (the document server's account;
-- scripts/run writes the address and the password of the run).
UPDATE VELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 1 WHERE CODIGO_MODELO IN ('55', '57', '65');
INSERT INTO VELTA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA)
SELECT 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = 1);
UPDATE VELTA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 1 WHERE CODIGO_EMPRESA = 1;
UPDATE VELTA_NFE.PARAMETROS SET XML_GRUPO = 'DEMO', XML_USUARIO = 'velta' WHERE CODIGO_EMPRESA = 1;
-- The keys of NF-e the supplier Agropecuária Três Rios issued to the demo
-- company (the SEFAZ simulator of scripts/run distributes 5101 authorised and
-- 5106 cancelled; 5102 was never issued). Typed on a new invoice of model 55
-- they show the ok mark, "Nota Cancelada na SEFAZ!" and, after one
-- synchronisation, "Nota não localizada na SEFAZ! Tente a opção Sincronizar!".
UPDATE VELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '35261261585865000151550010000051011300051015'
 WHERE SEQUENCIAL_NOTA_ENTRADA = 11001;
UPDATE VELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '35261261585865000151550010000051021300051020'
 WHERE SEQUENCIAL_NOTA_ENTRADA = 11002;
UPDATE VELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '35261261585865000151550010000051061300051062'
 WHERE SEQUENCIAL_NOTA_ENTRADA = 11006;

-- The cattle of the company's own inbound NF-e 14601 were bought under the
-- early-slaughter incentive of MS: the settlement records the incentive
-- map, which the NF-e text carries as the observation "Precoce_MS".
INSERT INTO VELTA_PEC.ACERTO (ID_ACERTO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, NUMERO_MAPA_INCENTIVO_PRECOCE)
VALUES (13500, 1, 4601, 'MS-2026/004601');
UPDATE VELTA_MAT.ITEM_ENTRADA SET INCENTIVO_PRECOCE = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 4601;
