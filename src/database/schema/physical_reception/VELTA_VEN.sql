-- The end of the physical reception of an inbound invoice's goods, set when
-- the invoice is closed and cleared when it is reopened.

--@version 1
ALTER TABLE VELTA_VEN.RECEPCAO_PRODUTO ADD IF NOT EXISTS DATA_FIM_PROCESSO DATE;
ALTER TABLE VELTA_VEN.RECEPCAO_PRODUTO ADD IF NOT EXISTS USUARIO_FIM_PROCESSO VARCHAR2(30);
