-- The fiscal document server of the demo company: its group, user and reply
-- delimiter. The address and the password are the run's own (scripts/run
-- starts velta-document-server with a password drawn at random and hands
-- both to velta-host, which writes them here); without them the consoles
-- say "Atenção! Host não configurado!" and keep to the fiscal kit.
UPDATE VELTA_NFE.PARAMETROS
   SET EDOC_GRUPO = 'DEMO',
       EDOC_USUARIO = 'velta',
       EDOC_DELIMITADOR = '|',
       EDOC_MOTIVOS_CONTINGENCIA = 'Falha de comunicação com a SEFAZ;SEFAZ fora do ar;Problema no certificado digital'
 WHERE CODIGO_EMPRESA = 1;
