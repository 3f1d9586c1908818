-- Trade bills: an order item's contractual discount marks the bill of an
-- agreement.

--@version 1
ALTER TABLE VELTA_VEN.ITEM_PEDIDO ADD IF NOT EXISTS DESCONTO_CONTRATUAL NUMBER;
