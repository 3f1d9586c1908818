-- What the consoles' follow-ups after a send read of the materials
-- parameters: whether the company makes bank slips for its return entries.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA_MAT.PARAMETRO_MATERIAIS (
    CODIGO_EMPRESA NUMBER(10) NOT NULL,
    CONSTRAINT PK_PARAMETRO_MATERIAIS PRIMARY KEY (CODIGO_EMPRESA)
);
ALTER TABLE VELTA_MAT.PARAMETRO_MATERIAIS ADD IF NOT EXISTS DEVOLUCAO_ENTRADA_BOLETO NUMBER(1);
