-- Sales orders: the installation settings of the order screens.

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS CONTROLA_NUMERACAO_PEDIDO NUMBER;
