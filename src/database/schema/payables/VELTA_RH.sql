--@version 1
-- Whether an employee sees every payable title (0: only those he created).
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS VISUALIZAR_TITULO_PAGAR NUMBER(1);

--@version 2
-- Whether an employee may change the cost distribution of approved titles.
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS ALTERAR_DISTRIBUICAO NUMBER(1);

--@version 3
-- Whether an employee may add, change and delete cost lines of titles.
ALTER TABLE VELTA_RH.FUNCIONARIO ADD IF NOT EXISTS PERMITE_EXCLUIR_DISTRIB_FIN NUMBER(1);
