-- Observations of the electronic-document consoles: the additional
-- observations of an inbound note.

--@version 1
ALTER TABLE VELTA_MAT.NOTA_ENTRADA ADD IF NOT EXISTS OBSERVACOES_ADICIONAIS VARCHAR2(4000);
