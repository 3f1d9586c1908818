--@version 1
-- Slips of a load's invoices printed on a laser printer (1) or on
-- pre-printed forms by the bank's routine.
ALTER TABLE VELTA_FIN.PARAMETROS ADD IF NOT EXISTS IMPRIME_BOLETO_LASER NUMBER(1);
-- The billing city of a client, printed on its slips.
ALTER TABLE VELTA_FIN.CLIENTE ADD IF NOT EXISTS CIDADE_COBRANCA VARCHAR2(60);
