--@version 1
-- The date Supplier Pay took the cancellation of an invoice's billing.
ALTER TABLE VELTA_NFE.NOTA_FISCAL ADD IF NOT EXISTS SUPPLIER_PAY_DATA_CANCELADA DATE;
