-- Trip monitoring in schema VELTA_MAT: the states of issue and destination
-- of an outbound note (an interstate trip), and the notes of a load by
-- client (the freight documents of each stop).

--@version 1
ALTER TABLE VELTA_MAT.NOTA_SAIDA ADD IF NOT EXISTS UF VARCHAR2(2);
ALTER TABLE VELTA_MAT.NOTA_SAIDA ADD IF NOT EXISTS UF_DEST VARCHAR2(2);
CREATE INDEX IF NOT EXISTS VELTA_MAT.IX_NOTA_SAIDA_ROMANEIO_CLIENTE ON VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE);
