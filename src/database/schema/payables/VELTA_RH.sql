--@version 1
-- Whether an employee sees every payable title (0: only those he created).
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS VISUALIZAR_TITULO_PAGAR NUMBER(1);
