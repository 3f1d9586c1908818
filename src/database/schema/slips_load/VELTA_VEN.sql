--@version 1
-- The acquirer's sale key of an order of a load (44 digits).
ALTER TABLE VELTA_VEN.NOTA_VENDA_ADQUIRENTE ADD IF NOT EXISTS CHAVE_ACESSO_NOTA_VENDA VARCHAR2(44);
