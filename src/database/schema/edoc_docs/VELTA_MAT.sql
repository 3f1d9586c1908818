-- Observations of the electronic-document consoles: the additional
-- observations of an inbound note.

--@version 1
ALTER TABLE VELTA_MAT.NOTA_ENTRADA ADD IF NOT EXISTS OBSERVACOES_ADICIONAIS VARCHAR2(4000);

-- The collection species of a note without order (slips after a send).
ALTER TABLE VELTA_MAT.NOTA_SAIDA ADD IF NOT EXISTS ID_ESPECIE_COBRANCA NUMBER(10);
