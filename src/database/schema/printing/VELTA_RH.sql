-- The invoiced-notes screen: who may change an invoice's number.

--@version 1
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS ALTERAR_NOTA_SAIDA NUMBER(1) DEFAULT 0;
