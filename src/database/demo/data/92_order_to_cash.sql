-- From a billed load to a settled title: the demo's collection species bill
-- their receivable titles as trade bills ("DM") of the sales budget item,
-- and the demo's bank receipt (7601) is a settlement type its users settle
-- titles with, into the receipts account. Runs after the billing, slip and
-- receivables scripts whose rows it completes.

UPDATE VELTA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 7601 WHERE SEQUENCIAL_ESPECIE_TITULO IS NULL;
UPDATE VELTA_FIN.ESPECIE_COBRANCA SET CODIGO_EMPENHO = 7600 WHERE CODIGO_EMPENHO IS NULL;
UPDATE VELTA_FIN.TIPO_BAIXA SET RECEBER = 1, TIPO = 'B', SEQUENCIAL_CONTA_CORRENTE = 7901, PERMITE_ALTERAR_CONTA = 1,
       CODIGO_HISTORICO_BANCARIO = 7901, PERMITE_ALTERAR_HISTORICO = 1
 WHERE CODIGO_TIPO_BAIXA = 7601;
INSERT INTO VELTA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USERNAME)
SELECT 7601, UPPER(F.USERNAME) FROM VELTA_RH.FUNCIONARIO F
 WHERE F.USERNAME IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM VELTA_FIN.TIPO_BAIXA_USUARIO U WHERE U.CODIGO_TIPO_BAIXA = 7601 AND U.USERNAME = UPPER(F.USERNAME));
-- Orders take the company's freight modality when they are entered (the
-- sender's, CIF); the demo's orders written without one have it.
UPDATE VELTA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 0 WHERE CODIGO_MODALIDADE_FRETE IS NULL;
-- The invoices the demo writes as already billed carry their freight type
-- as the billing writes it: the client's for the load's modalities 1, 2 and
-- 4, else the sender's.
UPDATE VELTA_MAT.NOTA_SAIDA SET TIPO_FRETE = CASE WHEN (SELECT R.CODIGO_MODALIDADE_FRETE FROM VELTA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = VELTA_MAT.NOTA_SAIDA.SEQUENCIAL_ROMANEIO) IN (1, 2, 4) THEN 'F' ELSE 'C' END
 WHERE TIPO_FRETE IS NULL;
-- Every demo company sends its queued e-mails (the carrier's, the
-- expedition file's) from the billing address when they name no sender.
UPDATE VELTA_NFE.PARAMETROS SET EMAIL_REMETENTE = 'faturamento@frigorifico-demo.example' WHERE EMAIL_REMETENTE IS NULL;
-- Every demo company settles its receipts under the receipts history (the
-- bank receipt dialog opens on the company's history).
UPDATE VELTA_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 7901 WHERE CODIGO_HISTORICO_RECEBIMENTO IS NULL;
-- The second company's receipts account, which its clerk types over the
-- bank receipt's (the type lets the account change).
INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO, NOME, CODIGO_EMPRESA, ATIVA)
VALUES (7611, 1, 7901, '76110', '1', 'Recebimentos Filial Anápolis', 2, 'S');
INSERT INTO VELTA_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (7601, 7611);
INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO, NOME, CODIGO_EMPRESA, ATIVA)
VALUES (7612, 1, 7901, '76120', '2', 'Recebimentos Filial Web', 61, 'S');
INSERT INTO VELTA_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (7601, 7612);
-- The web branch's title of load 55001, written as billed, carries what the
-- billing run writes of a title: budget item, species, origin and creator.
UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 7600, SEQUENCIAL_ESPECIE_TITULO = 7601, ORIGEM = 'F',
       MANUAL = 0, USUARIO_CRIACAO = 'FATURISTA', DATA_CRIACAO = TRUNC(SYSDATE) + 0.39
 WHERE SEQUENCIAL_TITULO_RECEBER = 55001;
-- The web branch's financial parameters, which settlement reads.
INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA) SELECT 61 FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 61);
