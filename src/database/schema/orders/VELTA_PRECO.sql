-- Orders in schema VELTA: the configuration columns the item rules read.

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS UTILIZA_COMISSAO_PEDIDO NUMBER;
