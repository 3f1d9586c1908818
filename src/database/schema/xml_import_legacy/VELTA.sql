-- The day from which the close of an inbound invoice, not its import, marks
-- its purchase orders received (null: the import marks them).

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS INICIO_BAIXA_OC_FECHAMENTO DATE;
