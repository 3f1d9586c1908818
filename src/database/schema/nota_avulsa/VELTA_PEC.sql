-- Standalone invoices addressed to a rural property: its description.

--@version 1
ALTER TABLE VELTA_PEC.PROPRIEDADE_RURAL ADD IF NOT EXISTS DESCRICAO VARCHAR2(100);

--@version 2
-- The property's own CNPJ, printed in place of the client's.
ALTER TABLE VELTA_PEC.PROPRIEDADE_RURAL ADD IF NOT EXISTS CNPJ VARCHAR2(18);
