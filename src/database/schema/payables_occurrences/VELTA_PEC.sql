--@version 1
-- The payable title a cattle settlement's payment row is paid by.
ALTER TABLE VELTA_PEC.ACERTO_FORMA_PAGAMENTO ADD IF NOT EXISTS SEQUENCIAL_TITULO_PAGAR NUMBER(10);
-- The day of a cattle settlement (shown with its purchase order).
ALTER TABLE VELTA_PEC.ACERTO ADD IF NOT EXISTS DATA_ACERTO DATE;
