-- Standalone invoices addressed to a rural property: its description.

--@version 1
ALTER TABLE VELTA_PEC.PROPRIEDADE_RURAL ADD IF NOT EXISTS DESCRICAO VARCHAR2(100);
