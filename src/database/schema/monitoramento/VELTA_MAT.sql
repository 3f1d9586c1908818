-- Trip monitoring in schema VELTA_MAT: the states of issue and destination
-- of an outbound note (an interstate trip).

--@version 1
ALTER TABLE VELTA_MAT.NOTA_SAIDA ADD IF NOT EXISTS UF VARCHAR2(2);
ALTER TABLE VELTA_MAT.NOTA_SAIDA ADD IF NOT EXISTS UF_DEST VARCHAR2(2);
