-- The signed stub (canhoto) of an outbound note once it came back: its
-- number; a note without one is pending.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA_MAT.NOTA_SAIDA_CANHOTO (
    SEQUENCIAL_NOTA_SAIDA NUMBER(10) NOT NULL,
    NUMERO_CANHOTO        VARCHAR2(20),
    DATA_RECEBIMENTO      DATE,
    CONSTRAINT PK_NOTA_SAIDA_CANHOTO PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);
