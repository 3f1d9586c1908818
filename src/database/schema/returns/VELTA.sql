-- Goods returns: the cash payment condition that prices an item of a cash
-- price table.

--@version 1
ALTER TABLE VELTA.CONFIG_VELTA ADD IF NOT EXISTS CONDICAO_PAGAMENTO_VISTA NUMBER(10);
