-- What the payment receipts of the payable-title list read.

--@version 1
-- Settlement types that pay titles (1) and count on a receipt.
ALTER TABLE VELTA_FIN.TIPO_BAIXA ADD IF NOT EXISTS PAGAR NUMBER(1);
