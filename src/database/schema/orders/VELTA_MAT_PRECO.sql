-- Orders in schema VELTA_MAT: what the item entry of an order reads of
-- materials: their kind, blocking history and unit conversions.

--@version 1
ALTER TABLE VELTA_MAT.MATERIAL ADD IF NOT EXISTS TIPO_MATERIAL VARCHAR2(1);
-- Blocking history of a material: the latest row tells whether it is
-- blocked ('B').
CREATE TABLE IF NOT EXISTS VELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL (
    CODIGO_MATERIAL NUMBER(10) NOT NULL,
    DATA            DATE,
    TIPO            VARCHAR2(1)
);
CREATE TABLE IF NOT EXISTS VELTA_MAT.UNIDADE_MEDIDA (
    CODIGO_UNIDADE_MEDIDA VARCHAR2(6) NOT NULL,
    DESCRICAO             VARCHAR2(60),
    CONSTRAINT PK_UNIDADE_MEDIDA PRIMARY KEY (CODIGO_UNIDADE_MEDIDA)
);
-- Units a material may also be billed in.
CREATE TABLE IF NOT EXISTS VELTA_MAT.CONVERSAO_UNIDADE (
    CODIGO_MATERIAL          NUMBER(10) NOT NULL,
    UNIDADE_MEDIDA_CONVERSAO VARCHAR2(6) NOT NULL,
    FATOR                    NUMBER
);
