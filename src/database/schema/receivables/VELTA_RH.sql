-- Which employees see every receivable title, not only their own.

--@version 1
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS VISUALIZAR_TITULO_RECEBER NUMBER(1);
