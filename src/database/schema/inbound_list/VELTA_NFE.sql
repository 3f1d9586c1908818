-- The inbound-invoice list: who issued an NF-e row (0 the company itself,
-- empty read as 0), which tells the list's situation text.

--@version 1
ALTER TABLE VELTA_NFE.NOTA_FISCAL ADD IF NOT EXISTS EMITENTE NUMBER(1);
