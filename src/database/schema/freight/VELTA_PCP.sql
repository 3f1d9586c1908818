-- The tare of a batch entry, part of an order item's gross weight.

--@version 1
ALTER TABLE VELTA_PCP.LOTE_ENTRADA ADD IF NOT EXISTS TARA_TOTAL NUMBER(15,3);
