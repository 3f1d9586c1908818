-- Standalone invoices: the base reduction of an ICMS group's rule.

--@version 1
ALTER TABLE VELTA_VEN.ITEM_GRUPO_ICMS ADD IF NOT EXISTS REDUCAO NUMBER;
