-- Postal codes: every postal code looked up at the postal-code service is
-- kept here with its city, so that addresses can be checked locally.

--@version 1
-- Cities created by the postal-code lookup carry their id in ID_CIDADE and
-- CODIGO as well as in CODIGO_CIDADE.
ALTER TABLE VELTA_FIN.CIDADE ADD IF NOT EXISTS ID_CIDADE NUMBER(10);
ALTER TABLE VELTA_FIN.CIDADE ADD IF NOT EXISTS CODIGO NUMBER(10);
CREATE INDEX VELTA_FIN.IX_CIDADE_UF_DESCRICAO ON VELTA_FIN.CIDADE (UF, DESCRICAO);
CREATE SEQUENCE VELTA_FIN.SQ_CIDADE;
-- CEP with the dash: five digits, "-", three digits.
CREATE TABLE IF NOT EXISTS VELTA_FIN.CEP (
    CEP            VARCHAR2(9) NOT NULL,
    LOGRADOURO     VARCHAR2(100),
    CODIGO_CIDADE  NUMBER(10),
    BAIRRO         VARCHAR2(100),
    CONSTRAINT PK_CEP PRIMARY KEY (CEP)
);

--@version 2
-- A city by its state and its name in capitals, as the NF-e view finds a
-- municipality's code when the postal code names no city.
CREATE INDEX VELTA_FIN.IX_CIDADE_UF_DESCRICAO_MAIUSC ON VELTA_FIN.CIDADE (UF, UPPER(DESCRICAO));
