-- The bank-collection titles of 52_plugboleto.sql in the receivable-title
-- list: their budget item, title species and currency (made in
-- 76_receivables.sql), and a follow-up note on the first.
UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 7600, SEQUENCIAL_ESPECIE_TITULO = 7601,
       CODIGO_INDICE = 7600, ORIGEM = 'D', DATA_VENCIMENTO_ORIGINAL = DATA_VENCIMENTO
 WHERE SEQUENCIAL_TITULO_RECEBER IN (5601, 5602);
INSERT INTO VELTA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER,
    SEQUENCIAL_TITULO_RECEBER, COMENTARIO, DATA_OCORRENCIA, USUARIO, DATA_PROX_OCORRENCIA)
VALUES (5601, 5601, 'Cliente pediu a segunda via do boleto por e-mail.', SYSDATE - 1, 'DEMO',
        TRUNC(SYSDATE) + 7);
