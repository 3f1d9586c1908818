-- The kit console of the demo company: its town, electronic invoices in use
-- with FS-DA allowed, the certificate warning window and the EPEC control
-- (off, 30 minutes when switched on), the document models, and the
-- direction and origin of the demo's invoices. The certificate and the kit's
-- INI files are the run's own (scripts/demo-fiscal makes them, velta-host
-- writes the certificate's path and password here).
UPDATE VELTA_FIS.EMPRESA SET CIDADE = 'SAO PAULO', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1;
UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1, PERMITE_CONTIGENCIA_FSDA = 1 WHERE CODIGO_EMPRESA = 1;
UPDATE VELTA_NFE.PARAMETROS
   SET QTD_DIAS_NOTIFICACAO = 50,
       ATIVA_CONTROLE_EPEC = 0,
       CONTROLE_EPEC_INTERVALO = 30
 WHERE CODIGO_EMPRESA = 1;
INSERT INTO VELTA_FIS.MODELO_DOCUMENTO_EFD (CODIGO_MODELO, DESCRICAO)
SELECT '55', 'Nota Fiscal Eletrônica' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO_MODELO = '55');
INSERT INTO VELTA_FIS.MODELO_DOCUMENTO_EFD (CODIGO_MODELO, DESCRICAO)
SELECT '65', 'Nota Fiscal de Consumidor Eletrônica' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO_MODELO = '65');
UPDATE VELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, ORIGEM = 'A'
 WHERE CODIGO_EMPRESA = 1 AND TIPO_DOCUMENTO IS NULL;
