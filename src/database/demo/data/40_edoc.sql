-- Electronic fiscal documents: the company's state, the states' time zones
-- and the company's NF-e parameters (the fiscal kit in process, homologation).
UPDATE VELTA_FIS.EMPRESA SET UF = 'SP', CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1;
UPDATE VELTA_MAT.ESTADO SET FUSO_HORARIO = '-03:00' WHERE UF IN ('SP', 'MG', 'GO');
UPDATE VELTA_MAT.ESTADO SET FUSO_HORARIO = '-04:00' WHERE UF = 'MT';
INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE,
                                  VERSAO_XML, VERSAO_PROCEDIMENTO, QTD_DIAS_NOTIFICACAO)
VALUES (1, NULL, 2, '4.00', 'VELTA 1.0', 50);
