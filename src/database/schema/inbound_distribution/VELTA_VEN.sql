-- The order categories of outbound storage remittances, which an inbound
-- item of goods coming back from storage refers to.

--@version 1
ALTER TABLE VELTA_VEN.CATEGORIA_PEDIDO ADD IF NOT EXISTS REMESSA_ARMAZENAGEM NUMBER(1);
