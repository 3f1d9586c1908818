-- Views that read every column of a table (T.*): an engine fixes such a
-- view's columns when it is made (Oracle, a PostgreSQL server), so they are
-- made here, after every subsystem has added its columns to those tables. A
-- subsystem that adds columns to one of them makes it again in a new section
-- here.

--@version 1
DROP VIEW IF EXISTS VELTA_FIN.V_TITULO_RECEBER;
-- The receivable titles with what their lists show beside them: the
-- collection species, the agent, the open value and the index.
CREATE VIEW VELTA_FIN.V_TITULO_RECEBER AS
SELECT T.*, E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
       SUBSTR(R.NOME, 1, 40) RAZAO_SOCIAL_REPRESENTANTE,
       NVL(T.VALOR - NVL(T.VALOR_RECEBIDO, 0), 0) VALOR_LIQUIDO,
       IX.DESCRICAO DESCRICAO_INDICE
  FROM VELTA_FIN.TITULO_RECEBER T
  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = NVL(T.CODIGO_REPRESENTANTE, 0)
  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE;
