-- The web issuer's text hand-off in schema VELTA_PEC: the cattle
-- settlements whose purchase a standalone invoice returns.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA_PEC.ACERTO (
    ID_ACERTO NUMBER(10) NOT NULL,
    CONSTRAINT PK_ACERTO PRIMARY KEY (ID_ACERTO)
);
-- The purchase note of the settlement.
ALTER TABLE VELTA_PEC.ACERTO ADD IF NOT EXISTS SEQUENCIAL_NOTA_ENTRADA NUMBER(10);
-- The outbound note that returns the purchase, and the inbound note it returns
-- when it is not the purchase note itself.
ALTER TABLE VELTA_PEC.ACERTO ADD IF NOT EXISTS SEQ_NOTA_SAIDA_DEVOLUCAO NUMBER(10);
ALTER TABLE VELTA_PEC.ACERTO ADD IF NOT EXISTS SEQ_NOTA_ENTRADA_DEVOLUCAO NUMBER(10);
