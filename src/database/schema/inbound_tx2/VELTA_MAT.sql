-- The NF-e text of inbound invoices: a cattle item bought under the state
-- early-slaughter incentive (MS "Precoce").

--@version 1
ALTER TABLE VELTA_MAT.ITEM_ENTRADA ADD IF NOT EXISTS INCENTIVO_PRECOCE NUMBER(1);
