-- Traceability sending in schema VELTA: the company's units and the
-- database link of a unit whose raw material another plant slaughtered.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA.UNIDADE (
    ID_UNIDADE     NUMBER(10) NOT NULL,
    CODIGO_EMPRESA NUMBER(10),
    DESCRICAO      VARCHAR2(100),
    DBLINK         VARCHAR2(60),
    CONSTRAINT PK_UNIDADE PRIMARY KEY (ID_UNIDADE)
);
