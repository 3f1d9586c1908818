-- The client invoice forms with continuation pages: the contracts whose
-- number a note of a client abroad prints.

--@version 1
CREATE TABLE IF NOT EXISTS VELTA_PCP.CONTRATO (
    ID_CONTRATO NUMBER(10) NOT NULL,
    CONSTRAINT PK_CONTRATO PRIMARY KEY (ID_CONTRATO)
);
ALTER TABLE VELTA_PCP.CONTRATO ADD IF NOT EXISTS NUMERO_CONTRATO VARCHAR2(30);
