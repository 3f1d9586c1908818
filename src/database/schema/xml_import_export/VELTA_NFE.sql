-- Whether a company's NF-e row is its own document (1) or a third party's
-- (0), as the inbound XML export describes the invoices it lists.

--@version 1
ALTER TABLE VELTA_NFE.NOTA_FISCAL ADD IF NOT EXISTS EMITENTE NUMBER(1);
