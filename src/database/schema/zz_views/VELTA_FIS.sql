-- Views that read every column of a table (T.*): an engine fixes such a
-- view's columns when it is made (Oracle, a PostgreSQL server), so they are
-- made here, after every subsystem has added its columns to those tables. A
-- subsystem that adds columns to one of them makes it again in a new section
-- here.

--@version 1
DROP VIEW IF EXISTS VELTA_FIS.V_CTE;
-- One row per CT-e with what its TX2 reads: the CT-e's own columns and the
-- values the layout writes as they are formed (the key's digit, the issue
-- date-time, the time zone of the issuer's state).
CREATE VIEW VELTA_FIS.V_CTE AS
SELECT C.*,
       SUBSTR(C.CHAVE_ACESSO, 44, 1) CHAVE_ACESSO_DV,
       TO_CHAR(C.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(C.DATA_EMISSAO, 'HH24:MI:SS')
           DATA_EMISSAO_FORMATADA,
       NVL((SELECT MAX(E.FUSO_HORARIO) FROM VELTA_MAT.ESTADO E WHERE E.UF = C.EMITENTE_UF),
           '-03:00') FUSO_HORARIO,
       TO_CHAR(C.CTEANU_DATA_DECLARA_NAO_ICMS, 'YYYY-MM-DD') CTEANU_DATA_DECLARACAO
  FROM VELTA_FIS.CTE C;

-- One row per manifest with what its TX2 reads: the manifest's own columns
-- (its load from the manifest or from the load list).
DROP VIEW IF EXISTS VELTA_FIS.V_MDFE;
CREATE VIEW VELTA_FIS.V_MDFE AS
SELECT M.*,
       NVL(M.SEQUENCIAL_ROMANEIO, (SELECT MIN(MR.SEQUENCIAL_ROMANEIO)
                                     FROM VELTA_FIS.MDFE_ROMANEIO MR
                                    WHERE MR.ID_MDFE = M.ID_MDFE)) ROMANEIO_MDFE
  FROM VELTA_FIS.MDFE M;
