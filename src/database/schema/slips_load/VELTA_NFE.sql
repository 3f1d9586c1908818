--@version 1
-- When the NF-e of an invoice was last generated (again, after a remittance
-- on behalf of an acquirer referenced its sale invoice).
ALTER TABLE VELTA_NFE.NOTA_FISCAL ADD IF NOT EXISTS DATA_GERACAO_NFE DATE;

-- The operation (CFOP) of an invoice item.
ALTER TABLE VELTA_NFE.ITEM_NOTA ADD IF NOT EXISTS CFOP NUMBER(10);
