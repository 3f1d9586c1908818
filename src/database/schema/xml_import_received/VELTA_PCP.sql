-- The boxes an inbound transfer invoice received, on the transfer orders of
-- the sales order its NF-e billed.

--@version 1
ALTER TABLE VELTA_PCP.ORDEM_TRANSFERENCIA ADD IF NOT EXISTS QUANTIDADE_CAIXA_ENTRADA NUMBER(10);
