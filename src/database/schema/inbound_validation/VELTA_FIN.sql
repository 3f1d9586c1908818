-- The items of the inbound invoice a payable title pays, written on the
-- title when the invoice is validated and removed when it is reopened.

--@version 1
ALTER TABLE VELTA_FIN.TITULO_PAGAR ADD IF NOT EXISTS OBSERVACAO_ITENS_NOTA VARCHAR2(4000);
