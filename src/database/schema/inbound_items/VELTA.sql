-- Inbound items: the day from which inbound invoices take their ICMS, IPI
-- and PIS/COFINS from the entry tax rules (null: typed item by item).

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS INICIO_IMPOSTO_ENTRADA_AUTO DATE;
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS UTILIZA_MATERIAL_FORNECEDOR NUMBER;
